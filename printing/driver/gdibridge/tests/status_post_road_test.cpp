// The status posts of a job across processes: a child process prints two
// pages through a printer DC on the model-37 printer, whose binder reaches
// the simulated device on LPT1, while this process holds the status window
// published under the printer's key; each page started is posted to it as
// 1044 with the job's page count. The binder-less printer posts nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/testing/child_process.h"
#include "platform/testing/shell_output.h"
#include "printing/common/per_cis.h"
#include "printing/driver/gdibridge/tests/print_road_fixture.h"
#include "printing/testsupport/device_install.h"

namespace gdibridge_test {
namespace {

constexpr const char* kChildSwitch = "GDIBRIDGE_STATUS_POST_CHILD";
// The model-37 printer's device identifier (capability record 2), a comma
// and the port without its colon.
constexpr const char16_t* kInkKey = u"MFG:Lumaro;MDL:QX 3700;CMD:PCL;,LPT1";
constexpr const char* kInkKeyText = "MFG:Lumaro;MDL:QX 3700;CMD:PCL;,LPT1";
constexpr const char16_t* kSimKey = u"MFG:Lumaro;MDL:QX 2040;CMD:PCL;,LPT1";
constexpr UINT kPageStarted = 1044;

class StatusPostRoadTest : public PrintRoadTest {
 protected:
  // The device on LPT1 and the printer's capability file (`file`, a host path).
  void UseDeviceAndCapabilities(const char* file) {
    testsupport::InstallSimulatedDevice();
    std::filesystem::copy_file(file, lumaro::HostPathOf("C:\\STATUS.QXC"),
                               std::filesystem::copy_options::overwrite_existing);
    SetText(u"QXCFileName", "~C:\\STATUS.QXC");
  }

  // Publishes a window of this process under `key`, has a child process print
  // two pages, and gives the wParams of the 1044s the window was posted.
  std::vector<WPARAM> PrintInAChild(const char16_t* key) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "StatusPostServer";
    RegisterClass(&wc);
    HWND window = CreateWindowEx(0, "StatusPostServer", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    std::int32_t error = 0;
    PerMachine machine(&error);
    machine.StoreDWord(key, window.Value());

    char self[PATH_MAX];
    EXPECT_TRUE(realpath("/proc/self/exe", self));
    setenv(kChildSwitch, "1", 1);
    lumaro::test::ChildProcess child(self, {"--gtest_filter=StatusPostChild.*"});
    unsetenv(kChildSwitch);
    std::vector<WPARAM> pages;
    std::optional<lumaro::test::ChildResult> result;
    for (int i = 0; i < 3000 && !result; ++i) {
      MSG m{};
      while (PeekMessage(&m, window, kPageStarted, kPageStarted, PM_REMOVE)) pages.push_back(m.wParam);
      result = child.Wait(50);
    }
    EXPECT_TRUE(result && result->exited && result->exit_code == 0) << (result ? result->out : "still running");
    // The job was spooled before the binder's first use started the
    // device, so it went to the port's file: two pages there.
    const std::string out = result ? result->out : "";
    const std::size_t at = out.find("printable width ");
    EXPECT_NE(at, std::string::npos) << out;
    const int width = at != std::string::npos ? std::atoi(out.c_str() + at + 16) : 0;
    EXPECT_EQ(PortPages(width).size(), 2u);
    MSG m{};
    while (PeekMessage(&m, window, kPageStarted, kPageStarted, PM_REMOVE)) pages.push_back(m.wParam);
    DestroyWindow(window);
    return pages;
  }
};

TEST_F(StatusPostRoadTest, TheModel37PrintersPagesReachThePublishedWindowFromAnotherProcess) {
  UseDeviceAndCapabilities(INK_QXC_PATH);
  const std::vector<WPARAM> pages = PrintInAChild(kInkKey);
  EXPECT_EQ(pages, (std::vector<WPARAM>{1, 2}));
  // The store holds the window under the key the status server publishes,
  // read as another program reads the INI file (device identifiers hold
  // colons, so only "=" ends a key).
  const std::string ini = lumaro::HostPathOf("C:\\WINDOWS\\inkdrv.INI");
  const std::string read = lumaro::test::ShellOutput(
      "python3 -c \"import configparser,sys; c=configparser.ConfigParser(delimiters=('=',)); c.optionxform=str; "
      "c.read(sys.argv[1]); print(c['Common']['" + std::string(kInkKeyText) + "'])\" '" + ini + "'");
  EXPECT_FALSE(read.empty());
  EXPECT_GT(std::strtoul(read.c_str(), nullptr, 10), 0u) << read;
}

TEST_F(StatusPostRoadTest, TheBinderlessPrinterPostsNothing) {
  UseDeviceAndCapabilities(SIM_QXC_PATH);
  EXPECT_TRUE(PrintInAChild(kSimKey).empty());
}

// The child's part: two pages through a printer DC in the root it was given.
TEST(StatusPostChild, PrintsTwoPages) {
  if (std::getenv(kChildSwitch) == nullptr) GTEST_SKIP() << "run by StatusPostRoadTest in a child process";
  const NTDEVMODE page = SmallPage();
  HDC dc = CreateDCW(u"WINSPOOL", kPrinter, nullptr, &page.dmPublic);
  ASSERT_TRUE(dc);
  std::printf("printable width %d\n", GetDeviceCaps(dc, HORZRES));
  DOCINFOW info{sizeof(DOCINFOW), u"status posts", nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(dc, &info), 0);
  for (int n = 1; n <= 2; ++n) {
    ASSERT_GT(StartPage(dc), 0);
    PatBlt(dc, 10 * n, 10, 40, 40, BLACKNESS);
    ASSERT_GT(EndPage(dc), 0);
  }
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
}

}  // namespace
}  // namespace gdibridge_test
