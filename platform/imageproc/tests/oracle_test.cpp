// The processor's files read by programs we did not write: netpbm's pcxtoppm
// and libjpeg's djpeg.
#include <cstdlib>

#include "platform/imageproc/tests/pnm_judge.h"
#include "platform/imageproc/tests/processor.h"

namespace imageproc::test {
namespace {

// Encodes generated colour pages as PCX, JPEG and fax data and lets other programs decode them, so
// an error shared by the processor's own encoder and decoder cannot hide. Convert runs the
// pipeline and checks its events, Write puts the result in the host directory, and Judge runs the
// reader and parses its netpbm output. Lossless formats are compared exactly and JPEG within a few
// levels. The tools have to be installed.
class OracleTest : public ProcessorTest {
 protected:
  std::string Write(const char* name, const std::vector<std::uint8_t>& bytes) {
    std::string path = root_.HostPath(std::string("C:\\") + name);
    WriteBytes(path, bytes);
    return path;
  }
  std::vector<std::uint8_t> Convert(std::vector<IpStep> steps, const IpTraits& traits,
                                    const std::vector<std::uint8_t>& input) {
    IpHandle h = Start(steps, traits);
    WORD events = 0;
    // The chunk is one row, since the callers all pass 24-bit pages: three bytes a pixel.
    std::vector<std::uint8_t> file = Run(h, input, static_cast<std::size_t>(traits.pixels) * 3, &events);
    table_.ipEndPipeline(h);
    EXPECT_EQ(events & (kIpEventFatal | kIpEventDataError), 0);
    // Comparing with both bits demands the end of the page and the end of the job, not just one of
    // them.
    EXPECT_EQ(events & (kIpEventEndPage | kIpEventDone), kIpEventEndPage | kIpEventDone);
    return file;
  }
};

TEST_F(OracleTest, PcxtoppmReadsAFaxPage) {
  const int pixels = 1728, rows = 220;
  std::vector<std::uint8_t> page = BarPage(pixels, rows);
  // A grey pixel on each side of the threshold.
  page[3 * 5] = page[3 * 5 + 1] = page[3 * 5 + 2] = 127;
  // Equal components keep their value as grey, so 127 must fall to black and 128 to white; the
  // checks on pixels 5 and 6 at the end read this.
  page[3 * 6] = page[3 * 6 + 1] = page[3 * 6 + 2] = 128;
  auto file = Convert({Step(X_Y_EXTRACT, {1}), Step(X_GRAY_2_BI), Step(X_PCX_ENCODE)}, Rows(pixels, 24, 3), page);
  Pnm p;
  ASSERT_TRUE(Judge("pcxtoppm " + Write("fax.pcx", file) + " 2>/dev/null", &p));
  ASSERT_EQ(p.width, pixels);
  ASSERT_EQ(p.height, rows);
  // Rows on both sides of each change: 49 and 50, 99 and 100, then the last. Row 219 / 50 is 4, an
  // even band without a bar.
  for (int y : {0, 49, 50, 99, 100, 219}) {
    bool bar = (y / 50) % 2 == 1;
    // The bar covers pixels 100 to 299, so each edge is checked from both sides and a shift by one
    // pixel shows.
    EXPECT_EQ(p.at(99, y), 255) << y;
    EXPECT_EQ(p.at(100, y), bar ? 0 : 255) << y;
    EXPECT_EQ(p.at(299, y), bar ? 0 : 255) << y;
    EXPECT_EQ(p.at(300, y), 255) << y;
  }
  EXPECT_EQ(p.at(5, 0), 0);
  EXPECT_EQ(p.at(6, 0), 255);
}

TEST_F(OracleTest, PcxtoppmReadsGreyAndColourPagesOfOddWidths) {
  // PCX lines take an even number of bytes, so 37 samples are stored as 38 in each plane, and the
  // added byte must not appear in the picture.
  const int pixels = 37, rows = 5;
  std::vector<std::uint8_t> page(pixels * 3 * rows);
  for (std::size_t i = 0; i < page.size(); ++i) page[i] = static_cast<std::uint8_t>(i * 7 + i / 3);
  auto colour = Convert({Step(X_PCX_ENCODE)}, Rows(pixels, 24, 3), page);
  Pnm c;
  ASSERT_TRUE(Judge("pcxtoppm " + Write("colour.pcx", colour) + " 2>/dev/null", &c));
  ASSERT_EQ(c.width, pixels);
  ASSERT_EQ(c.height, rows);
  // PCX loses nothing, so the whole RGB page must come back byte for byte.
  EXPECT_EQ(c.samples, page);
  // With 0 the extract step passes on the first component of each pixel, which is why the loop
  // compares with page bytes 0, 3, 6 and so on.
  auto grey = Convert({Step(X_Y_EXTRACT, {0}), Step(X_PCX_ENCODE)}, Rows(pixels, 24, 3), page);
  Pnm g;
  ASSERT_TRUE(Judge("pcxtoppm " + Write("grey.pcx", grey) + " 2>/dev/null", &g));
  ASSERT_EQ(g.width, pixels);
  for (int y = 0; y < rows; ++y) {
    // Channel 1 exists because pcxtoppm writes three samples a pixel here, equal ones for a grey.
    for (int x = 0; x < pixels; ++x) EXPECT_EQ(g.at(x, y, 1), page[(y * pixels + x) * 3]) << x << "," << y;
  }
}

TEST_F(OracleTest, DjpegReadsAColourFaxPage) {
  const int pixels = 64, rows = 16;
  std::vector<std::uint8_t> page(pixels * 3 * rows);
  // Flat blocks of colour, which JPEG keeps closely.
  const std::uint8_t colours[4][3] = {{255, 255, 255}, {200, 30, 40}, {20, 160, 60}, {30, 40, 190}};
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < pixels; ++x) {
      for (int c = 0; c < 3; ++c) page[(y * pixels + x) * 3 + c] = colours[x / 16][c];
    }
  }
  // The JPEG encoder takes YCbCr rows, so the RGB page is converted first; djpeg undoes that on
  // its side.
  auto file = Convert({Step(X_CNV_COLOR_SPACE, {3}), Step(X_JPG_ENCODE, {90})}, Rows(pixels, 24, 3), page);
  Pnm p;
  ASSERT_TRUE(Judge("djpeg -pnm " + Write("colour.jpg", file) + " 2>/dev/null", &p));
  ASSERT_EQ(p.kind, 6);
  ASSERT_EQ(p.width, pixels);
  ASSERT_EQ(p.height, rows);
  for (int block = 0; block < 4; ++block) {
    // Sampled at x 8, 24, 40 and 56 in row 8, the middle of each 16-pixel band and away from the
    // edges, where JPEG blurs colours into each other.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(p.at(block * 16 + 8, 8, c), colours[block][c], 6) << block << "," << c;
  }
  std::string info;
  // The command's status is not checked: if identify fails, its message lands in info through 2>&1
  // and the search below fails with it printed.
  RunCommand("identify -format '%x %y %U' " + root_.HostPath("C:\\colour.jpg") + " 2>&1", &info);
  EXPECT_NE(info.find("200"), std::string::npos) << info;
}

TEST_F(OracleTest, DjpegReadsAGreyPage) {
  // Nine rows leave one row in the second line of blocks, which the encoder has to fill up.
  const int pixels = 40, rows = 9;
  std::vector<std::uint8_t> page = BarPage(pixels, rows, 3);
  auto file = Convert({Step(X_Y_EXTRACT, {1}), Step(X_JPG_ENCODE, {95})}, Rows(pixels, 24, 3), page);
  Pnm p;
  ASSERT_TRUE(Judge("djpeg -pnm " + Write("grey.jpg", file) + " 2>/dev/null", &p));
  // Kind 5 shows that the stream has a single component.
  ASSERT_EQ(p.kind, 5);
  ASSERT_EQ(p.width, pixels);
  ASSERT_EQ(p.height, rows);
  EXPECT_NEAR(p.at(2, 1), 255, 8);
}

}  // namespace
}  // namespace imageproc::test

namespace imageproc::test {
namespace {

TEST_F(OracleTest, Fax2tiffDecodesEachCoding) {
  const int pixels = 1728, rows = 120;
  std::vector<std::uint8_t> page = BarPage(pixels, rows, 10);
  // Some noise, so that the two-dimensional codings see vertical changes.
  for (int y = 0; y < rows; ++y) {
    // One black pixel a row, 37 further right each time and wrapping at the edge: row 46 has it at
    // 1702, row 47 at 1739 - 1728 = 11. No row then repeats the one above exactly.
    for (int c = 0; c < 3; ++c) page[(static_cast<std::size_t>(y) * pixels + (y * 37) % pixels) * 3 + c] = 0;
  }
  struct Case {
    // The encoder's value and fax2tiff's option must name the same coding: one-dimensional,
    // two-dimensional, and T.6.
    DWORD coding;
    const char* option;
  } cases[] = {{0, "-1"}, {1, "-2"}, {2, "-4"}};
  for (const Case& c : cases) {
    auto file = Convert({Step(X_Y_EXTRACT, {1}), Step(X_GRAY_2_BI), Step(X_FAX_ENCODE, {c.coding})},
                        Rows(pixels, 24, 3), page);
    std::string raw = Write("page.fax", file);
    std::string tif = root_.HostPath("C:\\page.tif");
    std::string log;
    // Raw fax data carries no width, so -X gives it, and -M states that the first pixel is in the
    // top bit of a byte.
    ASSERT_EQ(RunCommand(std::string("fax2tiff ") + c.option + " -M -X 1728 -o " + tif + " " + raw + " 2>&1", &log), 0)
        << c.option << log;
    // A zero status is not enough, as fax2tiff can warn about a bad line and go on; 2>&1 brings
    // such messages into the log.
    EXPECT_EQ(log.find("Warning"), std::string::npos) << c.option << log;
    Pnm p;
    ASSERT_TRUE(Judge("tifftopnm " + tif + " 2>/dev/null", &p)) << c.option;
    ASSERT_EQ(p.width, pixels) << c.option;
    // fax2tiff takes the end of a T.6 stream (EOFB) for one more row, white.
    ASSERT_EQ(p.height, c.coding == 2 ? rows + 1 : rows) << c.option;
    // The height test in the loop condition skips this for the first two codings, whose image has
    // no row 120 to read.
    for (int x = 0; x < pixels && p.height > rows; ++x) ASSERT_EQ(p.at(x, rows), 255) << x;
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < pixels; ++x) {
        bool black = page[(static_cast<std::size_t>(y) * pixels + x) * 3] == 0;
        ASSERT_EQ(p.at(x, y), black ? 0 : 255) << c.option << " " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace imageproc::test
