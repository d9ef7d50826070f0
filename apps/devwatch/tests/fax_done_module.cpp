// A completion module of the fax print tests, built twice and staged as
// "faxdone1.dll" and "faxdone2.dll": its entry "FaxDone" writes what it was
// called with into "faxdone.ini" in the Windows directory, a section per
// module ([faxdone1], [faxdone2]) with the number of calls.
#include <cstdio>
#include <string>

#include "platform/kernel/module_definition.h"
#include "platform/windows.h"

#ifndef FAX_DONE_NAME
#error FAX_DONE_NAME names the module
#endif

namespace {

void Put(const char* key, const std::string& value) {
  WritePrivateProfileString(FAX_DONE_NAME, key, value.c_str(), "faxdone.ini");
}

void FaxDone(LPVOID extra, WORD length, int pages, LPCSTR directory, LONG status) {
  int calls = static_cast<int>(GetPrivateProfileInt(FAX_DONE_NAME, "calls", 0, "faxdone.ini"));
  Put("calls", std::to_string(calls + 1));
  Put("extra", extra ? "set" : "null");
  Put("length", std::to_string(length));
  Put("pages", std::to_string(pages));
  Put("directory", directory ? directory : "(null)");
  Put("status", std::to_string(status));
}

const lumaro::ModuleExport kExports[] = {
    {"FaxDone", 1, LUMARO_EXPORT_ADDRESS(FaxDone)},
};

}  // namespace

LUMARO_DEFINE_MODULE(faxdone, FAX_DONE_NAME ".dll", nullptr, kExports)
