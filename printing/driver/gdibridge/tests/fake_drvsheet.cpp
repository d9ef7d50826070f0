// A stand-in for the driver user interface's duplex prompt, staged by tests
// as "drvsheet.dll" in the program directory: it answers from the root's
// "C:\fakesheet.ini" (section "sheet", "answer", 1 when absent) and writes
// each call's flags to the debug log. Built once more without the export.
#include <string>

#include "platform/kernel/debug_output.h"
#include "platform/kernel/module_definition.h"
#include "platform/kernel/profile.h"

namespace {

#ifndef FAKE_WITHOUT_PROMPT
std::int32_t DisplayDuplexDlg(std::uint32_t, std::uint16_t flags) {
  OutputDebugString(("DisplayDuplexDlg " + std::to_string(flags) + "\n").c_str());
  return static_cast<std::int32_t>(GetPrivateProfileInt("sheet", "answer", 1, "C:\\fakesheet.ini"));
}
const lumaro::ModuleExport kExports[] = {{"DisplayDuplexDlg", 0, LUMARO_EXPORT_ADDRESS(DisplayDuplexDlg)}};
#else
void Nothing() {}
const lumaro::ModuleExport kExports[] = {{"SomethingElse", 0, LUMARO_EXPORT_ADDRESS(Nothing)}};
#endif

}  // namespace

#ifdef FAKE_WITHOUT_PROMPT
LUMARO_DEFINE_MODULE(gbfakesheetnx, "gbfakesheetnx.dll", nullptr, kExports)
#else
LUMARO_DEFINE_MODULE(gbfakesheet, "gbfakesheet.dll", nullptr, kExports)
#endif
