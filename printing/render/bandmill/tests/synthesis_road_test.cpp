// Resolution synthesis from recording to replay, with a stand-in upscaler
// whose doubling is pixel replication: replication commutes with the stretch
// map, so a page recorded with synthesis replays exactly as the same page
// recorded without it. That holds only when the recorder's reduction,
// border and piece rows, the replay's doubled rows and the doubling's flips
// all agree.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/byte_order.h"
#include "platform/testing/test_root.h"
#include "printing/plugins/upscaleutil/upscaleutil.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/tests/dib_fixture.h"
#include "printing/render/bandmill/tests/replay_harness.h"

namespace bandmill::test {
namespace {

class SynthesisRoad : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    const std::string dir = root_.ProgramDirectory();
    std::filesystem::remove(dir + "/upscaler.dll");
    // A copy, not a link: the loader must not take it for the stand-in itself.
    std::filesystem::copy_file(dir + "/rsdouble.dll", dir + "/upscaler.dll");
    ASSERT_EQ(ResSynInit(&state_, kResSynFamilyNT), 1);
  }
  void TearDown() override { ResSynDeInit(state_); }
  ResSynState* state_ = nullptr;
};

std::uint32_t Noise(int x, int y) {
  std::uint32_t v = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
  v ^= v >> 13;
  v *= 0x5bd1e995;
  return (v ^ (v >> 15)) & 0xFFFFFF;
}

struct Image {
  Dib dib;
  std::int16_t x, y, w, h, sx, sy, sw, sh;
};

std::int16_t Draw(RBPAGEHANDLE* handle, void* device, const Image& i, ResSynState* state) {
  DRAWMODE mode{};
  mode.bkMode = 2;
  mode.bkColor = 0xFFFFFF;
  return RBStretchDIBits(handle, device, 0, i.x, i.y, i.w, i.h, i.sx, i.sy, i.sw, i.sh, i.dib.bits.data(),
                         i.dib.header(), nullptr, 0x00CC0020, nullptr, &mode, nullptr, 65528, state ? 1 : 0, state);
}

int SynthesisPieces(const RecordedPage& page) {
  SpoolDecoder decoded(page.host.spool, page.topIndex);
  int n = 0;
  for (const auto& [id, o] : decoded.objects()) {
    if (o.kind == kStretchKind && lumaro::LoadLE32(o.bytes.data() + 48) == 1) ++n;
  }
  return n;
}

TEST_F(SynthesisRoad, PagesWithAndWithoutSynthesisAreIdentical) {
  // Drawn at 2.25 times its size or more: bordered and doubled. And a picture
  // replicated by 4 drawn at 1.6 times: measured, reduced to its blocks,
  // bordered and doubled. Odd first rows, band cuts and landscape pages.
  const Image big{MakeDib(40, 30, 24, Noise), 10, 13, 95, 71, 0, 0, 40, 30};
  const Image blocks{MakeDib(48, 36, 24, [](int x, int y) { return Noise(x / 4, y / 4); }), 150, 21, 80, 61, 0, 0, 48,
                     36};
  for (bool landscape : {false, true}) {
    PAGESTUFFtag page = MakePage(260, 3, 33, 34);
    if (landscape) {
      page = MakePage(100, 4, 70, 50);
      page.landscape = 1;
      page.pageExtentX = 260;
      page.pageExtentY = 100;
    }
    auto with = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) {
      EXPECT_GT(Draw(h, dev, big, state_), 0);
      EXPECT_GT(Draw(h, dev, blocks, state_), 0);
    }, 15);
    auto without = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) {
      EXPECT_GT(Draw(h, dev, big, nullptr), 0);
      EXPECT_GT(Draw(h, dev, blocks, nullptr), 0);
    }, 15);
    ASSERT_EQ(with->closeResult, 0);
    ASSERT_EQ(without->closeResult, 0);
    EXPECT_GE(SynthesisPieces(*with), 2) << landscape;
    EXPECT_EQ(SynthesisPieces(*without), 0);
    for (int pieces : {1, 3}) {
      std::vector<std::int16_t> results;
      const PageImage a = Replay(*with, 15, pieces, nullptr, &results);
      for (std::int16_t r : results) ASSERT_EQ(r, 0);
      EXPECT_TRUE(a == Replay(*without, 15, pieces)) << "landscape " << landscape << " pieces " << pieces;
    }
  }
}

TEST_F(SynthesisRoad, WhichImagesAreCandidates) {
  const Dib square = MakeDib(100, 100, 24, Noise);
  struct Case {
    const char* what;
    std::int16_t x, y, w, h, sx;
    bool synthesis;
  };
  const Case cases[] = {
      {"225 x 225 enlarges 2.25 times", 10, 10, 225, 225, 0, true},
      {"224 x 225 does not", 10, 10, 224, 225, 0, false},
      {"source x 1 without enlargement", 10, 10, 150, 150, 1, false},
      {"partly outside the page", 200, 10, 225, 225, 0, false},
  };
  for (const Case& k : cases) {
    auto rec = RecordEntries(MakePage(400, 2, 150, 150), [&](RBPAGEHANDLE* h, void* dev) {
      const Image i{square, k.x, k.y, k.w, k.h, k.sx, 0, static_cast<std::int16_t>(100 - k.sx), 100};
      EXPECT_GT(Draw(h, dev, i, state_), 0) << k.what;
    }, 15);
    EXPECT_EQ(SynthesisPieces(*rec) > 0, k.synthesis) << k.what;
  }
}

}  // namespace
}  // namespace bandmill::test
