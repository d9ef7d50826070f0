// The job of a PDF printer: DrvStartDoc opens a raw job on the spooler
// handle the engine opened for the DC and a cairo PDF document writing into
// it; each page is drawn as vectors (what follows the engine's first drawing
// in a group, so that the engine's bitmap can go under it) and ends at
// DrvSendPage; DrvEndDoc finishes the file, or
// discards the job when the document was aborted.
#include <cairo-pdf.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/base/utf8.h"
#include "platform/kernel/system_time.h"
#include "platform/pdfprint/pdf_device.h"
#include "platform/print/winspool.h"

namespace pdfprint {
namespace {

// cairo writes in small pieces: they are gathered and handed to the spooler
// a buffer at a time.
constexpr size_t kWriteBuffer = 256 * 1024;

bool Flush(Device& d) {
  if (d.pending.empty() || !d.writing) {
    d.pending.clear();
    return !d.write_failed;
  }
  DWORD written = 0;
  if (!WritePrinter(d.printer, d.pending.data(), static_cast<DWORD>(d.pending.size()), &written) ||
      written != d.pending.size())
    d.write_failed = true;
  d.pending.clear();
  return !d.write_failed;
}

cairo_status_t WriteToSpooler(void* closure, const unsigned char* data, unsigned int length) {
  auto* d = static_cast<Device*>(closure);
  if (!d->writing || length == 0) return CAIRO_STATUS_SUCCESS;
  d->pending.insert(d->pending.end(), data, data + length);
  if (d->pending.size() >= kWriteBuffer && !Flush(*d)) return CAIRO_STATUS_WRITE_ERROR;
  return CAIRO_STATUS_SUCCESS;
}

std::string Utf8(const char16_t* text) {
  return text ? lumaro::Utf16ToUtf8(std::u16string_view(text)) : std::string();
}

// The root clock's local time as a PDF date, so that a pinned clock gives
// the same file every run.
std::string CreationDate() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char text[64];
  std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond);
  return text;
}

}  // namespace

BOOL StartDoc(SURFOBJ* surface, LPWSTR document, DWORD) {
  Device* d = DeviceOf(surface);
  if (!d) return FALSE;
  CloseDocument(*d);
  DOC_INFO_1W doc{document, nullptr, const_cast<LPWSTR>(u"RAW")};
  if (StartDocPrinterW(d->printer, 1, reinterpret_cast<LPBYTE>(&doc)) == 0) return FALSE;  // last error says why
  d->in_job = true;
  d->writing = true;
  d->write_failed = false;
  d->pending.clear();
  d->pdf = cairo_pdf_surface_create_for_stream(&WriteToSpooler, d, d->page.width_points, d->page.height_points);
  if (cairo_surface_status(d->pdf) != CAIRO_STATUS_SUCCESS) {
    CloseDocument(*d);
    return FALSE;
  }
  std::string title = Utf8(document), date = CreationDate();
  if (!title.empty()) cairo_pdf_surface_set_metadata(d->pdf, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(d->pdf, CAIRO_PDF_METADATA_CREATE_DATE, date.c_str());
  cairo_pdf_surface_set_metadata(d->pdf, CAIRO_PDF_METADATA_MOD_DATE, date.c_str());
  cairo_pdf_surface_set_metadata(d->pdf, CAIRO_PDF_METADATA_CREATOR, "Lumaro PDF Printer");
  d->cr = cairo_create(d->pdf);
  d->font_face = nullptr;
  return TRUE;
}

BOOL StartPage(SURFOBJ* surface) {
  Device* d = DeviceOf(surface);
  if (!d || !d->cr) return FALSE;
  // What the engine drew on the last page is cleared when it next draws.
  if (d->engine_drew) d->bits_white = false;
  d->engine_drew = false;
  d->marked.clear();
  // Device pixels of the printable area to points of the paper.
  double scale = 72.0 / d->page.dpi;
  cairo_identity_matrix(d->cr);
  cairo_scale(d->cr, scale, scale);
  cairo_translate(d->cr, d->page.border, d->page.border);
  return TRUE;
}

BOOL SendPage(SURFOBJ* surface) {
  Device* d = DeviceOf(surface);
  if (!d || !d->cr) return FALSE;
  if (d->engine_drew) {
    // What the engine drew on the bitmap goes over what the driver drew
    // before it and under what the driver drew since (held in a group).
    cairo_pattern_t* since = cairo_pop_group(d->cr);
    d->font_face = nullptr;  // the font set in the group went with it
    PaintEngineBitmap(*d);
    cairo_set_source(d->cr, since);
    cairo_paint(d->cr);
    cairo_pattern_destroy(since);
  }
  cairo_show_page(d->cr);
  return cairo_status(d->cr) == CAIRO_STATUS_SUCCESS && !d->write_failed;
}

BOOL EndDoc(SURFOBJ* surface, FLONG flags) {
  Device* d = DeviceOf(surface);
  if (!d || !d->in_job) return FALSE;
  bool abort = (flags & ED_ABORTDOC) != 0;
  if (abort) d->writing = false;
  if (d->cr) {
    cairo_destroy(d->cr);
    d->cr = nullptr;
  }
  if (d->pdf) {
    cairo_surface_finish(d->pdf);
    cairo_surface_destroy(d->pdf);
    d->pdf = nullptr;
  }
  bool ok = Flush(*d);
  d->in_job = false;
  if (abort || !ok) {
    AbortPrinter(d->printer);
    return abort ? TRUE : FALSE;
  }
  return EndDocPrinter(d->printer);
}

// A document still open when the device goes is discarded.
void CloseDocument(Device& d) {
  if (d.in_job) {
    d.writing = false;
    if (d.cr) cairo_destroy(d.cr);
    if (d.pdf) {
      cairo_surface_finish(d.pdf);
      cairo_surface_destroy(d.pdf);
    }
    d.cr = nullptr;
    d.pdf = nullptr;
    d.pending.clear();
    AbortPrinter(d.printer);
    d.in_job = false;
  }
}

}  // namespace pdfprint
