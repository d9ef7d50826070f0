// The folder browser as a program meets it: answered by the process's
// responder, cancelled without one, and only an existing folder chosen.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/shell/folder_browser.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

class FolderBrowserTest : public lumaro::test::RootedTest {
 protected:
  // The responders capture a test's locals by reference, so none may stay installed after the test
  // ends.
  void TearDown() override { lumaro::shell::SetFolderBrowserResponder(nullptr); }
};

TEST_F(FolderBrowserTest, TheResponderChoosesAFolderAndSeesTheTitle) {
  ASSERT_TRUE(CreateDirectory("C:\\Keep", nullptr));
  ASSERT_TRUE(CreateDirectory("C:\\Keep\\Scans", nullptr));
  std::string title;
  // A value the call does not pass, so the later 0 shows that the responder ran and saw the real
  // flags.
  UINT flags = 99;
  lumaro::shell::SetFolderBrowserResponder([&](const BROWSEINFO& info) -> std::optional<std::string> {
    title = info.lpszTitle ? info.lpszTitle : "";
    flags = info.ulFlags;
    // Lower case and a trailing backslash on purpose: the list must hold the path without the
    // backslash, and the comparisons ignore case.
    return std::string("c:\\keep\\scans\\");
  });
  char name[MAX_PATH] = "";
  BROWSEINFO info{HWND(), nullptr, name, "Choose a folder for your image", 0, nullptr, 0, 0};
  LPITEMIDLIST list = SHBrowseForFolder(&info);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(title, "Choose a folder for your image");
  EXPECT_EQ(flags, 0u);
  char path[MAX_PATH] = "";
  ASSERT_TRUE(SHGetPathFromIDList(list, path));
  EXPECT_STRCASEEQ(path, "C:\\Keep\\Scans") << "the full path, without a trailing backslash";
  EXPECT_STRCASEEQ(name, "Scans");
  CoTaskMemFree(list);
}

TEST_F(FolderBrowserTest, CancelledWithoutAResponderOrWithoutAFolder) {
  // The preset text shows that a cancelled call leaves the name buffer alone.
  char name[MAX_PATH] = "unchanged";
  BROWSEINFO info{HWND(), nullptr, name, "title", 0, nullptr, 0, 0};
  EXPECT_EQ(SHBrowseForFolder(&info), nullptr) << "no responder";
  EXPECT_STREQ(name, "unchanged");
  struct Case {
    const char* what;
    std::optional<std::string> answer;
  };
  std::ofstream(root_.HostPath("C:\\a file.txt")) << "x";
  // The file case needs the file created just above. The last path has 3 + 300 = 303 characters,
  // more than MAX_PATH.
  const Case cases[] = {
      {"the person cancels", std::nullopt},
      {"an empty answer", std::string()},
      {"a folder that is not there", std::string("C:\\Nowhere")},
      {"a file, not a folder", std::string("C:\\a file.txt")},
      {"a path too long for the list", "C:\\" + std::string(300, 'x')},
  };
  for (const Case& c : cases) {
    // Replaces the previous round's responder; c is captured by reference and used only within
    // this round.
    lumaro::shell::SetFolderBrowserResponder([&](const BROWSEINFO&) { return c.answer; });
    EXPECT_EQ(SHBrowseForFolder(&info), nullptr) << c.what;
  }
  EXPECT_EQ(SHBrowseForFolder(nullptr), nullptr);
  // The preset text shows that a failed conversion empties the buffer.
  char path[MAX_PATH] = "left";
  EXPECT_FALSE(SHGetPathFromIDList(nullptr, path));
  EXPECT_STREQ(path, "");
}

}  // namespace
