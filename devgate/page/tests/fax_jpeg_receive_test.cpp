// The road of received JPEG fax pages against the simulated device: 8-bit
// grey pages of cjpeg and 24-bit colour pages in T.42 CIELAB of ImageMagick,
// sent by the device in its compact stream or as JFIF, in order or
// bit-reversed, become class-4 JPEG page files that djpeg reads as what the
// device sent (grey through the page's tone curve, colour as the sRGB page
// the fax was made of), within a JPEG coder's tolerance.
#include <cmath>
#include <cstring>

#include "devgate/tests/fax_jpeg_fixture.h"
#include "devgate/tests/t42_judge.h"
#include "platform/device/sim_control.h"

namespace devgate::test {
namespace {

constexpr int kWidth = 640, kRows = 240;

// The grey page's tone curve: a gamma whose exponent's inverse is
// 48059 / 65536.
std::uint8_t GreyCurve(int v) { return static_cast<std::uint8_t>(std::lround(255.0 * std::pow(v / 255.0, 65536.0 / 48059))); }

class FaxJpegReceiveTest : public FaxDeviceTest {
 protected:
  // The page at quality 50 and what it shows: a grey one as cjpeg codes it
  // and djpeg reads it; a colour one in T.42 samples, showing the sRGB page.
  std::vector<std::uint8_t> SourcePage(int channels, Picture* decoded) {
    std::string pnm = Host("C:\\fax\\source.pnm"), jpg = Host("C:\\fax\\source.jpg");
    Picture page = RampPage(kWidth, kRows, channels);
    if (channels == 3) {
      EXPECT_TRUE(WriteT42Jpeg(page, pnm, jpg, 50));
      *decoded = page;
      return ReadBytes(jpg);
    }
    WritePnm(pnm, page);
    EXPECT_EQ(std::system(("cjpeg -quality 50 -baseline " + pnm + " > " + jpg).c_str()), 0);
    *decoded = Djpeg(jpg);
    return ReadBytes(jpg);
  }
};

TEST_F(FaxJpegReceiveTest, GreyAndColourPagesInEitherFormAndBitOrderBecomeJpegPageFiles) {
  struct Case {
    const char* what;
    int channels;
    bool compact;   // the device sends its compact stream, else JFIF
    bool reversed;  // the device's JPEG bytes go reversed, and the product INI says so
  } cases[] = {
      {"grey, compact", 1, true, false},
      {"grey, compact, reversed", 1, true, true},
      {"grey, JFIF", 1, false, false},
      {"colour, compact", 3, true, false},
      {"colour, compact, reversed", 3, true, true},
      {"colour, JFIF", 3, false, false},
  };
  for (const Case& c : cases) {
    Picture sent;
    std::vector<std::uint8_t> jfif = SourcePage(c.channels, &sent);
    ASSERT_EQ(sent.channels, c.channels) << c.what;
    std::vector<std::uint8_t> page = c.compact ? JfifToCompact(jfif, 200, 200) : jfif;
    ASSERT_FALSE(page.empty()) << c.what << ": the stream fits the compact form";
    std::string file = Host("C:\\fax\\device-page.jpg");
    WriteBytes(file, page);
    std::filesystem::remove_all(Host("C:\\fax\\in"));
    Script("fax clear");
    if (c.reversed) Script("fax reversed");
    WriteIni(c.reversed ? "[Debug]\nRevClrFaxBytes=1\n" : "");
    Script("fax receive 7 " + std::to_string(8 * c.channels) + " " + std::to_string(kWidth) + " " +
           std::to_string(kRows) + " 200 200 " + file);
    sink_.Clear();
    HWND session = Receive();
    EXPECT_EQ(Run(session), 0) << c.what;
    std::vector<std::uint8_t> kept = ReadBytes(Host("C:\\fax\\in\\CL4PG001.jpg"));
    // A grey page is kept in the device's compact stream, a colour one as JFIF.
    EXPECT_EQ(imageproc::StartsAsCompactJpeg(kept.data(), kept.size()), c.channels == 1) << c.what;
    std::string readable = Host("C:\\fax\\kept.jpg");
    WriteBytes(readable, AsJfif(kept));
    Picture got = Djpeg(readable);
    ASSERT_EQ(got.width, kWidth) << c.what;
    ASSERT_EQ(got.height, kRows) << c.what;
    ASSERT_EQ(got.channels, c.channels) << c.what;
    Picture expected = sent;
    if (c.channels == 1)
      for (auto& v : expected.samples) v = GreyCurve(v);
    EXPECT_LT(MeanDifference(got, expected, 0, kRows), 3.0) << c.what << ": coded again, within a JPEG's step";
    EXPECT_GT(sink_.Count(UDN_THUMBNAIL), 0) << c.what;
    EXPECT_FALSE(RootFileExists("C:\\fax\\in\\CL6PG001.jpg")) << c.what << ": no raw data unless asked";
    vdiUpDnDestroy(session);
  }
}

}  // namespace
}  // namespace devgate::test
