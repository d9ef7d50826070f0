// A direct page draws at once what a recorded page draws on replay.
#include <gtest/gtest.h>

#include "printing/render/bandmill/direct_output.h"
#include "printing/render/bandmill/tests/replay_harness.h"

namespace bandmill::test {
namespace {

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
    PageImage drawn = replayed;
    std::fill(drawn.bits.begin(), drawn.bits.end(), 0xFF);
    direct.setTarget(BandTarget{drawn.bits.data(), 64, 20, drawn.widthBytes, drawn.planes,
                                static_cast<std::uint8_t>(renderer == 0 ? 1 : 8)});
    RBBandOutput* out = direct.band(0);
    ASSERT_NE(out, nullptr);
    red.serial = hatch.serial = 0;
    direct.BrushId(&red);
    direct.BrushId(&hatch);
    out->SetRopBrush(0xF0, reinterpret_cast<std::uintptr_t>(&red));
    out->FillRect(1, 2, 15, 40);
    out->SetColors(2, 0, 0x00FF00);
    out->SetRopBrush(0xF0, reinterpret_cast<std::uintptr_t>(&hatch));
    out->FillRect(5, 20, 19, 60);
    out->SetRopBrush(0x55, 0);
    out->FillRect(0, 50, 20, 64);
    EXPECT_TRUE(drawn == replayed);
    EXPECT_EQ(handle.result, 0);
    EXPECT_TRUE(host.spool.empty());
  }
}

}  // namespace
}  // namespace bandmill::test
