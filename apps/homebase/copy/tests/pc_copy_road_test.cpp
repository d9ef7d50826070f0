// A copy through the PC end to end on the simulated device: a person
// chooses two copies collated in the copy dialog, the device scans its two
// pages up to the PC and prints them back, and the requester hears 1 when
// the print starts. The printed pages are judged by libjpeg and netpbm's
// tools against the pages the device scanned.
#include <algorithm>
#include <string>
#include <vector>

#include "apps/homebase/copy/tests/pc_copy_fixture.h"

namespace homebase::test {
namespace {

using devwatch::test::PlainBits;
using devwatch::test::PrintedPage;

TEST_F(PcCopyTest, TwoPagesAreScannedAndPrintedTwiceCollated) {
  std::vector<std::string> sources{ScanPage("page1", 160, 80, 32), ScanPage("page2", 160, 80, 50)};
  on_dialog_ = [](HWND sheet) {
    ChooseCopies(sheet, 2, true);
    HWND page = CopiesPage(sheet);
    // Black and white: the device's photo pipeline, printed as JPEG.
    lumaro::dialog::ClickDlgItem(page, scanface::kCopyBwRadio);
    lumaro::dialog::RenderWindow(sheet);
    EXPECT_TRUE(lumaro::dialog::WriteWindowImage(sheet, ::testing::TempDir() + "/HOMEBASE_COPY_DIALOG.PNG"));
    lumaro::dialog::ClickDlgItem(sheet, IDOK);
  };
  RequestCopy();
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return !replies_.empty(); }, 60000)) << "no reply";
  EXPECT_EQ(replies_, std::vector<int>{1}) << "told 1 when the print starts";
  EXPECT_TRUE(copy_->Busy()) << "the copy runs until its print ends";
  EXPECT_EQ(Object("ActiveTask") & kActiveTaskCopyBit, kActiveTaskCopyBit) << "the copy is marked while it prints";
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return !copy_->Busy(); }, 60000)) << "the copy did not end";
  Pump(100);
  EXPECT_EQ(dialogs_, 1);
  EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_[0].headline);
  EXPECT_EQ(replies_, std::vector<int>{1}) << "one reply";
  EXPECT_EQ(Object("ActiveTask") & kActiveTaskCopyBit, 0) << "the mark is cleared at the copy's end";
  EXPECT_EQ(Object("ActiveUI") & kActiveUiCopyBit, 0) << "and the dialog's";
  EXPECT_EQ(active_ui_in_dialog_ & kActiveUiCopyBit, kActiveUiCopyBit) << "which was set while it was open";

  std::vector<PrintedPage> printed = Printed();
  std::vector<int> order;
  for (const PrintedPage& p : printed) {
    order.push_back(p.page);
    ASSERT_GE(p.page, 1);
    ASSERT_LE(p.page, 2);
    EXPECT_EQ(p.coding, 7) << "a photo copy prints JPEG";
    // The photo pipeline stretches the tones: the page is judged by its
    // shapes, libjpeg's decodings of the printed and of the scanned page
    // (less the paper's top margin), each cut at the middle grey.
    int width = 0, rows = 0;
    std::string got = PlainBits("djpeg -grayscale -pnm " + p.path + " | pgmtopbm -threshold -value 0.5", &width, &rows);
    EXPECT_EQ(width, 160);
    EXPECT_EQ(rows, 80 - devwatch::test::kTopMarginRows);
    std::string expected = ExpectedTextCopy(sources[static_cast<std::size_t>(p.page - 1)]);
    ASSERT_EQ(got.size(), expected.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < got.size(); ++i) differ += got[i] != expected[i];
    EXPECT_LE(differ, got.size() / 100) << "page " << p.page << " is the scanned page";
    EXPECT_GT(std::count(got.begin(), got.end(), '1'), 1000) << "with its bar";
  }
  EXPECT_EQ(order, (std::vector<int>{2, 1, 2, 1})) << "collated, the last page first, the whole copy twice";
  EXPECT_EQ(TranscriptLines("copy job pages=2 copies=2").size(), 1u) << "the job record names the pages and copies";
  EXPECT_TRUE(OpenRegistrations().size() <= 1u) << "the copy leaves no transfer's registration open";
}

}  // namespace
}  // namespace homebase::test
