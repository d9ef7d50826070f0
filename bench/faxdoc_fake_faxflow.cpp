// The fax schedule stood in for, for the fax document's benchmark: its start
// gives job 1 and the page directory "C:\FAXBENCH\S0000001" at once, its
// finish takes the job back. Staged as "bnfakefaxflow.dll"; the benchmark
// puts it where "faxflow.dll" is.
#include <cstdint>
#include <cstring>

#include "platform/kernel/module_definition.h"
#include "platform/windows.h"

namespace {
constexpr char kJobDirectory[] = "C:\\FAXBENCH\\S0000001";
}  // namespace

extern "C" {

LUMARO_EXPORT std::int32_t QXFCStartFaxSchedule(std::uint32_t* job, std::uint16_t* resolution, char* path,
                                                std::int32_t size) {
  if (!job || !resolution || !path || size < static_cast<std::int32_t>(sizeof kJobDirectory)) return -1;
  *job = 1;
  *resolution = 0;
  std::memcpy(path, kJobDirectory, sizeof kJobDirectory);
  return 0;
}

LUMARO_EXPORT std::int32_t QXFCFinishFaxSchedule(std::uint32_t, std::int32_t, std::uint32_t) { return 0; }

}  // extern "C"

namespace {
const lumaro::ModuleExport kExports[] = {
    {"QXFCStartFaxSchedule", 0, LUMARO_EXPORT_ADDRESS(QXFCStartFaxSchedule)},
    {"QXFCFinishFaxSchedule", 0, LUMARO_EXPORT_ADDRESS(QXFCFinishFaxSchedule)},
};
BOOL FakeMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
}  // namespace

LUMARO_DEFINE_MODULE(bnfakefaxflow, "faxflow.dll", FakeMain, kExports)
