// The driver's text packet: one text run of the kernel side, read field by
// field from its bytes and checked against its own stated size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bandmill {

struct TextPacketPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

struct TextPacket {
  std::int32_t boxLeft = 0, boxTop = 0, boxRight = 0, boxBottom = 0;  // in text resolution
  std::int32_t unitsPerEm = 0;  // the font's design height, its notional units
  std::uint8_t charSet = 0;
  std::uint8_t pitchAndFamily = 0;
  std::uint32_t selection = 0;
  float transform[6] = {};  // notional to device: eM11, eM12, eM21, eM22, eDx, eDy
  std::uint32_t textColour = 0;
  std::uint32_t simulatedItalic = 0;
  std::uint32_t simulatedBold = 0;
  std::uint32_t textCallNumber = 0;
  std::u16string faceName;
  std::u16string characters;               // one per glyph
  std::vector<TextPacketPoint> positions;  // one per glyph, in text resolution
};

// Selection flags of the packet's font.
inline constexpr std::uint32_t kTextItalic = 1, kTextUnderline = 2, kTextStrikeOut = 16, kTextBold = 32;

// Reads a packet whose first 8 bytes are readable and whose size field says
// how many follow. False, with nothing read past that size, when the size is
// below the fixed part or an offset, the glyph count or the face name's
// terminator lies beyond it.
bool ReadTextPacket(const std::uint8_t* packet, TextPacket* out);

}  // namespace bandmill
