// The Blocked Faxes page against the device's cache file: the numbers
// listed sorted, Remove writing the list without the number (count 0 for
// the last, and Remove then off), and a failed read that leaves Remove off
// and writes nothing.
#include <filesystem>

#include "fax/control/faxjournal/resource_ids.h"
#include "fax/control/faxjournal/tests/log_fixture.h"

namespace faxjournal::test {
namespace {

class BlockedPageTest : public FaxLogTest {
 protected:
  std::string CacheFile() {
    char path[MAX_PATH] = "";
    GetRegString(kRegDevice, kDevice, "DevIniFile", path, sizeof path);
    return Host(path);
  }
  // The device's blocked numbers as its cache file holds them, written by
  // crudini.
  void WriteBlocked(const std::vector<std::string>& numbers) {
    Shell("crudini --del '" + CacheFile() + "' 'Fax Blocking'");
    for (std::size_t i = 0; i < numbers.size(); ++i)
      Shell("crudini --set '" + CacheFile() + "' 'Fax Blocking' " + std::to_string(i) + " '\"" + numbers[i] + "\"'");
  }
  // "key = value" lines of the section (but its stamp), as crudini reads them.
  std::string Blocked() {
    return Shell("crudini --get --format=lines '" + CacheFile() + "' 'Fax Blocking' 2>/dev/null | sed 's/^.*\\] //' | grep -v '^LastUpdate'");
  }
  static std::string Shell(const std::string& command) { return lumaro::test::ShellOutput(command); }
  static std::vector<std::string> Listed(HWND page) {
    std::vector<std::string> out;
    auto n = static_cast<int>(SendDlgItemMessage(page, kBlockedList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char text[64] = "";
      SendDlgItemMessage(page, kBlockedList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      out.push_back(text);
    }
    return out;
  }
  static int Selected(HWND page) {
    return static_cast<int>(SendDlgItemMessage(page, kBlockedList, LB_GETCURSEL, 0, 0));
  }
  static HWND ShowBlocked(CFaxLogSheet& sheet) {
    sheet.SetActivePage(sheet.SettingsIndex());
    sheet.SetActivePage(sheet.BlockedIndex());
    return ActivePage(sheet);
  }
};

TEST_F(BlockedPageTest, RemoveTakesNumbersOutUntilTheListIsEmpty) {
  ASSERT_TRUE(std::filesystem::exists(CacheFile()));
  WriteBlocked({"5550300", "5550100", "5550200"});
  RunProgram([&](CFaxLogSheet& sheet) {
    HWND page = ShowBlocked(sheet);
    HWND remove = GetDlgItem(page, kRemoveBlocked);
    EXPECT_EQ(Listed(page), (std::vector<std::string>{"5550100", "5550200", "5550300"})) << "sorted";
    EXPECT_EQ(Selected(page), 0);
    EXPECT_TRUE(IsWindowEnabled(remove));
    Picture(sheet.m_hWnd, "faxjournal_blocked.png");

    SendDlgItemMessage(page, kBlockedList, LB_SETCURSEL, 1, 0);
    lumaro::dialog::ClickDlgItem(page, kRemoveBlocked);
    EXPECT_EQ(Listed(page), (std::vector<std::string>{"5550100", "5550300"}));
    EXPECT_EQ(Selected(page), 1) << "the item now at the same place";
    EXPECT_EQ(Blocked(), "0 = \"5550100\"\n1 = \"5550300\"\n");

    lumaro::dialog::ClickDlgItem(page, kRemoveBlocked);
    EXPECT_EQ(Selected(page), 0) << "the one before, when the last was removed";
    lumaro::dialog::ClickDlgItem(page, kRemoveBlocked);
    EXPECT_TRUE(Listed(page).empty());
    EXPECT_FALSE(IsWindowEnabled(remove));
    EXPECT_EQ(Blocked(), "") << "a list of count 0";
  });
}

TEST_F(BlockedPageTest, AnEmptyListLeavesRemoveOff) {
  WriteBlocked({});
  RunProgram([&](CFaxLogSheet& sheet) {
    HWND page = ShowBlocked(sheet);
    EXPECT_TRUE(Listed(page).empty());
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kRemoveBlocked)));
  });
}

// A failed read used to leave Remove as it was, and its save then wrote the
// empty list box over the device's list.
TEST_F(BlockedPageTest, AFailedReadLeavesRemoveOffAndWritesNothing) {
  WriteBlocked({"5550100", "5550200"});
  RunProgram([&](CFaxLogSheet& sheet) {
    HWND page = ShowBlocked(sheet);
    ASSERT_EQ(Listed(page).size(), 2u);
    std::string kept = CacheFile() + ".kept";
    std::filesystem::rename(CacheFile(), kept);
    page = ShowBlocked(sheet);
    std::filesystem::rename(kept, CacheFile());
    EXPECT_TRUE(Listed(page).empty());
    HWND remove = GetDlgItem(page, kRemoveBlocked);
    EXPECT_FALSE(IsWindowEnabled(remove));
    // Even a click that reaches the page saves nothing.
    SendMessage(page, WM_COMMAND, static_cast<WPARAM>(MAKELONG(kRemoveBlocked, BN_CLICKED)), static_cast<LPARAM>(remove.Value()));
    SendDlgItemMessage(page, kBlockedList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("5550999"));
    SendDlgItemMessage(page, kBlockedList, LB_SETCURSEL, 0, 0);
    SendMessage(page, WM_COMMAND, static_cast<WPARAM>(MAKELONG(kRemoveBlocked, BN_CLICKED)), static_cast<LPARAM>(remove.Value()));
  });
  EXPECT_EQ(Blocked(), "0 = \"5550100\"\n1 = \"5550200\"\n");
}

}  // namespace
}  // namespace faxjournal::test
