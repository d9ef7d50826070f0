// A stand-in for the device library that records the counter updates it is
// asked for, for printcore's tests. Staged under a name of its own; a test
// puts it in place of "devgate.dll" (fake_devgate.h). Each call appends a
// record to "fakedevgate-log" below the root: the device number, the counter
// index and the amount as arguments. Device number 99 has no device record
// and is answered as the device library answers one.
#include <string>

#include "platform/base/system_root.h"
#include "platform/kernel/launch_log.h"
#include "platform/kernel/module_definition.h"
#include "platform/windows.h"

namespace {
constexpr LONG kNoDevice = 99;
constexpr LONG kBadDevice = -1284;
}  // namespace

extern "C" {

LUMARO_EXPORT LONG vdiDevUpdatePCCounter(LONG device, WORD index, LONG amount) {
  lumaro::LaunchRecord r;
  r.call = "vdiDevUpdatePCCounter";
  r.arguments = {std::to_string(device), std::to_string(index), std::to_string(amount)};
  r.result = device == kNoDevice ? kBadDevice : 0;
  lumaro::AppendLaunchRecordTo(lumaro::SystemRootDirectory() + "/fakedevgate-log", r);
  return r.result;
}

}  // extern "C"

namespace {
const lumaro::ModuleExport kExports[] = {
    {"vdiDevUpdatePCCounter", 0, LUMARO_EXPORT_ADDRESS(vdiDevUpdatePCCounter)},
};
BOOL FakeMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
}  // namespace

LUMARO_DEFINE_MODULE(fakedevgate, "devgate.dll", FakeMain, kExports)
