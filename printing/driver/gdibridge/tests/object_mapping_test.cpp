// Paths, clips and line styles from their sub-blocks: pieces joined into one
// record, sub-blocks that lie refused, paths turned into polylines and line
// attributes into pen-style tables.
#include <gtest/gtest.h>

#include "printing/driver/gdibridge/tests/user_mode_fixture.h"
#include "printing/driver/gdibridge/user_mode/drawing/ddi_mapping.h"
#include "printing/driver/gdibridge/user_mode/drawing/fixed_entries.h"
#include "printing/driver/gdibridge/user_mode/drawing/physical_objects.h"
#include "printing/driver/gdibridge/user_mode/drawing/path_mapping.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

// Packets are built here byte by byte and checked against what the user-mode half makes of them.
// The UserModeTest cases send whole writes through Write, the last one marked by Last, and then
// look at the calls Spy recorded or at the error reports. The other cases call the mapping
// functions directly on records laid over the same builders' bytes. PathPacket makes well-formed
// blocks, and the refusal cases patch one field afterwards, so a case fails for that field alone.
struct Line {
  // The low four bits are the fraction, so 160 is 10 pixels and 480 is 30.
  LONG x0, y0, x1, y1;  // 28.4
  // Counts the 8-byte entries after the record header, which a reader must step over to reach the
  // next line.
  std::uint32_t runs = 0;
};

// A path sub-block of the lines, each with its runs (left zero).
Bytes PathPacket(const std::vector<Line>& lines) {
  namespace pp = path_packet;
  // The size is summed first because the buffer is made at its full length and the header states
  // it. Two lines with 2 and 0 runs take the header, two record headers and 16 bytes.
  std::size_t size = pp::kHeaderSize;
  for (const Line& l : lines) size += pp::kRecordHeader + 8 * l.runs;
  Bytes p(size);
  p.U32(0, BLOCK_PATH).U32(pp::kCount, static_cast<std::uint32_t>(lines.size()));
  p.U32(pp::kSize, static_cast<std::uint32_t>(size));
  std::size_t at = pp::kHeaderSize;
  for (const Line& l : lines) {
    // The run count sits at offset 20 of the record; the refusal tests overwrite it there through
    // kHeaderSize + 20.
    p.U32(at, l.x0).U32(at + 4, l.y0).U32(at + 8, l.x1).U32(at + 12, l.y1).U32(at + 20, l.runs);
    at += pp::kRecordHeader + 8 * l.runs;
  }
  return p;
}

// Announces both a path and a clip, so a test has to send both after it, the path first.
Bytes FillPath() {
  Bytes p(fillpath_packet::kSize);
  p.U32(0, BLOCK_FILLPATH).U32(fillpath_packet::kPathPresent, 1).U32(fillpath_packet::kClipPresent, 1);
  return p.U32(fillpath_packet::kBrushType, BRUSH_SOLID).U32(fillpath_packet::kMix, 0x0D0D);
}

TEST_F(UserModeTest, PathsAndClipsOverSeveralSubBlocksJoinIntoOneRecord) {
  ASSERT_TRUE(OpenJob());
  // Two lines and then one line give 3 lines in 2 pieces, while two rectangles and then one give a
  // clip of 3.
  std::vector<Bytes> writes{FillPath(), PathPacket({{0, 0, 160, 0, 2}, {160, 0, 160, 160}}), PathPacket({{160, 160, 0, 0}}),
                            ClipPacket({RECTL{0, 0, 5, 5}, RECTL{6, 6, 7, 7}}), ClipPacket({RECTL{8, 8, 9, 9}})};
  // Only the final write carries the mark, which is why five writes must end in a single recorded
  // call.
  writes.back().Last();
  for (Bytes& w : writes) ASSERT_EQ(Write(w), w.data().size());
  ASSERT_EQ(Spy().calls.size(), 1u);
  // rfind with position 0 matches at the start alone, so this pins the beginning of the text and
  // leaves the rest of the call open.
  EXPECT_EQ(Spy().calls[0].rfind("FillPath path=3lines/2pieces clip=3[(0,0,5,5) (6,6,7,7) (8,8,9,9)]", 0), 0u)
      << Spy().calls[0];
}

TEST_F(UserModeTest, SubBlocksThatLieAboutTheirSizeFailTheUnpack) {
  struct Case {
    const char* what;
    Bytes block;
  };
  Bytes zeroSize = PathPacket({{0, 0, 16, 16}});
  zeroSize.U32(path_packet::kSize, 0);
  Bytes sizeBelowHeader = ClipPacket({RECTL{0, 0, 1, 1}});
  sizeBelowHeader.U32(clip_packet::kSize, 4);
  Bytes runsPastTheBlock = PathPacket({{0, 0, 16, 16, 1}});
  // 1000 runs would need 8000 bytes where the sub-block has room for 8.
  runsPastTheBlock.U32(path_packet::kHeaderSize + 20, 1000);
  Bytes recordsPastTheBlock = PathPacket({{0, 0, 16, 16}});
  recordsPastTheBlock.U32(path_packet::kCount, 2);
  Bytes clipCountShort = ClipPacket({RECTL{0, 0, 1, 1}, RECTL{1, 1, 2, 2}});
  clipCountShort.U32(clip_packet::kCount, 1);
  Bytes clipCountLong = ClipPacket({RECTL{0, 0, 1, 1}});
  // At 16 bytes a rectangle this count needs 0x100000010 bytes, which wraps to 16 in 32 bits:
  // exactly the one rectangle present. A size check done in 32 bits would therefore accept it.
  clipCountLong.U32(clip_packet::kCount, 0x10000001);
  Case cases[] = {{"a path size of 0", zeroSize},
                  {"a clip size below its header", sizeBelowHeader},
                  {"runs past the sub-block", runsPastTheBlock},
                  {"records past the sub-block", recordsPastTheBlock},
                  {"a clip count short of its size", clipCountShort},
                  {"a clip count past its size", clipCountLong}};
  for (Case& c : cases) {
    ASSERT_TRUE(OpenJob()) << c.what;
    // Cleared after OpenJob so that calls made while opening the job do not count against the
    // case.
    Spy().Clear();
    const std::size_t reports = Reports();
    // The mark is masked off before the comparison. A bad path takes the place of the good one and
    // is followed by a good clip; a bad clip needs a good path before it.
    const bool isPath = (lumaro::LoadLE32(c.block.data().data()) & ~BLOCK_LAST) == BLOCK_PATH;
    std::vector<Bytes> writes{FillPath()};
    if (!isPath) writes.push_back(PathPacket({{0, 0, 16, 16}}));
    writes.push_back(c.block);
    if (isPath) writes.push_back(ClipPacket({RECTL{0, 0, 1, 1}}));
    writes.back().Last();
    for (Bytes& w : writes) Write(w);
    EXPECT_GT(Reports(), reports) << c.what;
    EXPECT_TRUE(Spy().calls.empty()) << c.what;
    CloseJob();
  }
}

// A path record as the unpacker leaves it, over the sub-blocks' bytes.
OURPATHOBJ PathOf(std::vector<Bytes>& blocks) {
  // The pieces point into the blocks' own buffers, so the blocks must outlive the path. A later
  // change to a block's bytes is seen through the path too, which the last step of the polyline
  // test uses.
  OURPATHOBJ path;
  for (Bytes& b : blocks) {
    path.pieces.push_back(b.data().data());
    path.lineCount += lumaro::LoadLE32(b.data().data() + path_packet::kCount);
  }
  return path;
}

TEST(PathMapping, JoinedLinesMakeOnePolylineAndAGapStartsTheNext) {
  std::vector<Bytes> blocks{PathPacket({{0, 0, 160, 0, 3}, {160, 0, 160, 160}}),
                            PathPacket({{160, 160, 320, 160}, {480, 480, -1600000000, 480}})};
  OURPATHOBJ path = PathOf(blocks);
  Polylines out;
  ASSERT_TRUE(ProcessPathObj(&path, &out));
  // The first three lines join end to start across the sub-block boundary and give 4 points. The
  // fourth starts at (30, 30), away from (20, 10), and opens a new polyline whose end point is
  // expected twice, hence 3.
  EXPECT_EQ(out.counts, (std::vector<std::uint32_t>{4, 3}));
  std::vector<std::pair<int, int>> points;
  for (const QXPOINT& p : out.points) points.emplace_back(p.x, p.y);
  // -1600000000 / 16 is -100000000, too small for 16 bits, so the expected coordinate is held at
  // -32768.
  EXPECT_EQ(points, (std::vector<std::pair<int, int>>{{0, 0}, {10, 0}, {10, 10}, {20, 10},
                                                      {30, 30}, {-32768, 30}, {-32768, 30}}));

  // A record whose runs reach past its sub-block gives no polylines.
  blocks[1].U32(path_packet::kHeaderSize + 20, 7);
  EXPECT_FALSE(ProcessPathObj(&path, &out));
  // The same Polylines still held the earlier result, so this also shows that a failure leaves no
  // old counts behind.
  EXPECT_TRUE(out.counts.empty());
}

TEST(PathMapping, LineStylesBecomePenStyleTables) {
  struct Case {
    const char* what;
    std::uint32_t flags;
    std::vector<std::uint32_t> style;
    std::vector<std::uint32_t> lengths;
    std::uint16_t total;
  };
  // Lengths are five times the style entries. An odd count is repeated to make it even, and a zero
  // at both ends keeps it even: 3 entries become 6, or 8 with the leading gap. The total is kept
  // in 16 bits: 2 * 163840 = 327680 is 5 * 65536, which leaves 0.
  const Case cases[] = {
      {"three entries are used twice", 0, {2, 3, 4}, {10, 15, 20, 10, 15, 20}, 90},
      {"a leading gap adds a zero at each end", 4, {2, 3, 4}, {0, 10, 15, 20, 10, 15, 20, 0}, 90},
      {"an even count once", 0, {1, 2}, {5, 10}, 15},
      {"only the low 16 bits count", 0, {0x10002, 1}, {10, 5}, 15},
      {"a style of zeros", 0, {0, 0}, {0, 0}, 0},
      {"a total that wraps to 0", 0, {32768, 32768}, {163840, 163840}, 0},
  };
  for (const Case& c : cases) {
    Bytes style(4 * c.style.size());
    for (std::size_t i = 0; i < c.style.size(); ++i) style.U32(4 * i, c.style[i]);
    LA_INFO la;
    la.flags = c.flags;
    la.styleCount = static_cast<std::int32_t>(c.style.size());
    la.style = style.data().data();
    std::unique_ptr<PenStyleTable> table = GetPenStyleFromLineAttributes(&la);
    ASSERT_NE(table, nullptr) << c.what;
    EXPECT_EQ(table->lengths, c.lengths) << c.what;
    EXPECT_EQ(table->record.count, c.lengths.size()) << c.what;
    EXPECT_EQ(table->record.lead, c.total) << c.what;
    // The record points into the table's own vector, so it is valid only while the table lives.
    EXPECT_EQ(table->record.lengths, table->lengths.data()) << c.what;
  }
  LA_INFO empty;
  EXPECT_EQ(GetPenStyleFromLineAttributes(&empty), nullptr);
  EXPECT_EQ(GetPenStyleFromLineAttributes(nullptr), nullptr);
}

TEST(DdiMapping, MixesGiveOperationAndBackgroundAndOutOfRangeOnesAreRefused) {
  // The low byte is the operation, taken from 1 to 16, so 0x00, 0x11 and 0xFF are refused. The
  // high byte picks the background: 0x0B is transparent, while 0x0D and 0x01 give opaque. A
  // refusal leaves the zeroed mode untouched.
  const struct {
    std::uint32_t mix;
    bool taken;
    std::int16_t rop2, bkMode;
  } cases[] = {{0x0B0D, true, 13, kBkTransparent}, {0x0D0D, true, 13, kBkOpaque}, {0x0101, true, 1, kBkOpaque},
               {0x0B10, true, 16, kBkTransparent}, {0x0D00, false, 0, 0},         {0x0D11, false, 0, 0},
               {0x0DFF, false, 0, 0}};
  for (const auto& c : cases) {
    DRAWMODE mode{};
    EXPECT_EQ(GetRop2AndBKModeFromMix(c.mix, &mode), c.taken) << std::hex << c.mix;
    EXPECT_EQ(mode.Rop2, c.rop2) << std::hex << c.mix;
    EXPECT_EQ(mode.bkMode, c.bkMode) << std::hex << c.mix;
  }
}

TEST_F(UserModeTest, SizeQueriesAndFixedAnswersOfTheDrawingInterface) {
  ASSERT_TRUE(OpenJob());
  // The sizes are the interface's version tags, whatever the native records'.
  const std::pair<std::int16_t, std::int32_t> sizes[] = {
      {kObjPen, 94}, {kObjBrush, 94}, {kObjDeletePen, 0}, {kObjDeleteBrush, 0}, {0, 0}, {3, 0}};
  for (auto [type, size] : sizes) EXPECT_EQ(RealizeObject(job_, type, nullptr, nullptr, nullptr), size) << type;
  std::uint32_t out = 0;
  EXPECT_EQ(ColorInfo(job_, 0x123456, &out), 0x123456u);
  EXPECT_EQ(out, 0x123456u);
  // The colour comes back as the result as well, so a null output pointer is accepted.
  EXPECT_EQ(ColorInfo(job_, 0xABCDEF, nullptr), 0xABCDEFu);
  EXPECT_EQ(SetAttribute(job_, 1, 2, 3), 1);
  EXPECT_EQ(DeviceBitmap(job_, 1, 2, 3), 1);
  EXPECT_EQ(EnumObj(job_, 1, nullptr, nullptr), 1);
  EXPECT_EQ(ScanLR(job_, 1, 2, 3, 4), 1);
}

}  // namespace
}  // namespace gdibridge_test
