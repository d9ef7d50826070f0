// Escapes: only QUERYESCSUPPORT is answered.
#include "platform/base/byte_order.h"
#include "platform/kernel/error.h"
#include "printing/driver/gdibridge/kernel_mode/driver_entries.h"
#include "printing/driver/gdibridge/kernel_mode/entry_guard.h"

namespace gdibridge {
namespace {

constexpr ULONG kEscapeAskedAbout = 10962;
constexpr ULONG kEscapeAnswer = 10265;

ULONG isSupported(ULONG escape) {
  if (escape == QUERYESCSUPPORT) return 1;
  return escape == kEscapeAskedAbout ? kEscapeAnswer : 0;
}

}  // namespace

ULONG DrvEscape(SURFOBJ* surface, ULONG escape, ULONG inSize, PVOID in, ULONG, PVOID) {
  return Guarded<ULONG>(1, ERROR_INVALID_FUNCTION, [&]() -> ULONG {
    if (!ValidPDEV(DeviceOf(surface))) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    // The escape asked about is a 16-bit number at the start of the input.
    if (escape != QUERYESCSUPPORT || in == nullptr || inSize < 2) return 0;
    return isSupported(lumaro::LoadLE16(static_cast<const std::uint8_t*>(in)));
  });
}

}  // namespace gdibridge
