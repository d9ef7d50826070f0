// Raw jobs: StartDocPrinter opens the port's output, WritePrinter appends.
#include <atomic>
#include <cctype>
#include <filesystem>

#include "platform/kernel/codepage.h"
#include "platform/kernel/error.h"
#include "platform/kernel/paths.h"
#include "platform/print/printer_handle.h"
#include "platform/print/wide_text.h"
#include "platform/print/winspool.h"

namespace lumaro {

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

bool PrinterHandle::EndJob() {
  if (output == nullptr) return true;
  bool ok = std::fclose(output) == 0;
  output = nullptr;
  return ok;
}

}  // namespace lumaro::print

using namespace lumaro::print;

namespace {
std::atomic<DWORD> g_nextJob{1};
}

DWORD StartDocPrinterW(HANDLE printer, DWORD level, LPBYTE docInfo) {
  auto object = LookupPrinter(printer);
  if (!object) return 0;
  auto* doc = reinterpret_cast<DOC_INFO_1W*>(docInfo);
  if (level != 1 || doc == nullptr || object->output != nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (doc->pDatatype != nullptr && lumaro::CompareNoCase(Narrow(doc->pDatatype).c_str(), "RAW") != 0) {
    SetLastError(ERROR_INVALID_DATATYPE);
    return 0;
  }
  PrinterRecord record;
  if (!ReadPrinter(object->name, &record)) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return 0;
  }
  // A pooled printer writes to its first port.
  std::string port = record.port.substr(0, record.port.find(','));
  std::string target = doc->pOutputFile != nullptr && doc->pOutputFile[0] != 0 ? Narrow(doc->pOutputFile)
                                                                               : lumaro::PortOutputPath(port);
  if (target.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string host = lumaro::HostPathOf(target);
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(host).parent_path(), ignored);
  object->output = std::fopen(host.c_str(), "ab");
  if (object->output == nullptr) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  object->jobId = g_nextJob.fetch_add(1);
  return object->jobId;
}

BOOL StartPagePrinter(HANDLE printer) {
  auto object = LookupPrinter(printer);
  return object && object->output != nullptr;
}

BOOL EndPagePrinter(HANDLE printer) { return StartPagePrinter(printer); }

BOOL WritePrinter(HANDLE printer, LPVOID data, DWORD count, LPDWORD written) {
  if (written != nullptr) *written = 0;
  auto object = LookupPrinter(printer);
  if (!object) return FALSE;
  if (object->output == nullptr) {
    SetLastError(ERROR_SPL_NO_STARTDOC);
    return FALSE;
  }
  std::size_t n = count == 0 ? 0 : std::fwrite(data, 1, count, object->output);
  if (written != nullptr) *written = static_cast<DWORD>(n);
  return n == count && std::fflush(object->output) == 0;
}

BOOL EndDocPrinter(HANDLE printer) {
  auto object = LookupPrinter(printer);
  if (!object) return FALSE;
  if (object->output == nullptr) {
    SetLastError(ERROR_SPL_NO_STARTDOC);
    return FALSE;
  }
  return object->EndJob();
}

BOOL AbortPrinter(HANDLE printer) { return EndDocPrinter(printer); }
