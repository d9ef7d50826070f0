// Byte-exact records written by the band recorder, read back by the test's
// own decoder of the stored list.
#include <gtest/gtest.h>

#include <functional>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/band_recorder.h"
#include "printing/render/bandmill/rb_page.h"
#include "printing/render/bandmill/tests/test_host.h"

namespace bandmill::test {
namespace {

using Records = std::vector<std::string>;

// What one recording leaves behind for the checks. The host stays here because it owns the spool
// and the position that the decoder reads.
struct Recorded {
  std::int16_t closeResult = 0;
  Records band1;
  int chunks = 0;
  TestHost host;
};

// Records one page of 3 bands (100, 100, 40 rows) with `draw` on band 0.
void RecordBand(Recorded* r, const std::function<void(RBBandRecorder*)>& draw, std::uint32_t budget = 500000) {
  // Band 0 of this page covers rows 0 to 99, so every case draws within its first 100 rows.
  PAGESTUFFtag page = MakePage(640, 3, 100, 40);
  RBPAGEHANDLE handle{};
  ASSERT_EQ(RBOpenPage(&handle, &page, 0, 0, &r->host.callbacks(), r->host.context(), budget), 0);
  // The page hands out the general band output. The cast gives the tests the recorder's own calls,
  // such as LineState and chunkLimit.
  auto* band = static_cast<RBBandRecorder*>(handle.page->band(0));
  ASSERT_NE(band, nullptr);
  draw(band);
  // Closing has to come before decoding, since the decoder starts from the last write position,
  // where the close puts the top index.
  r->closeResult = RBClosePage(&handle, r->host.context());
  SpoolDecoder decoded(r->host.spool, r->host.lastWritePosition);
  ASSERT_TRUE(decoded.ok());
  // The decoder counts bands from 1, so its band 1 is the recorder's band 0.
  r->band1 = decoded.BandRecords(1, &r->chunks);
}

// Every case opens a new page, so each one starts from the same state: x and y at 0, x2 at 100,
// rop 0xCC, and colours 1, black and white. A setter that repeats one of these values adds no
// record, which is why some cases expect nothing but the closing 14.
TEST(RecorderStream, EncodesEachOperationInItsShortestForm) {
  struct Case {
    const char* name;
    std::function<void(RBBandRecorder*)> draw;
    // One string a record: the opcode byte first, then its fields in hex, with two digits for a
    // byte, four for a word and eight for a double word. A small rectangle of rows 10 to 15 and
    // columns 20 to 60 first moves y and x (01 0a, 03 14), then stores only its height and width,
    // 40 05 28.
    Records expected;
  };
  const Case cases[] = {
      {"SetX 5 is a delta", [](RBBandRecorder* b) { b->SetX(5); }, {"03 05", "14"}},
      {"SetX 200 after 5 is absolute",
       [](RBBandRecorder* b) {
         b->SetX(5);
         // The step from 5 to 200 is 195, more than a signed byte holds, so the value goes out
         // whole as a word.
         b->SetX(200);
       },
       {"03 05", "02 00c8", "14"}},
      {"SetX 0xFFFF from 0 is absolute", [](RBBandRecorder* b) { b->SetX(0xFFFF); }, {"02 ffff", "14"}},
      {"negative delta", [](RBBandRecorder* b) { b->SetX2(90); }, {"05 f6", "14"}},
      {"unchanged value writes nothing", [](RBBandRecorder* b) { b->SetX2(100); }, {"14"}},
      {"two spans merge",
       [](RBBandRecorder* b) {
         b->Span(3, 1, 9);
         // Joins the open list: the count becomes 2 and each span keeps its own row, x1 and x2.
         b->Span(4, 2, 8);
       },
       {"32 0002 0003 0001 0009 0004 0002 0008", "14"}},
      {"a SetY splits span lists",
       [](RBBandRecorder* b) {
         b->Span(3, 1, 9);
         // Another record between the spans closes the list, so the next span starts a new one
         // with a count of 1.
         b->SetY(7);
         b->Span(4, 2, 8);
       },
       {"32 0001 0003 0001 0009", "01 07", "32 0001 0004 0002 0008", "14"}},
      {"inline colour under the current rop", [](RBBandRecorder* b) { b->SetRopBrush(0xCC, 0xFF123456); },
       {"10 ff123456", "14"}},
      {"rop and small brush id", [](RBBandRecorder* b) { b->SetRopBrush(0xF0, 0x1234); }, {"19 f0 1234", "14"}},
      {"rop and large brush id", [](RBBandRecorder* b) { b->SetRopBrush(0xF0, 0x123456); },
       {"15 f0", "10 00123456", "14"}},
      {"rop alone", [](RBBandRecorder* b) { b->SetRopBrush(0x5A, 0); }, {"15 5a", "14"}},
      {"initial colours write nothing", [](RBBandRecorder* b) { b->SetColors(1, 0x000000, 0xFFFFFF); }, {"14"}},
      {"colours", [](RBBandRecorder* b) { b->SetColors(2, 0x0000FF, 0x00FF00); },
       {"1b 0002 000000ff 0000ff00", "14"}},
      {"small rectangle", [](RBBandRecorder* b) { b->FillRect(10, 20, 15, 60); }, {"01 0a", "03 14", "40 05 28", "14"}},
      {"large rectangle", [](RBBandRecorder* b) { b->FillRect(0, 0, 99, 600); }, {"41 0063 0258", "14"}},
      {"short line", [](RBBandRecorder* b) { b->Line(1, 2, 11, 0); }, {"01 02", "03 01", "22 fe 0a", "14"}},
      {"long line", [](RBBandRecorder* b) { b->Line(0, 0, 300, 50); }, {"20 0032 012c", "14"}},
      {"pen style and table",
       [](RBBandRecorder* b) {
         const std::uint32_t dashes[2] = {6, 3};
         QXPENSTYLE table{7, 2, dashes};
         b->SetPenStyle(1, &table);
         // The style is still 1, so only the removal of the table is recorded, as 1d.
         b->SetPenStyle(1, nullptr);
       },
       {"16 01", "1c 0007 0002 00000006 00000003", "1d", "14"}},
      {"style offset", [](RBBandRecorder* b) { b->SetStyleOffset(9); }, {"1a 0009", "14"}},
      {"bitmap piece", [](RBBandRecorder* b) { b->Blt(4, 0, 0x99); }, {"03 04", "12 99", "51", "14"}},
      {"stretch piece", [](RBBandRecorder* b) { b->StretchBlt(0, 0, 0x1234); }, {"11 1234", "54", "14"}},
      {"glyph run merges",
       [](RBBandRecorder* b) {
         b->GlyphRun(1, 5, {10, 20});
         // Same brush, so it extends the run. The second entry 00 08 01 holds no row change, 18 -
         // 10 = 8 across, and glyph 2 stored as 1, since glyph numbers are written less one.
         b->GlyphRun(2, 5, {18, 20});
       },
       {"12 05", "01 14", "03 0a", "64 02 00 00 00 00 08 01", "14"}},
      {"single glyph", [](RBBandRecorder* b) { b->Glyph(255, 5, {0, 0}); }, {"12 05", "60 fe", "14"}},
      {"line state",
       [](RBBandRecorder* b) {
         RunSliceState l;
         // The start point goes out as ordinary y and x deltas, and the end only as distances from
         // it: 10 - 1 = 9 and 4 - 1 = 3, the last two words.
         l.x1 = 1, l.y1 = 1, l.x2 = 10, l.y2 = 4;
         l.runStepX = 1, l.sliceStepY = 1;
         // A negative error is stored in two's complement, so -2 reads fffe.
         l.middleRuns = 2, l.error = -2, l.firstRun = 3;
         b->LineState(l);
       },
       {"01 01", "03 01", "24 96 0002 fffe 0000 0000 0003 0000 0000 0009 0003", "14"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorded r;
    RecordBand(&r, c.draw);
    EXPECT_EQ(r.closeResult, 0);
    // The whole list is compared, so a needless extra record fails a case just as a missing one
    // does.
    EXPECT_EQ(r.band1, c.expected);
  }
}

// Splits one band over several chunks and checks that the delta state survives each split.
TEST(RecorderStream, ChunkLimitSplitsWithStateCarriedOver) {
  Recorded r;
  // A budget this small gives the floor of 100 bytes a chunk, limit 97.
  RecordBand(&r, [](RBBandRecorder* b) {
    EXPECT_EQ(b->chunkLimit(), 97);
    // After the first, each fill takes five bytes, 01 01 to step down a row and 40 02 06 for the
    // size. Forty of them come to about 200 bytes, far over one chunk.
    for (int i = 0; i < 40; ++i) b->FillRect(static_cast<std::uint16_t>(i), 3, static_cast<std::uint16_t>(i + 2), 9);
  }, 135262 + 4 * 100);
  EXPECT_EQ(r.closeResult, 0);
  EXPECT_GT(r.chunks, 2);
  // Decoded across the continuations, the deltas still track the rows.
  int y = 0, fills = 0;
  for (const std::string& rec : r.band1) {
    // The delta is a signed byte, so the cast is needed for a value such as fe to count as -2.
    if (rec.rfind("01 ", 0) == 0) y += static_cast<std::int8_t>(std::stoi(rec.substr(3), nullptr, 16));
    if (rec.rfind("40 ", 0) == 0) {
      // Fill number n was drawn at row n. If a new chunk began again from row 0, or repeated a
      // delta, the running sum would no longer agree.
      EXPECT_EQ(y, fills);
      ++fills;
    }
  }
  EXPECT_EQ(fills, 40);
}

TEST(RecorderStream, BandRowsFollowThePageGeometry) {
  TestHost host;
  PAGESTUFFtag page = MakePage(640, 3, 100, 40);
  RBPAGEHANDLE handle{};
  ASSERT_EQ(RBOpenPage(&handle, &page, 0, 0, &host.callbacks(), host.context(), 500000), 0);
  // Asking for a band is enough to have it written, even with nothing drawn. Bands 0 and 2 are
  // asked for here and band 1 is not, so the spool holds two chunks and ids 1 and 3, with no id 2.
  EXPECT_EQ(handle.page->band(2)->firstRow(), 200);
  EXPECT_EQ(handle.page->band(2)->lastRow(), 239);
  EXPECT_EQ(handle.page->band(0)->lastRow(), 99);
  // Band numbers run from 0 to 2 on this page; one past the end gives null.
  EXPECT_EQ(handle.page->band(3), nullptr);
  ASSERT_EQ(RBClosePage(&handle, host.context()), 0);
  SpoolDecoder decoded(host.spool, host.lastWritePosition);
  ASSERT_TRUE(decoded.ok());
  const std::vector<std::uint8_t>& chunk = decoded.objects().at(3).bytes;
  // id 3, kind 4, band 2, 23 bytes, rows 200..239, counts 0/0/1, then 0x14.
  const std::vector<std::uint8_t> golden = {3, 0, 0, 0, 4, 0, 2, 0, 23, 0, 0, 0, 200, 0, 239, 0, 0, 0, 0, 0, 1, 0, 0x14};
  EXPECT_EQ(chunk, golden);
  // Bands 0 and 2 were used: their chunks in band order, then the top index
  // block: no previous block, two entries sorted by id with their positions.
  ASSERT_EQ(host.spool.size(), 2 * 23 + 65526u);
  // Each of the two empty chunks is a 22-byte header and the end record, so the index starts at 2
  // * 23 = 46. It takes its full 65526 bytes even for two entries.
  EXPECT_EQ(host.lastWritePosition, 46u);
  const std::uint8_t* index = host.spool.data() + 46;
  const std::vector<std::uint8_t> head(index, index + 22);
  const std::vector<std::uint8_t> expected = {0, 0, 0, 0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 23, 0, 0, 0};
  EXPECT_EQ(head, expected);
}

}  // namespace
}  // namespace bandmill::test
