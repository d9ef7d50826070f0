// A received fax that is only in the device again, as a person meets it: a
// fax rung in while fax control runs in this process is kept by the
// simulated device and taken into "recv.log"; its data files are deleted
// (the entry kept); View Fax then brings it back through the upload box
// (3710), whose -19 counts as success, and starts the viewer on the new
// directory.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fax/control/faxflow/control/fax_control.h"
#include "fax/control/faxjournal/pages/fax_log_page_ids.h"
#include "fax/control/faxjournal/pages/tests/pages_fixture.h"
#include "platform/kernel/clock.h"
#include "platform/user/modal_loop.h"

namespace faxjournal::test {
namespace {

constexpr char kUploadCaption[] = "Fax Log Data Upload";

// The PC fax queue's load and unload, reached by name (this program links
// no queue): the receive machine files what it takes in there.
using QueueCall = LONG(WINAPI*)(DWORD);

// A bi-level page of 1728 x 80 as PBM (P4): a black box on white.
void WritePage(const std::string& path) {
  constexpr int kWidth = 1728, kHeight = 80;
  std::ofstream out(path, std::ios::binary);
  out << "P4\n" << kWidth << " " << kHeight << "\n";
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; x += 8) out.put(y >= 20 && y < 60 && x >= 96 && x < 704 ? '\xFF' : '\0');
}

class DeviceUploadTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    uploads_ = 0;
    last_upload_box_ = HWND();
    // The receive machine stores pages through the image processor.
    StartDevice("[Module File Names]\nModNameFmt=qx%s32\nImageProc=ip:1,dll,C:\\Program Files\\Lumaro\n");
    queue_ = LoadLibrary("pcfaxcore.dll");
    ASSERT_TRUE(queue_);
    auto load = reinterpret_cast<QueueCall>(GetProcAddress(queue_, "_QXCASLoad@4"));
    ASSERT_TRUE(load);
    ASSERT_EQ(load(0), 0);
    queue_loaded_ = true;
    ASSERT_TRUE(lumaro::SetRootClockScale(200));
  }
  void TearDown() override {
    QXFCTerm();
    if (queue_loaded_) {
      if (auto unload = reinterpret_cast<QueueCall>(GetProcAddress(queue_, "_QXCASUnLoad@4"))) unload(0);
    }
    if (queue_) FreeLibrary(queue_);
    PagesTest::TearDown();
  }
  // A fax of one page rung in with fax control running: the device keeps
  // it, and fax control logs it with the device's sequence number once the
  // device's own log is merged. Its entry.
  FCLogEntry ReceiveAFax(const std::string& station) {
    std::string pbm = Host("C:\\page.pbm"), mh = Host("C:\\page.mh");
    WritePage(pbm);
    EXPECT_EQ(std::system(("pbmtog3 '" + pbm + "' > '" + mh + "' 2>/dev/null").c_str()), 0);
    CheckedDeviceScript("fax clear");
    CheckedDeviceScript("fax receive 2 1 1728 80 200 200 " + mh);
    EXPECT_EQ(QXFCInit({}, 0, 0), 0);
    CheckedDeviceScript("fax ring " + station);
    FCLogEntry entry{};
    bool logged = lumaro::user::PumpMessagesUntil(
        [&] {
          WORD count = 0;
          FCLogReset(client_, kFCLogViewReceived, 0, 1);
          return FCLogGetEntries(client_, kFCLogViewReceived, &entry, 1, &count) == 0 && count == 1 &&
                 entry.image_count == 1 && entry.device_sequence != -1;
        },
        60000);
    EXPECT_TRUE(logged) << "the reception logged and merged";
    return entry;
  }
  FCLogEntry Entry(LONG record) {
    FCLogEntry e{};
    EXPECT_EQ(FCLogGetSpecificEntry(client_, kFCLogViewReceived, &e, record), 0);
    return e;
  }
  // Clicks a button of the page. The upload box is left to end by itself,
  // looked at while it is up (a timer of this thread, since the box's own
  // loop seldom idles while the pages come): each box seen is counted, the
  // first one pictured. A suite box gets its first button.
  void PressWithUpload(UINT id) {
    lumaro::dialog::SetModalResponder(
        [this](HWND dialog) {
          char caption[128] = "";
          GetWindowText(dialog, caption, sizeof caption);
          if (std::string(caption) == kUploadCaption) return;
          char text[512] = "";
          GetDlgItemText(dialog, 1503, text, sizeof text);
          boxes_.push_back({caption, text});
          lumaro::dialog::ClickDlgItem(dialog, 1506);
        },
        60000);
    UINT_PTR timer = SetTimer(HWND(), 0, 200, LookForUploadBox);  // a millisecond at this clock
    lumaro::dialog::ClickDlgItem(page_->m_hWnd, static_cast<int>(id));
    KillTimer(HWND(), timer);
    lumaro::dialog::ClearModalResponder();
  }
  static void CALLBACK LookForUploadBox(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = FindWindow("#32770", kUploadCaption);
    if (!box || !IsWindowVisible(box) || box == last_upload_box_) return;
    last_upload_box_ = box;
    if (++uploads_ == 1) lumaro::dialog::WriteWindowImage(box, ::testing::TempDir() + "/faxlog_uploading.png");
  }
  HMODULE queue_{};
  bool queue_loaded_ = false;
  static inline int uploads_ = 0;
  static inline HWND last_upload_box_{};
};

TEST_F(DeviceUploadTest, AFaxWhoseDataFilesWereDeletedComesBackFromTheDeviceAndIsViewed) {
  FCLogEntry received = ReceiveAFax("ACME-FAX");
  ASSERT_EQ(+received.job_number, 1001u);
  std::string first = Host("C:\\FAXIMG\\" + std::string(received.image_name));
  ASSERT_TRUE(std::filesystem::exists(first + "/CL4PG001.pcx")) << received.image_name;
  OpenPage(kFCLogViewReceived);
  ASSERT_EQ(Rows(), (std::vector<DWORD>{static_cast<DWORD>(received.record_number)}));
  // Delete Fax answered No: the data files go, the entry stays.
  Select({0});
  Press(kDeleteFaxButton, {1});
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Would you like to delete the entry as well as the data file?");
  boxes_.clear();
  ASSERT_FALSE(std::filesystem::exists(first + "/CL4PG001.pcx"));
  ASSERT_EQ(+Entry(received.record_number).image_count, 0) << "no data file on the PC now";
  // View Fax: the upload box brings the pages from the device's memory.
  page_->RefreshIfActive();
  Select({0});
  PressWithUpload(kViewFaxButton);
  EXPECT_EQ(uploads_, 1) << "dialog 3710 ran";
  EXPECT_EQ(lumaro::dialog::ModalTimeoutCount(), 0) << "the upload ended the box";
  EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_[0].text);
  EXPECT_EQ(CheckedDeviceScript("get 1.1.6.3.1.2"), "1001") << "object 71: the job asked for";
  FCLogEntry now = Entry(received.record_number);
  std::string directory = now.image_name;
  EXPECT_EQ(+now.image_count, 1);
  EXPECT_NE(directory, std::string(received.image_name)) << "a new receive directory";
  EXPECT_TRUE(std::filesystem::exists(Host("C:\\FAXIMG\\" + directory + "\\CL4PG001.pcx"))) << directory;
  std::vector<lumaro::LaunchRecord> starts = ViewerStarts();
  ASSERT_EQ(starts.size(), 1u) << "-19 is success: the viewer starts";
  EXPECT_EQ(starts[0].command_line, "\"C:\\Program Files\\Lumaro\\docscope.exe\"  \"C:\\FAXIMG\\" + directory +
                                        "\" -r -t \"Fax received from: ACME-FAX\" ");
  // Print Fax now finds the pages on the PC: no second upload.
  PressWithUpload(kPrintFaxButton);
  EXPECT_EQ(uploads_, 1);
  starts = ViewerStarts();
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[1].command_line,
            "\"C:\\Program Files\\Lumaro\\docscope.exe\"  -p -k \"C:\\FAXIMG\\" + directory + "\" ");
}

}  // namespace
}  // namespace faxjournal::test
