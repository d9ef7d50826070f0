// The scalers directly, and through the session where the converter's part
// (flush rows, StdToFine) matters.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "devsupport/codecbox/bilevel_rows.h"
#include "devsupport/codecbox/bilevel_tables.h"
#include "devsupport/codecbox/scaler.h"
#include "devsupport/codecbox/tests/page_fixtures.h"

namespace codecbox::test {
namespace {

// 1.0 in 16.16 fixed point, the form of the scale factors here; 0x18000 is 1.5.
constexpr std::uint32_t kOne = 0x10000;

// Feeds rows to a scaler (and the flush rows after them) and collects its rows.
struct Scaled {
  std::vector<Bytes> rows;
  std::vector<std::uint8_t> flags;
  // One entry per row fed, flush rows included, so a test can see when rows come out and not just
  // how many.
  std::vector<std::size_t> countPerInput;
};

// v must be the vertical factor the scaler was created with, since it decides how many output
// buffers one input row may need. Rows without an entry in inFlags are fed with flag 0.
Scaled RunScaler(Scaler& s, const std::vector<Bytes>& rows, std::uint32_t outRowBytes, std::uint32_t v,
                 const std::vector<std::uint8_t>& inFlags = {}, std::uint8_t white = 0) {
  const std::uint32_t n = MaxRowsPerInput(v);
  // The 0xA5 fill marks bytes that were never written. Twelve spare bytes follow each row and are
  // left out of the collected result.
  std::vector<Bytes> buffers(n, Bytes(outRowBytes + 12, 0xA5));
  std::vector<std::uint8_t*> ptrs;
  for (auto& b : buffers) ptrs.push_back(b.data());
  std::vector<std::uint8_t> flags(n);
  Scaled out;
  auto feed = [&](const Bytes& row, std::uint8_t f) {
    const std::uint32_t k = s.Row(row.data(), f, ptrs.data(), flags.data());
    EXPECT_LE(k, n);
    out.countPerInput.push_back(k);
    for (std::uint32_t i = 0; i < k; ++i) {
      out.rows.emplace_back(buffers[i].begin(), buffers[i].begin() + outRowBytes);
      out.flags.push_back(flags[i]);
    }
  };
  for (std::size_t i = 0; i < rows.size(); ++i) feed(rows[i], i < inFlags.size() ? inFlags[i] : 0);
  // Flush rows push out what the scaler still holds back. They carry flag 1 (blank) and the white
  // of the pixel kind: 0 for bilevel, 0xFF passed in by the height tests for grey. FlushRows() is
  // asked again on each pass, so its answer must hold steady while they are fed.
  for (std::uint32_t i = 0; i < s.FlushRows(); ++i) feed(Bytes(rows.empty() ? 1 : rows[0].size(), white), 1);
  return out;
}

// Checks the lookup tables by properties that can be worked out by hand, so that a changed table
// entry shows up here before it shows as odd pixels in a scaled page.
TEST(BilevelTables, StatedInvariantsHold) {
  const BilevelTables& t = Tables();
  int merged = 0, singleRuns = 0;
  for (unsigned b = 0; b < 256; ++b) {
    if (!t.merge[b]) continue;
    ++merged;
    // Leaves one set bit per run of black pixels, so the popcount is the number of runs: 0x6C
    // (01101100) leaves 0x48, two runs.
    const unsigned runs = std::popcount(b & ~(b >> 1) & 0xFF) ;  // run ends on the right
    singleRuns += runs == 1;
  }
  EXPECT_EQ(merged, 57);
  // A byte has 8 + 7 + ... + 1 = 36 patterns with a single run, so all of them are marked; the
  // other 21 of the 57 hold several runs.
  EXPECT_EQ(singleRuns, 36);
  EXPECT_EQ(t.stretch[3][0x81], 0xC003);  // doubling
  for (unsigned k = 4; k <= 7; ++k) {
    EXPECT_EQ(t.shrink[k - 4][0], 0);
    // Table k - 4 squeezes eight pixels into k, aligned to the left: for k = 5, 0xFF00 >> 5 is
    // 0x7F8, whose low byte 0xF8 has five bits set.
    EXPECT_EQ(t.shrink[k - 4][0xFF], static_cast<std::uint8_t>(0xFF00 >> k));
  }
  // Halving sends pixels i and i + 1 of a pair to the same place, so neither is lost: pixels 6 and
  // 7 both give 0x10.
  for (unsigned i = 0; i < 8; ++i) EXPECT_EQ(t.shrink[0][0x80 >> i], 0x80 >> (i / 2));
  for (unsigned i = 0; i < 4096; ++i) {
    // The middle four bits of the 12-bit index are the current pixels. When they are all white or
    // all black the result is too, whatever the neighbouring bits say: nine pixels in pattern3,
    // six in pattern2.
    const unsigned cur = (i >> 4) & 15;
    if (cur == 0) {
      EXPECT_EQ(t.pattern3[i], 0);
      EXPECT_EQ(t.pattern2[i], 0);
    }
    if (cur == 15) {
      EXPECT_EQ(t.pattern3[i], 0x1FF);
      EXPECT_EQ(t.pattern2[i], 0x3F);
    }
  }
}

// The scaler holds a row until the next one arrives. The first input therefore gives nothing, each
// later one gives two rows, and the flush row brings out the last pair: 0 + 5 x 2 = 10 rows.
TEST(BilevelScaler, StdToFineRowComesOutTwiceOneRowLate) {
  auto s = CreateScaler(ScalerKind::kSmoothingBilevel, 64, kOne, 2 * kOne, false, 8);
  const auto rows = MakeRows(64, 5, 1);
  const Scaled out = RunScaler(*s, rows, 8, 2 * kOne);
  EXPECT_EQ(out.countPerInput, (std::vector<std::size_t>{0, 2, 2, 2, 2, 2}));
  ASSERT_EQ(out.rows.size(), 10u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(out.rows[2 * i], rows[i]);
    EXPECT_EQ(out.rows[2 * i + 1], rows[i]);
  }
}

TEST(BilevelScaler, BlankRowComesOutWhite) {
  for (bool fast : {false, true}) {
    // 64 pixels x 1.25 = 80 pixels, hence rows of 10 bytes. At three times the height, input row 1
    // owns output rows 3 to 5.
    auto s = CreateScaler(ScalerKind::kSmoothingBilevel, 64, 0x14000, 3 * kOne, fast, 10);
    // Row 1 holds black but is flagged blank: its rows are white.
    const Scaled out = RunScaler(*s, {Bytes(8, 0xFF), Bytes(8, 0xFF), Bytes(8, 0xFF)}, 10, 3 * kOne, {0, 1, 0});
    ASSERT_EQ(out.rows.size(), 9u);
    for (int r = 3; r < 6; ++r) {
      EXPECT_EQ(out.rows[r], Bytes(10, 0)) << r;
      // The blank flag on the output rows is checked in smoothing mode alone; the pixels must be
      // white in both modes.
      if (!fast) {
        EXPECT_EQ(out.flags[r], 1) << r;
      }
    }
    // Guards against a scaler that passes by turning the whole page white.
    EXPECT_NE(out.rows[0], Bytes(10, 0));
  }
}

// Half the rows have to go, but black on a dropped row must be carried into a kept one.
TEST(BilevelScaler, ThinLinesSurviveHalving) {
  std::vector<Bytes> rows(8, Bytes(8, 0));
  rows[3] = Bytes(8, 0xFF);          // a line on a dropped row
  rows[5][2] = 0x10;                 // a dot on a dropped row
  auto s = CreateScaler(ScalerKind::kSmoothingBilevel, 64, kOne, kOne / 2, false, 8);
  const Scaled out = RunScaler(*s, rows, 8, kOne / 2);
  ASSERT_EQ(out.rows.size(), 4u);
  bool line = false, dot = false;
  for (const auto& r : out.rows) {
    // The two checks cannot be met by the same row: the line needs all bytes 0xFF, while the dot
    // needs byte 2 to be exactly 0x10, neither widened nor merged with the line.
    line |= r == Bytes(8, 0xFF);
    dot |= r[2] == 0x10;
  }
  EXPECT_TRUE(line);
  EXPECT_TRUE(dot);
}

// Tripling must equal scaling by 1.5 and then doubling the pixels. 40 pixels become 60, stored in
// 8 bytes, and then 120, which fill 15.
TEST(BilevelScaler, TripleWidthIsSmoothingThenDoubling) {
  const auto rows = MakeRows(40, 6, 1);
  auto triple = CreateScaler(ScalerKind::kSmoothingBilevel, 40, 3 * kOne, kOne, false, 15);
  auto half = CreateScaler(ScalerKind::kSmoothingBilevel, 40, 0x18000, kOne, false, 8);
  const Scaled a = RunScaler(*triple, rows, 15, kOne);
  const Scaled b = RunScaler(*half, rows, 8, kOne);
  ASSERT_EQ(a.rows.size(), b.rows.size());
  BilevelResizer doubling(60, 2 * kOne);
  for (std::size_t i = 0; i < a.rows.size(); ++i) {
    Bytes doubled(15);
    doubling.Resize(b.rows[i].data(), doubled.data(), 15);
    EXPECT_EQ(a.rows[i], doubled) << i;
  }
}

// The number of rows over a whole page is the product rounded down, not a rounded count per row:
// 30 rows at 0x23333, a hair under 2.2, give 65 and not 66. The cases mix growth and reduction in
// both directions.
TEST(BilevelScaler, RowCountsFollowTheAccumulatedFactor) {
  struct Case {
    std::uint32_t h, v;
    bool fast;
  };
  const Case cases[] = {{kOne, 0x18000, false}, {0x14000, 0x23333, false}, {0xC000, 0x8000, false},
                        {kOne, 0x5A000, false},  {0x30000, 0x30000, true},  {0x6000, 0x20000, true},
                        {0x50000, 0x4000, false}, {0x2000, kOne * 7, false}};
  for (const auto& c : cases) {
    // Output width in whole bytes plus one: 50 pixels at 1.25 give 62, so 7 + 1 = 8 bytes.
    const std::uint32_t outBytes = static_cast<std::uint32_t>(((50ull * c.h) >> 16) / 8 + 1);
    auto s = CreateScaler(ScalerKind::kSmoothingBilevel, 50, c.h, c.v, c.fast, outBytes);
    ASSERT_TRUE(s);
    const auto rows = MakeRows(50, 30, 1);
    const Scaled out = RunScaler(*s, rows, outBytes, c.v);
    EXPECT_EQ(out.rows.size(), (30ull * c.v) >> 16) << c.h << " " << c.v;
    // Every row is filled, however large the factor: no stale buffer content.
    for (const auto& r : out.rows) EXPECT_EQ(std::count(r.begin(), r.end(), 0xA5), 0) << c.h << " " << c.v;
  }
}

// A lone pixel must neither vanish in a reduction nor drift in an enlargement.
TEST(BilevelResizer, SinglePixelsStayInPlaceAcrossFactors) {
  for (std::uint32_t f : {0x3000u, 0x8000u, 0xC000u, 0x14000u, 0x20000u, 0x50000u}) {
    BilevelResizer r(64, f);
    const std::uint32_t outBits = static_cast<std::uint32_t>((64ull * f) >> 16);
    // One byte more than the output needs, so that a pixel drifting past the end is still seen by
    // the scan below.
    Bytes in(8, 0), out((outBits + 7) / 8 + 1);
    in[4] = 0x08;  // pixel 36
    r.Resize(in.data(), out.data(), static_cast<std::uint32_t>(out.size()));
    int first = -1, count = 0;
    for (std::uint32_t x = 0; x < out.size() * 8; ++x) {
      if (out[x / 8] & (0x80 >> (x % 8))) {
        if (first < 0) first = static_cast<int>(x);
        ++count;
      }
    }
    EXPECT_GE(count, 1) << f;
    // The tolerance grows with the whole part of the factor, as f / kOne is an integer division:
    // at factor 5 the pixel is expected at 180 give or take 7, and below factor 1 the slack is 2.
    EXPECT_NEAR(first, 36.0 * f / kOne, 2.0 + f / kOne) << f;
  }
}

TEST(GreyScaler, DoubledHeightStartsWithThreeCopiesThenAlternates) {
  std::vector<Bytes> rows;
  for (int y = 0; y < 4; ++y) rows.push_back(Bytes(6, static_cast<std::uint8_t>(40 * y + 10)));
  auto s = CreateScaler(ScalerKind::kGrey, 6, kOne, 2 * kOne, false, 6);
  const Scaled out = RunScaler(*s, rows, 6, 2 * kOne, {}, 0xFF);
  // The input rows are 10, 50, 90 and 130. After three copies of the first, averages (30, 70, 110)
  // alternate with the rows themselves. The page is full at 4 x 2 = 8 rows, so 130 is never
  // reached and no white from a flush row gets in.
  const std::uint8_t expected[] = {10, 10, 10, 30, 50, 70, 90, 110};
  ASSERT_EQ(out.rows.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(out.rows[i], Bytes(6, expected[i])) << i;
}

TEST(GreyScaler, InterpolatesAndAveragesAcross) {
  auto up = CreateScaler(ScalerKind::kGrey, 2, 2 * kOne, kOne, false, 4);
  const Scaled a = RunScaler(*up, {Bytes{0, 200}}, 4, kOne);
  ASSERT_EQ(a.rows.size(), 1u);
  EXPECT_EQ(a.rows[0], (Bytes{0, 100, 200, 200}));  // the last pixel repeats past the end
  auto down = CreateScaler(ScalerKind::kColour, 4, kOne / 2, kOne, false, 6);
  const Scaled b = RunScaler(*down, {Bytes{0, 0, 0, 100, 100, 100, 200, 10, 0, 200, 30, 0}}, 6, kOne);
  ASSERT_EQ(b.rows.size(), 1u);
  // Colour channels are averaged separately: pixels (200, 10, 0) and (200, 30, 0) give (200, 20,
  // 0).
  EXPECT_EQ(b.rows[0], (Bytes{50, 50, 50, 200, 20, 0}));
}

TEST(GreyScaler, ReducedHeightAveragesRowsAndCountsFollowFactor) {
  std::vector<Bytes> rows;
  for (int y = 0; y < 12; ++y) rows.push_back(Bytes(3, static_cast<std::uint8_t>(y * 20)));
  auto s = CreateScaler(ScalerKind::kGrey, 3, kOne, kOne / 4, false, 3);
  const Scaled out = RunScaler(*s, rows, 3, kOne / 4, {}, 0xFF);
  ASSERT_EQ(out.rows.size(), 3u);
  // Each output row is the mean of four inputs: 0, 20, 40 and 60 give 30. The slack of 1 is for
  // rounding.
  EXPECT_NEAR(out.rows[0][0], 30, 1);
  EXPECT_NEAR(out.rows[1][0], 110, 1);
  EXPECT_NEAR(out.rows[2][0], 190, 1);
  // A factor that 1/256 steps cannot hold still gives the rows its 16.16 value asks.
  for (std::uint32_t v : {0x5555u, 0xAAABu, 0x0C00u}) {
    auto t = CreateScaler(ScalerKind::kGrey, 3, kOne, v, false, 3);
    const std::vector<Bytes> many(3000, Bytes(3, 77));
    const Scaled o = RunScaler(*t, many, 3, v, {}, 0xFF);
    // 0x5555 asks for 3000 x 21845 >> 16 = 999 rows; cut down to 85/256 it would give 996. The
    // long page lets so small an error add up to whole rows.
    EXPECT_EQ(o.rows.size(), (3000ull * v) >> 16) << v;
    for (const auto& r : o.rows) EXPECT_EQ(r, Bytes(3, 77));
  }
}

TEST(ScalingThroughSession, StdToFineDoublesRowsAt98DpiAndLeaves96And101) {
  const auto rows = MakeRows(1728, 6, 1);
  for (std::uint32_t dpi : {96u, 98u, 101u}) {
    SessionSetup setup;
    setup.outCoding = kCodingRawBilevel;
    setup.options = [](CvtSession* s) { cvtStdToFine(s, 1); };
    const PageRun run = RunPage(setup, MakeFormat(kCodingRawBilevel, 1728, 1, 6, 204, dpi), rows);
    ASSERT_TRUE(run.gotEnd) << dpi;
    const bool doubled = dpi == 98;
    // The format record must announce the doubled resolution and row count before the rows come,
    // and the end record must agree with it.
    EXPECT_EQ(run.format.first.yRes, doubled ? 196u << 16 : dpi << 16) << dpi;
    EXPECT_EQ(run.format.first.rows, doubled ? 12u : 6u) << dpi;
    std::vector<Bytes> expected;
    for (const auto& r : rows) {
      expected.push_back(r);
      if (doubled) expected.push_back(r);
    }
    EXPECT_EQ(run.data, JoinRows(expected)) << dpi;
    EXPECT_EQ(run.endRows, doubled ? 12u : 6u);
  }
  // The rule covers 97 to 100 dpi; both ends go to 196 dpi.
  for (std::uint32_t dpi : {97u, 100u}) {
    SessionSetup setup;
    setup.outCoding = kCodingRawBilevel;
    setup.options = [](CvtSession* s) { cvtStdToFine(s, 1); };
    const PageRun run = RunPage(setup, MakeFormat(kCodingRawBilevel, 1728, 1, 6, 204, dpi), rows);
    // Plain doubling would give 194 and 200 dpi, so this separates the fixed target of 196 from a
    // mere factor of two.
    EXPECT_EQ(run.format.first.yRes, 196u << 16) << dpi;
    EXPECT_EQ(run.endRows, run.format.first.rows) << dpi;
  }
}

// Width 100 to 150 and 200 to 300 dpi are both a factor of 1.5, so 20 rows become 30. The
// horizontal resolution is not requested, yet must follow the width to 300 dpi.
TEST(ScalingThroughSession, WidthAndResolutionChangesScaleEveryKind) {
  struct Case {
    std::uint8_t coding;
    std::uint32_t bpp;
    bool fast;
  };
  for (const Case c : {Case{kCodingRawBilevel, 1, false}, Case{kCodingRawBilevel, 1, true},
                       Case{kCodingRawGrey, 8, false}, Case{kCodingRawColour, 24, false}}) {
    SessionSetup setup;
    setup.outCoding = c.coding;
    setup.outWidth = 150;
    setup.outYRes = 300u << 16;
    setup.options = [c](CvtSession* s) { cvtScaleFast(s, c.fast); };
    const PageRun run = RunPage(setup, MakeFormat(c.coding, 100, c.bpp, 20, 200, 200), MakeRows(100, 20, c.bpp));
    ASSERT_TRUE(run.gotEnd) << int(c.coding);
    EXPECT_EQ(run.format.first.width, 150);
    EXPECT_EQ(run.format.first.rows, 30u);
    EXPECT_EQ(run.format.first.xRes, 300u << 16);
    EXPECT_EQ(run.endRows, 30u);
    // Rows are padded to whole bytes: 150 pixels take 19 bytes in bilevel, 150 in grey and 450 in
    // colour.
    EXPECT_EQ(run.data.size(), 30u * ((150 * c.bpp + 7) / 8));
  }
}

TEST(ScalingThroughSession, GreyAndColourRowsReachTheirLastColumn) {
  // A black page must stay black to its last column at every width; the row
  // used to be sized as h x w >> 16, one pixel short for widths such as
  // 1001 -> 500, and the rest was left white.
  struct Case {
    std::uint16_t in, out;
  };
  // For 1001 to 500 the factor cut to 16.16 is 32735, and 1001 x 32735 >> 16 is 499: the lost
  // column. The loop below adds widths from just under half to nearly double the input.
  std::vector<Case> cases = {{1001, 500}, {2592, 1275}, {1728, 2550}, {7, 3}, {3, 7}};
  for (std::uint16_t in = 97; in < 131; in += 3)
    for (std::uint16_t out = in / 2 - 2; out < in * 2; out += 7) cases.push_back({in, out});
  for (std::uint32_t bpp : {8u, 24u}) {
    for (const Case& c : cases) {
      SessionSetup setup;
      // The record must hold its 4-byte header and a whole row, up to 7776 bytes for 2592 colour
      // pixels.
      setup.inRecordSize = std::max<DWORD>(64, 4 + c.in * bpp / 8);
      setup.outRecordSize = 0xFFFF;
      setup.outCoding = RawCodingFor(bpp);
      setup.outWidth = c.out;
      // Black is 0 in grey and colour, so a column left white shows up as a nonzero byte.
      const std::vector<Bytes> rows(2, Bytes(c.in * bpp / 8, 0x00));
      const PageRun run = RunPage(setup, MakeFormat(RawCodingFor(bpp), c.in, bpp, 2, 200, 200), rows);
      ASSERT_TRUE(run.gotEnd) << c.in << " -> " << c.out;
      ASSERT_EQ(run.data.size(), 2u * c.out * bpp / 8) << c.in << " -> " << c.out;
      EXPECT_EQ(run.data, Bytes(run.data.size(), 0x00)) << c.in << " -> " << c.out << " at " << bpp;
    }
  }
}

}  // namespace
}  // namespace codecbox::test
