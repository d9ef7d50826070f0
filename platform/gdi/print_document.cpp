// Documents and pages on a printer DC: StartDoc (the configuration module's
// start event, a job in the spooler's table, DrvStartDoc), StartPage,
// EndPage (the page's bands), EndDoc, AbortDoc and Escape.
#include "platform/gdi/code_page.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/print_convert.h"
#include "platform/gdi/printing.h"
#include "platform/kernel/error.h"
#include "platform/print/wide_text.h"
#include "platform/print/winspool.h"

using namespace lumaro::gdi;

namespace {

PrinterDc* PrinterOf(HDC hdc) {
  auto dc = FindDc(hdc);
  if (!dc || !dc->printer || !dc->printer->device) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return dc->printer.get();
}

// Ends the document's job; the engine's jobs hold no bytes of their own.
void EndJob(PrinterDc& p) {
  if (p.job) p.job->End({}, true);
  p.job.reset();
  p.in_document = false;
  p.restart_document = false;
  p.aborted = false;
}

// Asks the abort procedure whether to go on; drawing on the DC is refused
// while it runs.
bool GoOn(HDC hdc, PrinterDc& p) {
  if (!p.abort_proc) return true;
  p.in_abort_proc = true;
  BOOL go = p.abort_proc(hdc, 0);
  p.in_abort_proc = false;
  return go != FALSE;
}

}  // namespace

int StartDocW(HDC hdc, const DOCINFOW* info) {
  PrinterDc* p = PrinterOf(hdc);
  if (!p || !info || p->in_document || p->information) {
    if (p) SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  DOCINFOW event_info = *info;
  if (p->document_event &&
      p->document_event(p->spooler, hdc, DOCUMENTEVENT_STARTDOC, sizeof event_info, &event_info, 0, nullptr) ==
          DOCUMENTEVENT_FAILURE)
    return SP_ERROR;
  lumaro::print::JobRecord record;
  record.printer = lumaro::print::Narrow(p->printer.c_str());
  record.document = info->lpszDocName ? std::u16string(info->lpszDocName) : std::u16string();
  record.datatype = info->lpszDatatype ? lumaro::print::Narrow(info->lpszDatatype) : std::string("NT EMF 1.008");
  record.status = JOB_STATUS_PRINTING;
  p->job = lumaro::print::CreateJob(record, false);
  if (!p->job) {
    SetLastError(ERROR_CANTWRITE);
    return SP_ERROR;
  }
  p->document = record.document;
  if (!p->device->StartDoc(p->document, p->job->Id())) {
    DWORD error = GetLastError();  // the driver's reason outlives the job's end
    EndJob(*p);
    SetLastError(error);
    return SP_ERROR;
  }
  p->in_document = true;
  return static_cast<int>(p->job->Id());
}

int StartDocA(HDC hdc, const DOCINFOA* info) {
  if (!info) return StartDocW(hdc, nullptr);
  std::u16string name = info->lpszDocName ? AnsiToUtf16(info->lpszDocName) : std::u16string();
  std::u16string output = info->lpszOutput ? AnsiToUtf16(info->lpszOutput) : std::u16string();
  std::u16string datatype = info->lpszDatatype ? AnsiToUtf16(info->lpszDatatype) : std::u16string();
  DOCINFOW wide{sizeof(DOCINFOW), info->lpszDocName ? name.c_str() : nullptr,
                info->lpszOutput ? output.c_str() : nullptr, info->lpszDatatype ? datatype.c_str() : nullptr,
                info->fwType};
  return StartDocW(hdc, &wide);
}

int StartPage(HDC hdc) {
  PrinterDc* p = PrinterOf(hdc);
  if (!p || !p->in_document || p->aborted || p->device->PageOpen()) return SP_ERROR;
  // After a reset the new surface starts the document before its first page.
  if (p->restart_document) {
    if (!p->device->StartDoc(p->document, p->job->Id())) return SP_ERROR;
    p->restart_document = false;
  }
  if (!p->device->StartPage()) return SP_ERROR;
  p->job->CountPage();
  return 1;
}

int EndPage(HDC hdc) {
  auto dc = FindDc(hdc);
  PrinterDc* p = PrinterOf(hdc);
  if (!p || p->aborted || p->in_abort_proc || !p->device->PageOpen()) return SP_ERROR;
  Submit(*dc, *p->device, nullptr);  // an opaque rectangle still waiting
  bool stopped = !GoOn(hdc, *p);
  BOOL ok = !stopped && p->device->EndPage([&] { return !(stopped = !GoOn(hdc, *p)); });
  if (stopped) {
    // The driver discards the document; only EndDoc or AbortDoc follow.
    p->aborted = true;
    p->device->EndDoc(ED_ABORTDOC);
    return SP_APPABORT;
  }
  return ok ? 1 : SP_ERROR;
}

int SetAbortProc(HDC hdc, ABORTPROC procedure) {
  PrinterDc* p = PrinterOf(hdc);
  if (!p) return SP_ERROR;
  p->abort_proc = procedure;
  return 1;
}

int EndDoc(HDC hdc) {
  PrinterDc* p = PrinterOf(hdc);
  if (!p || !p->in_document || p->in_abort_proc) return SP_ERROR;
  if (p->aborted) {
    EndJob(*p);  // the driver has discarded it already
    return SP_ERROR;
  }
  bool ok = true;
  if (p->device->PageOpen()) ok = EndPage(hdc) > 0;
  ok = p->device->EndDoc(0) && ok;
  EndJob(*p);
  return ok ? 1 : SP_ERROR;
}

int AbortDoc(HDC hdc) {
  PrinterDc* p = PrinterOf(hdc);
  if (!p || !p->in_document || p->in_abort_proc) return SP_ERROR;
  if (!p->aborted) p->device->EndDoc(ED_ABORTDOC);
  EndJob(*p);
  return 1;
}

int Escape(HDC hdc, int escape, int in_size, LPCSTR in, LPVOID out) {
  auto dc = FindDc(hdc);
  if (!dc || !dc->printer || !dc->printer->device) return 0;
  ULONG size = in_size > 0 ? static_cast<ULONG>(in_size) : 0;
  return static_cast<int>(dc->printer->device->Escape(static_cast<ULONG>(escape), size,
                                                      const_cast<char*>(in), 0, out));
}
