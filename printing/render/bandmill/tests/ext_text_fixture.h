// Device-font text for the tests: realised fonts, drawing modes, calls of
// RBExtTextOut with their usual arguments, and reading replayed pixels.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "printing/render/bandmill/bandmill.h"
#include "printing/render/bandmill/tests/replay_harness.h"

namespace bandmill::test {

inline RBPHYSFONT RealisedFont(RBPAGEHANDLE* h, void* dev, LONG height = -40, BYTE charSet = 0, LONG escapement = 0) {
  LOGFONTW f{};
  f.lfHeight = height;
  f.lfCharSet = charSet;
  f.lfEscapement = escapement;
  std::memcpy(f.lfFaceName, u"Liberation Sans", 32);
  RBPHYSFONT font;
  EXPECT_EQ(RBRealizeObject(h, dev, 3, &f, &font, nullptr), 128);
  return font;
}

inline void DeleteFont(RBPAGEHANDLE* h, void* dev, RBPHYSFONT* font) {
  EXPECT_EQ(RBRealizeObject(h, dev, -3, nullptr, font, nullptr), 128);
}

inline DRAWMODE TextMode(std::uint32_t colour = 0x000000) {
  DRAWMODE mode{};
  mode.Rop2 = 13;
  mode.bkMode = 1;
  mode.bkColor = 0xFFFFFF;
  mode.TextColor = colour;
  return mode;
}

struct TextCall {
  std::int16_t x = 0, y = 0;
  std::string text;  // bytes, or for a wide font 16-bit codes little-endian
  const QXRECT* clip = nullptr;
  const QXRECT* opaque = nullptr;
  std::uint16_t options = 0;
  const TEXTXFORM* transform = nullptr;
  const std::int16_t* widths = nullptr;
  const std::uint16_t* resolution = nullptr;
};

inline std::uint32_t ExtText(RBPAGEHANDLE* h, void* dev, RBPHYSFONT& font, DRAWMODE& mode, const TextCall& c) {
  return RBExtTextOut(h, dev, c.x, c.y, c.clip, c.text.data(), static_cast<std::int16_t>(c.text.size()), &font,
                      &mode, c.transform, c.widths, c.opaque, c.options, 0, c.resolution, 0);
}

// 16-bit codes as a wide font's string.
inline std::string WideCodes(const std::u16string& codes) {
  std::string out;
  for (char16_t c : codes) out += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  return out;
}

// Whether a replayed pixel is inked: kind 0 stores white as a set bit.
inline bool Inked(const PageImage& image, int x, int y) {
  return (image.bits[static_cast<std::size_t>(y) * image.widthBytes + x / 8] & (0x80 >> (x % 8))) == 0;
}

struct InkRect {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // right and bottom exclusive
  int pixels = 0;
};

// The ink of a one-bit page within [x0, x1) x [y0, y1).
inline InkRect InkWithin(const PageImage& image, int x0, int y0, int x1, int y1) {
  InkRect ink;
  y1 = std::min(y1, static_cast<int>(image.bits.size() / image.widthBytes));
  x1 = std::min(x1, image.widthBytes * 8);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (Inked(image, x, y)) {
        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x + 1);
        ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y + 1);
        ++ink.pixels;
      }
  return ink;
}

}  // namespace bandmill::test
