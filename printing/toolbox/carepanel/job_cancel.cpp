// Job cancel through the spooler or the 9x event.
#include "printing/toolbox/carepanel/job_cancel.h"

#include <cstdio>

#include "platform/print/winspool.h"
#include "platform/windows.h"

namespace carepanel {

namespace {

constexpr DWORD kNineXFamily = 0x80000000;

std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

bool CancelThroughSpooler(const std::u16string& name, std::uint32_t jobId) {
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<LPWSTR>(name.c_str()), &printer, nullptr)) return false;
  SetPrinterW(printer, 0, nullptr, PRINTER_CONTROL_PAUSE);
  bool deleted = SetJobW(printer, jobId, 0, nullptr, JOB_CONTROL_DELETE) != 0;
  bool gone = !deleted && GetLastError() == ERROR_INVALID_PARAMETER;  // the spooler has no such job
  // A refused delete must not leave the printer paused for every other job.
  SetPrinterW(printer, 0, nullptr, PRINTER_CONTROL_RESUME);
  ClosePrinter(printer);
  return deleted || gone;
}

bool CancelThroughEvent(const std::u16string& name, std::uint32_t jobId) {
  char eventName[400];
  std::snprintf(eventName, sizeof eventName, "%s %s %d", "CancelJob", Narrow(name).c_str(), static_cast<int>(jobId));
  HANDLE event = OpenEvent(EVENT_MODIFY_STATE, FALSE, eventName);
  if (!event) return false;
  bool set = SetEvent(event) != 0;
  CloseHandle(event);
  return set;
}

}  // namespace

bool CancelPrintJob(const std::u16string& printer, std::uint32_t jobId, DWORD version) {
  // The Windows NT family (top bit clear) takes the spooler path at every
  // version: the event alone would find no listener there, and the job would
  // leave the toolbox's list while it kept printing.
  if ((version & kNineXFamily) == 0) return CancelThroughSpooler(printer, jobId);
  return CancelThroughEvent(printer, jobId);
}

}  // namespace carepanel
