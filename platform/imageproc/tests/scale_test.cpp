// Resampling by X_SCALE judged by netpbm's pamscale (pixel mixing, its
// default kernel, on the samples as they stand, as ours: -linear): grey,
// colour and bi-level pages, known and open lengths, and the fax and copy
// factors callers pass.
#include <cmath>
#include <cstdlib>

#include "platform/imageproc/tests/pnm_judge.h"
#include "platform/imageproc/tests/processor.h"

namespace imageproc::test {
namespace {

constexpr DWORD kOne = 0x1000000;

class ScaleTest : public ProcessorTest {
 protected:
  // Runs the steps on `input` (rows of `traits`) in chunks of `chunk`; the
  // output rows and the traits the pipeline reported.
  std::vector<std::uint8_t> Scale(std::vector<IpStep> steps, const IpTraits& traits,
                                  const std::vector<std::uint8_t>& input, std::size_t chunk, IpTraits* out) {
    IpHandle h = Start(steps, traits);
    WORD events = 0;
    std::vector<std::uint8_t> rows = Run(h, input, chunk, &events);
    EXPECT_EQ(events & (kIpEventFatal | kIpEventDataError), 0);
    EXPECT_EQ(events & kIpEventDone, kIpEventDone);
    EXPECT_EQ(table_.ipReadTraits(h, nullptr, out), kIpOk);
    table_.ipEndPipeline(h);
    return rows;
  }
  // pamscale's picture of a netpbm image of ours at the given size.
  Pnm Pamscale(const std::string& header, const std::vector<std::uint8_t>& samples, int width, int height) {
    std::string path = root_.HostPath("C:\\in.pnm");
    std::vector<std::uint8_t> file(header.begin(), header.end());
    file.insert(file.end(), samples.begin(), samples.end());
    WriteBytes(path, file);
    Pnm p;
    EXPECT_TRUE(Judge("pamscale -linear -width " + std::to_string(width) + " -height " + std::to_string(height) + " " + path +
                          " 2>/dev/null",
                      &p));
    return p;
  }
};

// A smooth picture with an edge: gradients plus a dark block.
std::vector<std::uint8_t> Picture(int pixels, int rows, int channels) {
  std::vector<std::uint8_t> v(static_cast<std::size_t>(pixels) * rows * channels);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < pixels; ++x) {
      for (int c = 0; c < channels; ++c) {
        int value = (x * 255 / pixels + y * 97 / rows + c * 60) % 256;
        if (x > pixels / 3 && x < pixels / 2 && y > rows / 4 && y < rows / 2) value = 10 + c;
        v[(static_cast<std::size_t>(y) * pixels + x) * channels + c] = static_cast<std::uint8_t>(value);
      }
    }
  }
  return v;
}

DWORD Fixed(double factor) { return static_cast<DWORD>(factor * 16777216.0); }

IpTraits Known(IpTraits t, LONG rows) {
  t.rows = rows;
  return t;
}

// The bytes the last step's write peek has seen: the rows it made, even
// those a fault keeps from being handed out.
std::size_t peeked = 0;
void CountPeek(IpHandle, const IpTraits*, DWORD count, const BYTE*, DWORD) { peeked += count; }

TEST_F(ScaleTest, GreyAndColourPagesMatchPamscaleWithinOne) {
  struct Case {
    const char* what;
    int pixels, rows, channels;
    double h, v;
  } cases[] = {
      {"grey, a copy at zoom 50 (one of its two steps)", 301, 97, 1, 0.70710678, 0.70710678},
      {"grey, enlarged unevenly", 53, 41, 1, 2.3, 1.7},
      {"colour, a copy at zoom 200 (one step)", 120, 64, 3, 1.41421356, 1.41421356},
      {"colour, shrunk across, stretched down", 211, 30, 3, 0.37, 1.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto picture = Picture(c.pixels, c.rows, c.channels);
    IpTraits in = Rows(c.pixels, c.channels == 3 ? 24 : 8, c.channels);
    in.rows = c.rows;
    IpTraits out{};
    auto rows = Scale({Step(X_SCALE, {Fixed(c.h), Fixed(c.v)})}, in, picture, 1000, &out);
    int width = static_cast<int>(std::lround(c.pixels * c.h)), height = static_cast<int>(std::lround(c.rows * c.v));
    ASSERT_EQ(out.pixels, width);
    ASSERT_EQ(out.rows, height);
    EXPECT_EQ(out.x_resolution, in.x_resolution);  // the label stays
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(width) * height * c.channels);
    std::string header = std::string(c.channels == 3 ? "P6\n" : "P5\n") + std::to_string(c.pixels) + " " +
                         std::to_string(c.rows) + "\n255\n";
    Pnm p = Pamscale(header, picture, width, height);
    ASSERT_EQ(p.samples.size(), rows.size());
    int worst = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) worst = std::max(worst, std::abs(rows[i] - p.samples[i]));
    EXPECT_LE(worst, 1);
  }
}

// Bi-level rows of `pixels`: row y has black at the columns `black` says.
template <typename F>
std::vector<std::uint8_t> BiLevel(int pixels, int rows, F black) {
  std::size_t stride = (static_cast<std::size_t>(pixels) + 7) / 8;
  std::vector<std::uint8_t> v(stride * rows, 0);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < pixels; ++x) {
      if (black(x, y)) v[y * stride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  return v;
}

bool BitAt(const std::vector<std::uint8_t>& rows, int pixels, int x, int y) {
  std::size_t stride = (static_cast<std::size_t>(pixels) + 7) / 8;
  return (rows[y * stride + x / 8] >> (7 - x % 8)) & 1;
}

TEST_F(ScaleTest, AStandardFaxPageIsStretchedTwiceDownThePage) {
  // 200 by 100 dpi, open length, fed a byte at a time and whole: every row
  // comes out twice and the labels stay for the caller to set.
  const int pixels = 1728, rows = 50;
  auto page = BiLevel(pixels, rows, [](int x, int y) { return (x + y) % 7 == 0 || y == 20; });
  IpTraits in = Rows(pixels, 1, 1);
  in.y_resolution = 100 << 16;
  for (std::size_t chunk : {std::size_t{1}, std::size_t{216 * 3 + 5}, page.size()}) {
    IpTraits out{};
    auto scaled = Scale({Step(X_SCALE, {kOne, 2 * kOne, 1})}, in, page, chunk, &out);
    EXPECT_EQ(out.pixels, pixels);
    EXPECT_EQ(out.bits, 1);
    EXPECT_EQ(out.rows, -1);
    EXPECT_EQ(out.y_resolution, 100 << 16);
    ASSERT_EQ(scaled.size(), page.size() * 2) << chunk;
    for (int y = 0; y < rows * 2; ++y) {
      ASSERT_TRUE(std::equal(page.begin() + (y / 2) * 216, page.begin() + (y / 2 + 1) * 216, scaled.begin() + y * 216))
          << "row " << y << " chunk " << chunk;
    }
  }
}

TEST_F(ScaleTest, HalvingAFaxPageKeepsThinLinesOnlyWhenAsked) {
  // One-pixel lines on odd rows and columns: halved, they fall on half of
  // each output pixel's area or less.
  const int pixels = 64, rows = 40;
  auto page = BiLevel(pixels, rows, [](int x, int y) { return y == 11 || x == 13; });
  IpTraits in = Rows(pixels, 1, 1);
  IpTraits out{};
  auto thin = Scale({Step(X_SCALE, {kOne / 2, kOne / 2, 1})}, in, page, 7, &out);
  ASSERT_EQ(out.pixels, 32);
  ASSERT_EQ(thin.size(), 4u * 20);
  auto plain = Scale({Step(X_SCALE, {kOne / 2, kOne / 2, 0})}, in, page, 7, &out);
  ASSERT_EQ(plain.size(), 4u * 20);
  EXPECT_TRUE(BitAt(thin, 32, 20, 5));   // the row line
  EXPECT_TRUE(BitAt(thin, 32, 6, 15));   // the column line
  EXPECT_FALSE(BitAt(thin, 32, 20, 6));
  EXPECT_FALSE(BitAt(plain, 32, 20, 7)); // a quarter of a pixel is white in the plain kernel
  EXPECT_TRUE(BitAt(plain, 32, 20, 5));  // half of the pixel is black: black
}

TEST_F(ScaleTest, BiLevelPagesAgreeWithPamscaleWhereItIsClear) {
  const int pixels = 203, rows = 61;
  auto page = BiLevel(pixels, rows, [](int x, int y) { return (x / 3 + y / 5) % 3 == 0 || (x > 60 && x < 90); });
  IpTraits in = Rows(pixels, 1, 1);
  in.rows = rows;
  IpTraits out{};
  auto scaled = Scale({Step(X_SCALE, {Fixed(0.61), Fixed(1.37)})}, in, page, 100, &out);
  ASSERT_EQ(out.pixels, 124);
  ASSERT_EQ(out.rows, 84);
  Pnm p = Pamscale("P4\n203 61\n", page, out.pixels, out.rows);
  ASSERT_EQ(p.width, 124);
  int compared = 0;
  for (int y = 0; y < out.rows; ++y) {
    for (int x = 0; x < out.pixels; ++x) {
      int grey = p.at(x, y);
      if (std::abs(grey - 128) < 4) continue;  // about half covered: either answer is fair
      ++compared;
      ASSERT_EQ(BitAt(scaled, out.pixels, x, y), grey < 128) << x << "," << y;
    }
  }
  EXPECT_GT(compared, 124 * 84 * 3 / 4);
}

TEST_F(ScaleTest, AnOpenPageEndsAtItsRoundedLength) {
  // 10 rows at 0.75 are 7.5 rows: the half row is kept; at 0.72 (7.2) not.
  for (auto [factor, expected] : {std::pair{0.75, 8}, std::pair{0.72, 7}, std::pair{1.0, 10}}) {
    std::vector<std::uint8_t> page(10 * 9, 200);
    IpTraits out{};
    auto scaled = Scale({Step(X_SCALE, {kOne, Fixed(factor)})}, Rows(9, 8, 1), page, 5, &out);
    EXPECT_EQ(scaled.size(), 9u * expected) << factor;
    EXPECT_TRUE(std::all_of(scaled.begin(), scaled.end(), [](std::uint8_t b) { return b == 200; })) << factor;
  }
}

TEST_F(ScaleTest, ThumbnailsAreTheirWidthInProportionAndMatchPamscale) {
  // A standard fax page (200 by 100 dpi) as grey; a colour page; a page
  // narrower than the thumbnail keeps its width.
  struct Case {
    const char* what;
    int pixels, rows, bits, y_dpi;
    int width, height;
  } cases[] = {
      {"bi-level fax page, 200 by 100 dpi", 1728, 220, 1, 100, 150, 38},
      {"colour page, 300 dpi", 600, 200, 24, 300, 150, 50},
      {"narrow grey page", 100, 30, 8, 200, 100, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> page;
    std::string header;
    if (c.bits == 1) {
      page = BiLevel(c.pixels, c.rows, [](int x, int y) { return (x / 40 + y / 20) % 2 == 0; });
      header = "P4\n";
    } else {
      page = Picture(c.pixels, c.rows, c.bits / 8);
      header = c.bits == 24 ? "P6\n" : "P5\n";
    }
    header += std::to_string(c.pixels) + " " + std::to_string(c.rows) + (c.bits == 1 ? "\n" : "\n255\n");
    IpTraits in = Rows(c.pixels, c.bits, c.bits == 24 ? 3 : 1);
    in.y_resolution = c.y_dpi << 16;
    if (c.bits == 24) in.x_resolution = c.y_dpi << 16;
    in.rows = c.rows;
    IpTraits out{};
    auto rows = Scale({Step(X_THUMB, {150})}, in, page, 999, &out);
    ASSERT_EQ(out.pixels, c.width);
    ASSERT_EQ(out.rows, c.height);
    ASSERT_EQ(out.bits, c.bits == 1 ? 8 : c.bits);
    Pnm p = Pamscale(header, page, c.width, c.height);
    ASSERT_EQ(p.samples.size(), rows.size());
    int worst = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) worst = std::max(worst, std::abs(rows[i] - p.samples[i]));
    EXPECT_LE(worst, 1);
  }
}

TEST_F(ScaleTest, FactorsThatCannotBeRunAreFatal) {
  struct Case {
    const char* what;
    DWORD h, v;
    IpTraits in;
  } cases[] = {
      {"no width", 0, kOne, Rows(100, 8, 1)},
      {"no height", kOne, 0, Rows(100, 8, 1)},
      {"wider than any page", 0xFF000000, kOne, Rows(1000, 24, 3)},
      {"4-bit rows", kOne / 2, kOne, Rows(100, 4, 1)},
      {"stretched more than 4 times down the page", kOne, 4 * kOne + 1, Rows(100, 8, 1)},
      {"stretched more than 4 times across", 4 * kOne + 1, kOne, Rows(100, 8, 1)},
      {"a known length stretched past 65535 rows", kOne, 4 * kOne, Known(Rows(100, 8, 1), 16384)},
  };
  for (const Case& c : cases) {
    std::vector<IpStep> steps = {Step(X_SCALE, {c.h, c.v})};
    IpHandle h = Start(steps, c.in);
    WORD events = 0;
    Run(h, std::vector<std::uint8_t>(400, 0), 400, &events);
    EXPECT_NE(events & kIpEventFatal, 0) << c.what;
    table_.ipEndPipeline(h);
  }
}

TEST_F(ScaleTest, AnOpenPageStretchedPastTheMostRowsEndsThereAsDamaged) {
  // Two steps of 4.0 down the page make 16 rows of each: 4095 rows fit in
  // 65535, 4200 would be 67200, so the page stops at 65535 rows, damaged.
  struct Case {
    const char* what;
    std::size_t rows, made;
    WORD fault;
  } cases[] = {
      {"just short of the most rows", 4095, 65520, 0},
      {"past the most rows", 4200, 65535, kIpEventDataError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<IpStep> steps = {Step(X_SCALE, {kOne, 4 * kOne}), Step(X_SCALE, {kOne, 4 * kOne})};
    steps[1].write_peek = CountPeek;
    peeked = 0;
    IpHandle h = Start(steps, Rows(1, 8, 1));
    WORD events = 0;
    Run(h, std::vector<std::uint8_t>(c.rows, 200), 512, &events);
    EXPECT_EQ(events & (kIpEventFatal | kIpEventDataError), c.fault);
    EXPECT_EQ(peeked, c.made);
    table_.ipEndPipeline(h);
  }
}

TEST_F(ScaleTest, ChainedHugeFactorsFromTheFuzzerAreRefusedAtOnce) {
  // Found by fuzzing: three steps, each stretching an open page 256 times
  // down (0xFFFFFFFF), turned less than one row into 2^24 rows of 256
  // pixels, and the pipeline ran for minutes. The steps' parameters and
  // the page as the fuzzer gave them; the bytes' values do not matter.
  constexpr DWORD kAll = 0xFFFFFFFF;
  std::vector<IpStep> steps = {Step(X_SCALE, {0xFF, kAll, kAll, 0, 0x6B, kAll, 0xE0, 0xE0}),
                               Step(X_SCALE, {0xE0, kAll, kAll, kAll, kAll, kAll, kAll, kAll}),
                               Step(X_SCALE, {kAll, kAll, kAll, kAll, kAll, kAll, 0x14, kAll})};
  steps[2].write_peek = CountPeek;
  peeked = 0;
  IpHandle h = Start(steps, Rows(2140, 8, 1));
  WORD events = 0;
  Run(h, std::vector<std::uint8_t>(41, 0x14), 21, &events, 20);
  EXPECT_NE(events & kIpEventFatal, 0);
  EXPECT_EQ(peeked, 0u);
  table_.ipEndPipeline(h);
}

}  // namespace
}  // namespace imageproc::test
