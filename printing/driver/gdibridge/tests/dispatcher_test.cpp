// Crafted writes into the packet dispatcher: calls gathered over many
// writes, surfaces put back together, error and abort packets, and the
// writes it must refuse without leaving their blocks behind.
#include <gtest/gtest.h>

#include "printing/driver/gdibridge/tests/user_mode_fixture.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

// Feeds handmade packets to the dispatcher one write at a time and reads the outcome from a spy
// that keeps each drawing call as a line of text. A main packet declares which parts follow it,
// Last marks the closing packet, and the bits of a surface come after its header as raw chunks.
// Drawing happens only once the call is whole; a write returns the bytes it took, or 0 when it is
// refused. Blocks gathered so far persist between writes of a job, so the tests also check that a
// refused or aborted call leaves none for the next one.
Bytes Paint(std::uint32_t colour, bool clip) {
  Bytes p(paint_packet::kSize);
  // The clip flag is a promise that a clip packet follows; a paint built without it is complete on
  // its own once marked last.
  p.U32(0, BLOCK_PAINT).U32(paint_packet::kClipPresent, clip).U32(paint_packet::kBrushType, BRUSH_SOLID);
  return p.U32(paint_packet::kBrushValue, colour).U32(paint_packet::kMix, 0x0D0D);
}

// Only the target is flagged here; the source surface has no flag of its own and is sent after
// this packet by the tests that use it.
Bytes CopyBits() {
  Bytes p(copybits_packet::kSize);
  return p.U32(0, BLOCK_COPYBITS).U32(copybits_packet::kTargetPresent, 1).Rect(copybits_packet::kTarget, 1, 2, 3, 4);
}

// A paint whose clip comes as one write per rectangle.
std::vector<Bytes> PaintWithClipOfWrites(std::size_t rects) {
  std::vector<Bytes> writes{Paint(0x123456, true)};
  for (std::size_t i = 0; i < rects; ++i) {
    // One-pixel rectangles side by side, so that a lost or reordered write is visible in the
    // recorded clip.
    const LONG x = static_cast<LONG>(i);
    writes.push_back(ClipPacket({RECTL{x, 0, x + 1, 1}}));
  }
  // Only the final write closes the call. With no rectangles the mark would fall on the paint
  // itself, which still announces a clip.
  writes.back().Last();
  return writes;
}

TEST_F(UserModeTest, ACallOfMoreThanFiveHundredWritesIsDispatchedWhole) {
  ASSERT_TRUE(OpenJob());
  std::vector<Bytes> writes = PaintWithClipOfWrites(600);
  for (Bytes& w : writes) ASSERT_EQ(Write(w), w.data().size());
  ASSERT_EQ(Spy().calls.size(), 1u);
  // Compares only the start of the line: the count of 600 and the first two rectangles are enough
  // to show that the clip was joined in order.
  EXPECT_EQ(Spy().calls[0].rfind("Paint clip=600[(0,0,1,1) (1,0,2,1)", 0), 0u) << Spy().calls[0];
}

// A sequence that goes wrong at its end: the writes before the last must each be accepted in full,
// so the refusal can be tied to one write.
struct RefusedCase {
  const char* what;
  std::function<std::vector<Bytes>()> writes;  // the last is the one refused
};

TEST_F(UserModeTest, ACallThatCannotBeMadeWholeIsRefusedReportedAndForgotten) {
  // A header of (4, 2, 8, n) announces 8 bytes of bits in n chunks. One chunk of 9 exceeds that,
  // and two chunks of 3 make only 6 when the announced number has arrived. The remaining rows are
  // cut short within a header or a main packet.
  const RefusedCase cases[] = {
      {"chunk data past cjBits",
       [] {
         return std::vector<Bytes>{CopyBits(), SurfaceHeader(4, 2, 8, 1).Last(), Bytes(9)};
       }},
      {"a short chunk total",
       [] {
         return std::vector<Bytes>{CopyBits(), SurfaceHeader(4, 2, 8, 2).Last(), Bytes(3), Bytes(3)};
       }},
      {"a surface header shorter than its palette",
       [] {
         Bytes header = SurfaceHeader(4, 2, 8, 1);
         header.U16(surface_packet::kPaletteCount, 3);  // 42 + 12 bytes are needed, 50 came
         return std::vector<Bytes>{CopyBits(), header.Last()};
       }},
      {"a surface header of 40 bytes", [] { return std::vector<Bytes>{CopyBits(), Bytes(40).U32(0, BLOCK_SURFACE)}; }},
      {"a main packet shorter than its size", [] { return std::vector<Bytes>{Bytes(40).U32(0, BLOCK_BITBLT).Last()}; }},
  };
  for (const RefusedCase& c : cases) {
    ASSERT_TRUE(OpenJob()) << c.what;
    Spy().Clear();
    // Reports accumulate over the test, so each row compares with the count at its own start.
    const std::size_t reports = Reports();
    std::vector<Bytes> writes = c.writes();
    // Stops before the last write, which has to fail and is checked separately.
    for (std::size_t i = 0; i + 1 < writes.size(); ++i) EXPECT_EQ(Write(writes[i]), writes[i].data().size()) << c.what;
    EXPECT_EQ(Write(writes.back()), 0u) << c.what;
    EXPECT_GT(Reports(), reports) << c.what;
    EXPECT_TRUE(Spy().calls.empty()) << c.what;
    // The next call stands on blocks of its own.
    EXPECT_EQ(Write(Paint(0xABCDEF, false).Last()), paint_packet::kSize) << c.what;
    ASSERT_EQ(Spy().calls.size(), 1u) << c.what;
    // The plain paint arrives with no clip and no surface, so nothing of the refused call was
    // attached to it.
    EXPECT_EQ(Spy().calls[0], "Paint clip=- brush=solid:abcdef org=- mix=d0d") << c.what;
    CloseJob();
  }
}

TEST_F(UserModeTest, SurfacesArePutBackTogetherAndOneWithoutBitsCompletesOnItsHeader) {
  ASSERT_TRUE(OpenJob());
  Write(CopyBits());
  Write(SurfaceHeader(4, 2, 8, 2).Last());
  EXPECT_TRUE(Spy().calls.empty()) << "no dispatch before the last chunk";
  // The chunks of 5 and 3 bytes together make the 8 announced; their boundary falls in the middle
  // of a row.
  Bytes first(5), second(3);
  // 0x99 is 153, the first byte that the spy prints for the source. It also stands where a packet
  // would carry its id, so it shows that chunks are taken as data.
  first.U32(0, 0x99);
  EXPECT_EQ(Write(first), 5u);
  EXPECT_EQ(Write(second), 3u);
  Write(CopyBits());
  // With zero chunks announced there is nothing to wait for, so the header itself completes the
  // call.
  EXPECT_EQ(Write(SurfaceHeader(0, 0, 0, 0).Last()), surface_packet::kMinSize);
  ASSERT_EQ(Spy().calls.size(), 2u);
  EXPECT_EQ(Spy().calls[0], "CopyBits clip=- source=4x2/3/8:153 target=(1,2,3,4) sp=-");
  EXPECT_EQ(Spy().calls[1], "CopyBits clip=- source=0x0/3/0 target=(1,2,3,4) sp=-");
}

TEST_F(UserModeTest, ErrorAbortAndUnknownPackets) {
  ASSERT_TRUE(OpenJob());
  std::size_t reports = Reports();
  Bytes error(error_packet::kSize);
  // The code is negative and travels as its unsigned 32-bit pattern.
  error.U32(0, BLOCK_ERROR).U32(error_packet::kCode, static_cast<std::uint32_t>(-3)).U32(error_packet::kMarker,
                                                                                       ERROR_PACKET_MARKER);
  EXPECT_EQ(Write(error.Last()), 12u);
  EXPECT_EQ(Reports(), reports + 1) << "reported at once";

  // The same id without the marker is not taken for an error report: the write is accepted and
  // logged as unknown, and the report count stays.
  Bytes notError(error_packet::kSize);
  notError.U32(0, BLOCK_ERROR).U32(error_packet::kMarker, 0x11111111);
  EXPECT_EQ(Write(notError.Last()), 12u);
  EXPECT_EQ(Reports(), reports + 1) << "a wrong marker is an ordinary packet";
  EXPECT_NE(DebugLog().find("UNKNOWN PACKET BLOCK ID\n"), std::string::npos);

  Bytes stroke(strokepath_packet::kSize);
  stroke.U32(0, BLOCK_STROKEPATH).U32(strokepath_packet::kLineAttrsPresent, 1);
  Bytes line(lineattrs_packet::kMinSize);
  line.U32(0, BLOCK_LINEATTRS);
  // The stroke and its line attributes are left pending, so the abort has something to discard.
  Write(stroke);
  Write(line);
  EXPECT_EQ(Write(Bytes(4).U32(0, BLOCK_ABORTCALL).Last()), 4u);
  EXPECT_TRUE(Spy().calls.empty()) << "an aborted call draws nothing";
  // Draws normally after the abort, which shows that the discarded blocks do not join the next
  // call.
  EXPECT_EQ(Write(Paint(1, false).Last()), paint_packet::kSize);
  EXPECT_EQ(Spy().calls.size(), 1u);
}

TEST_F(UserModeTest, BrushesAreLookedUpByTheirPosition) {
  ASSERT_TRUE(OpenJob());
  Bytes hatch(brush_packet::kSize);
  hatch.U32(0, BLOCK_BRUSH).U32(brush_packet::kHatch, 2).U32(brush_packet::kColor1, 0xFF).U32(brush_packet::kColor2,
                                                                                             0xEE);
  EXPECT_EQ(Write(hatch.Last()), brush_packet::kSize);
  Bytes second = hatch;
  second.U32(brush_packet::kHatch, 4).Last();
  EXPECT_EQ(Write(second), brush_packet::kSize);
  // The order 1, 0, 2 separates lookup by position from taking the latest brush: 1 gives hatch 4
  // and 0 gives hatch 2. The list holds two brushes, so 2 is refused.
  for (std::uint32_t number : {1u, 0u, 2u}) {
    Bytes paint(paint_packet::kSize);
    paint.U32(0, BLOCK_PAINT).U32(paint_packet::kBrushType, BRUSH_REALIZED).U32(paint_packet::kBrushValue, number);
    EXPECT_EQ(Write(paint.Last()), number < 2 ? paint_packet::kSize : 0u) << number;
  }
  EXPECT_EQ(Spy().calls,
            (std::vector<std::string>{"Paint clip=- brush=kind2:hatch4:ff/ee org=- mix=0",
                                      "Paint clip=- brush=kind2:hatch2:ff/ee org=- mix=0"}))
      << "a number past the list draws nothing";
}

TEST_F(UserModeTest, AStretchTakesItsMaskBeforeItsSource) {
  ASSERT_TRUE(OpenJob());
  Bytes stretch(stretchblt_packet::kSize);
  stretch.U32(0, BLOCK_STRETCHBLT).U32(stretchblt_packet::kMaskPresent, 1).U32(stretchblt_packet::kSourcePresent, 1);
  Write(stretch);
  // Not marked last, because the source surface still follows; only the header of the final
  // surface closes the call.
  Write(SurfaceHeader(1, 1, 1, 1));
  Bytes maskBits(1);
  // The different first bytes, 7 for the mask and 9 for the source, would reveal the two surfaces
  // being swapped.
  maskBits.data()[0] = 7;
  Write(maskBits);
  Write(SurfaceHeader(2, 1, 2, 1).Last());
  Bytes sourceBits(2);
  sourceBits.data()[0] = 9;
  EXPECT_EQ(Write(sourceBits), 2u);
  ASSERT_EQ(Spy().calls.size(), 1u);
  EXPECT_EQ(Spy().calls[0], "StretchBlt clip=- mask=1x1/3/1:7 source=2x1/3/2:9 ca=- ht=- target=- src=- mp=- mode=0");
}

}  // namespace
}  // namespace gdibridge_test
