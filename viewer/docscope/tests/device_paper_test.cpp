// -j as fax printing starts the viewer: the device's paper (management
// object 103 of the simulated device, read through the viewer's own
// "Viewer Fax Print" client) set in the printer's devmode, which the DC is
// reset with; read back from the recording driver's log of the devmode it
// was enabled with.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/shell_output.h"
#include "viewer/docscope/print/device_paper.h"
#include "viewer/docscope/tests/recording_printer.h"
#include "viewer/docscope/tests/scan_fixture.h"

namespace docscope_test {
namespace {

constexpr char16_t kPrinter[] = u"Lumaro Recorder";
constexpr const char* kPaperObject = "1.3.3.1.13";  // object 103

TEST(DevicePaperCodeTest, TheDevicesValuesGiveLegalA4OrLetter) {
  const struct {
    const char* what;
    DWORD value;
    SHORT paper;
  } cases[] = {{"3: legal", 3, 5}, {"26: A4", 26, 9}, {"0: letter", 0, 1}, {"any other: letter", 4, 1}};
  for (const auto& c : cases) EXPECT_EQ(docscope::print::PaperSizeFromDevice(c.value), c.paper) << c.what;
}

class DevicePaperTest : public ViewerScanTest {
 protected:
  void SetUp() override {
    ViewerScanTest::SetUp();
    ASSERT_TRUE(driver_.Load());
    ASSERT_TRUE(RecordingDriver::AddPrinter(kPrinter));
    RecordingDriver::SetPrinter(kPrinter, "600,800", 300);
    CreateDirectory("C:\\FAX", nullptr);
    ASSERT_TRUE(lumaro::test::ShellOutput("convert -size 600x800 xc:white -fill black -draw 'rectangle 0,0 599,99' "
                                          "-monochrome -density 300 -units PixelsPerInch -compress Group4 '" +
                                          root_.HostPath("C:\\FAX\\PAPER.TIF") + "' && echo ok")
                    .find("ok") != std::string::npos);
  }
  // Prints the page and exits as "/pt" does; the devmode of the driver's
  // last enabling.
  std::string PrintedWith(const std::string& options) {
    driver_.clear();
    EXPECT_FALSE(StartViewer(options + "/pt \"C:\\FAX\\PAPER.TIF\" \"Lumaro Recorder\" lmtdrv FILE:"));
    StopViewer();
    EXPECT_EQ(driver_.LogCount("SendPage"), 1) << options;
    const std::string line = driver_.LastLine("EnablePDEV");
    const std::size_t at = line.find("paper=");
    return at == std::string::npos ? line : line.substr(at);
  }
  RecordingDriver driver_;
};

TEST_F(DevicePaperTest, TheDevicesPaperPortraitAndOneCopyGoInTheDevmode) {
  const struct {
    const char* what;
    std::string script;
    const char* devmode;
  } cases[] = {
      {"3: legal", std::string("set ") + kPaperObject + " 3", "paper=5 orientation=1 copies=1"},
      {"26: A4", std::string("set ") + kPaperObject + " 26", "paper=9 orientation=1 copies=1"},
      {"0: letter", std::string("set ") + kPaperObject + " 0", "paper=1 orientation=1 copies=1"},
      {"unreadable: letter", std::string("fault pml get ") + kPaperObject + " -5 always",
       "paper=1 orientation=1 copies=1"},
  };
  Script(std::string("set ") + kPaperObject + " 26");
  EXPECT_NE(PrintedWith(""), "paper=9 orientation=1 copies=1") << "without -j the printer's own paper";
  for (const auto& c : cases) {
    Script(c.script);
    EXPECT_EQ(PrintedWith("-j "), c.devmode) << c.what;
  }
}

}  // namespace
}  // namespace docscope_test
