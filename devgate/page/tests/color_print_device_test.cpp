// The road of a colour copy against the simulated device: a copy file
// printed by a Color Copy Print session goes out on the colour print
// channel, where the device reads the stream and prints its pages.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "devgate/tests/color_copy_file.h"
#include "devgate/tests/notify_sink.h"
#include "devgate/tests/scan_fixture.h"
#include "platform/user/modal_loop.h"

namespace devgate::test {
namespace {

constexpr UINT kNotifyMessage = WM_USER + 79;
constexpr const char kReset[] = "\x1B" "E" "\x1B%-12345X";

class ColorPrintDeviceTest : public ScanDeviceTest {
 protected:
  std::string DeviceFile(const std::string& name) {
    std::ifstream in(root_.path() + "/device/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Runs a download session of `type` from `path` to its end of data;
  // whether it ended, with 0.
  bool Print(WORD type, const char* path) {
    HWND session{};
    if (vdiUpDnCreate(client_, type, sink_.hwnd(), kNotifyMessage, 0xFF00, &session) != 0) return false;
    UpDnDownloadParms download{};
    std::snprintf(download.path, sizeof download.path, "%s", path);
    bool ok = vdiUpDnCfgDownload(session, &download) == 0 && vdiUpDnTrigger(session) == 0 &&
              lumaro::user::PumpMessagesUntil([&] { return sink_.Count(UDN_END_OF_DATA) > 0; }, 20000) &&
              sink_.Last(UDN_END_OF_DATA) == 0;
    vdiUpDnDestroy(session);
    return ok;
  }
  // The image processor and "ColorPCL" modules, letter paper with quarter
  // inch margins at 300 dots per inch, and an empty page directory.
  void UseFaxPrintModules() {
    WriteProductIni(
        "[Module File Names]\nModNameFmt=qx%s32\nImageProc=ip:1,dll,C:\\Program Files\\Lumaro\n"
        "ColorPCL=cpcl:1,dll,C:\\Program Files\\Lumaro\n"
        "[Product Baselines]\nMargin2=600 600 600 600 20400 26400 300\n");
    std::filesystem::create_directories(root_.HostPath("C:\\FaxPrint"));
  }
  NotifySink sink_{kNotifyMessage};
};

TEST_F(ColorPrintDeviceTest, TheDevicePrintsTheJobStartThePagesTheJobEndAndTheReset) {
  WriteProductIni("[Product Customizations]\nSkipScanLines=0\n[Product Baselines]\nPrintBlackPen=5\n");
  Script("put 1.4.1.5.3.1.1 \"\"");  // the device names no black pen: the product INI's
  const int w = 64, h = 24;
  std::filesystem::create_directories(root_.HostPath("C:\\Copies"));
  std::string base = root_.HostPath("C:\\Copies\\source");
  WriteCopyFile(root_.HostPath("C:\\Copies\\copy_t.cpx"), base, w, h);

  ASSERT_TRUE(Print(22, "C:\\Copies\\copy_t.cpx"));

  std::string job = DeviceFile("color/job_001.pcl");
  ASSERT_FALSE(job.empty());
  EXPECT_EQ(job.rfind("\x1B%-12345X@PJL JOB\r\n@PJL SET PEN=5\r\n", 0), 0u) << "the job start comes first";
  const std::string end = std::string("\x1B" "E\x1B%-12345X@PJL EOJ\r\n\x1B%-12345X") + std::string(kReset, 11);
  ASSERT_GE(job.size(), end.size());
  EXPECT_EQ(job.substr(job.size() - end.size()), end) << "the job end, then the 11-byte reset";
  std::string page = DeviceFile("color/page_001.ppm");
  EXPECT_EQ(page.rfind("P6\n64 24\n255\n", 0), 0u);
  EXPECT_EQ(page.size(), std::string("P6\n64 24\n255\n").size() + w * h * 3u);
  EXPECT_TRUE(DeviceFile("color/page_002.ppm").empty()) << "one copy";
  EXPECT_NE(DeviceFile("transcript.log").find("color job 1"), std::string::npos);
}

// A received colour fax page (a JPEG, taken at the fax's 200 dots per inch)
// printed by a Color Fax Print session on the 300 dots per inch printer:
// the image processor decodes, enlarges it by 1.5 and converts it, the
// "ColorPCL" transform makes the stream, framed by its job start and end.
TEST_F(ColorPrintDeviceTest, AColourFaxPagePrintsEnlargedToThePrintersResolution) {
  UseFaxPrintModules();
  const int w = 200, h = 100;
  std::string ppm = root_.HostPath("C:\\FaxPrint\\source.ppm");
  {
    std::ofstream out(ppm, std::ios::binary);
    out << "P6\n" << w << " " << h << "\n255\n";
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        unsigned char px[3] = {static_cast<unsigned char>(40 + x), static_cast<unsigned char>(60 + y),
                               static_cast<unsigned char>(x < 100 ? 220 : 30)};
        out.write(reinterpret_cast<char*>(px), 3);
      }
  }
  std::string jpg = root_.HostPath("C:\\FaxPrint\\CL4PG001.jpg");
  ASSERT_EQ(std::system(("cjpeg -quality 92 -sample 1x1 " + ppm + " > " + jpg).c_str()), 0);
  std::filesystem::remove(ppm);
  imageproc::test::Pnm expected;
  ASSERT_TRUE(imageproc::test::Judge("djpeg -ppm " + jpg + " | pamscale -width 300 -height 150", &expected));

  ASSERT_TRUE(Print(23, "C:\\FaxPrint"));

  std::string job = DeviceFile("color/job_001.pcl");
  EXPECT_EQ(job.rfind("\x1B%-12345X@PJL JOB\r\n@PJL SET PEN=0\r\n", 0), 0u) << "a colour fax print has no pen";
  EXPECT_NE(DeviceFile("transcript.log").find("pages=1 start=1 end=1 resets=3"), std::string::npos);
  imageproc::test::Pnm printed;
  ASSERT_TRUE(imageproc::test::ParsePnm(DeviceFile("color/page_001.ppm"), &printed));
  ASSERT_EQ(printed.width, w * 3 / 2);
  ASSERT_EQ(printed.height, h * 3 / 2);
  int worst = 0;
  for (std::size_t i = 0; i < printed.samples.size(); ++i)
    worst = std::max(worst, std::abs(printed.samples[i] - expected.samples[i]));
  EXPECT_LE(worst, 3) << "the printed page against djpeg's decode enlarged by pamscale";
}

// A received bi-level fax page printed by a Color Fax Print session: the
// image processor makes it colour in the fax's T.42 values, which the
// "ColorPCL" transform prints as black on white (it printed a dark teal
// while those values were taken for R, G, B).
TEST_F(ColorPrintDeviceTest, ABiLevelFaxPagePrintsBlackOnWhite) {
  UseFaxPrintModules();
  const int w = 200, h = 100;
  std::string pbm = root_.HostPath("C:\\FaxPrint\\source.pbm");
  {
    std::ofstream out(pbm, std::ios::binary);
    out << "P4\n" << w << " " << h << "\n";
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; x += 8) {
        unsigned char bits = 0;
        for (int b = 0; b < 8; ++b) bits |= (x + b < 100 && y < 80 ? 0x80 : 0) >> b;
        out.put(static_cast<char>(bits));
      }
  }
  std::string pcx = root_.HostPath("C:\\FaxPrint\\CL4PG001.pcx");
  ASSERT_EQ(std::system(("ppmtopcx " + pbm + " > " + pcx + " 2>/dev/null").c_str()), 0);
  std::filesystem::remove(pbm);

  ASSERT_TRUE(Print(23, "C:\\FaxPrint"));

  imageproc::test::Pnm printed;
  ASSERT_TRUE(imageproc::test::ParsePnm(DeviceFile("color/page_001.ppm"), &printed));
  ASSERT_GE(printed.width, w);
  const double scale = static_cast<double>(printed.width) / w;
  ASSERT_NEAR(printed.height, h * scale, 1);
  struct Area {
    const char* what;
    int x0, x1, y0, y1, value;
  } areas[] = {{"the black block", 0, 100, 0, 80, 0}, {"the white beside it", 100, 200, 0, 100, 255},
               {"the white below it", 0, 100, 80, 100, 255}};
  for (const Area& a : areas) {
    int worst = 0;
    for (int y = static_cast<int>(a.y0 * scale) + 2; y < static_cast<int>(a.y1 * scale) - 2; ++y)
      for (int x = static_cast<int>(a.x0 * scale) + 2; x < static_cast<int>(a.x1 * scale) - 2; ++x)
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(printed.at(x, y, c) - a.value));
    EXPECT_LE(worst, 1) << a.what;
  }
}

}  // namespace
}  // namespace devgate::test
