// How an alert code's bits reach alertbox: the kind of display, the message
// code with its help link, the button style and the texts of its index.
#include "printing/ui/alertmon/tests/alertmon_fixture.h"

namespace alertmon_test {
namespace {

using AlertCodeTest = AlertmonTest;

struct CodeCase {
  const char* what;
  std::uint32_t code;
  const char* call;
  unsigned long style;  // alertbox's message code
  unsigned type;        // button style
  const char* headline;
};

TEST_F(AlertCodeTest, TheBitsOfTheCodeChooseTheDisplayTheHelpLinkAndTheButtons) {
  const CodeCase cases[] = {
      {"modal, no topic", 0x10000040, "VorneMessageBox", 0x80050000, 0, "Out of Memory"},
      {"modal, topic 0x23", 0x10002342, "VorneMessageBox", 0x81050000 | 10010, 0, "Printer Not Responding"},
      {"modal, topic 0x66", 0x10006641, "VorneMessageBox", 0x81050000 | 10040, 0, "Printer Busy"},
      {"modal, unknown topic", 0x10002741, "VorneMessageBox", 0x80050000, 0, "Printer Busy"},
      {"kind 2", 0x12000041, "VorneMessageBox", 0x80050000, 1, "Printer Busy"},
      {"kind 7", 0x17000041, "VorneMessageBox", 0x80050000, 1, "Printer Busy"},
      {"kind 8, picture 3", 0x18030041, "VorneMessageBox", 0x80050000, 1, "Printer Busy"},
      {"kind 9", 0x19000041, "VorneMessageBox", 0x80050000, 0, "Printer Busy"},
      {"bits 31 and 30 ignored", 0xD0000043, "VorneMessageBox", 0x80050000, 0, "Spool File Error"},
      {"the photo pen", 0x13033276, "VorneMessageBox", 0x81050000 | 10026, 0, "Photo Pen Installed"},
      {"modeless, topic 0x34", 0x00003442, "VorneStatusDialog", 0x81050000 | 10044, 0, "Printer Not Responding"},
      {"modeless, kind 7", 0x07000044, "VorneStatusDialog", 0x80050000, 1, "Printer Software Missing"},
  };
  HWND notify = MakeNotifyWindow();
  for (const CodeCase& c : cases) {
    MonHandle* handle = MonUseMonitor(u"Codes");
    ASSERT_NE(handle, nullptr);
    std::size_t before = FakeAlertboxCalls().size();
    std::int32_t result = MonDoError(handle, c.code, 7, 22, notify, u"codes.cpp", 0);
    auto calls = FakeAlertboxCalls();
    ASSERT_EQ(calls.size(), before + 1) << c.what;
    const BoxCall& call = calls.back();
    EXPECT_EQ(call.call, c.call) << c.what;
    EXPECT_EQ(call.style, c.style) << c.what;
    EXPECT_EQ(call.device, 0u) << c.what;
    EXPECT_EQ(call.picture, 7u) << c.what;
    EXPECT_EQ(call.type, c.type) << c.what;
    EXPECT_EQ(call.headline, c.headline) << c.what;
    EXPECT_FALSE(call.text.empty()) << c.what;
    EXPECT_EQ(result, std::string(c.call) == "VorneMessageBox" ? IDOK : 255) << c.what;
    EXPECT_EQ(MonFreeMonitor(handle), 0) << c.what;
  }
  DestroyWindow(notify);
}

TEST_F(AlertCodeTest, RefusedAndClearingCodesShowNothing) {
  MonHandle* handle = MonUseMonitor(u"Codes");
  ASSERT_NE(handle, nullptr);
  for (std::uint32_t code : {0x30000000u, 0x30000001u, 0x30000002u, 0xF0000002u})
    EXPECT_EQ(MonDoError(handle, code, 1, 22, HWND(), nullptr, 0), 255) << std::hex << code;
  EXPECT_EQ(MonDoWarning(handle, 0x30000001u, 22, HWND(), 0), 255);
  EXPECT_EQ(MonDoError(handle, 0, 1, 22, HWND(), nullptr, 0), 1);
  EXPECT_EQ(MonDoError(handle, 0x40000000, 1, 22, HWND(), nullptr, 0), 1);
  EXPECT_EQ(MonDoError(handle, 0x80000000, 1, 22, HWND(), nullptr, 0), 1);
  EXPECT_TRUE(FakeAlertboxCalls().empty());
  EXPECT_EQ(MonFreeMonitor(handle), 0);
}

TEST_F(AlertCodeTest, AMessageBoxShowsOnceUntilClearedAndItsNegativeResultsStayNegative) {
  MonHandle* handle = MonUseMonitor(u"Codes");
  ASSERT_NE(handle, nullptr);
  SetFakeAlertbox("Answer", -5);
  EXPECT_EQ(MonDoError(handle, 0x10000041, 1, 22, HWND(), nullptr, 0), -5);
  // The current alert again is ignored, however bits 30 and 31 are set.
  EXPECT_EQ(MonDoError(handle, 0x10000041, 1, 22, HWND(), nullptr, 0), 255);
  EXPECT_EQ(FakeAlertboxCalls().size(), 1u);
  SetFakeAlertbox("Answer", 2);
  EXPECT_EQ(MonDoError(handle, 0x10000043, 1, 22, HWND(), nullptr, 0), 2);
  EXPECT_EQ(MonDoError(handle, 0, 1, 22, HWND(), nullptr, 0), 1);
  EXPECT_EQ(MonDoError(handle, 0x10000043, 1, 22, HWND(), nullptr, 0), 2);
  EXPECT_EQ(FakeAlertboxCalls().size(), 3u);
  // A string index without texts shows nothing.
  EXPECT_EQ(MonDoError(handle, 0x100000EE, 1, 22, HWND(), nullptr, 0), 255);
  EXPECT_EQ(FakeAlertboxCalls().size(), 3u);
  EXPECT_EQ(MonFreeMonitor(handle), 0);
}

TEST_F(AlertCodeTest, TheBoxIsOwnedByTheHandlesWindowElseTheGivenOne) {
  MonHandle* handle = MonUseMonitor(u"Owners");
  ASSERT_NE(handle, nullptr);
  HWND given = MakeNotifyWindow();
  EXPECT_EQ(MonDoError(handle, 0x10000041, 1, 22, given, nullptr, 0), IDOK);
  EXPECT_EQ(FakeAlertboxCalls().back().owner, given.Value());
  // A modeless alert's host window becomes the handle's window; a box then
  // closes the alert, whose window is gone, and falls back to the given one.
  EXPECT_EQ(MonDoError(handle, 0x00000042, 1, 22, given, nullptr, 0), 255);
  HWND other = MakeNotifyWindow();
  EXPECT_EQ(MonDoError(handle, 0x10000043, 1, 22, other, nullptr, 0), IDOK);
  EXPECT_EQ(FakeAlertboxCalls().back().owner, other.Value());
  EXPECT_TRUE(WindowsOfClass("QXMonitor").empty());
  EXPECT_EQ(MonFreeMonitor(handle), 0);
  DestroyWindow(given);
  DestroyWindow(other);
}

}  // namespace
}  // namespace alertmon_test
