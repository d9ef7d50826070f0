// Replaying recorded pages: entry points, the object cache and band
// invariance across band layouts and pixel formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/byte_order.h"
#include "printing/printcore/qxbitmap.h"
#include "printing/render/bandmill/band_recorder.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/glyph_set.h"
#include "printing/render/bandmill/object_cache.h"
#include "printing/render/bandmill/spool_reader.h"
#include "printing/render/bandmill/tests/replay_harness.h"

namespace bandmill::test {
namespace {

// A page of fills, spans and solid, hatched and pattern brushes under
// several raster operations.
void DrawMixedPage(PageDrawer& d) {
  RBPage* page = d.page();
  RBPhysicalBrush hatch = MakeBrush(kHatchedBrushStyle, 0x0000FF, 5);
  RBPhysicalBrush cross = MakeBrush(kHatchedBrushStyle, 0x00FF00, 4);
  RBBitmapObject pattern;
  ASSERT_TRUE(pattern.create(0, 1, 1, 0, 0, 8, 8, 0, nullptr, page, true));
  for (int r = 0; r < 8; ++r) {
    *pattern.row() = static_cast<std::uint8_t>(0x81 >> (r % 4) | 0x18);
    pattern.NextRow();
  }
  RBPhysicalBrush patterned = MakeBrush(kPatternBrushStyle, 0, 0);
  patterned.pattern = &pattern;

  d.Rect(2, 3, 60, 90, 0xF0, 0xFF808080);  // grey solid, dithered
  d.Colours(2, 0x000000, 0xFFFF00);
  d.Rect(5, 10, 40, 50, 0xF0, page->BrushId(&hatch));  // opaque hatch
  d.Colours(1, 0x000000, 0xFFFFFF);
  d.Rect(20, 30, 66, 77, 0x5A, page->BrushId(&cross));  // transparent xor hatch
  d.Colours(2, 0x102030, 0xE0D0C0);
  d.Rect(33, 1, 69, 45, 0xF0, page->BrushId(&patterned));
  d.Rect(8, 60, 30, 99, 0x55, 0);
  d.Rect(44, 50, 52, 97, 0x00, 0);
  d.Rect(50, 20, 58, 31, 0xFF, 0);
  d.Rect(0, 0, 70, 100, 0xAA, 0);
  d.Rect(12, 0, 14, 100, 0xCC, 0);  // a source copy fills black
  page->NewScanGroup();
  for (std::uint16_t y = 15; y < 55; ++y) {
    d.Span(y, static_cast<std::uint16_t>(40 - y / 3), static_cast<std::uint16_t>(60 + y / 2), 0xA0, 0xFF00C0F0);
  }
  d.Rect(61, 70, 62, 71, 0xF0, 0xFF0000FF);
}

struct Layout {
  std::uint16_t bands, bandHeight, lastBandHeight;
};

TEST(Replay, BandLayoutsAndPartialBandsRenderIdenticalPages) {
  const Layout layouts[] = {{1, 70, 70}, {3, 25, 20}, {7, 10, 10}};
  for (std::uint32_t renderer : {0u, 4u, 10u, 15u}) {
    SCOPED_TRACE(testing::Message() << "renderer " << renderer);
    PageImage reference;
    for (const Layout& l : layouts) {
      SCOPED_TRACE(testing::Message() << "bands " << l.bands);
      // Two budgets: the smallest cuts every band's list into many chunks.
      for (std::uint32_t budget : {500000u, 135262u + 100u * (l.bands + 1)}) {
        auto recorded = Record(MakePage(100, l.bands, l.bandHeight, l.lastBandHeight), DrawMixedPage, renderer, budget);
        ASSERT_EQ(recorded->closeResult, 0);
        for (int pieces : {1, 3}) {
          std::vector<std::int16_t> results;
          PageImage image = Replay(*recorded, renderer, pieces, nullptr, &results);
          for (std::int16_t r : results) EXPECT_EQ(r, 0);
          if (reference.bits.empty()) {
            reference = image;
            if (const char* dump = std::getenv("BANDMILL_DUMP")) {
              WritePnm(std::string(dump) + "/mixed" + std::to_string(renderer) + ".pnm", image,
                       KindOf(renderer), 100, 70);
            }
            // Not a blank page.
            EXPECT_NE(std::count(image.bits.begin(), image.bits.end(), 0xFF), static_cast<long>(image.bits.size()));
          } else {
            EXPECT_TRUE(image == reference) << "budget " << budget << " pieces " << pieces;
          }
        }
      }
    }
  }
}

TEST(Replay, LandscapePagesAndEmptyBands) {
  // Landscape: the bands run across the recorded width (30 rows of 3 bands)
  // and the replayed rows are 64 pixels wide.
  PAGESTUFFtag page = MakePage(64, 3, 10, 10);
  page.landscape = 1;
  page.pageExtentX = 30;
  page.pageExtentY = 64;
  auto recorded = Record(page, [](PageDrawer& d) {
    RBBandOutput* band = d.page()->band(0);
    band->SetRopBrush(0x00, 0);
    band->FillRect(2, 40, 6, 48);
    d.page()->band(1);  // created, nothing drawn: its list is only the end code
  });
  ASSERT_EQ(recorded->closeResult, 0);
  TestHost& host = recorded->host;
  ReplayPage rp{};
  ASSERT_EQ(RLOpenPage(&rp, &page, 0, nullptr, &host.callbacks(), host.context(), host.SpoolFile(),
                       recorded->topIndex), 0);
  EXPECT_EQ(rp.pageWidth, 64);
  std::vector<std::uint8_t> bits(8 * 10, 0xFF);
  QXBITMAP bm{};
  bm.bmWidth = 64, bm.bmHeight = 10, bm.bmWidthBytes = 8, bm.bmPlanes = 1, bm.bmBitsPixel = 1;
  bm.bmBits = bits.data();
  EXPECT_EQ(RLRenderRPL(&rp, 1, &bm, 0, 9), 0);
  EXPECT_EQ(bits[2 * 8 + 5], 0x00);
  EXPECT_EQ(bits[6 * 8 + 5], 0xFF);
  std::fill(bits.begin(), bits.end(), 0xA5);
  host.yields = 0;
  EXPECT_EQ(RLRenderRPL(&rp, 2, &bm, 0, 9), 0);
  EXPECT_EQ(host.yields, 0);
  EXPECT_EQ(std::count(bits.begin(), bits.end(), 0xA5), 80);
  EXPECT_EQ(RLRenderRPL(&rp, 3, &bm, 0, 9), 1);  // never created: no list
  EXPECT_EQ(RLClosePage(&rp), 0);
  EXPECT_EQ(host.liveBlocks(), 0);
}

TEST(Replay, OpenPageChecks) {
  TestHost host;
  EXPECT_EQ(RLOpenPage(nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0, 0), 398);
  struct Case {
    std::uint16_t height, bandHeight, last;
    std::uint32_t file;
    std::uint32_t renderer;
    std::int16_t expected;
  };
  const Case cases[] = {{440, 100, 40, 3, 0, 0},   {441, 100, 40, 3, 0, -4}, {440, 100, 540, 3, 0, -4},
                        {440, 100, 40, 0, 0, -1},  {440, 100, 40, 3, 14, -1}, {440, 100, 40, 3, 1, -1},
                        {440, 100, 40, 3, 17, -1}, {440, 100, 40, 3, 18, -6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.height << " " << c.last << " " << c.file << " " << c.renderer);
    PAGESTUFFtag page = MakePage(64, 5, c.bandHeight, c.last);
    page.pageExtentY = c.height;
    ReplayPage rp{};
    EXPECT_EQ(RLOpenPage(&rp, &page, c.renderer, nullptr, &host.callbacks(), host.context(), c.file, 0),
              c.expected);
    EXPECT_EQ(RLClosePage(&rp), 0);
    EXPECT_EQ(host.liveBlocks(), 0);
  }
  // A library that loads but lacks its entries is freed again.
  TestHost::libraryToReturn = 7;
  TestHost::librariesFreed = 0;
  PAGESTUFFtag page = MakePage(64, 5, 100, 40);
  ReplayPage rp{};
  EXPECT_EQ(RLOpenPage(&rp, &page, 0xFFFF0001, nullptr, &host.callbacks(), host.context(), 3, 0), -1);
  EXPECT_EQ(TestHost::lastLibraryName, 0xFFFF0001u);
  EXPECT_EQ(TestHost::librariesFreed, 1);
  EXPECT_EQ(host.liveBlocks(), 0);
  TestHost::libraryToReturn = 0;
}

TEST(Replay, BandNumbersRowsAndEmptyPages) {
  auto recorded = Record(MakePage(64, 3, 100, 40), [](PageDrawer& d) { d.Rect(0, 0, 240, 64, 0x00, 0); });
  TestHost& host = recorded->host;
  const std::uint32_t file = host.SpoolFile();
  std::vector<std::uint8_t> bits(8 * 100, 0xFF);
  QXBITMAP bm{};
  bm.bmWidth = 64, bm.bmHeight = 100, bm.bmWidthBytes = 8, bm.bmPlanes = 1, bm.bmBitsPixel = 1;
  bm.bmBits = bits.data();
  ReplayPage rp{};
  ASSERT_EQ(RLOpenPage(&rp, &recorded->page, 0, nullptr, &host.callbacks(), host.context(), file,
                       recorded->topIndex), 0);
  EXPECT_EQ(RLRenderRPL(&rp, 0, &bm, 0, 99), -3);
  EXPECT_EQ(RLRenderRPL(&rp, 4, &bm, 0, 99), -3);
  EXPECT_EQ(RLRenderRPL(&rp, 3, &bm, 40, 50), -6);  // first row past the band's last
  EXPECT_EQ(RLRenderRPL(&rp, 3, &bm, 0, 39), 0);
  EXPECT_EQ(bits[0], 0x00);
  EXPECT_EQ(bits[8 * 40], 0xFF);  // only the last band's 40 rows
  bm.bmPlanes = 3;  // the wrong layout for the renderer is refused every band
  EXPECT_EQ(RLRenderRPL(&rp, 1, &bm, 0, 99), -6);
  EXPECT_EQ(RLClosePage(&rp), 0);

  // Without an index every band has nothing to draw.
  ASSERT_EQ(RLOpenPage(&rp, &recorded->page, 0, nullptr, &host.callbacks(), host.context(), file, 0), 0);
  for (std::uint16_t b = 1; b <= 3; ++b) EXPECT_EQ(RLRenderRPL(&rp, b, &bm, 0, 0), 1);
  EXPECT_EQ(RLClosePage(&rp), 0);
  EXPECT_EQ(host.liveBlocks(), 0);
}

int g_reads = 0;
std::uint32_t CountingReader(std::uint32_t file, std::uint32_t offset, void* buffer, std::uint32_t length) {
  ++g_reads;
  SetSpoolReader(nullptr);
  const std::uint32_t n = SpoolRead(file, offset, buffer, length);
  SetSpoolReader(&CountingReader);
  return n;
}

// 25 glyph sets of one glyph each: objects that stay cached when released.
std::unique_ptr<RecordedPage> RecordObjects(int count) {
  return Record(MakePage(64, 1, 10, 10), [count](PageDrawer& d) {
    std::uint8_t object[16] = {};
    for (int i = 0; i < count; ++i) {
      lumaro::StoreLE32(object, 100 + i);
      lumaro::StoreLE16(object + 4, kGlyphSetKind);
      lumaro::StoreLE32(object + 8, 16 + i);
      std::vector<std::uint8_t> bytes(object, object + 16);
      bytes.resize(16 + i, 0);
      d.page()->PageWrite(true, bytes.data(), static_cast<std::uint16_t>(bytes.size()));
    }
  });
}

TEST(Replay, ObjectCacheReadsEvictsAndCompacts) {
  auto recorded = RecordObjects(25);
  TestHost& host = recorded->host;
  ReplayPage rp{};
  ASSERT_EQ(RLOpenPage(&rp, &recorded->page, 0, nullptr, &host.callbacks(), host.context(), host.SpoolFile(),
                       recorded->topIndex), 0);
  SetSpoolReader(&CountingReader);
  g_reads = 0;
  ASSERT_NE(FetchObject(&rp, 100), nullptr);
  EXPECT_EQ(g_reads, 2);  // the index block, then the small object in one read
  g_reads = 0;
  EXPECT_EQ(FetchObject(&rp, 999), nullptr);  // one block, already searched
  EXPECT_EQ(g_reads, 0);
  ReleaseObject(&rp, 100);
  for (int i = 1; i < 20; ++i) {
    ASSERT_NE(FetchObject(&rp, 100 + i), nullptr);
    ReleaseObject(&rp, 100 + i);
  }
  EXPECT_EQ(rp.lastSlot, 19);
  // All 20 slots hold released objects: the 21st replaces the slot after the
  // one chosen last, slot 0.
  ASSERT_NE(FetchObject(&rp, 120), nullptr);
  EXPECT_EQ(rp.cacheSlot[0].id, 120u);
  ReleaseObject(&rp, 120);
  // Every slot in use: the fetch fails instead of evicting.
  for (int i = 1; i < 20; ++i) FetchObject(&rp, 100 + i);
  FetchObject(&rp, 120);
  EXPECT_EQ(FetchObject(&rp, 121), nullptr);
  for (int i = 0; i <= 20; ++i) ReleaseObject(&rp, 100 + i);
  SetSpoolReader(nullptr);
  EXPECT_EQ(RLCompact(&rp, 0), 0u);
  std::uint32_t expected = 16 + 20;
  for (int i = 1; i < 20; ++i) expected += 16 + i;
  EXPECT_EQ(RLCompact(&rp, 0xFFFFFFFF), expected);
  EXPECT_EQ(RLClosePage(&rp), 0);
  EXPECT_EQ(host.liveBlocks(), 0);
}

TEST(Replay, PixelOffsetsFollowThePaletteEnd) {
  EXPECT_EQ(BitmapPixelOffset(2), 44u);   // 40 is aligned: 4 bytes of padding
  EXPECT_EQ(BitmapPixelOffset(1), 40u);   // 37 + 3
  EXPECT_EQ(StretchPixelOffset(1), 92u);  // 89 + 3
  EXPECT_EQ(StretchPixelOffset(2), 92u);  // 92 is aligned: no padding
}

// Bad input: each gives the answer of its entry, never a crash.
TEST(Replay, CorruptListsFailTheBand) {
  struct Case {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&, const DecodedObject&)> corrupt;
    std::int16_t expected;
  };
  const Case cases[] = {
      {"object total below 12", [](std::vector<std::uint8_t>& s, const DecodedObject& o) {
         lumaro::StoreLE32(s.data() + o.position + 8, 5);
       }, -6},
      {"stream counts that do not add up", [](std::vector<std::uint8_t>& s, const DecodedObject& o) {
         lumaro::StoreLE16(s.data() + o.position + 20, 200);
       }, -6},
      {"invalid record code", [](std::vector<std::uint8_t>& s, const DecodedObject& o) {
         s[o.position + o.bytes.size() - 1] = 0x25;
       }, -6},
      {"index entry outside the spool", [](std::vector<std::uint8_t>& s, const DecodedObject&) {
         lumaro::StoreLE32(s.data() + s.size() - 65526 + 10, 0x7FFFFFF0);
       }, -6},
      {"chunk absent from the index", [](std::vector<std::uint8_t>& s, const DecodedObject&) {
         lumaro::StoreLE32(s.data() + s.size() - 65526 + 6, 77);
       }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto recorded = Record(MakePage(64, 1, 10, 10), [](PageDrawer& d) { d.Rect(0, 0, 5, 9, 0x00, 0); });
    SpoolDecoder decoded(recorded->host.spool, recorded->topIndex);
    ASSERT_TRUE(decoded.ok());
    c.corrupt(recorded->host.spool, decoded.objects().at(1));
    std::vector<std::int16_t> results;
    Replay(*recorded, 0, 1, nullptr, &results);
    EXPECT_EQ(results, std::vector<std::int16_t>{c.expected});
  }
}

// A spool whose objects break off after 14 bytes: index blocks read whole.
std::uint32_t ShortBodyReader(std::uint32_t file, std::uint32_t offset, void* buffer, std::uint32_t length) {
  SetSpoolReader(nullptr);
  std::uint32_t n = SpoolRead(file, offset, buffer, length);
  SetSpoolReader(&ShortBodyReader);
  return length == 65526 ? n : std::min<std::uint32_t>(n, 14);
}

TEST(Replay, LostAndRefusedChunks) {
  auto recorded = Record(MakePage(64, 1, 10, 10), [](PageDrawer& d) {
    d.Rect(0, 0, 5, 9, 0x00, 0);
    d.page()->NewScanGroup();
    d.Span(6, 1, 9, 0x00, 0);
    d.Span(7, 1, 9, 0x00, 0);
  });
  TestHost& host = recorded->host;
  std::vector<std::uint8_t> bits(8 * 10, 0xFF);
  QXBITMAP bm{};
  bm.bmWidth = 64, bm.bmHeight = 10, bm.bmWidthBytes = 8, bm.bmPlanes = 1, bm.bmBitsPixel = 1;
  bm.bmBits = bits.data();
  ReplayPage rp{};
  ASSERT_EQ(RLOpenPage(&rp, &recorded->page, 0, nullptr, &host.callbacks(), host.context(), host.SpoolFile(),
                       recorded->topIndex), 0);
  // The fill and the span list each yield once.
  host.yields = 0;
  EXPECT_EQ(RLRenderRPL(&rp, 1, &bm, 0, 9), 0);
  EXPECT_EQ(host.yields, 2);
  EXPECT_EQ(bits[7 * 8], 0x80);
  // A chunk that the index lists but that reads back short is lost data.
  SetSpoolReader(&ShortBodyReader);
  EXPECT_EQ(RLRenderRPL(&rp, 1, &bm, 0, 9), -6);
  SetSpoolReader(nullptr);
  // Memory the host refuses leaves the band as it was.
  host.allocsUntilFailure = 0;
  EXPECT_EQ(RLRenderRPL(&rp, 1, &bm, 0, 9), 1);
  host.allocsUntilFailure = -1;
  EXPECT_EQ(RLClosePage(&rp), 0);
  EXPECT_EQ(host.liveBlocks(), 0);
}

TEST(Replay, ObjectRecordsAndReferences) {
  // A transfer source under 0xAA draws nothing; under 0x00 its area is
  // filled; an id that no object has fails the band.
  auto recorded = Record(MakePage(64, 1, 16, 16), [](PageDrawer& d) {
    RBBandOutput* band = d.page()->band(0);
    for (std::uint8_t rop : {std::uint8_t{0xAA}, std::uint8_t{0x00}}) {
      RBBitmapObject source;
      ASSERT_TRUE(source.create(0, 1, 1, 0, 0, 12, 3, 0, nullptr, d.page(), false));
      band->SetRopBrush(rop, 0);
      band->Blt(rop == 0 ? 16 : 0, 4, source.id());
    }
  });
  std::vector<std::int16_t> results;
  PageImage image = Replay(*recorded, 0, 1, nullptr, &results);
  EXPECT_EQ(results, std::vector<std::int16_t>{0});
  EXPECT_EQ(image.bits[4 * 8 + 0], 0xFF);
  EXPECT_EQ(image.bits[4 * 8 + 2], 0x00);
  EXPECT_EQ(image.bits[4 * 8 + 3], 0x0F);
  EXPECT_EQ(image.bits[7 * 8 + 2], 0xFF);

  auto missing = Record(MakePage(64, 1, 16, 16), [](PageDrawer& d) { d.page()->band(0)->Blt(0, 0, 0x999); });
  results.clear();
  Replay(*missing, 0, 1, nullptr, &results);
  EXPECT_EQ(results, std::vector<std::int16_t>{-6});
}

TEST(Replay, GlyphIndicesAreCheckedAgainstTheSet) {
  for (int extra : {0, 1}) {
    auto recorded = Record(MakePage(64, 1, 16, 16), [extra](PageDrawer& d) {
      RBGlyphSet* set = d.page()->glyphSet();
      std::uint8_t n = 0;
      for (int i = 0; i < 255; ++i) {
        std::uint32_t handle = 0;
        auto* bits = static_cast<std::uint8_t*>(d.page()->memory().AllocLocked(0x42, 4, &handle));
        n = set->add(handle, bits, 8, 1);
      }
      EXPECT_EQ(n, 255);
      auto* band = static_cast<RBBandRecorder*>(d.page()->band(0));
      // Index 254 is the last glyph; one more is not in the set.
      band->Glyph(static_cast<std::uint8_t>(n + extra), set->id(), {2, 2});
    });
    std::vector<std::int16_t> results;
    Replay(*recorded, 0, 1, nullptr, &results);
    EXPECT_EQ(results, std::vector<std::int16_t>{static_cast<std::int16_t>(extra ? -6 : 0)});
  }
}

}  // namespace
}  // namespace bandmill::test
