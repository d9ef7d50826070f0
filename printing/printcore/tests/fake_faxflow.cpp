// A stand-in for the fax state machine library that records how the fax
// schedule is finished, for printcore's tests. Staged under a name of its
// own; a test puts it in place of "faxflow.dll" (fake_devgate.h). Each call
// appends a record to "fakefaxflow-log" below the root: the job number, the
// result and the third argument.
#include <cstdint>
#include <string>

#include "platform/base/system_root.h"
#include "platform/kernel/launch_log.h"
#include "platform/kernel/module_definition.h"
#include "platform/windows.h"

namespace {
// What the library answers for a job it knows; any other number is unknown.
constexpr std::uint32_t kKnownJob = 4711;
}  // namespace

extern "C" {

LUMARO_EXPORT std::int32_t QXFCFinishFaxSchedule(std::uint32_t job, std::int32_t result, std::uint32_t reserved) {
  lumaro::LaunchRecord r;
  r.call = "QXFCFinishFaxSchedule";
  r.arguments = {std::to_string(job), std::to_string(result), std::to_string(reserved)};
  r.result = job == kKnownJob ? result : -1;
  lumaro::AppendLaunchRecordTo(lumaro::SystemRootDirectory() + "/fakefaxflow-log", r);
  return static_cast<std::int32_t>(r.result);
}

}  // extern "C"

namespace {
const lumaro::ModuleExport kExports[] = {
    {"QXFCFinishFaxSchedule", 0, LUMARO_EXPORT_ADDRESS(QXFCFinishFaxSchedule)},
};
BOOL FakeMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
}  // namespace

LUMARO_DEFINE_MODULE(fakefaxflow, "faxflow.dll", FakeMain, kExports)
