// A direct page draws at once what a recorded page draws on replay.
#include <gtest/gtest.h>

#include "printing/printcore/qxbitmap.h"
#include "printing/render/bandmill/direct_output.h"
#include "printing/render/bandmill/direct_page.h"
#include "printing/render/bandmill/tests/drawing_calls.h"
#include "printing/render/bandmill/tests/replay_harness.h"

namespace bandmill::test {
namespace {

// Makes the same three fills twice, through a recording that is replayed and through a direct
// page, and compares the images. The inverted area overlaps the hatched one, so the order of the
// fills matters.
TEST(DirectOutput, DrawsWhatTheReplayDraws) {
  for (std::uint32_t renderer : {0u, 15u}) {
    SCOPED_TRACE(renderer);
    const PAGESTUFFtag page = MakePage(64, 1, 20, 20);
    RBPhysicalBrush red = MakeBrush(kSolidBrushStyle, 0x0000FF, 0);
    RBPhysicalBrush hatch = MakeBrush(kHatchedBrushStyle, 0xFF0000, 3);
    auto recorded = Record(page, [&](PageDrawer& d) {
      d.Rect(1, 2, 15, 40, 0xF0, d.page()->BrushId(&red));
      d.Colours(2, 0, 0x00FF00);
      d.Rect(5, 20, 19, 60, 0xF0, d.page()->BrushId(&hatch));
      d.Rect(0, 50, 20, 64, 0x55, 0);
    }, renderer);
    const PageImage replayed = Replay(*recorded, renderer);

    TestHost host;
    RBPAGEHANDLE handle{};
    handle.callbacks = host.callbacks();
    RBPage direct(page, renderer, host.context(), &handle, true, 0xFFFFFFFF);
    // Copied for its size and plane layout only; the pixels are then set to white, the state of an
    // empty page.
    PageImage drawn = replayed;
    std::fill(drawn.bits.begin(), drawn.bits.end(), 0xFF);
    direct.setTarget(BandTarget{drawn.bits.data(), 64, 20, drawn.widthBytes, drawn.planes,
                                static_cast<std::uint8_t>(renderer == 0 ? 1 : 8)});
    RBBandOutput* out = direct.band(0);
    ASSERT_NE(out, nullptr);
    // The recording used these same brush objects, so their serials are cleared before the direct
    // page asks for its own ids.
    red.serial = hatch.serial = 0;
    direct.BrushId(&red);
    direct.BrushId(&hatch);
    // A direct band takes the address of the brush itself, where the recorded fill was given the
    // id from BrushId.
    out->SetRopBrush(0xF0, reinterpret_cast<std::uintptr_t>(&red));
    out->FillRect(1, 2, 15, 40);
    out->SetColors(2, 0, 0x00FF00);
    out->SetRopBrush(0xF0, reinterpret_cast<std::uintptr_t>(&hatch));
    out->FillRect(5, 20, 19, 60);
    // Operation 0x55 inverts the destination and uses no brush, so 0 is enough.
    out->SetRopBrush(0x55, 0);
    out->FillRect(0, 50, 20, 64);
    EXPECT_TRUE(drawn == replayed);
    EXPECT_EQ(handle.result, 0);
    // A direct page must send nothing to the spool.
    EXPECT_TRUE(host.spool.empty());
  }
}

// The bitmap points into the caller's vector, which must outlive it and not be resized. Rows are
// padded as in the band buffers: 48 one-bit pixels take 6 bytes. Pixels start as 0xFF, so a fill
// with zeros is visible.
QXBITMAP Bitmap(std::vector<std::uint8_t>& bits, std::uint16_t width, std::uint16_t height, std::uint8_t planes,
                std::uint8_t bitsPerPixel) {
  QXBITMAP b{};
  b.bmWidth = width, b.bmHeight = height, b.bmPlanes = planes, b.bmBitsPixel = bitsPerPixel;
  b.bmWidthBytes = static_cast<std::uint16_t>(bitsPerPixel == 1 ? (width + 15) / 16 * 2 : (width + 1) / 2 * 2);
  bits.assign(static_cast<std::size_t>(b.bmWidthBytes) * planes * height, 0xFF);
  b.bmBits = bits.data();
  return b;
}

// Lines, dashes, polygons, scan lines and pixels through the drawing
// entries: into a memory bitmap at once, and recorded and replayed.
TEST(DirectOutput, DrawingEntriesDrawWhatTheReplayDraws) {
  for (std::uint32_t renderer : {0u, 15u}) {
    SCOPED_TRACE(renderer);
    const PAGESTUFFtag page = MakePage(kLinePageWidth, 3, 50, 50, 2);
    auto recorded = RecordEntries(page, DrawLinePage, renderer);
    ASSERT_EQ(recorded->closeResult, 0);
    const PageImage replayed = Replay(*recorded, renderer);

    TestHost host;
    PAGESTUFFtag description = page;
    RBPAGEHANDLE handle{};
    ASSERT_EQ(RBOpenPage(&handle, &description, renderer, 0, &host.callbacks(), host.context(), 500000), 0);
    PageImage drawn = replayed;
    std::fill(drawn.bits.begin(), drawn.bits.end(), 0xFF);
    QXBITMAP bitmap{};
    bitmap.bmWidth = kLinePageWidth, bitmap.bmHeight = kLinePageHeight, bitmap.bmWidthBytes = drawn.widthBytes;
    bitmap.bmPlanes = drawn.planes, bitmap.bmBitsPixel = static_cast<std::uint8_t>(renderer == 0 ? 1 : 8);
    bitmap.bmBits = drawn.bits.data();
    bitmap.bmDevice = host.context();
    // The same routine made the recording. Here the device argument is a bitmap of the whole page,
    // so what the replay assembles from three bands is drawn into one target.
    DrawLinePage(&handle, &bitmap);
    // The page is closed before the blocks are counted, because closing releases what the direct
    // drawing allocated.
    EXPECT_EQ(RBClosePage(&handle, host.context()), 0);
    EXPECT_TRUE(host.spool.empty());
    EXPECT_EQ(host.liveBlocks(), 0);
    EXPECT_TRUE(drawn == replayed);
  }
}

TEST(DirectOutput, DirectPagesFollowTheTargetBitmap) {
  TestHost host;
  PAGESTUFFtag page = MakePage(640, 3, 100, 40);
  RBPAGEHANDLE handle{};
  ASSERT_EQ(RBOpenPage(&handle, &page, 0, 0, &host.callbacks(), host.context(), 500000), 0);
  std::vector<std::uint8_t> a, b, c, d;
  QXBITMAP mono = Bitmap(a, 32, 4, 1, 1), mono2 = Bitmap(b, 48, 6, 1, 1), rgb = Bitmap(c, 8, 2, 3, 8),
           grey = Bitmap(d, 8, 2, 1, 8);
  mono.bmDevice = mono2.bmDevice = rgb.bmDevice = host.context();
  RBPage* first = DirectPageFor(&handle, &mono);
  ASSERT_NE(first, nullptr);
  first->band(0)->SetRopBrush(0x00, 0);
  // The arguments are top, left, bottom, right, with the last two excluded. Rows 1 and 2 are
  // cleared, so byte 4, the start of row 1, is 0 and row 0 stays as it was.
  first->band(0)->FillRect(1, 0, 3, 16);
  EXPECT_EQ(a[4], 0x00);
  EXPECT_EQ(a[0], 0xFF);
  // The same kind rebinds the page to the new bitmap.
  EXPECT_EQ(DirectPageFor(&handle, &mono2), first);
  // The operation set before the change of bitmap still holds, so no new SetRopBrush is needed.
  // Columns 40 to 47 of row 5 are byte 5 of a 6-byte row.
  first->band(0)->FillRect(5, 40, 6, 48);
  EXPECT_EQ(b[5 * 6 + 5], 0x00);
  EXPECT_EQ(first->band(0)->lastRow(), 5);
  // Another kind replaces it; a format without a direct renderer has none.
  RBPage* colour = DirectPageFor(&handle, &rgb);
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour->rendererId(), 15u);
  // A null answer is not an error of the page: the handle's result stays 0.
  EXPECT_EQ(DirectPageFor(&handle, &grey), nullptr);
  EXPECT_EQ(handle.result, 0);
  EXPECT_EQ(RBClosePage(&handle, host.context()), 0);
  EXPECT_TRUE(host.spool.empty());
  EXPECT_EQ(host.liveBlocks(), 0);
}

}  // namespace
}  // namespace bandmill::test
