// A stand-in image server, named by tests in the registry: its eight entries
// answer that nothing is a proxy, and the job's completion goes to the debug
// log. Built once more without "_ISS_CloseImage@4", which the driver must
// then leave unbound.
#include <cstdint>
#include <string>

#include "platform/kernel/debug_output.h"
#include "platform/kernel/module_definition.h"

namespace {

std::int32_t GetRect(std::uintptr_t, std::int32_t rect[4]) {
  rect[0] = rect[1] = rect[2] = rect[3] = 0;
  return 0;
}
std::int32_t GetBitmapInfo(std::uintptr_t, void*, std::uint32_t, std::uint32_t* written) {
  *written = 0;
  return -1;
}
std::int32_t GetPalette(std::uintptr_t, std::uint8_t*, std::uint32_t, std::uint32_t* written) {
  *written = 0;
  return -1;
}
std::int32_t GetProxySize(const std::uint8_t*, std::uint32_t* size) {
  *size = 0;
  return 0;
}
std::int32_t PrintJobCompleteW(const char16_t*, std::uint32_t completion) {
  OutputDebugString(("ISS job complete " + std::to_string(completion) + "\n").c_str());
  return 0;
}
std::int32_t OpenImage(const std::uint8_t*, std::uint32_t, std::uintptr_t*) { return -1; }
[[maybe_unused]] std::int32_t CloseImage(std::uintptr_t) { return 0; }

const lumaro::ModuleExport kExports[] = {
    {"_ISS_GetSourceInfo@8", 0, LUMARO_EXPORT_ADDRESS(GetRect)},
    {"_ISS_GetDestInfo@8", 0, LUMARO_EXPORT_ADDRESS(GetRect)},
    {"_ISS_GetBitmapInfo@16", 0, LUMARO_EXPORT_ADDRESS(GetBitmapInfo)},
    {"_ISS_GetPalette@16", 0, LUMARO_EXPORT_ADDRESS(GetPalette)},
    {"_ISS_GetProxySize@8", 0, LUMARO_EXPORT_ADDRESS(GetProxySize)},
    {"_ISS_PrintJobCompleteW@8", 0, LUMARO_EXPORT_ADDRESS(PrintJobCompleteW)},
    {"_ISS_OpenImage@12", 0, LUMARO_EXPORT_ADDRESS(OpenImage)},
#ifndef FAKE_WITHOUT_CLOSE
    {"_ISS_CloseImage@4", 0, LUMARO_EXPORT_ADDRESS(CloseImage)},
#endif
};

}  // namespace

#ifdef FAKE_WITHOUT_CLOSE
LUMARO_DEFINE_MODULE(gbfakeiss7, "gbfakeiss7.dll", nullptr, kExports)
#else
LUMARO_DEFINE_MODULE(gbfakeiss, "gbfakeiss.dll", nullptr, kExports)
#endif
