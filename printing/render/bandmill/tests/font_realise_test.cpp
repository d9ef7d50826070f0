// RBRealizeObject for fonts: the copy of the logical font and its extension.
#include <gtest/gtest.h>

#include <cstring>

#include "printing/printcore/qxbitmap.h"
#include "printing/render/bandmill/glyph_code_cache.h"
#include "printing/render/bandmill/tests/replay_harness.h"

namespace bandmill::test {
namespace {

LOGFONTW Font(LONG height, LONG weight, LONG escapement, BYTE charSet) {
  LOGFONTW f{};
  f.lfHeight = height;
  f.lfWeight = weight;
  f.lfEscapement = escapement;
  f.lfOrientation = escapement;
  f.lfCharSet = charSet;
  f.lfUnderline = 1;
  // The 24 bytes are 11 characters and the terminator, at 2 bytes each.
  std::memcpy(f.lfFaceName, u"Courier New", 24);
  return f;
}

TEST(FontRealisation, FillsHeightAndWeightAndKeepsTheEscapementInTheExtension) {
  // The defaults of fontType and lastChar suit every case but the last, which overrides both.
  struct Case {
    const char* what;
    LOGFONTW in;
    LONG height, weight;
    std::int16_t escapement;
    std::uint8_t doubleByte;
    std::uint16_t fontType = 0, lastChar = 0xFF;
  };
  // A height of 0 becomes 10 points at 300 dpi: 10 * 300 / 72 is about 41.7, rounded to 42 and
  // negated. A weight of 0 becomes 400. Escapements are in tenths of a degree, so 4500 loses one
  // full turn of 3600 and leaves 900.
  const Case cases[] = {
      {"missing height: 10 points at 300 dpi", Font(0, 0, 0, 0), -42, 400, 0, 0},
      {"given height and weight", Font(-50, 700, 900, 0), -50, 700, 900, 0},
      {"escapement past a full turn", Font(-50, 400, 4500, 0), -50, 400, 900, 0},
      {"Shift-JIS", Font(-50, 400, 0, 128), -50, 400, 0, 1},
      {"Hangul", Font(-50, 400, 0, 129), -50, 400, 0, 1},
      {"GB2312", Font(-50, 400, 0, 134), -50, 400, 0, 1},
      {"Big5", Font(-50, 400, 0, 136), -50, 400, 0, 1},
      {"symbol", Font(-50, 400, 0, 2), -50, 400, 0, 0},
      {"no particular character set: 16-bit codes", Font(-50, 400, 0, 1), -50, 400, 0, 0, 0x20, 0xFFFC},
  };
  RecordEntries(MakePage(64, 1, 32, 32), [&](RBPAGEHANDLE* h, void* dev) {
    // Without an output record the call only reports the size, the same 128 that a successful
    // realisation returns.
    EXPECT_EQ(RBRealizeObject(h, dev, 3, nullptr, nullptr, nullptr), 128);
    for (const Case& k : cases) {
      RBPHYSFONT font;
      ASSERT_EQ(RBRealizeObject(h, dev, 3, &k.in, &font, nullptr), 128) << k.what;
      EXPECT_EQ(font.logical.lfHeight, k.height) << k.what;
      EXPECT_EQ(font.logical.lfWeight, k.weight) << k.what;
      // Both angles must be cleared in the logical font, because the rotation is kept only in the
      // extension's escapement field.
      EXPECT_EQ(font.logical.lfEscapement, 0) << k.what;
      EXPECT_EQ(font.logical.lfOrientation, 0) << k.what;
      EXPECT_EQ(font.escapement, k.escapement) << k.what;
      EXPECT_EQ(font.doubleByte, k.doubleByte) << k.what;
      EXPECT_EQ(font.underline, 1) << k.what;
      EXPECT_EQ(font.cache, nullptr) << k.what;
      // Measured with the face the system draws it with.
      EXPECT_EQ(font.fontType, k.fontType) << k.what;
      EXPECT_EQ(font.firstChar, 0x1E) << k.what;
      EXPECT_EQ(font.lastChar, k.lastChar) << k.what;
      EXPECT_EQ(font.defaultChar, 0x1F) << k.what;
      EXPECT_EQ(font.breakChar, 0x20) << k.what;
      // The signs put the underline and the strike-out on opposite sides of the baseline. A
      // thickness of at least 1 keeps either line from vanishing at small sizes.
      EXPECT_LT(font.underlinePosition, 0) << k.what;
      EXPECT_GT(font.strikeOutPosition, 0) << k.what;
      EXPECT_GE(font.underlineThickness, 1) << k.what;
      EXPECT_GE(font.strikeOutThickness, 1) << k.what;
      EXPECT_EQ(std::u16string(font.logical.lfFaceName), u"Courier New") << k.what;
      // The negated object type deletes the font and returns the record size again. Here the font
      // is passed as both input and output, while the deletion at the end of this test passes a
      // null input.
      EXPECT_EQ(RBRealizeObject(h, dev, -3, &font, &font, nullptr), 128) << k.what;
    }
    // A memory bitmap of a format the library does not draw realises nothing.
    std::uint8_t pixels[16] = {};
    // Four planes of 1 bit form the refused format. The bitmap takes the place of the device
    // argument, and the result is 0 instead of 128.
    QXBITMAP unsupported{};
    unsupported.bmWidth = unsupported.bmHeight = 4;
    unsupported.bmWidthBytes = 2;
    unsupported.bmPlanes = 4;
    unsupported.bmBitsPixel = 1;
    unsupported.bmBits = pixels;
    const LOGFONTW f = Font(0, 0, 0, 0);
    RBPHYSFONT font;
    EXPECT_EQ(RBRealizeObject(h, &unsupported, 3, &f, &font, nullptr), 0);
    // Deleting a font frees the glyph code cache its text calls made.
    ASSERT_EQ(RBRealizeObject(h, dev, 3, &f, &font, nullptr), 128);
    // release() hands ownership to the font record, so the deletion below has to free the cache.
    // It must also null the pointer, or a second deletion would free it twice.
    font.cache = MakeGlyphCodeCache(false, false).release();
    EXPECT_EQ(RBRealizeObject(h, dev, -3, nullptr, &font, nullptr), 128);
    EXPECT_EQ(font.cache, nullptr);
  });
}

}  // namespace
}  // namespace bandmill::test
