// A received fax that is only in the device: View asks for it in the upload
// box (3710), and a failed upload shows why and starts no viewer.
#include "fax/control/faxjournal/pages/fax_log_page_ids.h"
#include "fax/control/faxjournal/pages/fax_upload_dialog.h"
#include "fax/control/faxjournal/pages/tests/pages_fixture.h"

namespace faxjournal::test {
namespace {

using UploadDialogTest = PagesTest;

TEST_F(UploadDialogTest, AnUploadThatCannotStartShowsTheFailureAndNoViewer) {
  // Still in the device (sequence 5), no data file on the PC, and no device
  // to ask.
  WriteLog("recv.log", {{.number = 3, .station = "HQ", .device_sequence = 5}, {.number = 4, .station = "GONE"}});
  OpenPage(kFCLogViewReceived);
  ASSERT_EQ(Rows(), (std::vector<DWORD>{4, 3}));
  Select({1});
  Press(kViewFaxButton);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Could not upload the fax from the device.");
  // Gone from the device too: only the no-data box.
  boxes_.clear();
  Select({0});
  Press(kViewFaxButton);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "There is no data file associated with this entry.");
  EXPECT_TRUE(ViewerStarts().empty());
}

TEST_F(UploadDialogTest, TheUploadBoxAsAPersonSeesIt) {
  CVorneDialog box(kUploadTemplate, 0, 0, 0, nullptr, nullptr, FALSE, FALSE);
  ASSERT_TRUE(box.Create(kUploadTemplate, nullptr));
  char text[256] = "";
  GetWindowText(box.m_hWnd, text, sizeof text);
  EXPECT_STREQ(text, "Fax Log Data Upload");
  EXPECT_TRUE(lumaro::dialog::WriteWindowImage(box.m_hWnd, ::testing::TempDir() + "/faxlog_upload_box.png"));
  box.DestroyWindow();
}

}  // namespace
}  // namespace faxjournal::test
