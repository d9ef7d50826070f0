// Runs of pages scanned from the simulated device through the source: the
// feeder's multi-page rule at MSG_ENDXFER, the counts MSG_GET answers, a
// reset, and the same page by memory and by native transfer.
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

// The end of a run posts the close request; an application that disables
// and enables again before its loop takes it gets the new enable's
// MSG_XFERREADY, and the earlier run's close request never comes.
TEST_F(TwainRunTest, AReEnableBeforeTheCloseRequestIsTakenGetsItsTransferReady) {
  LoadFeeder(2);
  StartRun(1);
  EXPECT_EQ(TransferAndEnd("the run's one page"), 0);
  ASSERT_EQ(app_->Disable(), TWRC_SUCCESS);
  ASSERT_EQ(app_->Enable(false, false), TWRC_SUCCESS);
  ASSERT_TRUE(app_->Pump(kPumpMs));
  EXPECT_EQ(app_->requests, std::vector<TW_UINT16>{MSG_XFERREADY});
  app_->requests.clear();
  EXPECT_FALSE(app_->Pump(kQuietPumpMs)) << "a close request of the run before";
  EXPECT_EQ(TransferAndEnd("the second page", true), 0);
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

// The same page played twice by the device, once by memory and once by
// native transfer: the rows agree, from the page image (150 dpi colour) and
// from the page file (600 dpi, which devgate leaves in its file), and no
// page file is left behind.
TEST_F(TwainRunTest, MemoryAndNativeTransfersOfTheDevicesPageAgree) {
  struct Case {
    const char* what;
    TW_UINT16 pixel_type;
    TW_INT16 dpi;
    bool photo, in_file;
  } cases[] = {
      {"colour at 150 dpi, the page image", TWPT_RGB, 150, true, false},
      {"bi-level at 600 dpi, the page file", TWPT_BW, 600, false, true},
  };
  for (const Case& c : cases) {
    std::string page = c.photo ? MakePhotoPage("both") : MakeTextPage("both", 600);
    lumaro::twain::PageImage by_memory, by_native;
    for (bool native : {false, true}) {
      Script("scan clear");
      Script("scan page " + page);
      SetObject("ADFState", 2);
      OpenSource();
      ASSERT_EQ(app_->SetOneValue(ICAP_PIXELTYPE, TWTY_UINT16, c.pixel_type), TWRC_SUCCESS) << c.what;
      ASSERT_EQ(app_->SetOneValue(ICAP_XRESOLUTION, TWTY_FIX32, Fix32Bits(c.dpi, 0)), TWRC_SUCCESS) << c.what;
      ASSERT_EQ(app_->Enable(false, false), TWRC_SUCCESS) << c.what;
      ASSERT_TRUE(app_->Pump(kPumpMs)) << c.what;
      app_->requests.clear();
      TW_IMAGEINFO info{};
      ASSERT_EQ(ImageInfo(info).first, TWRC_SUCCESS) << c.what;
      EXPECT_EQ(std::filesystem::exists(Image(1, "bmp")), c.in_file) << c.what;
      if (native) {
        lumaro::twain::NativeTransfer n = lumaro::twain::TransferNative(*app_);
        ASSERT_EQ(n.result, TWRC_XFERDONE) << c.what;
        by_native = lumaro::twain::ImageOfBitmap(n.dib);
      } else {
        MemoryTransfer m = TransferMemory(*app_, kBuffer, false);
        ASSERT_EQ(m.result, TWRC_XFERDONE) << c.what;
        by_memory = m.image;
      }
      SetObject("ADFState", 1);  // the only page is in
      TW_PENDINGXFERS pending{};
      ASSERT_EQ(app_->Send(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending), TWRC_SUCCESS) << c.what;
      ASSERT_TRUE(app_->Pump(kPumpMs)) << c.what;  // the close request
      app_->requests.clear();
      ASSERT_EQ(app_->Disable(), TWRC_SUCCESS) << c.what;
      ASSERT_EQ(app_->CloseSource(), TWRC_SUCCESS) << c.what;
      for (int n = 1; n <= 3; ++n) EXPECT_FALSE(std::filesystem::exists(Image(n, "bmp"))) << c.what << ": page file left";
    }
    ASSERT_EQ(by_memory.width, by_native.width) << c.what;
    ASSERT_EQ(by_memory.height, by_native.height) << c.what;
    ASSERT_GT(by_memory.height, 0) << c.what;
    // The memory strips keep the rows' pad; the bitmap's reading does not.
    bool same = true;
    for (int y = 0; y < by_memory.height && same; ++y)
      same = std::memcmp(by_memory.rows.data() + y * by_memory.bytes_per_row,
                         by_native.rows.data() + y * by_native.bytes_per_row, by_native.bytes_per_row) == 0;
    EXPECT_TRUE(same) << c.what;
  }
}

// The page file lies in a folder the user can write: cut short or given a
// lying header after its description, the first strip or the native build
// is an operation error, nothing is read outside the file, and the page
// ends with its file deleted as ever.
TEST_F(TwainRunTest, APageFileSpoiledAfterItsDescriptionIsAnOperationError) {
  struct Case {
    const char* what;
    bool native;
    std::size_t cut;     // the file's new length, 0 to keep it
    std::size_t offset;  // a header field overwritten, 0 none
    std::uint32_t value;
  } cases[] = {
      {"cut short, memory", false, 4000, 0, 0},
      {"cut short, native", true, 4000, 0, 0},
      {"cut inside the headers, memory", false, 30, 0, 0},
      {"bfOffBits past the data, memory", false, 0, 10, 0x7FFFFFF0},
      {"bfOffBits past the data, native", true, 0, 10, 0x7FFFFFF0},
      {"bfSize below 54, native", true, 0, 2, 20},
  };
  std::string page = MakeTextPage("spoiled", 600);
  for (const Case& c : cases) {
    Script("scan clear");
    Script("scan page " + page);
    SetObject("ADFState", 2);
    OpenSource();
    ASSERT_EQ(app_->SetOneValue(ICAP_PIXELTYPE, TWTY_UINT16, TWPT_BW), TWRC_SUCCESS) << c.what;
    ASSERT_EQ(app_->SetOneValue(ICAP_XRESOLUTION, TWTY_FIX32, Fix32Bits(600, 0)), TWRC_SUCCESS) << c.what;
    ASSERT_EQ(app_->Enable(false, false), TWRC_SUCCESS) << c.what;
    ASSERT_TRUE(app_->Pump(kPumpMs)) << c.what;
    app_->requests.clear();
    TW_IMAGEINFO info{};
    ASSERT_EQ(ImageInfo(info).first, TWRC_SUCCESS) << c.what;
    std::string file = Image(1, "bmp");
    ASSERT_TRUE(std::filesystem::exists(file)) << c.what << ": the page stays in its file above 300 dpi";
    if (c.cut) std::filesystem::resize_file(file, c.cut);
    if (c.offset) {
      std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
      BYTE bytes[4];
      lumaro::StoreLE32(bytes, c.value);
      f.seekp(static_cast<std::streamoff>(c.offset));
      f.write(reinterpret_cast<const char*>(bytes), 4);
    }
    TW_UINT16 result, condition;
    if (c.native) {
      lumaro::twain::NativeTransfer n = lumaro::twain::TransferNative(*app_);
      result = n.result, condition = n.condition;
    } else {
      MemoryTransfer m = TransferMemory(*app_, kBuffer, false);
      result = m.result, condition = m.condition;
    }
    EXPECT_EQ(result, TWRC_FAILURE) << c.what;
    EXPECT_EQ(condition, TWCC_OPERATIONERROR) << c.what;
    SetObject("ADFState", 1);
    TW_PENDINGXFERS pending{};
    ASSERT_EQ(app_->Send(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending), TWRC_SUCCESS) << c.what;
    app_->Pump(kPumpMs);  // the close request
    app_->requests.clear();
    ASSERT_EQ(app_->Disable(), TWRC_SUCCESS) << c.what;
    ASSERT_EQ(app_->CloseSource(), TWRC_SUCCESS) << c.what;
    EXPECT_FALSE(std::filesystem::exists(file)) << c.what << ": page file left";
  }
}

}  // namespace
}  // namespace scanport::test
