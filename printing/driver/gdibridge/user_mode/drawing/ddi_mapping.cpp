// Clip rectangles, coordinate clamping, mixes and raster operation codes.
#include "printing/driver/gdibridge/user_mode/drawing/ddi_mapping.h"

#include <algorithm>

namespace gdibridge {
namespace {

// The low words of the named ternary raster operations, by index. The band
// renderer and this driver tell operations apart by their index; an index
// not named here is carried with a low word of 0.
struct NamedRop {
  std::uint8_t index;
  std::uint16_t code;
};
constexpr NamedRop kNamedRops[] = {
    {0x00, 0x0042}, {0x05, 0x00A9}, {0x0A, 0x0329}, {0x0F, 0x0001}, {0x11, 0x00A6}, {0x22, 0x0326},
    {0x33, 0x0008}, {0x44, 0x0328}, {0x50, 0x0325}, {0x55, 0x0009}, {0x5A, 0x0049}, {0x5F, 0x00E9},
    {0x66, 0x0046}, {0x88, 0x00C6}, {0xA0, 0x00C9}, {0xAA, 0x0029}, {0xAF, 0x0229}, {0xB8, 0x074A},
    {0xBB, 0x0226}, {0xC0, 0x00CA}, {0xCC, 0x0020}, {0xE2, 0x0746}, {0xEE, 0x0086}, {0xF0, 0x0021},
    {0xFA, 0x0089}, {0xFB, 0x0A09}, {0xFF, 0x0062},
};

std::uint32_t TernaryCode(std::uint32_t index) {
  for (const NamedRop& rop : kNamedRops)
    if (rop.index == index) return (index << 16) | rop.code;
  return index << 16;
}

}  // namespace

std::int16_t Safe32to16(std::int32_t value) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, -32768, 32767));
}

std::int16_t SafeScaleSigned16(std::int16_t a, std::int16_t b) {
  return Safe32to16(static_cast<std::int32_t>(a) * static_cast<std::int32_t>(b));
}

QXRECT* GetClipRect(const OURCLIPOBJ* clip, std::uint32_t index, QXRECT* out) {
  RECTL rect;
  if (clip == nullptr || index >= clip->rectCount || !clip->Rect(index, &rect)) return nullptr;
  out->left = Safe32to16(rect.left);
  out->top = Safe32to16(rect.top);
  out->right = Safe32to16(rect.right);
  out->bottom = Safe32to16(rect.bottom);
  return out;
}

bool GetRop2AndBKModeFromMix(std::uint32_t mix, DRAWMODE* mode) {
  if ((mix & 0xFF) < 1 || (mix & 0xFF) > 16) return false;
  mode->Rop2 = static_cast<std::int16_t>(mix & 0xFF);
  mode->bkMode = ((mix >> 8) & 0xFF) == 0x0B ? kBkTransparent : kBkOpaque;
  return true;
}

std::uint32_t dwROP4toROP3_FG(std::uint32_t rop4) { return TernaryCode(rop4 & 0xFF); }
std::uint32_t dwROP4toROP3_BG(std::uint32_t rop4) { return TernaryCode((rop4 & 0xFFFF) >> 8); }

}  // namespace gdibridge
