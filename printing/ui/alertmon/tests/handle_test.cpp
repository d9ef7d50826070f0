// Client handles: one per name in any letter case, counted, and the resource
// module held while any handle lives.
#include "printing/ui/alertmon/tests/alertmon_fixture.h"

namespace alertmon_test {
namespace {

using HandleTest = AlertmonTest;

TEST_F(HandleTest, TheSameNameInAnyCaseGivesTheSameHandleUntilTheLastRelease) {
  MonHandle* first = MonUseMonitor(u"BRMERROR-LPT1:");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(MonUseMonitor(u"brmerror-lpt1:"), first);
  MonHandle* other = MonUseMonitor(u"PhotoPen");
  EXPECT_NE(other, first);
  EXPECT_TRUE(GetModuleHandle("alertres.dll"));

  // A modeless alert gives the handle a window, which the last release destroys.
  HWND notify = MakeNotifyWindow();
  EXPECT_EQ(MonDoError(first, 0x00000040, 12, 22, notify, u"job.cpp", 0), 255);
  auto hosts = WindowsOfClass("QXMonitor");
  ASSERT_EQ(hosts.size(), 1u);
  EXPECT_EQ(MonFreeMonitor(first), 1);
  EXPECT_TRUE(IsWindow(hosts[0]));
  EXPECT_EQ(MonFreeMonitor(first), 0);
  EXPECT_FALSE(IsWindow(hosts[0]));
  // The name is free again: a new handle.
  MonHandle* again = MonUseMonitor(u"BRMERROR-LPT1:");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(MonFreeMonitor(again), 0);
  EXPECT_EQ(MonFreeMonitor(nullptr), 0);

  // alertres goes with the last handle.
  EXPECT_EQ(MonFreeMonitor(other), 0);
  EXPECT_FALSE(GetModuleHandle("alertres.dll"));
  DestroyWindow(notify);
}

TEST_F(HandleTest, WithoutTheResourceModuleTheOutOfMemoryBoxShowsAndNoHandleIsGiven) {
  std::filesystem::remove(std::filesystem::path(root_.ProgramDirectory()) / "alertres.dll");
  EXPECT_EQ(MonUseMonitor(u"Toolbox"), nullptr);
  auto boxes = lumaro::MessageBoxRecord();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].first, "Error");  // no caption: the system's own
  EXPECT_EQ(boxes[0].second, "Not Enough Memory To Print");
}

TEST_F(HandleTest, MessagesTakeStringIdsOrTextsAndAMissingStringShowsTheOutOfMemoryText) {
  MonHandle* handle = MonUseMonitor(u"Toolbox");
  ASSERT_NE(handle, nullptr);
  // Caption by ID, text by pointer.
  EXPECT_EQ(MonDoMessage(handle, reinterpret_cast<const char16_t*>(1879), u"Cartridge changed.", MB_OK), IDOK);
  // String 0 does not exist: the out-of-memory box, now with alertres's own text.
  EXPECT_EQ(MonDoMessage(handle, reinterpret_cast<const char16_t*>(0), u"text", MB_OK), 0);
  auto boxes = lumaro::MessageBoxRecord();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], std::make_pair(std::string("Printer Alert"), std::string("Cartridge changed.")));
  EXPECT_EQ(boxes[1].second, "There is not enough memory to print.");

  char16_t text[64] = {};
  EXPECT_EQ(MonLoadString(nullptr, 1616, text, 64), 5);
  EXPECT_EQ(std::u16string(text), u"Close");
  EXPECT_EQ(MonLoadString(nullptr, 1616, text, 3), 2);  // cut to the buffer
  EXPECT_EQ(std::u16string(text), u"Cl");

  HGLOBAL dialog = MonLoadTemplate(handle, reinterpret_cast<const char16_t*>(2000));
  ASSERT_TRUE(dialog);
  HMODULE resources = GetModuleHandle("alertres.dll");
  HRSRC found = FindResource(resources, MAKEINTRESOURCE(2000), RT_DIALOG);
  auto bytes = std::span(static_cast<const std::uint8_t*>(LockResource(dialog)), SizeofResource(resources, found));
  auto parsed = lumaro::ReadDialogTemplate(bytes);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->caption, "Printer Alert");
  EXPECT_FALSE(MonLoadTemplate(handle, reinterpret_cast<const char16_t*>(2001)));
  EXPECT_FALSE(MonLoadTemplate(handle, u"NOSUCHDIALOG"));
  EXPECT_EQ(MonFreeMonitor(handle), 0);
}

}  // namespace
}  // namespace alertmon_test
