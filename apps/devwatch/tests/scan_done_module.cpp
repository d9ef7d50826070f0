// A completion module for the scan commands' tests, staged as "scandone.dll":
// its entry "ScanDone" writes what it was called with into "scandone.ini"
// (section [call]) in the Windows directory, and its "QXFCFaxADFScanDone"
// stands for the fax control's (section [fax]).
#include <cstdio>
#include <string>

#include "platform/kernel/module_definition.h"
#include "platform/windows.h"

namespace {

void ScanDone(LPVOID extra, WORD length, int pages, LPCSTR file, LONG status) {
  std::string bytes(static_cast<const char*>(extra ? extra : ""), extra ? length : 0);
  char number[32];
  WritePrivateProfileString("call", "extra", bytes.c_str(), "scandone.ini");
  std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(length));
  WritePrivateProfileString("call", "length", number, "scandone.ini");
  std::snprintf(number, sizeof number, "%d", pages);
  WritePrivateProfileString("call", "pages", number, "scandone.ini");
  WritePrivateProfileString("call", "file", file, "scandone.ini");
  std::snprintf(number, sizeof number, "%ld", static_cast<long>(status));
  WritePrivateProfileString("call", "status", number, "scandone.ini");
}

void FaxScanDone(DWORD tag, LONG status, int pages, LPCSTR file) {
  char number[32];
  std::snprintf(number, sizeof number, "%lu", static_cast<unsigned long>(tag));
  WritePrivateProfileString("fax", "tag", number, "scandone.ini");
  std::snprintf(number, sizeof number, "%ld", static_cast<long>(status));
  WritePrivateProfileString("fax", "status", number, "scandone.ini");
  std::snprintf(number, sizeof number, "%d", pages);
  WritePrivateProfileString("fax", "pages", number, "scandone.ini");
  WritePrivateProfileString("fax", "file", file, "scandone.ini");
}

const lumaro::ModuleExport kExports[] = {
    {"ScanDone", 1, LUMARO_EXPORT_ADDRESS(ScanDone)},
    {"QXFCFaxADFScanDone", 2, LUMARO_EXPORT_ADDRESS(FaxScanDone)},
};

}  // namespace

LUMARO_DEFINE_MODULE(scandone, "scandone.dll", nullptr, kExports)
