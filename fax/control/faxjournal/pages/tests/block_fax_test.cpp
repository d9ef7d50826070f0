// Block Fax against the simulated device's blocked-number list: added, the
// one already there, the eleventh, and the button shown only where the
// device keeps blocked numbers.
#include "fax/control/faxjournal/pages/fax_log_page_ids.h"
#include "fax/control/faxjournal/pages/tests/pages_fixture.h"

namespace faxjournal::test {
namespace {

// Runs Block Fax on a received fax against a simulated device that has blocking turned on. SetUp
// starts the device first and then writes it an empty list, so that no test sees numbers left by
// another. The tests press the button, compare the box texts and read the list back through
// Listed, which asks the device and not the page.
class BlockFaxTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    StartDevice("[Product Baselines]\nFaxBlocking=10\n");
    JunkFaxList empty{};
    ASSERT_EQ(FCLogSetJunkFaxList(&empty), 0);
  }
  // The numbers on the device's list.
  std::vector<std::string> Listed() {
    JunkFaxList list{};
    EXPECT_EQ(FCLogGetJunkFaxList(&list), 0);
    std::vector<std::string> numbers;
    // Reads at most ten numbers, whatever count the device reports.
    for (int i = 0; i < list.header.count && i < 10; ++i) numbers.emplace_back(list.number[i]);
    return numbers;
  }
};

TEST_F(BlockFaxTest, TheSendersStationIdGoesOnTheDevicesListOnce) {
  WriteLog("recv.log", {{.number = 1, .station = "HQ-FAX"}});
  OpenPage(kFCLogViewReceived);
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(page_->m_hWnd, kBlockFaxButton))) << "the device keeps blocked numbers";
  Select({0});
  Press(kBlockFaxButton);
  // The second press blocks the same sender again, so the second box must be the refusal and the
  // list must still hold one number.
  Press(kBlockFaxButton);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].text, "Successfully added to list of blocked faxes.");
  EXPECT_EQ(boxes_[1].text, "The entry was not added.  It is already in the blocked fax list.");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"HQ-FAX"}));
}

TEST_F(BlockFaxTest, TheEleventhNumberIsRefused) {
  // Fills the list directly through the log library, 5550100 to 5550109, so that the page's single
  // press is the eleventh.
  for (int i = 0; i < 10; ++i) ASSERT_EQ(FCLogAddToJunkFaxList(("555010" + std::to_string(i)).c_str()), 0);
  WriteLog("recv.log", {{.number = 1, .station = "ELEVENTH"}});
  OpenPage(kFCLogViewReceived);
  Select({0});
  Press(kBlockFaxButton);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text,
            "You already have the maximum number of faxes blocked.  You must first remove one from the list.");
  EXPECT_EQ(Listed().size(), 10u);
}

using NoBlockingTest = PagesTest;

// Built on the plain fixture, because BlockFaxTest would already have started a device with
// blocking.
TEST_F(NoBlockingTest, ADeviceWithoutBlockedNumbersHasNoBlockFaxButton) {
  StartDevice("[Product Baselines]\nFaxBlocking=0\n");
  OpenPage(kFCLogViewReceived);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(page_->m_hWnd, kBlockFaxButton)));
  // The visible Delete button shows that the page itself is up, so the hidden one is hidden for
  // the device's sake.
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(page_->m_hWnd, kDeleteFaxButton)));
}

}  // namespace
}  // namespace faxjournal::test
