// The fixture of the copy tests: the scan fixture's running device with the
// image processor and the "ColorPCL" module named in the product INI, the
// paper's margins, the copy file below "C:\copies", and readers of the
// pages the device printed.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devgate/tests/notify_sink.h"
#include "devgate/tests/scan_fixture.h"
#include "platform/base/system_root.h"
#include "platform/device/sim_control.h"
#include "platform/user/modal_loop.h"
#include "platform/testing/shell_output.h"

namespace devgate::test {

inline constexpr const char* kCopyDir = "C:\\copies\\copy_t";  // the page directory of "C:\copies\copy_t.cpx"
inline constexpr UINT kCopyNotify = WM_USER + 79;
inline constexpr WORD kCopyNotifications = 0xFF00;
// Margin 2, the top margin, is 240 2400ths of an inch: 30 rows at 300 dpi.
inline constexpr int kTopMarginRows = 30;

// A page the device printed: its page number and its file's bytes.
struct PrintedPage {
  int page;
  int coding;
  int rows, records, largest;
  std::string file;
};

using lumaro::test::ShellOutput;

inline std::string ReadHost(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CopyDeviceTest : public ScanDeviceTest {
 protected:
  // The device's customizations and capabilities are read when its record
  // is made; [Product Baselines] comes last, for fixtures to add to.
  std::string ProductSections() override {
    return "[Product Customizations]\nDevJPEGFmt=0\nDevJPEGHdr=1\nResizeNonJPEG=1\n"
           "[Product Baselines]\nCopyQFactor=0, 128\n";
  }
  void SetUp() override {
    ScanDeviceTest::SetUp();
    WriteIni("");
    SetRegString(kRegModelEnv, 1, "ImageDir", "C:\\copies\\");
    SetRegString(kRegModelEnv, 0, "ImageDir", "C:\\copies\\");
    std::filesystem::create_directories(root_.HostPath(kCopyDir));
    Script("set 1.3.3.1.13 2");  // the paper whose margins are Margin2
  }
  void WriteIni(const std::string& more) {
    WriteProductIni(std::string(kCropModuleSection) + "ImageProc=qxip32.dll,,C:\\Program Files\\Lumaro\n" +
                    "ColorPCL=qxcpcl32.dll,,C:\\Program Files\\Lumaro\n" +
                    "[Product Baselines]\nMargin2=0, 0, 240, 0\n" + more);
  }
  std::string Host(const std::string& windows_path) { return root_.HostPath(windows_path); }
  // Runs a shell command that must succeed.
  static void Run(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }
  LPARAM RunToEnd(int limit_ms = 20000) {
    bool ended = lumaro::user::PumpMessagesUntil([&] { return sink_.Count(UDN_END_OF_DATA) > 0; }, limit_ms);
    EXPECT_TRUE(ended) << "no end of data";
    lumaro::user::PumpMessagesUntil([] { return false; }, 50);
    return sink_.Last(UDN_END_OF_DATA);
  }
  // The pages of the last copy print, in the order printed.
  static std::vector<PrintedPage> Printed() {
    std::vector<PrintedPage> pages;
    for (const std::string& line : lumaro::device::SimTranscriptLines("copy page ")) {
      PrintedPage p{};
      char name[32] = "";
      if (std::sscanf(line.c_str() + line.find("copy page "), "copy page %d coding %d width %*d rows %d records %d largest %d file %31s",
                      &p.page, &p.coding, &p.rows, &p.records, &p.largest, name) != 6)
        continue;
      p.file = ReadHost(lumaro::SystemRootDirectory() + "/device/copies/" + name);
      pages.push_back(p);
    }
    return pages;
  }
  NotifySink sink_{kCopyNotify};
};

}  // namespace devgate::test
