// A stand-in for the device library's print-to-fax entries, for the fax
// document's tests: each call appends a record to "fakeprtfax-log" below
// the root (rows counted, not logged one by one), and "vdiPrtFaxProcess"
// fails with -267 while the file "fakeprtfax-fail" exists there. Built
// twice: with all five entries, and without "vdiPrtFaxTerm".
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/base/system_root.h"
#include "platform/kernel/launch_log.h"
#include "platform/kernel/module_definition.h"
#include "platform/windows.h"

namespace {

struct FakeJob {
  std::uint32_t rows = 0;
};

void Log(const std::string& call, std::vector<std::string> arguments, long result = 0) {
  lumaro::LaunchRecord r;
  r.call = call;
  r.arguments = std::move(arguments);
  r.result = result;
  lumaro::AppendLaunchRecordTo(lumaro::SystemRootDirectory() + "/fakeprtfax-log", r);
}

bool Failing() { return std::filesystem::exists(lumaro::SystemRootDirectory() + "/fakeprtfax-fail"); }

}  // namespace

extern "C" {

LUMARO_EXPORT void* vdiPrtFaxInit(const char* page_dir) {
  Log("vdiPrtFaxInit", {page_dir ? page_dir : ""});
  return new FakeJob;
}
LUMARO_EXPORT std::int32_t vdiPrtFaxStartPage(void* job, WORD page, WORD kind, WORD resolution, WORD pixels) {
  Log("vdiPrtFaxStartPage", {std::to_string(page), std::to_string(kind), std::to_string(resolution),
                             std::to_string(pixels)});
  if (job) static_cast<FakeJob*>(job)->rows = 0;
  return 0;
}
LUMARO_EXPORT std::int32_t vdiPrtFaxProcess(void* job, const BYTE*, DWORD count) {
  if (Failing()) {
    Log("vdiPrtFaxProcess", {std::to_string(count)}, -267);
    return -267;
  }
  if (job) ++static_cast<FakeJob*>(job)->rows;
  return 0;
}
LUMARO_EXPORT std::int32_t vdiPrtFaxEndPage(void* job) {
  Log("vdiPrtFaxEndPage", {std::to_string(job ? static_cast<FakeJob*>(job)->rows : 0)});
  return 0;
}
#ifndef FAKE_PRTFAX_NO_TERM
LUMARO_EXPORT std::int32_t vdiPrtFaxTerm(void* job) {
  Log("vdiPrtFaxTerm", {});
  delete static_cast<FakeJob*>(job);
  return 0;
}
#endif

}  // extern "C"

namespace {
const lumaro::ModuleExport kExports[] = {
    {"vdiPrtFaxInit", 0, LUMARO_EXPORT_ADDRESS(vdiPrtFaxInit)},
    {"vdiPrtFaxStartPage", 0, LUMARO_EXPORT_ADDRESS(vdiPrtFaxStartPage)},
    {"vdiPrtFaxProcess", 0, LUMARO_EXPORT_ADDRESS(vdiPrtFaxProcess)},
    {"vdiPrtFaxEndPage", 0, LUMARO_EXPORT_ADDRESS(vdiPrtFaxEndPage)},
#ifndef FAKE_PRTFAX_NO_TERM
    {"vdiPrtFaxTerm", 0, LUMARO_EXPORT_ADDRESS(vdiPrtFaxTerm)},
#endif
};
BOOL FakeMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
}  // namespace

LUMARO_DEFINE_MODULE(fakeprtfax, "devgate.dll", FakeMain, kExports)
