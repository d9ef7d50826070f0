// The view's Copy To: the page written as "copyto.bmp" in ImageDir, a page
// of 16 MiB or more refused with result -1 and no dialog, a smaller one
// handed to the Copy To dialog.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dialog/scripted_input.h"
#include "viewer/docscope/tests/viewer_fixture.h"
#include "viewer/docscope/viewer_ids.h"

namespace {

class CopyToCommandTest : public docscope_test::ViewerTest {
 protected:
  // The dialogs that came up while Copy To ran, each cancelled.
  std::vector<std::string> RunCopyTo() {
    std::vector<std::string> shown;
    lumaro::dialog::SetModalResponder([&shown](HWND dialog) {
      char title[128] = "";
      GetWindowText(dialog, title, sizeof title);
      shown.push_back(title);
      lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
    });
    Command(docscope::kCmdCopyTo);
    lumaro::dialog::ClearModalResponder();
    return shown;
  }
  std::uintmax_t CopyToFileSize() const {
    std::error_code error;
    return std::filesystem::file_size(Host(std::string(docscope_test::kImageDir) + "\\copyto.bmp"), error);
  }
};

TEST_F(CopyToCommandTest, APageOfSixteenMebibytesIsReportedAndShowsNoDialog) {
  // 4096 x 1366 pixels at 24 bits: 16,785,408 bytes of rows and the headers.
  const std::string page = std::string(docscope_test::kImageDir) + "\\wide.bmp";
  ASSERT_TRUE(Shell("convert -size 4096x1366 gradient:red-blue -type TrueColor BMP3:'" + Host(page) + "'"));
  ASSERT_TRUE(Start("\"" + page + "\""));
  const std::vector<std::string> shown = RunCopyTo();
  EXPECT_EQ(CopyToFileSize(), 16785462u) << "the page as a Windows bitmap at its own depth";
  ASSERT_EQ(docscope_test::Reports().size(), 1u);
  EXPECT_EQ(docscope_test::Reports()[0].code, 1);
  EXPECT_EQ(docscope_test::Reports()[0].location, 0);
  EXPECT_TRUE(shown.empty()) << "no Copy To dialog";
  Stop();
}

TEST_F(CopyToCommandTest, ASmallerPageGoesToTheCopyToDialog) {
  // 4096 x 1365: 4,042 bytes under the limit with its headers.
  const std::string page = std::string(docscope_test::kImageDir) + "\\wide.bmp";
  ASSERT_TRUE(Shell("convert -size 4096x1365 gradient:red-blue -type TrueColor BMP3:'" + Host(page) + "'"));
  ASSERT_TRUE(Start("\"" + page + "\""));
  const std::vector<std::string> shown = RunCopyTo();
  EXPECT_EQ(CopyToFileSize(), 16773174u);
  EXPECT_TRUE(docscope_test::Reports().empty());
  EXPECT_EQ(shown, std::vector<std::string>{"Copy To"});
  Stop();
}

}  // namespace
