// Engine palettes (EngCreatePalette) and the colour formats they stand for:
// how a device colour value (BRUSHOBJ::iSolidColor, a translated pixel) maps
// to and from the drawing layer's RGB colours.
#pragma once

#include <memory>
#include <vector>

#include "platform/ddi/winddi.h"

namespace lumaro::ddi {

struct EnginePalette {
  ULONG mode = PAL_RGB;
  std::vector<ULONG> colors;  // PAL_INDEXED: 0x00BBGGRR entries
  ULONG masks[3] = {0, 0, 0};  // PAL_BITFIELDS: red, green, blue
};

std::shared_ptr<const EnginePalette> FindPalette(HPALETTE palette);

// A device colour format. PAL_RGB when no palette is known.
class ColorFormat {
 public:
  ColorFormat() = default;
  explicit ColorFormat(std::shared_ptr<const EnginePalette> palette);

  ULONG Mode() const { return palette_ ? palette_->mode : PAL_RGB; }
  const EnginePalette* Palette() const { return palette_.get(); }
  // An RGB colour (0x00BBGGRR) as a value of this format: the nearest entry
  // of an indexed palette, the masked components of bit fields.
  ULONG FromColor(COLORREF color) const;
  // A value of this format as an RGB colour; components of bit fields are
  // widened by repeating their high bits (full scale stays full scale).
  COLORREF ToColor(ULONG value) const;

 private:
  std::shared_ptr<const EnginePalette> palette_;
};

// Bit-field helpers shared with the translation of 16- and 32-bit sources.
ULONG NarrowToMask(BYTE component, ULONG mask);
BYTE WidenFromMask(ULONG value, ULONG mask);

}  // namespace lumaro::ddi
