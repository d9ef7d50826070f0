// GetJobW and SetJobW over the root's job table, for the jobs of any process.
#include <cstring>

#include "platform/kernel/error.h"
#include "platform/print/job_table.h"
#include "platform/print/printer_handle.h"
#include "platform/print/record_packer.h"
#include "platform/print/winspool.h"

using namespace lumaro::print;

namespace {

inline constexpr DWORD ERROR_INVALID_PRINTER_COMMAND = 1803;

// The job, when it is alive and one of this printer's.
std::optional<JobRecord> JobOf(const PrinterHandle& printer, DWORD id) {
  auto job = ReadJob(id);
  if (!job || job->printer != printer.name) return std::nullopt;
  return job;
}

}  // namespace

BOOL GetJobW(HANDLE printer, DWORD id, DWORD level, LPBYTE info, DWORD size, LPDWORD needed) {
  auto object = LookupPrinter(printer);
  if (!object) return FALSE;
  if (level != 1) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  auto job = JobOf(*object, id);
  if (!job) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Packer packer(info, size, sizeof(JOB_INFO_1W));
  JOB_INFO_1W out{};
  out.JobId = job->id;
  out.pPrinterName = packer.Put(job->printer);
  out.pMachineName = packer.Put(std::string());
  out.pUserName = packer.Put(std::string());
  out.pDocument = packer.Put(job->document);
  out.pDatatype = packer.Put(job->datatype);
  out.pStatus = nullptr;
  out.Status = job->status;
  out.Priority = 1;
  out.TotalPages = job->pages;
  out.PagesPrinted = job->pages;
  if (needed != nullptr) *needed = packer.Used();
  if (!packer.Fits()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(info, &out, sizeof out);
  return TRUE;
}

BOOL SetJobW(HANDLE printer, DWORD id, DWORD level, LPBYTE, DWORD command) {
  auto object = LookupPrinter(printer);
  if (!object) return FALSE;
  if (level != 0) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  if (command != JOB_CONTROL_CANCEL && command != JOB_CONTROL_DELETE) {
    SetLastError(ERROR_INVALID_PRINTER_COMMAND);
    return FALSE;
  }
  if (!JobOf(*object, id) || !AddJobStatus(id, JOB_STATUS_DELETING)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}
