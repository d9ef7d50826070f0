// The road of a colour fax send against the simulated device: colour JPEG
// pages made by cjpeg go out re-coded in T.42 CIELAB with the header band
// drawn over their top, always as the device's compact stream (whatever
// "DevJPEGFmt" says), bit-reversed when the product INI asks; djpeg reads
// the samples of the pages the device kept, which made sRGB show the source
// below the band; a bi-level page sent in colour is black on white.
#include <cstring>

#include "devgate/tests/fax_jpeg_fixture.h"
#include "devgate/tests/t42_judge.h"
#include "platform/device/sim_control.h"

namespace devgate::test {
namespace {

using lumaro::device::SimTranscriptLines;

constexpr int kWidth = 800, kRows = 300;
// The header band: 9 points times 1.5 at 200 dots per inch, and a row more
// for the coder's blocks that straddle its edge.
constexpr int kBandRows = 38, kBelowBand = 48;

// The device's customization "DevJPEGFmt" is read when its record is made:
// each value is a fixture of its own, and neither changes the fax's form.
class ColourFaxSendTest : public FaxDeviceTest, public testing::WithParamInterface<bool> {
 protected:
  std::string ProductSections() override {
    return std::string("[Product Customizations]\nDevJPEGFmt=") + (GetParam() ? "1" : "0") + "\n";
  }
  // A colour page in the directory, made by cjpeg; what djpeg reads of it.
  Picture PutColourPage(const std::string& name) {
    std::string ppm = Host("C:\\fax\\colour.ppm"), jpg = Host("C:\\fax\\out\\" + name);
    WritePnm(ppm, RampPage(kWidth, kRows, 3));
    EXPECT_EQ(std::system(("cjpeg -quality 90 " + ppm + " > " + jpg).c_str()), 0);
    return Djpeg(jpg);
  }
  // A bi-level page in the directory, made a PCX file by netpbm.
  void PutPcxPage(const Bitmap& page, const std::string& name) {
    std::string pbm = Host("C:\\fax\\page.pbm");
    WritePbm(pbm, page);
    ASSERT_EQ(std::system(("ppmtopcx " + pbm + " > " + Host("C:\\fax\\out\\" + name) + " 2>/dev/null").c_str()), 0);
  }
  // The form the device found page `page` in ("compact" or "jfif").
  static std::string SentForm(int page) {
    std::string prefix = "fax page " + std::to_string(page) + " coding=7 ";
    for (const std::string& line : SimTranscriptLines(prefix)) {
      std::size_t at = line.find("form=");
      if (at != std::string::npos) return line.substr(at + 5);
    }
    return "";
  }
  // Samples of the band that are dark in every channel: the header text.
  static int DarkInBand(const Picture& p) {
    int dark = 0;
    for (int y = 0; y < kBandRows; ++y)
      for (int x = 0; x < p.width; ++x) dark += p.at(x, y, 0) < 96 && p.at(x, y, 1) < 96 && p.at(x, y, 2) < 96;
    return dark;
  }
};

TEST_P(ColourFaxSendTest, ColourPagesReachTheDeviceInItsFormAndDjpegFindsTheSource) {
  struct Case {
    const char* what;
    DWORD colour_mode;
    bool reverse;  // "RevClrFaxBytes", and the device takes its JPEG bytes reversed
  } cases[] = {
      {"colour mode 2, bytes in order", 2, false},
      {"colour mode 0 (as the page is), bytes reversed on the wire", 0, true},
  };
  const std::string form = "compact";
  for (const Case& c : cases) {
    std::filesystem::remove_all(Host("C:\\fax\\out"));
    std::filesystem::create_directories(Host("C:\\fax\\out"));
    Picture source = PutColourPage("CL2PG001.jpg");
    ASSERT_EQ(source.channels, 3);
    WriteIni(c.reverse ? "[Debug]\nRevClrFaxBytes=1\n" : "");
    Script("fax clear");
    if (c.reverse) Script("fax reversed");
    Script("clear");
    sink_.Clear();
    HWND session = Send("5550123", 1, c.colour_mode);
    EXPECT_EQ(Run(session), 0) << c.what;
    EXPECT_EQ(SentForm(1), form) << c.what;
    EXPECT_EQ(SentInfo(1), "7 800 24 300 200 200") << c.what;
    Picture sent = DjpegT42(SentFile(1, ".jpg"));
    ASSERT_EQ(sent.width, kWidth) << c.what;
    ASSERT_EQ(sent.height, kRows) << c.what;
    EXPECT_LT(MeanDifference(sent, source, kBelowBand, kRows), 3.0) << c.what << ": coded again, within a JPEG's step";
    EXPECT_GT(DarkInBand(sent), 300) << c.what << ": the header text over the top";
    EXPECT_GT(sink_.Count(UDN_THUMBNAIL), 0) << c.what;
    vdiUpDnDestroy(session);
  }
}

TEST_P(ColourFaxSendTest, ABiLevelPageBeforeAColourPageEndsTheReversalForIt) {
  // The setting asks for reversed bytes; the bi-level first page turns it
  // off for the transfer, so the device (which takes them in order) reads
  // the colour page as sent.
  WriteIni("[Debug]\nRevClrFaxBytes=1\n");
  Script("fax clear");
  PutPcxPage(TestPage(1728, 100), "CL2PG001.pcx");
  Picture source = PutColourPage("CL2PG002.jpg");
  HWND session = Send("5550123", 1, 0);
  EXPECT_EQ(Run(session), 0);
  EXPECT_EQ(SentInfo(1), "2 1728 1 100 200 200");
  EXPECT_EQ(SentForm(2), "compact");
  Picture sent = DjpegT42(SentFile(2, ".jpg"));
  ASSERT_EQ(sent.height, kRows);
  EXPECT_LT(MeanDifference(sent, source, kBelowBand, kRows), 3.0);
  vdiUpDnDestroy(session);
}

TEST_P(ColourFaxSendTest, ABiLevelPageSentInColourKeepsItsWidthAndTheHalvedRows) {
  // Colour mode 2 turns a PCX page into a JPEG one; at standard resolution
  // it is halved down the page, and its record says so.
  PutPcxPage(TestPage(1728, 400), "CL2PG001.pcx");
  HWND session = Send("5550123", 0, 2);
  EXPECT_EQ(Run(session), 0);
  EXPECT_EQ(SentInfo(1), "7 1728 24 200 200 100");
  Picture sent = Djpeg(SentFile(1, ".jpg"));
  EXPECT_EQ(sent.width, 1728);
  EXPECT_EQ(sent.height, 200);
  vdiUpDnDestroy(session);
}

// A bi-level page sent in colour mode 2 reaches the device as T.42's
// neutral black on its neutral white (it came out in false colours while
// the page's values were read as another space).
TEST_P(ColourFaxSendTest, ABiLevelPageSentInColourIsBlackOnWhite) {
  constexpr int kPageRows = 240;
  PutPcxPage(TestPage(1728, kPageRows), "CL2PG001.pcx");
  HWND session = Send("5550123", 1, 2);
  EXPECT_EQ(Run(session), 0);
  EXPECT_EQ(SentInfo(1), "7 1728 24 240 200 200");
  Picture sent = DjpegT42(SentFile(1, ".jpg"));
  ASSERT_EQ(sent.width, 1728);
  ASSERT_EQ(sent.height, kPageRows);
  // Inside the box (black) and in the clear stretch beside it (white),
  // away from the edges where the coder rings.
  struct Area {
    const char* what;
    int x0, x1, y0, y1, value;
  } areas[] = {{"the box is black", 120, 680, 70, 170, 0}, {"beside it is white", 716, 784, 70, 170, 255}};
  for (const Area& a : areas) {
    double sum[3] = {};
    int worst = 0, n = 0;
    for (int y = a.y0; y < a.y1; ++y)
      for (int x = a.x0; x < a.x1; ++x, ++n)
        for (int c = 0; c < 3; ++c) {
          sum[c] += sent.at(x, y, c);
          worst = std::max(worst, std::abs(sent.at(x, y, c) - a.value));
        }
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(sum[c] / n, a.value, 3.0) << a.what << ", channel " << c;
    EXPECT_LE(worst, 12) << a.what << " everywhere, with no tint";
  }
  // The header band: black text on white (it was solid black).
  EXPECT_GT(DarkInBand(sent), 300) << "the header text";
  EXPECT_LT(DarkInBand(sent), kBandRows * sent.width / 4) << "the band's white";
  vdiUpDnDestroy(session);
}

INSTANTIATE_TEST_SUITE_P(DevJpegFmt, ColourFaxSendTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Compact" : "Jfif"; });

}  // namespace
}  // namespace devgate::test
