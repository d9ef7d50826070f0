// Kind-15 alerts: the 13-byte record of the printer model's capability file,
// and the exclamation box for a code the file does not describe.
#include <cstdio>
#include <fstream>

#include "printing/ui/alertmon/tests/alertmon_fixture.h"

namespace alertmon_test {
namespace {

constexpr const char* kDriverDirectory = "C:\\WINDOWS\\SYSTEM\\SPOOL\\DRIVERS\\W32X86";

class CapabilityTest : public AlertmonTest {
 protected:
  // A capability file written by qxcbuild from a description.
  void WriteCapabilityFile(const std::string& name, const std::string& description) {
    std::string text = root_.path() + "/" + name + ".qxt";
    std::ofstream(text) << description;
    std::string out = root_.HostPath(std::string(kDriverDirectory) + "\\" + name);
    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    std::string command = std::string(QXCBUILD) + " " + text + " " + out;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
};

// Record 10 as raw bytes (qxcbuild numbers its alert sections only up to
// 0xFFFF): two directory entries (code, data offset 24 and 37, length 13),
// then the data: u32 not used, u32 picture, u32 link, the letter.
constexpr const char* kAlerts =
    "[record 10]\nhex = 4400001F 18000000 0D000000 4200000F 25000000 0D000000"
    " 07000000 01030000 3C270000 48"   // 0x1F000044: picture 0x301, link 10044, 'H'
    " 00000000 02030000 F3010000 54\n";  // 0x0F000042: picture 0x302, link 499, 'T'

TEST_F(CapabilityTest, TheRecordOfTheModelsFileGivesTheHelpLink) {
  WriteCapabilityFile("QXLT1905.QXC", kAlerts);
  MonHandle* handle = MonUseMonitor(u"Caps");
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(MonDoError(handle, 0x1F000044, 1, 19, HWND(), nullptr, 0), IDOK);
  auto calls = FakeAlertboxCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].style, 0x81050000u | 10044u);
  EXPECT_EQ(calls[0].headline, "Printer Software Missing");
  // Modeless, with the other record's link 499.
  HWND notify = MakeNotifyWindow();
  EXPECT_EQ(MonDoError(handle, 0x0F000042, 1, 19, notify, nullptr, 0), 255);
  calls = FakeAlertboxCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].call, "VorneStatusDialog");
  EXPECT_EQ(calls[1].style, 0x81050000u | 499u);
  EXPECT_EQ(MonFreeMonitor(handle), 0);
  DestroyWindow(notify);
}

TEST_F(CapabilityTest, ACodeWithoutARecordShowsTheExclamationBoxWithTheCodeInHex) {
  WriteCapabilityFile("QXLT2405.QXC", kAlerts);
  WriteCapabilityFile("QXLT2505.QXC", "[basic]\nflags = 0\n");  // no alert section
  MonHandle* handle = MonUseMonitor(u"Caps");
  ASSERT_NE(handle, nullptr);
  struct Case {
    const char* what;
    std::uint32_t code;
    std::uint16_t model;
    const char* hex;
  };
  const Case cases[] = {
      {"a model without capability alerts", 0x1F00ab01, 20, "1F00AB01"},
      {"no such entry", 0x1F000046, 24, "1F000046"},
      {"no alert section", 0x1F000044, 25, "1F000044"},
      {"no file for the model", 0x1F000044, 19, "1F000044"},
      {"bits 30 and 31 shown as passed", 0xCF000044, 20, "CF000044"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MonDoError(handle, c.code, 1, c.model, HWND(), nullptr, 0), 255) << c.what;
    auto boxes = lumaro::MessageBoxRecord();
    ASSERT_FALSE(boxes.empty()) << c.what;
    EXPECT_EQ(boxes.back().first, "Printer Alert") << c.what;
    EXPECT_EQ(boxes.back().second, std::string("This printer alert has no description. Alert code: ") + c.hex) << c.what;
  }
  EXPECT_TRUE(FakeAlertboxCalls().empty());
  EXPECT_EQ(MonFreeMonitor(handle), 0);
}

TEST_F(CapabilityTest, ADamagedFileIsNoRecord) {
  std::string out = root_.HostPath(std::string(kDriverDirectory) + "\\QXLT1905.QXC");
  std::filesystem::create_directories(std::filesystem::path(out).parent_path());
  // The magic, then a directory entry of record 10 that claims more than the file holds.
  std::ofstream(out, std::ios::binary).write("mdg\0\1\0\1\0\12\0\0\0\24\0\0\0\377\377\0\0", 20);
  MonHandle* handle = MonUseMonitor(u"Caps");
  EXPECT_EQ(MonDoError(handle, 0x1F000044, 1, 19, HWND(), nullptr, 0), 255);
  EXPECT_EQ(lumaro::MessageBoxRecord().size(), 1u);
  EXPECT_TRUE(FakeAlertboxCalls().empty());
  EXPECT_EQ(MonFreeMonitor(handle), 0);
}

}  // namespace
}  // namespace alertmon_test
