// Runs of pages scanned from the simulated device through the source: the
// feeder's multi-page rule at MSG_ENDXFER, the counts MSG_GET answers and a
// reset.
#include "scan/scanport/tests/twain_page_fixture.h"

namespace scanport::test {
namespace {

using lumaro::twain::DsmLog;
using lumaro::twain::Fix32Bits;
using lumaro::twain::MemoryTransfer;
using lumaro::twain::TransferMemory;

constexpr std::uint32_t kBuffer = 1 << 20;

class TwainRunTest : public TwainPageTest {
 protected:
  // Bi-level pages at 300 dpi, `count` of them a run; enabled, state 6.
  void StartRun(TW_INT16 count) {
    OpenSource();
    ASSERT_EQ(app_->SetOneValue(ICAP_PIXELTYPE, TWTY_UINT16, TWPT_BW), TWRC_SUCCESS);
    ASSERT_EQ(app_->SetOneValue(ICAP_XRESOLUTION, TWTY_FIX32, Fix32Bits(300, 0)), TWRC_SUCCESS);
    ASSERT_EQ(app_->SetOneValue(CAP_XFERCOUNT, TWTY_INT16, static_cast<TW_UINT16>(count)), TWRC_SUCCESS);
    ASSERT_EQ(app_->Enable(false, false), TWRC_SUCCESS);
    ASSERT_TRUE(app_->Pump(kPumpMs));
    ASSERT_EQ(app_->requests, std::vector<TW_UINT16>{MSG_XFERREADY});
    app_->requests.clear();
  }
  // One page described and transferred; the count MSG_ENDXFER then answers.
  TW_INT16 TransferAndEnd(const char* what, bool feeder_empties = false) {
    TW_IMAGEINFO info{};
    EXPECT_EQ(ImageInfo(info).first, TWRC_SUCCESS) << what;
    EXPECT_EQ(+info.ImageWidth, 2400) << what;
    MemoryTransfer t = TransferMemory(*app_, kBuffer, false);
    EXPECT_EQ(t.result, TWRC_XFERDONE) << what;
    // The device's watch shows the feeder empty once the last page is in.
    if (feeder_empties) SetObject("ADFState", 1);
    TW_PENDINGXFERS pending{};
    EXPECT_EQ(app_->Send(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending), TWRC_SUCCESS) << what;
    return static_cast<TW_INT16>(pending.Count);
  }
  void LoadFeeder(int pages) {
    Script("scan feeder on");
    for (int n = 1; n <= pages; ++n) Script("scan page " + MakeTextPage("feed" + std::to_string(n), 300));
  }
};

TEST_F(TwainRunTest, ATransferCountOfTwoEndsTheRunAfterTheSecondOfThreePages) {
  LoadFeeder(3);
  StartRun(2);
  EXPECT_EQ(TransferAndEnd("first"), -1);
  EXPECT_EQ(TransferAndEnd("second"), 0);
  ASSERT_TRUE(app_->Pump(kPumpMs));
  EXPECT_EQ(app_->requests, std::vector<TW_UINT16>{MSG_CLOSEDSREQ});
  std::vector<std::string> log = DsmLog();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) { return l.find("MSG_CLOSEDSREQ") != std::string::npos; }));
}

TEST_F(TwainRunTest, AnOpenCountGoesOnUntilTheFeederIsEmpty) {
  LoadFeeder(3);
  StartRun(-1);
  EXPECT_EQ(TransferAndEnd("first"), -1);
  EXPECT_EQ(TransferAndEnd("second", true), 0);
}

TEST_F(TwainRunTest, PendingCountsInStateFiveAndAReset) {
  SetApplicationKey("Allow5InPxfer", "TRUE");
  LoadFeeder(2);
  OpenSource();
  ASSERT_EQ(app_->Enable(false, false), TWRC_SUCCESS);
  TW_PENDINGXFERS pending{};
  ASSERT_EQ(app_->Send(DG_CONTROL, DAT_PENDINGXFERS, MSG_GET, &pending), TWRC_SUCCESS);
  EXPECT_EQ(static_cast<TW_INT16>(pending.Count), -1) << "paper in the feeder";
  SetObject("ADFState", 1);
  ASSERT_EQ(app_->Send(DG_CONTROL, DAT_PENDINGXFERS, MSG_GET, &pending), TWRC_SUCCESS);
  EXPECT_EQ(+pending.Count, 0) << "an empty feeder";
  // Allow5InPxfer: the reset and the end are taken in state 5 too.
  EXPECT_EQ(app_->Send(DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, &pending), TWRC_SUCCESS);
  EXPECT_EQ(app_->Send(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending), TWRC_SUCCESS);
  ASSERT_EQ(app_->Disable(), TWRC_SUCCESS);
  ASSERT_EQ(app_->CloseSource(), TWRC_SUCCESS);
  SetObject("ADFState", 2);
  StartRun(-1);
  EXPECT_EQ(TransferAndEnd("first"), -1);
  ASSERT_EQ(app_->Send(DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, &pending), TWRC_SUCCESS);
  EXPECT_EQ(+pending.Count, 0);
  EXPECT_FALSE(app_->Pump(kQuietPumpMs)) << "a reset asks for no close";
  EXPECT_EQ(app_->Disable(), TWRC_SUCCESS) << "the reset left state 5";
}

}  // namespace
}  // namespace scanport::test
