// The 8-bit texts handed to alertbox: message boxes in the code page of the
// store's "Language", modeless alerts in the system's, each cut to 254 bytes
// at a character boundary; and the beep that goes with an alert. Python's own
// codecs judge the bytes.
#include <array>
#include <cstdio>

#include "printing/ui/alertmon/tests/alertmon_fixture.h"

namespace alertmon_test {
namespace {

// Python's encoding of a string of the East Asian resource script.
std::string Oracle(int id, const char* codec) {
  std::string command = std::string("python3 ") + ENCODE_TEXTS + " " + CJK_RC + " " + std::to_string(id) + " " + codec;
  std::string hex;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) hex += buffer.data();
    pclose(pipe);
  }
  while (!hex.empty() && (hex.back() == '\n' || hex.back() == '\r')) hex.pop_back();
  return FromHex(hex);
}

class CodePageTest : public AlertmonTest {
 protected:
  void SetUp() override {
    AlertmonTest::SetUp();
    namespace fs = std::filesystem;
    fs::path dir = root_.ProgramDirectory();
    for (const char* suffix : {"", ".res"}) {
      fs::path fixture = fs::read_symlink(dir / (std::string("amcjkres.dll") + suffix));
      fs::remove(dir / (std::string("alertres.dll") + suffix));
      fs::create_symlink(fixture, dir / (std::string("alertres.dll") + suffix));
    }
  }
};

TEST_F(CodePageTest, MessageBoxesUseTheCodePageOfTheLanguageInAnyCase) {
  struct Case {
    const char* language;
    std::uint32_t code;
    int message, headline;
    const char* codec;
  };
  const Case cases[] = {
      {"KOR", 0x10000001, 1025, 1281, "cp949"}, {"kor", 0x10000001, 1025, 1281, "cp949"},
      {"Cht", 0x10000002, 1026, 1282, "cp950"}, {"CHS", 0x10000003, 1027, 1283, "gbk"},
      {"chs", 0x10000003, 1027, 1283, "gbk"},
      // Longer than a box takes: cut before the character that would not fit.
      {"KOR", 0x10000004, 1028, 1284, "cp949"},
  };
  for (const Case& c : cases) {
    Store("Common", "Language", c.language);
    MonHandle* handle = MonUseMonitor(u"Asia");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(MonDoError(handle, c.code, 1, 22, HWND(), nullptr, 0), IDOK) << c.language;
    EXPECT_EQ(MonFreeMonitor(handle), 0);
    const BoxCall call = FakeAlertboxCalls().back();
    std::string message = Oracle(c.message, c.codec);
    ASSERT_FALSE(message.empty()) << c.language;
    EXPECT_EQ(call.text, message) << c.language << " " << c.code;
    EXPECT_EQ(call.headline, Oracle(c.headline, c.codec)) << c.language;
    EXPECT_LE(call.text.size(), 254u);
  }
  // The long text was cut: its whole encoding is longer than 254 bytes.
  EXPECT_GT(FakeAlertboxCalls().back().text.size(), 250u);
}

TEST_F(CodePageTest, ModelessAlertsUseTheSystemCodePage) {
  Store("Common", "Language", "KOR");
  HWND notify = MakeNotifyWindow();
  MonHandle* handle = MonUseMonitor(u"Asia");
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(MonDoError(handle, 0x00000001, 1, 22, notify, nullptr, 0), 255);
  EXPECT_EQ(FakeAlertboxCalls().back().text, Oracle(1025, "cp1252"));
  EXPECT_EQ(MonFreeMonitor(handle), 0);
  DestroyWindow(notify);
}

TEST_F(CodePageTest, AudioZeroSilencesTheAlertAndAMissingValueBeeps) {
  MonHandle* handle = MonUseMonitor(u"Asia");
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(MonDoError(handle, 0x10000001, 1, 22, HWND(), nullptr, 0), IDOK);
  auto beeps = Beeps();
  ASSERT_EQ(beeps.size(), 1u);
  EXPECT_EQ(beeps[0].Context("type"), "0");
  Store("QXL05", "audio", "0");
  EXPECT_EQ(MonDoError(handle, 0x10000002, 1, 22, HWND(), nullptr, 0), IDOK);
  EXPECT_EQ(Beeps().size(), 1u);
  EXPECT_EQ(MonFreeMonitor(handle), 0);
}

}  // namespace
}  // namespace alertmon_test
