// The fax print queue against the simulated device, through the library
// itself: a directory of two one-bit PCX pages (drawn by ImageMagick, as
// a received fax leaves them) sent as command 5 prints at the next tick on
// the device's colour print channel, and its pages are judged by netpbm
// against netpbm's reading of the PCX pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/devwatch/tests/copy_device_fixture.h"
#include "apps/devwatch/tests/manager_window_fixture.h"
#include "platform/base/byte_order.h"

namespace {

using devwatch::test::CopyDeviceFixture;
using devwatch::test::ManagerWindowTest;
using devwatch::test::PlainBits;

constexpr const char* kFaxDir = "C:\\Faxes\\fax1";
constexpr int kWidth = 200, kRows = 100;

class FaxPrintDeviceTest : public CopyDeviceFixture<ManagerWindowTest> {
 protected:
  // The image processor and "ColorPCL" modules, letter paper with quarter
  // inch margins at 300 dots per inch.
  void BeforeWindow() override {
    WriteProductIni(
        "[Module File Names]\nModNameFmt=qx%s32\nImageProc=ip:1,dll,C:\\Program Files\\Lumaro\n"
        "ColorPCL=cpcl:1,dll,C:\\Program Files\\Lumaro\n"
        "[Product Baselines]\nMargin2=600 600 600 600 20400 26400 300\n");
    InstallModel();
  }
  void SetUp() override {
    CopyDeviceFixture::SetUp();
    Script("status");
    PutDeviceOnLineForTest();
    ASSERT_TRUE(lumaro::SetRootClockScale(200));
    std::filesystem::create_directories(root_.HostPath(kFaxDir));
  }
  // A bi-level page with a black block at columns [x0, x1), rows [0, 80).
  std::string WritePage(int page, int x0, int x1) {
    char name[32];
    std::snprintf(name, sizeof name, "\\CL4PG%03d.pcx", page);
    std::string pcx = root_.HostPath(std::string(kFaxDir) + name);
    // ImageMagick draws the page; netpbm codes it as the one-bit PCX a
    // received fax page is (ImageMagick's PCX writer makes 24-bit pages).
    std::string command = "convert -size " + std::to_string(kWidth) + "x" + std::to_string(kRows) +
                          " xc:white -fill black -draw 'rectangle " + std::to_string(x0) + ",0 " +
                          std::to_string(x1 - 1) + ",79' -monochrome pbm:- | ppmtopcx > '" + pcx + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return pcx;
  }
  void SendJob(const std::string& directory) {
    std::vector<std::uint8_t> b(660, 0);
    std::memcpy(&b[344], directory.data(), directory.size());
    ASSERT_EQ(vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdFaxPrint), b.data(), 660), 1);
  }
  std::string DevicePage(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "/device/color/page_%03d.ppm", n);
    return root_.path() + name;
  }
};

TEST_F(FaxPrintDeviceTest, TwoQueuedPcxPagesPrintAsTwoColourPages) {
  std::vector<std::string> pages = {WritePage(1, 0, 100), WritePage(2, 100, 200)};
  SendJob(kFaxDir);
  devwatch::FaxPrintQueue* queue = window_->fax_print_queue();
  // The scheduler's own tick starts the job.
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return queue->printing(); }, 60000)) << LogText();
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return !queue->printing(); }, 120000)) << "the print ended";
  EXPECT_EQ(queue->last_status(), 0) << LogText();
  EXPECT_FALSE(std::filesystem::exists(DevicePage(3))) << "two pages, no more";
  EXPECT_EQ(queue->last_pages(), 2) << "the library told each page";
  const char* pictures = std::getenv("LUMARO_FAXPRINT_PNG");
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    std::string printed = DevicePage(n);
    ASSERT_TRUE(std::filesystem::exists(printed));
    if (pictures)
      std::system(("pnmtopng '" + printed + "' > '" + std::string(pictures) + "/FAXPRINT" + std::to_string(n) + ".PNG'")
                      .c_str());
    int w = 0, h = 0;
    std::string expected = PlainBits("pcxtoppm '" + pages[n - 1] + "' | ppmtopgm | pgmtopbm -threshold", &w, &h);
    std::string got = PlainBits("ppmtopgm '" + printed + "' | pamscale -width " + std::to_string(w) + " -height " +
                                std::to_string(h) + " | pgmtopbm -threshold -value 0.5");
    ASSERT_EQ(got.size(), expected.size()) << got.substr(0, 40);
    std::size_t differ = 0;
    for (std::size_t i = 0; i < got.size(); ++i) differ += got[i] != expected[i];
    EXPECT_LT(differ, got.size() / 50) << "the printed page against netpbm's reading of the PCX page";
  }
}

}  // namespace
