// RBColorInfo and RBEnumDFonts: the device's physical colours are the colours
// themselves, and it has no fonts of its own.
#include "printing/render/bandmill/draw_call.h"

using namespace bandmill;

std::uint32_t RBColorInfo(RBPAGEHANDLE* handle, void* device, std::uint32_t colour, std::uint32_t* physical) {
  if (SelectTarget(handle, device) == nullptr) return 0;
  if (physical != nullptr) *physical = colour;
  return colour;
}

std::int16_t RBEnumDFonts(RBPAGEHANDLE* handle, void* device, const char*, void*, void*) {
  return SelectTarget(handle, device) != nullptr ? 1 : 0;
}
