// The colour corrector of the colour copies: pixels, the page's geometry
// (skipped rows, the width cap, pass-through, the row cap), bounded output;
// the YCC conversion judged by libjpeg, the reductions by netpbm.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <random>

#include "devgate/page/cc_corrector.h"
#include "devgate/tests/convert_fixture.h"
#include "platform/imageproc/tests/pnm_judge.h"

// After the platform's headers, whose TRUE and FALSE are constants, not
// macros.
#include <jpeglib.h>

namespace devgate::test {
namespace {

using Bytes = std::vector<BYTE>;
using imageproc::test::Judge;
using imageproc::test::Pnm;
using imageproc::test::WriteBytes;

class CorrectorTest : public ConvertTest {
 protected:
  void SetUp() override {
    ConvertTest::SetUp();
    Customize("SkipScanLines=0\n");
  }
  void Customize(const std::string& keys) { WriteProductIni(std::string(kModuleNames) + "[Product Customizations]\n" + keys); }

  // Runs a page of `rows` copies of `row` without copystage; the rows out.
  std::vector<Bytes> Page(LONG zoom_h, LONG zoom_v, LONG pixels, LONG rows, const std::vector<Bytes>& in,
                          LONG sharpen = 0) {
    ColorCorrector c;
    EXPECT_EQ(CcInit(&c, zoom_h, zoom_v, 0, 0, sharpen, kCcInputYcc, FALSE, FALSE), 0);
    Bytes out(1 << 20);
    EXPECT_EQ(CcStartPage(&c, 0, pixels, rows, out.data(), static_cast<DWORD>(out.size())), 0);
    std::vector<Bytes> got;
    auto take = [&] {
      for (DWORD at = 0; at < CcBytesProduced(&c); at += static_cast<DWORD>(c.outPixels) * 3)
        got.emplace_back(out.begin() + at, out.begin() + at + c.outPixels * 3);
    };
    for (LONG r = 0; r < rows; ++r) {
      EXPECT_GE(CcProcessRow(&c, in[static_cast<std::size_t>(r) % in.size()].data(), out.data(),
                             static_cast<DWORD>(out.size())),
                0);
      take();
    }
    EXPECT_EQ(CcEndPage(&c, out.data(), static_cast<DWORD>(out.size())), 0);
    take();
    CcDestroy(&c);
    return got;
  }
};

Bytes Solid(LONG pixels, BYTE y, BYTE cb, BYTE cr) {
  Bytes row(static_cast<std::size_t>(pixels) * 3);
  for (LONG i = 0; i < pixels; ++i) row[3 * i] = y, row[3 * i + 1] = cb, row[3 * i + 2] = cr;
  return row;
}

TEST_F(CorrectorTest, NearGreyPixelsBecomeGreyAndOthersKeepTheirChroma) {
  struct Case {
    const char* what;
    BYTE y, cb, cr;
    BYTE r, g, b;
  } cases[] = {
      {"bright grey within 7 becomes white", 250, 131, 125, 255, 255, 255},
      {"mid grey within 3 loses its chroma", 100, 131, 126, 100, 101, 100},
      {"a chroma of 4 in the mid band stays", 100, 132, 128, 100, 100, 107},
      {"dark pixels stay as they are", 40, 129, 129, 41, 40, 41},
  };
  for (const Case& c : cases) {
    std::vector<Bytes> rows = Page(100, 100, 3, 1, {Solid(3, c.y, c.cb, c.cr)});
    ASSERT_EQ(rows.size(), 1u) << c.what;
    EXPECT_EQ((Bytes{rows[0][3], rows[0][4], rows[0][5]}), (Bytes{c.r, c.g, c.b})) << c.what;
  }
}

TEST_F(CorrectorTest, PageGeometry) {
  // A row whose pixels count up, so that a crop shows where it cut.
  auto counting = [](LONG pixels) {
    Bytes row(static_cast<std::size_t>(pixels) * 3, 128);
    for (LONG i = 0; i < pixels; ++i) row[3 * i] = static_cast<BYTE>(60 + i % 150);
    return row;
  };
  {
    SCOPED_TRACE("zoom 100 passes rows one to one, unsharpened");
    std::vector<Bytes> in = {counting(40), Solid(40, 120, 128, 128), counting(40)};
    std::vector<Bytes> rows = Page(100, 100, 40, 3, in);
    ASSERT_EQ(rows.size(), 3u);
    for (int r = 0; r < 3; ++r)
      for (int i = 0; i < 40; ++i) EXPECT_EQ(rows[r][3 * i], in[r][3 * i]) << r << " " << i;
  }
  {
    SCOPED_TRACE("2500 pixels at 100 become the middle 2400");
    std::vector<Bytes> rows = Page(100, 100, 2500, 2, {counting(2500)});
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), 2400u * 3);
    EXPECT_EQ(rows[0][0], 60 + 50 % 150);
    EXPECT_EQ(rows[0][3 * 2399], 60 + 2449 % 150);
  }
  {
    SCOPED_TRACE("an enlargement past 3352 rows stops there");
    std::vector<Bytes> rows = Page(100, 200, 4, 2000, {Solid(4, 120, 128, 128)});
    EXPECT_EQ(rows.size(), 3352u);
  }
  {
    SCOPED_TRACE("halving both ways");
    std::vector<Bytes> rows = Page(50, 50, 10, 10, {Solid(10, 120, 128, 128)});
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].size(), 15u);
  }
}

TEST_F(CorrectorTest, SharpeningReleasesEveryRowOnceAndKeepsFlatAreasFlat) {
  // A dark column on a mid-grey page: sharpening darkens it and lightens
  // its neighbours; the flat part and the first and last rows stay.
  Bytes row = Solid(9, 120, 128, 128);
  row[3 * 4] = 60;
  std::vector<Bytes> plain = Page(100, 100, 9, 6, {row});
  std::vector<Bytes> sharp = Page(100, 100, 9, 6, {row}, 2);
  ASSERT_EQ(sharp.size(), 6u);
  EXPECT_EQ(sharp.front(), plain.front()) << "the first row goes out unsharpened";
  EXPECT_EQ(sharp.back(), plain.back()) << "the last row has no row below";
  for (int r = 1; r < 5; ++r) {
    EXPECT_EQ(sharp[r][0], plain[r][0]) << "the flat part";
    EXPECT_LT(sharp[r][3 * 4], plain[r][3 * 4]) << "the dark column gets darker";
    EXPECT_GT(sharp[r][3 * 3], plain[r][3 * 3]) << "its neighbour gets lighter";
  }
}

TEST_F(CorrectorTest, SkipScanLinesDropsTheFirst36Rows) {
  Customize("SkipScanLines=1\n");
  std::vector<Bytes> in;
  for (int r = 0; r < 40; ++r) in.push_back(Solid(2, static_cast<BYTE>(100 + r), 128, 128));
  std::vector<Bytes> rows = Page(100, 100, 2, 40, in);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0][0], 136) << "the first row out is input row 36";
}

TEST_F(CorrectorTest, RefusedSettingsAndBoundedOutput) {
  ColorCorrector c;
  EXPECT_EQ(CcInit(nullptr, 100, 100, 0, 0, 0, 0, FALSE, TRUE), kVdiBadParameter);
  EXPECT_EQ(CcInit(&c, 0, 100, 0, 0, 0, 0, FALSE, TRUE), kVdiBadParameter) << "a zoom of 0 divides the crop";
  EXPECT_EQ(CcInit(&c, 100, -5, 0, 0, 0, 0, FALSE, TRUE), kVdiBadParameter);
  ASSERT_EQ(CcInit(&c, 100, 400, 0, 0, 0, kCcInputYcc, FALSE, FALSE), 0);
  Bytes out(64, 0xAA);
  ASSERT_EQ(CcStartPage(&c, 0, 8, 4, out.data(), 64), 0);
  Bytes row = Solid(8, 100, 128, 128);
  EXPECT_EQ(CcProcessRow(&c, row.data(), out.data(), 64), 0) << "the first row of an enlargement waits";
  // The second row releases four rows of 24 bytes: more than the 64 given.
  EXPECT_EQ(CcProcessRow(&c, row.data(), out.data(), 64), -1918);
  EXPECT_LE(CcBytesProduced(&c), 64u);
  EXPECT_EQ(CcDestroy(&c), 0);
  EXPECT_EQ(CcDestroy(nullptr), kVdiBadParameter);
}

TEST_F(CorrectorTest, RowsAfterTheLastAreIgnored) {
  ColorCorrector c;
  ASSERT_EQ(CcInit(&c, 100, 100, 0, 0, 0, kCcInputYcc, FALSE, FALSE), 0);
  Bytes out(1024);
  ASSERT_EQ(CcStartPage(&c, 0, 4, 2, out.data(), 1024), 0);
  Bytes row = Solid(4, 100, 128, 128);
  EXPECT_EQ(CcProcessRow(&c, row.data(), out.data(), 1024), 0);
  EXPECT_EQ(CcProcessRow(&c, row.data(), out.data(), 1024), 0);
  EXPECT_EQ(CcProcessRow(&c, row.data(), out.data(), 1024), 1);
  EXPECT_EQ(CcBytesProduced(&c), 0u);
}

// The JPEG's YCbCr samples as libjpeg decodes them, without conversion.
Bytes DecodeYcc(const std::string& path, int* width, int* height) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {};
  jpeg_decompress_struct info{};
  jpeg_error_mgr err{};
  info.err = jpeg_std_error(&err);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, f);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_YCbCr;
  jpeg_start_decompress(&info);
  *width = static_cast<int>(info.output_width);
  *height = static_cast<int>(info.output_height);
  Bytes out(static_cast<std::size_t>(*width) * *height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out.data() + static_cast<std::size_t>(info.output_scanline) * *width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(f);
  return out;
}

TEST_F(CorrectorTest, YccConversionAgreesWithLibjpegWithinOne) {
  Customize("SkipScanLines=0\nDisableNeutralCorrect=1\n");
  const int w = 64, h = 16;
  std::mt19937 random(5);
  Bytes ppm;
  std::string header = "P6\n64 16\n255\n";
  ppm.assign(header.begin(), header.end());
  for (int i = 0; i < w * h * 3; ++i) ppm.push_back(static_cast<BYTE>(random()));
  std::string base = ::testing::TempDir() + "cc_ycc_" + std::to_string(getpid());
  WriteBytes(base + ".ppm", ppm);
  ASSERT_EQ(std::system(("cjpeg -quality 95 -sample 1x1 " + base + ".ppm > " + base + ".jpg").c_str()), 0);
  int width = 0, height = 0;
  Bytes ycc = DecodeYcc(base + ".jpg", &width, &height);
  ASSERT_EQ(width, w);
  Pnm rgb;
  ASSERT_TRUE(Judge("djpeg -ppm " + base + ".jpg", &rgb));
  Bytes ours(ycc.size());
  ASSERT_EQ(vdiCvtYccToRgb(ycc.data(), ours.data(), static_cast<DWORD>(w * h), 0), 0);
  int worst[3] = {0, 0, 0};
  for (std::size_t i = 0; i < ours.size(); ++i) worst[i % 3] = std::max(worst[i % 3], std::abs(ours[i] - rgb.samples[i]));
  EXPECT_LE(worst[0], 1) << "red";
  // Green's term is biased by 256 in the fixed point: it lies half a step
  // above libjpeg's rounding.
  EXPECT_LE(worst[1], 2) << "green";
  EXPECT_LE(worst[2], 1) << "blue";
  // The corrector's rows at zoom 100 are the same conversion.
  std::vector<Bytes> in;
  for (int y = 0; y < h; ++y) in.emplace_back(ycc.begin() + y * w * 3, ycc.begin() + (y + 1) * w * 3);
  std::vector<Bytes> rows = Page(100, 100, w, h, in);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) EXPECT_EQ(rows[y], Bytes(ours.begin() + y * w * 3, ours.begin() + (y + 1) * w * 3)) << y;
  std::remove((base + ".ppm").c_str());
  std::remove((base + ".jpg").c_str());
}

// The scaler alone on R, G, B rows, against ImageMagick's box filter: the
// same average where the ratio is whole, and close to the area average on
// a smooth picture where it is not.
TEST(CorrectorScaler, ReductionsAgreeWithImageMagick) {
  struct Case {
    LONG in_w, in_h, out_w, out_h;
    int tolerance;
  } cases[] = {{90, 60, 45, 30, 0}, {96, 64, 24, 16, 0}, {101, 37, 70, 20, 3}, {64, 64, 17, 63, 3}};
  for (const Case& k : cases) {
    std::mt19937 random(static_cast<unsigned>(k.in_w));
    Bytes image(static_cast<std::size_t>(k.in_w) * k.in_h * 3);
    for (LONG y = 0; y < k.in_h; ++y)
      for (LONG x = 0; x < k.in_w; ++x)
        for (int c = 0; c < 3; ++c)
          image[(static_cast<std::size_t>(y) * k.in_w + x) * 3 + c] =
              k.tolerance ? static_cast<BYTE>(40 + x * 100 / k.in_w + y * 60 / k.in_h + c * 10)
                          : static_cast<BYTE>(random());
    CcScaler s;
    s.inPixels = k.in_w;
    s.outPixels = k.out_w;
    s.inRows = k.in_h;
    s.outRows = k.out_h;
    s.flags = (k.out_w < k.in_w ? kCcReduceH : 0) | (k.out_h < k.in_h ? kCcReduceV : 0);
    ASSERT_TRUE(s.Setup());
    for (LONG y = 0; y < k.in_h; ++y) s.Take(image.data() + static_cast<std::size_t>(y) * k.in_w * 3);
    ASSERT_EQ(s.ready.size(), static_cast<std::size_t>(k.out_h));
    std::string base = ::testing::TempDir() + "cc_scale_" + std::to_string(getpid());
    std::string header = "P6\n" + std::to_string(k.in_w) + " " + std::to_string(k.in_h) + "\n255\n";
    Bytes ppm(header.begin(), header.end());
    ppm.insert(ppm.end(), image.begin(), image.end());
    WriteBytes(base + ".ppm", ppm);
    Pnm theirs;
    ASSERT_TRUE(Judge("convert " + base + ".ppm -filter box -resize " + std::to_string(k.out_w) + "x" +
                          std::to_string(k.out_h) + "! -depth 8 ppm:-",
                      &theirs));
    int worst = 0;
    for (LONG y = 0; y < k.out_h; ++y)
      for (LONG i = 0; i < k.out_w * 3; ++i)
        worst = std::max(worst, std::abs(s.ready[y][i] - theirs.samples[static_cast<std::size_t>(y) * k.out_w * 3 + i]));
    // A whole ratio may still round the average the other way.
    EXPECT_LE(worst, std::max(1, k.tolerance)) << k.in_w << "x" << k.in_h << " to " << k.out_w << "x" << k.out_h;
    std::remove((base + ".ppm").c_str());
  }
}

TEST(CorrectorScaler, EnlargementInterpolatesBetweenNeighbours) {
  CcScaler s;
  s.inPixels = 3;
  s.outPixels = 5;
  s.inRows = 2;
  s.outRows = 3;
  s.flags = kCcEnlargeH | kCcEnlargeV;
  ASSERT_TRUE(s.Setup());
  Bytes top = {0, 0, 0, 100, 100, 100, 200, 200, 200};
  Bytes bottom = {100, 100, 100, 200, 200, 200, 250, 250, 250};
  s.Take(top.data());
  EXPECT_TRUE(s.ready.empty()) << "the first row waits for the next";
  s.Take(bottom.data());
  ASSERT_EQ(s.ready.size(), 3u);
  const BYTE expected[3][5] = {{0, 50, 100, 150, 200}, {50, 100, 150, 187, 225}, {100, 150, 200, 225, 250}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(s.ready[y][3 * x], expected[y][x]) << y << "," << x;
}

}  // namespace
}  // namespace devgate::test
