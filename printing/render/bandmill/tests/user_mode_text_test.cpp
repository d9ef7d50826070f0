#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "printing/render/bandmill/tests/replay_harness.h"
#include "printing/render/bandmill/tests/text_fixture.h"
#include "printing/render/bandmill/user_mode_text.h"

namespace bandmill::test {
namespace {

constexpr std::uint16_t kTextResolution[2] = {300, 300};

struct InkBox {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  long pixels = 0;
  void Add(int x, int y) {
    left = std::min(left, x), top = std::min(top, y), right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
    ++pixels;
  }
};

// The colour of a replayed pixel (0x00BBGGRR; kind 0 black or white).
std::uint32_t PixelAt(const PageImage& image, std::uint32_t renderer, int x, int y) {
  const std::size_t rowBytes = static_cast<std::size_t>(image.planes) * image.widthBytes;
  const std::uint8_t* row = image.bits.data() + y * rowBytes;
  if (KindOf(renderer) == kMono) return (row[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFF : 0x000000;
  return row[x] | row[image.widthBytes + x] << 8 | row[2 * image.widthBytes + x] << 16;
}

InkBox InkOf(const PageImage& image, std::uint32_t renderer, const PAGESTUFFtag& d, std::uint32_t paper = 0xFFFFFF) {
  InkBox box;
  for (int y = 0; y < d.pageExtentY; ++y)
    for (int x = 0; x < d.pageExtentX; ++x)
      if (PixelAt(image, renderer, x, y) != paper) box.Add(x, y);
  return box;
}

bool BitmapWhite(const UserModeTextState* s) {
  const std::size_t n = static_cast<std::size_t>(s->rowBytes) * s->height;
  return std::all_of(s->bits, s->bits + n, [](std::uint8_t b) { return b == 0xFF; });
}

std::int32_t TextRun(RBPAGEHANDLE* h, void* dev, const PacketSpec& spec, const QXRECT* clip = nullptr,
                 const std::uint16_t* resolution = kTextResolution) {
  const auto packet = BuildPacket(spec);
  return RBNTTextOut(h, dev, 0, packet.data(), resolution, TextPrinterTest::kPrinter, clip);
}

class UserModeText : public TextPrinterTest {};

TEST_F(UserModeText, NoGhostsAfterOverlappingAndOverflowingRuns) {
  const PAGESTUFFtag page = MakePage(600, 4, 64, 64);
  // Runs on neighbouring rows whose boxes overlap, then one whose box is much
  // smaller than the ink the face draws, then one covering all of them.
  std::vector<PacketSpec> runs = {FaceRun(u"Hamburg", 40, 20, 60), FaceRun(u"efonstiv", 40, 30, 90),
                                  FaceRun(u"Quiz", 40, 10, 100)};
  PacketSpec tight = FaceRun(u"Jgy", 60, 300, 160);
  tight.box[1] = 150, tight.box[3] = 155;  // the ink reaches far above and below
  runs.push_back(tight);
  auto rec = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) {
    for (const PacketSpec& r : runs) {
      ASSERT_EQ(TextRun(h, dev, r), 1);
      ASSERT_NE(h->page->textState(), nullptr);
      EXPECT_TRUE(BitmapWhite(h->page->textState())) << "after the run at " << r.positions[0];
    }
    // A run over everything brings nothing of the earlier runs back.
    PacketSpec blank = FaceRun(u" ", 40, 0, 100);
    blank.box[0] = 0, blank.box[1] = 0, blank.box[2] = 599, blank.box[3] = 255;
    ASSERT_EQ(TextRun(h, dev, blank), 1);
  });
  ASSERT_EQ(rec->closeResult, 0);
  const PageImage before = Replay(*rec, 0);
  const InkBox ink = InkOf(before, 0, page);
  // Ink only inside the boxes of the first four runs: the last one is blank.
  if (const char* dir = std::getenv("BANDMILL_TEXT_PNM")) WritePnm(std::string(dir) + "/ghosts.pbm", before, kMono, 600, 256);
  EXPECT_GT(ink.pixels, 0);
  for (int y = 0; y < page.pageExtentY; ++y)
    for (int x = 0; x < page.pageExtentX; ++x) {
      if (PixelAt(before, 0, x, y) != 0) continue;
      const bool inside = std::any_of(runs.begin(), runs.end(), [&](const PacketSpec& r) {
        return x >= r.box[0] && x < r.box[2] && y >= r.box[1] && y < r.box[3];
      });
      ASSERT_TRUE(inside) << x << "," << y;
    }
}

}  // namespace
}  // namespace bandmill::test
