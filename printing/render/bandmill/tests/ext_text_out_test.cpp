// RBExtTextOut: device-font text recorded as glyphs and replayed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "platform/kernel/codepage.h"
#include "platform/testing/test_root.h"
#include "printing/printcore/qxbitmap.h"
#include "printing/render/bandmill/glyph_code_cache.h"
#include "printing/render/bandmill/glyph_source.h"
#include "printing/render/bandmill/tests/ext_text_fixture.h"

namespace bandmill::test {
namespace {

// Draws text through RBExtTextOut inside a RecordEntries callback, then looks at the pixels it
// leaves, for page recordings after a replay. The font's glyph cache has to be examined inside the
// callback, before DeleteFont clears the pointer to it, while ink is measured afterwards with
// InkWithin. A successful call returns an extent with the width in the low 16 bits and the height
// in the high 16; 0x80000000 means failure. The pixel checks are mostly bounds and minimum ink
// counts, so they do not depend on the exact shape of a glyph.
class ExtTextOut : public lumaro::test::RootedTest {};

TEST_F(ExtTextOut, RecordsCachedGlyphsAndClipsThroughTheBlit) {
  const PAGESTUFFtag page = MakePage(320, 2, 32, 32);
  DRAWMODE mode = TextMode();
  std::uint32_t extent = 0;
  auto rec = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) {
    RBPHYSFONT font = RealisedFont(h, dev);
    extent = ExtText(h, dev, font, mode, {.x = 10, .y = 10, .text = "HI H"});
    // A failed ASSERT in here leaves the callback alone, not the test, so the code after
    // RecordEntries still runs.
    ASSERT_NE(font.cache, nullptr);
    EXPECT_NE(font.cache->GetGlyphIndex('H'), 0);
    // The serial ties the stored glyph to this page; on a page with another serial the entry no
    // longer counts and the glyph is stored again.
    EXPECT_EQ(font.cache->GetPageSerial('H'), h->page->serial());
    EXPECT_EQ(font.cache->GetGlyphIndex(' '), 0);  // a space only advances
    // Cut by a clip rectangle: drawn through the blit, not stored again.
    const QXRECT clip{200, 0, 215, 64};
    EXPECT_NE(ExtText(h, dev, font, mode, {.x = 200, .y = 10, .text = "H", .clip = &clip}), 0x80000000u);
    // An empty string answers 1, which is not an extent to be split into width and height.
    EXPECT_EQ(ExtText(h, dev, font, mode, {.text = ""}), 1u);
    DeleteFont(h, dev, &font);
    EXPECT_EQ(font.cache, nullptr);
  });
  const int width = static_cast<int>(extent & 0xFFFF), height = static_cast<int>(extent >> 16);
  EXPECT_GT(width, 40);
  EXPECT_GT(height, 30);
  const PageImage image = Replay(*rec, 0);
  // Column 190 lies between the two texts, so the whole one and the clipped one are measured
  // apart.
  const InkRect left = InkWithin(image, 0, 0, 190, 64);
  ASSERT_GT(left.pixels, 100);
  EXPECT_GE(left.left, 10);
  EXPECT_LE(left.right, 10 + width);
  EXPECT_GE(left.top, 10);
  EXPECT_LE(left.bottom, 10 + height);
  // The clipped glyph inks only inside its clip rectangle.
  const InkRect clipped = InkWithin(image, 190, 0, 320, 64);
  // Must be checked along with the bounds: an InkRect without ink has left 1 << 20 and right -1,
  // and would pass both of the lines below.
  EXPECT_GT(clipped.pixels, 20);
  EXPECT_GE(clipped.left, 200);
  EXPECT_LE(clipped.right, 215);
}

// Distinct double-byte codes of code page 932 from 0x889F on, trail bytes
// 0x40 to 0x7E and 0x80 to 0xFC.
std::vector<std::uint16_t> ShiftJisCodes(int n) {
  // Lead byte 0x88 yields 94 codes and 0x89 yields 188, so 257 codes end at 0x89E3. The loop does
  // not skip 0xA0 to 0xDF, which are not lead bytes in code page 932, so n must stay small enough
  // not to reach them.
  std::vector<std::uint16_t> codes;
  for (int lead = 0x88; static_cast<int>(codes.size()) < n; ++lead)
    for (int trail = lead == 0x88 ? 0x9F : 0x40; trail <= 0xFC && static_cast<int>(codes.size()) < n; ++trail)
      if (trail != 0x7F) codes.push_back(static_cast<std::uint16_t>(lead << 8 | trail));
  return codes;
}

// Lead byte first, as double-byte text is read: 0x889F becomes 88 9F. WideCodes puts the low byte
// first instead.
std::string Bytes(std::uint16_t code) { return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}; }

// Cells of a grid over the page for one code each, with room for accents
// above the first row.
std::int16_t CellX(int i) { return static_cast<std::int16_t>(10 + i % 20 * 28); }
// The division truncates before the multiplication, giving twenty cells to a row. Code 256 lands
// in column 16 of row 12, at (458, 260); on a page 320 high, 299 is the last index whose 20-pixel
// cell still fits.
std::int16_t CellY(int i) { return static_cast<std::int16_t>(20 + i / 20 * 20); }

TEST_F(ExtTextOut, GlyphCodeCacheEdgeCases) {
  struct Case {
    const char* what;
    // Runs one case from recording to replay. An ASSERT that fails directly in it ends this case,
    // and the loop goes on with the next.
    std::function<void()> run;
  };
  const PAGESTUFFtag page = MakePage(600, 5, 64, 64);
  const Case cases[] = {
      {"code 32 advances without a glyph",
       [&] {
         DRAWMODE mode = TextMode();
         // Given advances fix the layout beforehand: the first H has columns 10 to 39, the space
         // 40 to 51, the second H 52 to 81, and the extent is 30 + 12 + 30 = 72.
         const std::int16_t widths[3] = {30, 12, 30};
         std::uint32_t extent = 0;
         auto rec = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) {
           RBPHYSFONT font = RealisedFont(h, dev);
           extent = ExtText(h, dev, font, mode, {.x = 10, .y = 10, .text = "H H", .widths = widths});
           EXPECT_EQ(font.cache->GetGlyphIndex(' '), 0);
           EXPECT_NE(font.cache->GetGlyphIndex('H'), 0);
           DeleteFont(h, dev, &font);
         });
         EXPECT_EQ(extent & 0xFFFF, 72u);
         const PageImage image = Replay(*rec, 0);
         EXPECT_GT(InkWithin(image, 10, 0, 40, 64).pixels, 100);
         EXPECT_EQ(InkWithin(image, 40, 0, 52, 64).pixels, 0);
         EXPECT_GT(InkWithin(image, 52, 0, 82, 64).pixels, 100);
       }},
      {"the 257th double-byte code goes through the blit",
       [&] {
         // Nothing in this test sets the code page back, so the cases after this one run under 932
         // too; they draw ASCII letters or 16-bit codes.
         ASSERT_TRUE(lumaro::SetRootCodePage(932));
         DRAWMODE mode = TextMode();
         const std::vector<std::uint16_t> codes = ShiftJisCodes(257);
         auto rec = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) {
           RBPHYSFONT font = RealisedFont(h, dev, -12, 128);
           for (int i = 0; i < 257; ++i)
             ASSERT_NE(ExtText(h, dev, font, mode, {.x = CellX(i), .y = CellY(i), .text = Bytes(codes[i])}), 0x80000000u);
           int slot = 0;
           // Double-byte codes take slots from 256 on, in the order drawn, so the 256th code sits
           // in 256 + 255 = 511 and the 257th finds no slot left.
           EXPECT_EQ(font.cache->FindSlot(codes[255], &slot), 1);
           EXPECT_EQ(slot, 511);
           EXPECT_EQ(font.cache->FindSlot(codes[256], &slot), 0);
           DeleteFont(h, dev, &font);
         });
         const PageImage image = Replay(*rec, 0);
         EXPECT_GT(InkWithin(image, CellX(255), CellY(255), CellX(255) + 20, CellY(255) + 20).pixels, 10);
         // Having no slot must not lose the character: its cell has to show ink like the one
         // before it.
         EXPECT_GT(InkWithin(image, CellX(256), CellY(256), CellX(256) + 20, CellY(256) + 20).pixels, 10);
       }},
      {"the 129th 16-bit code replaces the first",
       [&] {
         DRAWMODE mode = TextMode();
         auto rec = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) {
           RBPHYSFONT font = RealisedFont(h, dev, -12, DEFAULT_CHARSET);
           // The text below is two bytes to a code, so the case means nothing unless the font
           // reads its string as 16-bit codes.
           ASSERT_EQ(font.fontType, kWideCodeFont);
           for (int i = 0; i < 129; ++i) {
             const std::u16string code(1, static_cast<char16_t>(0x100 + i));
             ASSERT_NE(ExtText(h, dev, font, mode, {.x = CellX(i), .y = CellY(i), .text = WideCodes(code)}),
                       0x80000000u);
           }
           // Starts at -1 so that the slot 0 expected below cannot be a leftover of the initial
           // value.
           int slot = -1;
           EXPECT_EQ(font.cache->FindSlot(0x100, &slot), 0);
           // The loop draws 0x100 to 0x180 into 128 slots; the last one, i = 128, wraps round to
           // slot 0 and pushes out 0x100.
           ASSERT_EQ(font.cache->FindSlot(0x180, &slot), 1);
           EXPECT_EQ(slot, 0);
           // Asked by slot number here, not by character code.
           EXPECT_NE(font.cache->GetGlyphIndex(0), 0);
           // Drawn again, the first code takes the next slot round.
           ASSERT_NE(ExtText(h, dev, font, mode, {.x = CellX(130), .y = CellY(130), .text = WideCodes(u"\u0100")}),
                     0x80000000u);
           ASSERT_EQ(font.cache->FindSlot(0x100, &slot), 1);
           EXPECT_EQ(slot, 1);
           DeleteFont(h, dev, &font);
         });
         const PageImage image = Replay(*rec, 0);
         // Codes 0x100 and 0x101 lost their slots after being drawn in cells 0 and 1, and the
         // replay must still show them: reusing a slot may not disturb what the page has recorded.
         // Nothing is drawn in cell 129.
         for (int i : {0, 1, 128, 130})
           EXPECT_GT(InkWithin(image, CellX(i), CellY(i), CellX(i) + 20, CellY(i) + 20).pixels, 10) << i;
       }},
      {"page 2 stores the glyph again",
       [&] {
         DRAWMODE mode = TextMode();
         // Declared outside both callbacks and deleted in the second, so the cache enters the
         // second page still holding the first page's entry for H.
         RBPHYSFONT font;
         std::uint32_t firstSet = 0;
         auto one = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) {
           font = RealisedFont(h, dev);
           ExtText(h, dev, font, mode, {.x = 10, .y = 10, .text = "H"});
           firstSet = font.cache->GetGlyphSet('H');
         });
         std::uint32_t serial = 0;
         auto two = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) {
           serial = h->page->serial();
           ExtText(h, dev, font, mode, {.x = 300, .y = 100, .text = "H"});
           EXPECT_EQ(font.cache->GetPageSerial('H'), serial);
           EXPECT_NE(font.cache->GetGlyphIndex('H'), 0);
           DeleteFont(h, dev, &font);
         });
         EXPECT_NE(serial, 0u);
         EXPECT_NE(firstSet, 0u);
         // The second recording is replayed by itself, so the H can appear only if that page
         // carries its own copy of the glyph.
         const PageImage image = Replay(*two, 0);
         const InkRect ink = InkWithin(image, 0, 0, 600, 320);
         EXPECT_GT(ink.pixels, 100);
         EXPECT_GE(ink.left, 300);
         EXPECT_GE(ink.top, 100);
       }},
      {"a glyph too large for the glyph set goes through the blit",
       [&] {
         // A "W" of 480 pixels is about 453 x 330, rows of 60 bytes: 19800
         // bytes; of 500 pixels about 472 x 344: 20640 bytes, too large.
         const PAGESTUFFtag tall = MakePage(600, 2, 256, 256);
         for (const LONG ppem : {480, 500}) {
           DRAWMODE mode = TextMode();
           auto rec = RecordEntries(tall, [&](RBPAGEHANDLE* h, void* dev) {
             RBPHYSFONT font = RealisedFont(h, dev, -ppem);
             ExtText(h, dev, font, mode, {.x = 10, .y = 0, .text = "W"});
             // States both outcomes at once: at 480 pixels the glyph must be stored, at 500 it
             // must not. The ink check below holds for both sizes, as the larger glyph still has
             // to be drawn.
             EXPECT_EQ(font.cache->GetGlyphIndex('W') != 0, ppem == 480) << ppem;
             DeleteFont(h, dev, &font);
           });
           EXPECT_GT(InkWithin(Replay(*rec, 0), 0, 0, 600, 512).pixels, 20000) << ppem;
         }
       }},
      {"options 4 without a clip rectangle does not clip",
       [&] {
         DRAWMODE mode = TextMode();
         const QXRECT opaque{10, 0, 20, 320};
         // Covers the whole page and cuts nothing by itself, so a cut in the second call comes
         // from the opaque rectangle.
         const QXRECT clip{0, 0, 600, 320};
         auto rec = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) {
           RBPHYSFONT font = RealisedFont(h, dev);
           ExtText(h, dev, font, mode, {.x = 10, .y = 10, .text = "H", .opaque = &opaque, .options = 4});
           // A glyph cut by a clip is not stored, so a nonzero index shows that the first call
           // drew it whole.
           EXPECT_NE(font.cache->GetGlyphIndex('H'), 0);
           // With a clip rectangle, options 4 cuts the glyph to the opaque one.
           ExtText(h, dev, font, mode, {.x = 10, .y = 100, .text = "H", .clip = &clip, .opaque = &opaque, .options = 4});
           DeleteFont(h, dev, &font);
         });
         const PageImage image = Replay(*rec, 0);
         const InkRect whole = InkWithin(image, 0, 0, 600, 90);
         // The opaque rectangle ends at column 20, so ink past 30 proves that it did not cut this
         // glyph.
         EXPECT_GT(whole.right, 30);
         const InkRect cut = InkWithin(image, 0, 90, 600, 320);
         EXPECT_GT(cut.pixels, 20);
         EXPECT_GE(cut.left, 10);
         EXPECT_LE(cut.right, 20);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.run();
  }
}

TEST_F(ExtTextOut, ShiftJisOnCodePage932UsesTheDoubleByteCache) {
  ASSERT_TRUE(lumaro::SetRootCodePage(932));
  const PAGESTUFFtag page = MakePage(600, 3, 64, 64);
  DRAWMODE mode = TextMode();
  // Greek capital alpha, the full-width space, Greek small alpha; and the
  // same two letters through a font of 16-bit codes.
  const std::string shiftJis = "\x83\x9f\x81\x40\x83\xbf";
  // One entry for each byte, not each character: a double-byte code advances by the sum of its
  // two, 20 + 20 = 40, and three codes make 120.
  const std::int16_t widths[6] = {20, 20, 20, 20, 20, 20};
  auto rec = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) {
    RBPHYSFONT font = RealisedFont(h, dev, -30, 128);
    ASSERT_EQ(font.doubleByte, 1);
    EXPECT_EQ(ExtText(h, dev, font, mode, {.x = 10, .y = 10, .text = shiftJis, .widths = widths}) & 0xFFFF, 120u);
    ASSERT_NE(dynamic_cast<DbcsGlyphCache*>(font.cache), nullptr);
    int slot = 0;
    EXPECT_EQ(font.cache->FindSlot(0x839F, &slot), 1);
    // The first double-byte slot. The blank between the letters takes none, so the second letter
    // follows directly at 257.
    EXPECT_EQ(slot, 256);
    EXPECT_EQ(font.cache->FindSlot(0x83BF, &slot), 1);
    EXPECT_EQ(slot, 257);
    EXPECT_EQ(font.cache->FindSlot(0x8140, &slot), 0);  // blank: only advanced over
    RBPHYSFONT wide = RealisedFont(h, dev, -30, DEFAULT_CHARSET);
    // The same 40 pixels for each code as above, so both lines place their letters in the same
    // columns, 60 rows apart, and can be compared pixel by pixel.
    const std::int16_t wideWidths[3] = {40, 40, 40};
    ExtText(h, dev, wide, mode, {.x = 10, .y = 70, .text = WideCodes(u"\u0391 \u03b1"), .widths = wideWidths});
    DeleteFont(h, dev, &font);
    DeleteFont(h, dev, &wide);
  });
  const PageImage image = Replay(*rec, 0);
  EXPECT_EQ(InkWithin(image, 50, 0, 90, 64).pixels, 0);
  // The double-byte codes draw the characters the 16-bit codes do.
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) ASSERT_EQ(Inked(image, x, y + 10), Inked(image, x, y + 70)) << x << "," << y;
  // Two blank lines would compare equal as well, so both letters must also be shown to have ink.
  EXPECT_GT(InkWithin(image, 0, 0, 50, 64).pixels, 100);
  EXPECT_GT(InkWithin(image, 90, 0, 200, 64).pixels, 100);
}

// The drawing mode's character extra widens every advance, its break extra
// the spaces', and the remainder's running error goes on from call to call.
TEST_F(ExtTextOut, CharacterAndBreakExtraJustifyAcrossCalls) {
  const PAGESTUFFtag page = MakePage(600, 2, 64, 64);
  auto rec = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) {
    RBPHYSFONT font = RealisedFont(h, dev);
    DRAWMODE plain = TextMode();
    // Measured with the same font and call, so the expected widths below are differences and need
    // no font metrics.
    const std::uint32_t base = ExtText(h, dev, font, plain, {.text = "a b c d"}) & 0xFFFF;
    const std::uint32_t oneSpace = ExtText(h, dev, font, plain, {.text = "a "}) & 0xFFFF;
    DRAWMODE extra = TextMode();
    extra.CharExtra = 2;
    // Seven characters, spaces included, at 2 extra pixels each: 14.
    EXPECT_EQ(ExtText(h, dev, font, extra, {.text = "a b c d"}) & 0xFFFF, base + 14);
    // 10 pixels over 3 breaks: 3 each and the remainder's one pixel.
    DRAWMODE justified = TextMode();
    justified.TBreakExtra = 10, justified.BreakCount = 3, justified.BreakExtra = 3, justified.BreakRem = 1;
    justified.BreakErr = 2;
    EXPECT_EQ(ExtText(h, dev, font, justified, {.text = "a b c d"}) & 0xFFFF, base + 10);
    // The call before moved the running error, so it is put back for the split run to begin from
    // the same state.
    justified.BreakErr = 2;
    std::uint32_t split = 0;
    // Three calls share one mode. If the error began afresh in each, all three would add the same
    // amount, and their sum could not be the 10 pixels expected, which 3 does not divide.
    for (int i = 0; i < 3; ++i) split += ExtText(h, dev, font, justified, {.text = "a "}) & 0xFFFF;
    EXPECT_EQ(split, 3 * oneSpace + 10);
    // Given widths are the advances as they stand.
    const std::int16_t widths[2] = {25, 25};
    // CharExtra is still 2 in this mode, yet the result is 25 + 25 and not 54.
    EXPECT_EQ(ExtText(h, dev, font, extra, {.text = "a ", .widths = widths}) & 0xFFFF, 50u);
    DeleteFont(h, dev, &font);
  });
  ASSERT_EQ(rec->closeResult, 0);
}

// Full lines of ink along the text: rows for upright text, columns for text
// turned by a quarter turn, within the given box.
int FullLines(const PageImage& image, const InkRect& box, bool rows) {
  int lines = 0;
  // The outer range runs across the text and the inner one along it; the coordinates are swapped
  // to match when Inked is called.
  const int outer0 = rows ? box.top : box.left, outer1 = rows ? box.bottom : box.right;
  const int inner0 = rows ? box.left : box.top, inner1 = rows ? box.right : box.bottom;
  for (int a = outer0; a < outer1; ++a) {
    // Stays true when the inner range is empty, so the box must have some length along the text;
    // the caller makes sure of ink first.
    bool full = true;
    for (int b = inner0; b < inner1 && full; ++b) full = rows ? Inked(image, b, a) : Inked(image, a, b);
    lines += full ? 1 : 0;
  }
  return lines;
}

TEST_F(ExtTextOut, UnderlineAndStrikeOutBarsRunTheLengthOfTheText) {
  const PAGESTUFFtag page = MakePage(300, 4, 75, 75);
  struct Case {
    const char* what;
    LONG escapement;
    // With fromFont the flags go into the realised font and no transform is passed; otherwise the
    // transform carries them and the font's own flags stay 0, so a case tests one route at a time.
    bool underline, strikeOut, fromFont;
  };
  const Case cases[] = {
      {"neither", 0, false, false, false},
      {"underline", 0, true, false, false},
      {"strike-out", 0, false, true, false},
      {"both from the font's own flags", 0, true, true, true},
      {"both turned a quarter turn", 900, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DRAWMODE mode = TextMode();
    std::int16_t ascent = 0;
    auto rec = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) {
      LOGFONTW f{};
      f.lfHeight = -60;
      f.lfEscapement = c.escapement;
      f.lfUnderline = c.fromFont && c.underline;
      f.lfStrikeOut = c.fromFont && c.strikeOut;
      std::memcpy(f.lfFaceName, u"Liberation Sans", 32);
      RBPHYSFONT font;
      ASSERT_EQ(RBRealizeObject(h, dev, 3, &f, &font, nullptr), 128);
      // Positions are measured upwards from the baseline: negative lies below it, positive above.
      EXPECT_LT(font.underlinePosition, 0);
      EXPECT_GT(font.strikeOutPosition, 0);
      // Taken while the font is still realised, for use after the replay.
      ascent = FontGlyphSource(font).ascent();
      TEXTXFORM transform{};
      transform.ftUnderline = c.underline;
      transform.ftStrikeOut = c.strikeOut;
      // Text turned by 900 runs up the page, so it starts near the bottom; upright text starts
      // near the top.
      const std::int16_t y = c.escapement == 0 ? 20 : 250;
      // Two letters leave a gap between them, so even the row of their crossbars is broken and
      // only a bar can fill a whole line.
      ExtText(h, dev, font, mode, {.x = 20, .y = y, .text = "HH", .transform = c.fromFont ? nullptr : &transform});
      DeleteFont(h, dev, &font);
    });
    const PageImage image = Replay(*rec, 0);
    // Set to a directory, the variable makes the test write its pages as images to look at; the
    // checks are the same either way. The file number is the case's index, which needs c to be a
    // reference into the array.
    if (const char* dir = std::getenv("BANDMILL_TEXT_PNM"))
      WritePnm(std::string(dir) + "/bars-" + std::to_string(&c - cases) + ".pbm", image, kMono, 300, 300);
    const InkRect ink = InkWithin(image, 0, 0, 300, 300);
    ASSERT_GT(ink.pixels, 100);
    // A bar is a whole line of ink along the text (rows of upright text,
    // columns of text turned a quarter turn, whose cell runs to the right):
    // the underline below the baseline, the strike-out above it.
    const bool rows = c.escapement == 0;
    // The sum serves both directions: it is a row for upright text, which starts at y = 20, and a
    // column for turned text, which starts at x = 20.
    const int baseline = 20 + ascent;
    int below = 0, above = 0;
    for (int a = rows ? ink.top : ink.left; a < (rows ? ink.bottom : ink.right); ++a) {
      const InkRect line = rows ? InkRect{ink.left, a, ink.right, a + 1} : InkRect{a, ink.top, a + 1, ink.bottom};
      if (FullLines(image, line, rows) == 1) (a >= baseline ? below : above) += 1;
    }
    // The counts are the bars' thickness in pixels, which depends on the font, so just their
    // presence is compared.
    EXPECT_EQ(below > 0, c.underline) << below;
    EXPECT_EQ(above > 0, c.strikeOut) << above;
  }
}

TEST_F(ExtTextOut, EscapementsTurnTheTextAboutItsReferencePoint) {
  const PAGESTUFFtag page = MakePage(400, 4, 100, 100);
  struct Case {
    // In tenths of a degree, counterclockwise: 900 runs up the page, so from (200, 200) its ink
    // must lie in rows 100 to 199 and columns 200 to 245.
    LONG escapement;
    int left, top, right, bottom;  // the ink's box must lie within, from the reference point
  };
  // The cell is 46 pixels (ascent 37, descent 9) and "FLyH" about 90 long.
  const Case cases[] = {
      {0, 0, 0, 100, 46},
      {900, 0, -100, 46, 0},
      {1800, -100, -46, 0, 0},
      {2700, -46, 0, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.escapement);
    DRAWMODE mode = TextMode();
    auto rec = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) {
      RBPHYSFONT font = RealisedFont(h, dev, -40, 0, c.escapement);
      // The middle of the 400 x 400 page, which leaves room for the text in all four directions.
      ExtText(h, dev, font, mode, {.x = 200, .y = 200, .text = "FLyH"});
      DeleteFont(h, dev, &font);
    });
    const PageImage image = Replay(*rec, 0);
    if (const char* dir = std::getenv("BANDMILL_TEXT_PNM"))
      WritePnm(std::string(dir) + "/turn-" + std::to_string(c.escapement) + ".pbm", image, kMono, 400, 400);
    const InkRect ink = InkWithin(image, 0, 0, 400, 400);
    ASSERT_GT(ink.pixels, 300);
    EXPECT_GE(ink.left, 200 + c.left);
    EXPECT_GE(ink.top, 200 + c.top);
    EXPECT_LE(ink.right, 200 + c.right);
    EXPECT_LE(ink.bottom, 200 + c.bottom);
    // Long along the text, short across it.
    const bool upright = c.escapement % 1800 == 0;
    EXPECT_GT(upright ? ink.right - ink.left : ink.bottom - ink.top, 70);
    EXPECT_LT(upright ? ink.bottom - ink.top : ink.right - ink.left, 40);
  }
}

// Host memory refused for a glyph's bitmap fails the call and keeps the
// page's error; later calls fail too.
TEST_F(ExtTextOut, RefusedGlyphMemoryFailsTheTextAndThePage) {
  const PAGESTUFFtag page = MakePage(200, 1, 64, 64);
  auto rec = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) {
    DRAWMODE mode = TextMode();
    RBPHYSFONT font = RealisedFont(h, dev);
    ASSERT_NE(ExtText(h, dev, font, mode, {.x = 10, .y = 10, .text = "H"}), 0x80000000u);
    // The device that RecordEntries hands to the callback is the TestHost itself, and the cast
    // relies on that.
    auto* host = static_cast<TestHost*>(dev);
    host->allocsUntilFailure = 0;
    // The H was drawn by the call before; the g is the letter that is new to the cache.
    EXPECT_EQ(ExtText(h, dev, font, mode, {.x = 40, .y = 10, .text = "Hg"}), 0x80000000u);
    EXPECT_EQ(static_cast<std::int16_t>(h->page->result()), -4);
    host->allocsUntilFailure = -1;
    // Memory is granted again and the H has been drawn before, so this failure comes from the
    // error the page has kept.
    EXPECT_EQ(ExtText(h, dev, font, mode, {.x = 10, .y = 40, .text = "H"}), 0x80000000u);
    DeleteFont(h, dev, &font);
  });
  EXPECT_NE(rec->closeResult, 0);
}

TEST_F(ExtTextOut, MemoryBitmapsAreDrawnAtOnce) {
  const PAGESTUFFtag page = MakePage(64, 1, 64, 64);
  // All bits set is a white bitmap: 64 rows of 8 bytes.
  std::vector<std::uint8_t> pixels(8 * 64, 0xFF);
  QXBITMAP bitmap{};
  bitmap.bmWidth = 64;
  bitmap.bmHeight = 64;
  bitmap.bmWidthBytes = 8;
  bitmap.bmPlanes = 1;
  bitmap.bmBitsPixel = 1;
  bitmap.bmBits = pixels.data();
  bitmap.bmPlaneSize = static_cast<std::uint32_t>(pixels.size());
  RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) {
    // Set in here because the device is not known before the callback runs.
    bitmap.bmDevice = dev;
    DRAWMODE mode = TextMode();
    RBPHYSFONT font = RealisedFont(h, dev);
    EXPECT_NE(ExtText(h, &bitmap, font, mode, {.x = 4, .y = 4, .text = "H"}), 0x80000000u);
    EXPECT_EQ(font.cache->GetGlyphIndex('H'), 0);  // nothing stored for a bitmap
    DeleteFont(h, dev, &font);
  });
  int inked = 0;
  // Ink is a cleared bit, so the zeros are counted: 0xEF has seven bits set and adds one pixel.
  for (std::uint8_t b : pixels) inked += 8 - __builtin_popcount(b);
  EXPECT_GT(inked, 100);
}

}  // namespace
}  // namespace bandmill::test
