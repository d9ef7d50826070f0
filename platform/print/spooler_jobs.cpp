// Raw jobs: StartDocPrinter opens a job in the job table, WritePrinter keeps
// its bytes in the job file, and EndDocPrinter hands them to the port whole.
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "platform/kernel/codepage.h"
#include "platform/kernel/error.h"
#include "platform/kernel/paths.h"
#include "platform/print/device_port.h"
#include "platform/print/printer_handle.h"
#include "platform/print/wide_text.h"
#include "platform/print/winspool.h"

namespace lumaro {

bool IsFolderPort(const std::string& port) {
  return port.size() > 3 && port[1] == ':' && std::isalpha(static_cast<unsigned char>(port[0])) && port.back() == '\\';
}

std::string FolderPortFile(const std::string& folder, DWORD job) {
  char name[32];
  std::snprintf(name, sizeof name, "JOB%05u.PRN", static_cast<unsigned>(job));
  return folder + name;
}

std::string PortOutputPath(const std::string& port) {
  if (port.size() >= 2 && port[1] == ':' && std::isalpha(static_cast<unsigned char>(port[0])) && port.size() > 2)
    return port;  // a drive path
  if (CompareNoCase(port.c_str(), "FILE:") == 0) return {};
  std::string file;
  for (char c : port) file += (c == ':' || c == '\\' || c == '/') ? '_' : c;
  while (!file.empty() && file.back() == '_') file.pop_back();
  return "C:\\WINDOWS\\SPOOL\\PORTS\\" + file + ".PRN";
}

}  // namespace lumaro

namespace lumaro::print {

bool PrinterHandle::EndJob(bool discard) {
  if (!job) return true;
  OpenJob::Deliver deliver;
  if (device_port >= 0) deliver = [port = device_port](std::FILE* in) { return SendToDevice(port, in); };
  bool ok = job->End(output, discard, deliver, output_lock);
  job.reset();
  output.clear();
  output_lock.clear();
  device_port = -1;
  return ok;
}

}  // namespace lumaro::print

using namespace lumaro::print;

DWORD StartDocPrinterW(HANDLE printer, DWORD level, LPBYTE docInfo) {
  auto object = LookupPrinter(printer);
  if (!object) return 0;
  auto* doc = reinterpret_cast<DOC_INFO_1W*>(docInfo);
  if (level != 1 || doc == nullptr || object->job) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (doc->pDatatype != nullptr && lumaro::CompareNoCase(Narrow(doc->pDatatype).c_str(), "RAW") != 0) {
    SetLastError(ERROR_INVALID_DATATYPE);
    return 0;
  }
  PrinterRecord printerRecord;
  if (!ReadPrinter(object->name, &printerRecord)) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return 0;
  }
  JobRecord record;
  record.printer = printerRecord.name;
  record.document = doc->pDocName != nullptr ? std::u16string(doc->pDocName) : std::u16string();
  record.datatype = "RAW";
  record.status = JOB_STATUS_SPOOLING;
  bool toFile = doc->pOutputFile != nullptr && doc->pOutputFile[0] != 0;
  // A pooled printer's job takes the first of its ports that is free.
  auto job = CreateJob(record, true, toFile ? std::string() : printerRecord.port);
  if (!job) {
    SetLastError(ERROR_CANTWRITE);
    return 0;
  }
  std::string target = toFile ? Narrow(doc->pOutputFile) : lumaro::PortOutputPath(job->Port());
  if (target.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A folder port takes each job as a file of its own, named by the job's
  // number; the folder must exist, and nothing is made when it does not.
  const bool folder = !toFile && lumaro::IsFolderPort(target);
  if (folder) {
    std::error_code missing;
    if (!std::filesystem::is_directory(lumaro::HostPathOf(target), missing)) {
      job->End({}, true);
      SetLastError(ERROR_PATH_NOT_FOUND);
      return 0;
    }
    object->output_lock = lumaro::HostPathOf(target);
    // A number given again (the counter is not synced, and a power cut may
    // take it back) names a file that is there already: the job takes the
    // next free name rather than adding itself to another job's file.
    const std::string folder_path = target;
    DWORD name = job->Id();
    target = lumaro::FolderPortFile(folder_path, name);
    for (int tries = 0; tries < 100000 && std::filesystem::exists(lumaro::HostPathOf(target), missing); ++tries) {
      if (++name == 0) name = 1;
      target = lumaro::FolderPortFile(folder_path, name);
    }
  }
  object->output = lumaro::HostPathOf(target);
  // A device port's job goes over the device's print channel; its port
  // file's path still names the port's lock.
  object->device_port = toFile ? -1 : DevicePortOf(printer, job->Port());
  std::error_code ignored;
  if (!folder) std::filesystem::create_directories(std::filesystem::path(object->output).parent_path(), ignored);
  object->job = std::move(job);
  return object->job->Id();
}

BOOL StartPagePrinter(HANDLE printer) {
  auto object = LookupPrinter(printer);
  if (!object || !object->job) return FALSE;
  object->job->CountPage();
  return TRUE;
}

BOOL EndPagePrinter(HANDLE printer) {
  auto object = LookupPrinter(printer);
  return object && object->job;
}

BOOL WritePrinter(HANDLE printer, LPVOID data, DWORD count, LPDWORD written) {
  if (written != nullptr) *written = 0;
  auto object = LookupPrinter(printer);
  if (!object) return FALSE;
  if (!object->job) {
    SetLastError(ERROR_SPL_NO_STARTDOC);
    return FALSE;
  }
  std::size_t n = count == 0 ? 0 : std::fwrite(data, 1, count, object->job->Data());
  if (written != nullptr) *written = static_cast<DWORD>(n);
  return n == count && std::fflush(object->job->Data()) == 0;
}

BOOL EndDocPrinter(HANDLE printer) {
  auto object = LookupPrinter(printer);
  if (!object) return FALSE;
  if (!object->job) {
    SetLastError(ERROR_SPL_NO_STARTDOC);
    return FALSE;
  }
  return object->EndJob(false);
}

// An aborted job leaves nothing at the port.
BOOL AbortPrinter(HANDLE printer) {
  auto object = LookupPrinter(printer);
  if (!object) return FALSE;
  if (!object->job) {
    SetLastError(ERROR_SPL_NO_STARTDOC);
    return FALSE;
  }
  return object->EndJob(true);
}
