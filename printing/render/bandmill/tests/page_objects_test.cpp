// Glyph sets, bitmaps, stretch pieces and brushes as stored objects.
#include <gtest/gtest.h>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/glyph_set.h"
#include "printing/render/bandmill/page_objects.h"
#include "printing/render/bandmill/tests/replay_harness.h"

namespace bandmill::test {
namespace {

// Rows are padded to 4 bytes, so an 8 by 2 glyph takes (8 + 31) / 32 * 4 * 2 = 8 bytes and a 32 by
// 16 one takes 64. The set's id has to be read after add, because add may start a new set; the id
// returned is that of the set the glyph went into.
std::uint32_t AddGlyph(RBPage* page, std::uint16_t width, std::uint16_t height, std::uint8_t* number) {
  std::uint32_t handle = 0;
  const std::uint32_t bytes = (width + 31) / 32 * 4 * height;
  auto* bits = static_cast<std::uint8_t*>(page->memory().AllocLocked(kMovableZero, bytes, &handle));
  bits[0] = 0x80;
  *number = page->glyphSet()->add(handle, bits, width, height);
  return page->glyphSet()->id();
}

TEST(PageObjects, GlyphSetsWriteThemselvesWhenFullOrOverBudget) {
  std::uint32_t firstId = 0, secondId = 0;
  auto recorded = Record(MakePage(64, 1, 10, 10), [&](PageDrawer& d) {
    std::uint8_t n = 0;
    // Glyph numbers start at 1 within a set, so the last of these 255 glyphs gets the number 255.
    for (int i = 0; i < 255; ++i) firstId = AddGlyph(d.page(), 8, 2, &n);
    EXPECT_EQ(n, 255);
    secondId = AddGlyph(d.page(), 8, 2, &n);  // the 256th starts a new set
    EXPECT_EQ(n, 1);
    EXPECT_NE(secondId, firstId);
  });
  ASSERT_EQ(recorded->closeResult, 0);
  SpoolDecoder decoded(recorded->host.spool, recorded->topIndex);
  ASSERT_TRUE(decoded.ok());
  const std::vector<std::uint8_t>& set = decoded.objects().at(firstId).bytes;
  EXPECT_EQ(lumaro::LoadLE16(set.data() + 4), kGlyphSetKind);
  EXPECT_EQ(lumaro::LoadLE16(set.data() + 12), 255);
  // A 14-byte header, one 2-byte offset per glyph, then 4 bytes of size words and 8 of bits for
  // each: 14 + 510 + 3060 = 3584.
  EXPECT_EQ(set.size(), 14u + 2 * 255 + 255 * (4 + 8));
  // The last glyph's offset is 2032 although its record begins 254 * 12 = 3048 bytes after the
  // first, so a reader has to add 4 bytes per preceding glyph.
  EXPECT_EQ(lumaro::LoadLE16(set.data() + 14 + 2 * 254), 254 * 8);  // offsets exclude the size words
  EXPECT_EQ(set[14 + 2 * 255], 2);                                   // glyph 0: height 2, width 8
  EXPECT_EQ(set[14 + 2 * 255 + 2], 8);
  EXPECT_EQ(set[14 + 2 * 255 + 4], 0x80);
  EXPECT_EQ(lumaro::LoadLE16(decoded.objects().at(secondId).bytes.data() + 12), 1);

  // A chunk budget of 100 bytes: the second 64-byte glyph does not fit.
  std::vector<std::uint32_t> ids;
  auto small = Record(MakePage(64, 1, 10, 10), [&](PageDrawer& d) {
    std::uint8_t n = 0;
    ids.push_back(AddGlyph(d.page(), 32, 16, &n));
    // With one such glyph a stored set takes 14 + 2 + 4 + 64 = 84 bytes, with two 154, so this add
    // opens a second set and its number is 1 again.
    ids.push_back(AddGlyph(d.page(), 32, 16, &n));
    EXPECT_EQ(n, 1);
  }, 0, 135262 + 2 * 100);
  EXPECT_NE(ids[0], ids[1]);
}

TEST(PageObjects, BitmapAndStretchLayouts) {
  const std::uint8_t palette[6] = {1, 2, 3, 4, 5, 6};
  std::uint32_t bitmapId = 0, stretchId = 0;
  auto recorded = Record(MakePage(64, 2, 10, 10), [&](PageDrawer& d) {
    RBBitmapObject bitmap;
    ASSERT_TRUE(bitmap.create(3, 1, 1, 10, 4, 22, 6, 2, palette, d.page(), false));
    EXPECT_EQ(bitmap.rowBytes(), 4);
    bitmap.PixelAddress(10, 4)[0] = 0x5A;
    // Addresses take page coordinates, not offsets into the bitmap: 8 columns to the right is 1
    // byte and one row down is 4.
    EXPECT_EQ(bitmap.PixelAddress(18, 5), bitmap.PixelAddress(10, 4) + 1 + 4);
    bitmapId = bitmap.id();
    RBBitmapObject empty;
    // Left and right are both 5, so there are no columns and create refuses; the close result of 0
    // below shows that this does not fail the page.
    EXPECT_FALSE(empty.create(0, 1, 1, 5, 5, 5, 9, 0, nullptr, d.page(), false));

    StretchPiece piece;
    piece.bitsPerPixel = 1;
    piece.pieceSource = {13, 0, 45, 2};
    piece.rowBytes = 8;
    piece.rows = 2;
    piece.paletteCount = 1;
    piece.palette = palette;
    RBStretchObject stretch;
    ASSERT_TRUE(stretch.create(piece, d.page()));
    // The 86 header bytes and one 3-byte palette entry end at 89; three more bring the image to
    // 92, a multiple of 4.
    EXPECT_EQ(stretch.padding(), 3);
    stretch.imageAddress()[0] = 0xC3;
    stretchId = stretch.id();
  });
  ASSERT_EQ(recorded->closeResult, 0);
  SpoolDecoder decoded(recorded->host.spool, recorded->topIndex);
  const std::vector<std::uint8_t>& b = decoded.objects().at(bitmapId).bytes;
  const std::vector<std::uint8_t> header = {
      static_cast<std::uint8_t>(bitmapId), 0, 0, 0, 3, 0, 1, 0, 52, 0, 0, 0,  // 34 + 6 + 4 + 2 x 4
      0, 3, 2, 0, 12, 0, 1, 1, 4, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0,
      1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0x5A};
  EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.begin() + header.size()), header);
  const std::vector<std::uint8_t>& s = decoded.objects().at(stretchId).bytes;
  ASSERT_EQ(s.size(), 86u + 3 + 3 + 16);
  EXPECT_EQ(lumaro::LoadLE16(s.data() + 4), kStretchKind);
  EXPECT_EQ(s[65], 13 % 8);                          // first pixel's bit offset
  EXPECT_EQ(lumaro::LoadLE16(s.data() + 68), 32);    // piece width
  EXPECT_EQ(s[70], 1);
  EXPECT_EQ(s[71], 1);
  EXPECT_EQ(lumaro::LoadLE16(s.data() + 80), 1);
  EXPECT_EQ(s[86], 1);
  EXPECT_EQ(s[92], 0xC3);  // after three bytes of padding
}

// 65520 fits the 16-bit return value, but with the 86 header bytes of a stretch object the total
// is 65606, more than 16 bits can hold.
std::uint16_t HugeProxy(void*, const std::uint8_t*) { return 0xFFF0; }

TEST(PageObjects, OversizedObjectsAreRefused) {
  TestHost host;
  RBPACALLBACKS callbacks = host.callbacks();
  callbacks.RBPAISSGetProxySize = &HugeProxy;
  PAGESTUFFtag page = MakePage(64, 1, 10, 10);
  RBPAGEHANDLE handle{};
  ASSERT_EQ(RBOpenPage(&handle, &page, 0, 0, &callbacks, host.context(), 500000), 0);
  StretchPiece piece;
  piece.compression = 0x0F;  // an image-server proxy
  piece.paletteCount = 2;
  // The callback claims 65520 bytes for an array of 4, so the refusal has to come before anything
  // of the claimed length is copied.
  const std::uint8_t proxy[4] = {};
  piece.proxyData = proxy;
  RBStretchObject stretch;
  EXPECT_FALSE(stretch.create(piece, handle.page));
  EXPECT_EQ(handle.result, -4);
  EXPECT_EQ(RBClosePage(&handle, host.context()), -4);
  EXPECT_EQ(host.liveBlocks(), 0);
}

// The same brush objects serve two pages in turn, so an id cached for the first page must not be
// reused on the second, whose spool needs its own copy.
TEST(PageObjects, BrushIdsPerPage) {
  RBBitmapObject* pattern = nullptr;
  RBPhysicalBrush patterned = MakeBrush(kPatternBrushStyle, 0, 0);
  RBPhysicalBrush red = MakeBrush(kSolidBrushStyle, 0x0000FF, 0);
  std::vector<std::uint32_t> ids;
  std::vector<std::unique_ptr<RecordedPage>> pages;
  for (int i = 0; i < 2; ++i) {
    pages.push_back(Record(MakePage(64, 1, 10, 10), [&](PageDrawer& d) {
      RBBitmapObject bits;
      ASSERT_TRUE(bits.create(0, 1, 1, 0, 0, 8, 8, 0, nullptr, d.page(), true));
      pattern = &bits;
      patterned.pattern = pattern;
      const std::uint32_t id = d.page()->BrushId(&patterned);
      EXPECT_EQ(d.page()->BrushId(&patterned), id);  // cached for the page
      ids.push_back(id);
      EXPECT_EQ(d.page()->BrushId(&red), 0xFF0000FFu);
      // The bitmap is local to this lambda while the brush outlives it, so the pointer is cleared
      // before the bitmap goes.
      patterned.pattern = nullptr;
    }));
  }
  for (int i = 0; i < 2; ++i) {
    SpoolDecoder decoded(pages[i]->host.spool, pages[i]->topIndex);
    ASSERT_TRUE(decoded.ok());
    ASSERT_EQ(decoded.objects().size(), 2u);  // one pattern bitmap, one brush; red is never stored
    const std::vector<std::uint8_t>& brush = decoded.objects().at(ids[i]).bytes;
    ASSERT_EQ(brush.size(), 28u);
    EXPECT_EQ(lumaro::LoadLE16(brush.data() + 12), kPatternBrushStyle);
    const std::uint32_t patternId = lumaro::LoadLE32(brush.data() + 14);
    EXPECT_EQ(decoded.objects().at(patternId).kind, kBitmapKind);
    EXPECT_EQ(decoded.objects().at(patternId).field6, 1);  // the page's band count
  }
}

}  // namespace
}  // namespace bandmill::test
