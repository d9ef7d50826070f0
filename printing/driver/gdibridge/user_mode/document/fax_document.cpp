// The fax printer's document.
//
// Mended: the print-to-fax service's results were not looked at, so a page
// that could not be written was reported as printed and the schedule
// finished as a success. A failing start, row or end now becomes the page's
// result and the job's sticky error; the job then ends, and its schedule is
// finished as cancelled, which discards the fax. A device library or entry
// point that cannot be bound fails the first page with -16 instead of
// being called through a null pointer, and so does a page without a colour
// logical page.
#include "printing/driver/gdibridge/user_mode/document/fax_document.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>

#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/device_context.h"
#include "printing/printcore/bitmap_obj.h"
#include "printing/printcore/vp_api.h"

namespace gdibridge {
namespace {

constexpr std::uint8_t kWhite = 0xFF;
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }
constexpr int kColourPlanes = 3;

template <class Entry>
void Bind(HMODULE library, const char* name, Entry& entry) {
  entry = reinterpret_cast<Entry>(GetProcAddress(library, name));
}

// The page's band bitmap, deleted however the page ends.
struct ColourBand {
  DeviceContext* context;
  ~ColourBand() {
    delete context->colorBand;
    context->colorBand = nullptr;
  }
};

// The row buffer, unlocked and freed however the page ends.
struct RowBuffer {
  CSMemBlock block;
  std::uint8_t* row = nullptr;
  ~RowBuffer() {
    if (row != nullptr) block.Unlock();
    block.Free();
  }
};

}  // namespace

FaxStageTimes& FaxDocumentStageTimes() {
  static FaxStageTimes times;  // lives as long as the process
  return times;
}

FAXDocument::FAXDocument(DeviceContext* context, std::int32_t* result) : Document(context, result) {
  faxLibrary = VP_GetOSBinary(u"devgate.dll", u"devgate.dll", 0);
  if (faxLibrary == nullptr) return;
  Bind(faxLibrary, "vdiPrtFaxInit", faxInit);
  Bind(faxLibrary, "vdiPrtFaxStartPage", faxStartPage);
  Bind(faxLibrary, "vdiPrtFaxProcess", faxProcess);
  Bind(faxLibrary, "vdiPrtFaxEndPage", faxEndPage);
  Bind(faxLibrary, "vdiPrtFaxTerm", faxTerm);
}

FAXDocument::~FAXDocument() {
  if (faxLibrary != nullptr) FreeLibrary(faxLibrary);
}

bool FAXDocument::EntriesBound() const {
  return faxLibrary != nullptr && faxInit != nullptr && faxStartPage != nullptr && faxProcess != nullptr &&
         faxEndPage != nullptr && faxTerm != nullptr;
}

std::int32_t FAXDocument::SendBandRows(BITMAP_OBJ* band, std::uint16_t rows, std::uint16_t width,
                                       std::uint8_t* row) {
  const std::uint16_t shown = std::min(width, kFaxRowPixels);
  for (std::uint16_t y = 0; y < rows; ++y) {
    std::memset(row, kWhite, kFaxRowBytes);
    if (band->GotoScan(y) == 0) {
      for (int p = 0; p < kColourPlanes; ++p) {
        const auto* plane = static_cast<const std::uint8_t*>(band->GetScanlinePtr(static_cast<std::uint16_t>(p)));
        if (plane == nullptr) continue;
        for (std::uint16_t x = 0; x < shown; ++x) row[3 * x + p] = plane[x];
      }
    }
    const Clock::time_point start = Clock::now();
    const std::int32_t r = faxProcess(printJob, row, kFaxRowBytes);
    FaxDocumentStageTimes().process += Since(start);
    if (r < 0) return r;
  }
  return 0;
}

std::int32_t FAXDocument::RenderSimplePage(DeviceContext* c, std::uint16_t logicalPage) {
  std::int32_t result = 0;
  const auto finish = [&](std::int32_t code) {
    if (code < 0 && code != kDocCancelled) c->drawError = code;
    return code;
  };
  if (!EntriesBound()) return finish(kDocNotRendered);
  auto* page = dynamic_cast<DDIPage*>(pages.Peek(logicalPage));
  if (page == nullptr) return finish(kDocNotRendered);
  c->pageData = &page->pageData;
  DDIPAGEDATA info;
  if ((result = page->GetDDIPageInfo(c, &info)) < 0) return finish(result);
  if (info.hasColorPage == 0 || info.colorPlanes != kColourPlanes || info.colorBitsPerPixel != 8)
    return finish(kDocNotRendered);
  const PUBLICPAGEDATA& data = page->pageData;
  const std::int16_t angle = data.orientation == 1 ? data.pageFormat.portraitAngle : data.pageFormat.landscapeAngle;
  const bool rotated = angle == 90 || angle == 270;
  std::uint16_t width = static_cast<std::uint16_t>(rotated ? info.colorHeight : info.colorWidth);
  const std::uint16_t bandHeight = info.colorBandHeight, lastBandHeight = info.colorLastBandHeight;

  ColourBand band{c};
  c->kBand = nullptr;
  std::int32_t error = 0;
  c->colorBand = new (std::nothrow) BITMAP_OBJ(c, width, bandHeight, kColourPlanes, 8, 0, &error, kWhite, 1);
  if (c->colorBand == nullptr) return finish(kDocNoMemory);
  if (error < 0) return finish(error);
  RowBuffer buffer;
  if (buffer.block.Allocate(kFaxRowBytes, 0, __FILE__, __LINE__) < 0) return finish(kDocNoMemory);
  buffer.row = static_cast<std::uint8_t*>(buffer.block.Lock());
  if (buffer.row == nullptr) return finish(kDocNoMemory);

  ++faxPageCount;
  if (printJob == nullptr) {
    printJob = faxInit(reinterpret_cast<const char*>(c->faxData));
    if (printJob == nullptr) return finish(kDocNotRendered);
  }
  result = faxStartPage(printJob, logicalPage, c->faxId, kFaxDpi, kFaxRowPixels);
  const std::uint16_t n = info.bandCount;
  const bool reverse = data.orientation == 2 && data.pageFormat.landscapeAngle == 270;
  for (std::uint16_t step = 0; result >= 0 && step < n; ++step) {
    const std::uint16_t b = reverse ? static_cast<std::uint16_t>(n - step) : static_cast<std::uint16_t>(step + 1);
    std::int32_t kInked = 0, colourInked = 0;
    Clock::time_point start = Clock::now();
    const std::int32_t rendered =
        page->RenderKestrel(c, nullptr, c->colorBand, static_cast<std::uint16_t>(b - 1), &kInked, &colourInked);
    FaxDocumentStageTimes().replay += Since(start);
    if (rendered < 0) result = rendered;
    const std::uint16_t rows = b == n ? lastBandHeight : bandHeight;
    if (reverse) c->colorBand->Rotate180(rows);
    if (b == n && c->colorBand->GetHeader() != nullptr) c->colorBand->GetHeader()->bmHeight = rows;
    start = Clock::now();
    const double processed = FaxDocumentStageTimes().process;
    const std::int32_t sent = SendBandRows(c->colorBand, rows, width, buffer.row);
    FaxDocumentStageTimes().interleave += Since(start) - (FaxDocumentStageTimes().process - processed);
    if (sent < 0) result = sent;
    if (b == n && c->colorBand->GetHeader() != nullptr) c->colorBand->GetHeader()->bmHeight = bandHeight;
  }
  const Clock::time_point ending = Clock::now();
  const std::int32_t ended = faxEndPage(printJob);
  FaxDocumentStageTimes().endPage += Since(ending);
  if (result >= 0 && ended < 0) result = ended;
  pages.DestroyPage(c, logicalPage);
  return finish(result < 0 ? result : 0);
}

std::int32_t FAXDocument::Cleanup(DeviceContext* c, CANCEL_STATE, DRIVER_MODE, std::uint16_t how) {
  configFrozen = 0;
  if (std::int32_t result = pages.DestroyPageList(c); result < 0) return result;
  if (faxTerm != nullptr && printJob != nullptr) faxTerm(printJob);
  printJob = nullptr;
  // A page that failed leaves a fax with pages missing, and an aborted job
  // one the user did not want: either goes as cancelled, and the failure
  // is answered so that the application's end of the document fails.
  const bool aborted = c->jobData != nullptr && (c->jobData->jobFlags & kJobAborted) != 0;
  const bool cancelled = how == kCleanupAbort || aborted || c->drawError < 0;
  if (c->faxJob != 0) VP_FinishFax(c->faxJob, cancelled ? 1 : 0, static_cast<std::uint16_t>(faxPageCount));
  faxPageCount = 0;
  return c->drawError < 0 ? c->drawError : 0;
}

}  // namespace gdibridge
