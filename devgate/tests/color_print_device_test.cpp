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
  NotifySink sink_{kNotifyMessage};
};

TEST_F(ColorPrintDeviceTest, TheDevicePrintsTheJobStartThePagesTheJobEndAndTheReset) {
  WriteProductIni("[Product Customizations]\nSkipScanLines=0\n[Product Baselines]\nPrintBlackPen=5\n");
  const int w = 64, h = 24;
  std::filesystem::create_directories(root_.HostPath("C:\\Copies"));
  std::string base = root_.HostPath("C:\\Copies\\source");
  WriteCopyFile(root_.HostPath("C:\\Copies\\copy_t.cpx"), base, w, h);

  HWND session{};
  ASSERT_EQ(vdiUpDnCreate(client_, 22, sink_.hwnd(), kNotifyMessage, 0xFF00, &session), 0);
  UpDnDownloadParms download{};
  std::snprintf(download.path, sizeof download.path, "%s", "C:\\Copies\\copy_t.cpx");
  ASSERT_EQ(vdiUpDnCfgDownload(session, &download), 0);
  ASSERT_EQ(vdiUpDnTrigger(session), 0);
  bool ended = lumaro::user::PumpMessagesUntil([&] { return sink_.Count(UDN_END_OF_DATA) > 0; }, 20000);
  ASSERT_TRUE(ended) << "no end of data";
  EXPECT_EQ(sink_.Last(UDN_END_OF_DATA), 0);
  vdiUpDnDestroy(session);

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

}  // namespace
}  // namespace devgate::test
