// The UI manager's exports as its callers see them: the start checks, the
// setters with their retry dialogs, the "ActiveUI" and "ActiveTask" bits
// changed from two processes, and the about box.
#include <map>

#include "devgate/tests/client_peer.h"
#include "devgate/tests/device_client_fixture.h"
#include "foundation/objbus/objbus.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/clock.h"
#include "platform/device/mgmtio.h"

namespace devgate::test {
namespace {

constexpr int kBoxHeadline = 1501, kBoxText = 1503, kBoxButton1 = 1506, kBoxButton2 = 1507;

class UimExportsTest : public DeviceClientTest {
 protected:
  void SetUp() override {
    DeviceClientTest::SetUp();
    Script("status");
    PutDeviceOnLineForTest();
    view_ = DeviceTableView();
    ASSERT_EQ(PMLRegister(0, nullptr, 0, 0, &registration_), 0);
    lumaro::StoreLE32(view_->bytes() + 450, registration_);
    ASSERT_NE(vdiPMLRegister(client_, manager_->hwnd(), 1135), 0u);
    const char* names[] = {"ActiveUI", "ActiveTask", "ADFState", "UITrigger", "DeviceConnect"};
    for (const char* n : names) objects_[n] = ObjRegisterObject(n, 12345);
  }
  void TearDown() override {
    lumaro::dialog::ClearModalResponder();
    for (auto& [n, r] : objects_) ObjUnregisterObject(r);
    PMLUnRegister(registration_);
    view_.reset();
    DeviceClientTest::TearDown();
  }
  void Set(const std::string& name, LONG v, HWND exclude = HWND()) { ObjSetValueInt(objects_.at(name), v, exclude); }
  // The device window (made in this process by the library's start) runs
  // the device-state rules on every change it is told of.
  static HWND DeviceWindow() { return FindWindow("vdiDevWnd05", nullptr); }
  LONG Get(const std::string& name) {
    WORD type = 0;
    LONG v = -1;
    ObjGetValue(objects_.at(name), &type, &v, sizeof v);
    return v;
  }
  // Answers every box with button `slot` (1 Retry, 2 Cancel), keeping its texts.
  void AnswerBoxes(int button) {
    lumaro::dialog::SetModalResponder([this, button](HWND box) {
      char text[1024] = "", headline[256] = "";
      GetWindowText(GetDlgItem(box, kBoxText), text, sizeof text);
      GetWindowText(GetDlgItem(box, kBoxHeadline), headline, sizeof headline);
      boxes_.push_back({headline, text});
      lumaro::dialog::ClickDlgItem(box, button == 1 ? kBoxButton1 : kBoxButton2);
    });
  }
  std::unique_ptr<SectionView> view_;
  DWORD registration_ = 0;
  std::map<std::string, ObjRegistration> objects_;
  std::vector<std::pair<std::string, std::string>> boxes_;
};

// The objects are set behind the device window's back, so that the rules
// it runs on each change leave the states of the table as they are.
TEST_F(UimExportsTest, StartChecksFollowTasksFeederAndConnection) {
  struct Case {
    const char* what;
    bool dual_path;
    LONG task, adf, feeder_object, activity;
    int copy, scan;
  } cases[] = {
      {"receiving a fax allows a copy", false, 0x10, 2, 0, 0, 1, 1},
      {"copying forbids both", false, 0x04, 2, 0, 0, 0, 0},
      {"no document", false, 0, 1, 0, 0, 0, 0},
      {"feeder blocked", false, 0, 2, 0x08, 0, 0, 0},
      {"device busy by object 158", false, 0, 2, 0, 0x04, 0, 0},
      {"two-path device: busy document scans, cannot copy", true, 0x08, 3, 0, 0, 0, 1},
      {"two-path device scanning", true, 0x02, 2, 0, 0, 0, 0},
  };
  const HWND device_window = DeviceWindow();
  ASSERT_TRUE(device_window);
  for (const Case& c : cases) {
    lumaro::StoreLE32(view_->bytes() + 68, c.dual_path ? 1 : 0);
    Set("DeviceConnect", 1, device_window);
    Set("ActiveTask", c.task, device_window);
    Set("ADFState", c.adf, device_window);
    Script("put 1.2.2.2.1 " + std::to_string(c.feeder_object));
    Script("put 1.1.6.1.11 " + std::to_string(c.activity));
    int state = -1, disconnected = -1, blocked = -1;
    EXPECT_EQ(vdiUIMOkayToCopy(client_, &state, &disconnected, &blocked), c.copy) << c.what;
    EXPECT_EQ(state, c.adf) << c.what;
    EXPECT_EQ(disconnected, 0) << c.what;
    EXPECT_EQ(blocked, c.feeder_object ? 1 : 0) << c.what;
    EXPECT_EQ(vdiUIMOkayToScan(client_, &state, &disconnected, &blocked), c.scan) << c.what;
    EXPECT_EQ(vdiUIMOkayToFaxADF(client_, &state, &disconnected, &blocked), c.scan) << c.what;
  }
  Set("DeviceConnect", 2);
  int state = -1, disconnected = -1, blocked = -1;
  EXPECT_EQ(vdiUIMOkayToCopy(client_, &state, &disconnected, &blocked), 0);
  EXPECT_EQ(disconnected, 1);
  EXPECT_EQ(vdiUIMIsDeviceDisconnected(client_), 1);
  EXPECT_EQ(vdiUIMOkayToCopy(client_, nullptr, &disconnected, &blocked), 0) << "all three out-arguments are needed";
}

// A check first dispatches what is pending, so it answers from the states
// the device window's rules made of the last changes: a copy starting with
// a document loaded marks the document as loaded while busy.
TEST_F(UimExportsTest, AStartCheckSeesTheRulesOfThePendingChanges) {
  Set("DeviceConnect", 1);
  Set("ADFState", 2);
  int state = -1, disconnected = -1, blocked = -1;
  EXPECT_EQ(vdiUIMOkayToCopy(client_, &state, &disconnected, &blocked), 1);
  Set("ActiveTask", 0x04);
  EXPECT_EQ(vdiUIMOkayToCopy(client_, &state, &disconnected, &blocked), 0);
  EXPECT_EQ(state, 3) << "the rule of \"ActiveTask\" ran before the check read the feeder";
  Set("ActiveTask", 0);
  EXPECT_EQ(vdiUIMOkayToCopy(client_, &state, &disconnected, &blocked), 1);
  EXPECT_EQ(state, 2) << "the copy's end gives the document back";
}

TEST_F(UimExportsTest, ABusyDeviceAsksToRetryAndCancelKeepsGoing) {
  AnswerBoxes(2);
  Script("fault pml set 1.1.5.2 -12 1");  // "not now" once
  EXPECT_EQ(vdiUIMSetPMLEnum(client_, 10, 2, "Ring pattern"), 1);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].first, "Cannot Change Setting -- QX Lumaro Series 5300 Is Busy");
  EXPECT_EQ(boxes_[0].second,
            "The Ring pattern setting cannot be changed at this time because the QX Lumaro Series 5300 is busy.\n\n"
            "Select \"Retry\" to try again or \"Cancel\" to proceed without changing this setting.");
}

TEST_F(UimExportsTest, AFailureCancelledAnswersZeroAndRetrySetsAgain) {
  AnswerBoxes(2);
  Script("fault pml set 1.1.5.2 -17 1");
  EXPECT_EQ(vdiUIMSetPMLEnum(client_, 10, 2, "Ring pattern"), 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].first, "Could Not Change Setting on QX Lumaro Series 5300");
  EXPECT_EQ(boxes_[0].second.substr(0, 62), "The Ring pattern setting could not be changed due to an unknow");
  boxes_.clear();
  AnswerBoxes(1);
  Script("fault pml set 1.1.5.2 -17 1");
  EXPECT_EQ(vdiUIMSetPMLEnum(client_, 10, 3, "Ring pattern"), 1) << "the second try succeeds";
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(Script("get 1.1.5.2"), "3");
}

// A box that cannot be shown answers -5 or -6, never Cancel; the setter
// once wrote again for ever. It gives up as for Cancel.
TEST_F(UimExportsTest, ABoxThatCannotBeShownEndsTheRetries) {
  int shown = 0;
  lumaro::dialog::SetModalResponder([&](HWND box) {
    ++shown;
    DestroyWindow(box);  // the box's run ends without an answer
  });
  Script("fault pml set 1.1.5.2 -17 50");
  EXPECT_EQ(vdiUIMSetPMLEnum(client_, 10, 2, "Ring pattern"), 0);
  EXPECT_EQ(shown, 1);
  Script("clear");
  Script("fault pml set 1.1.5.2 -12 50");
  EXPECT_EQ(vdiUIMSetPMLEnum(client_, 10, 2, "Ring pattern"), 1) << "busy gives up as Cancel does";
  EXPECT_EQ(shown, 2);
}

TEST_F(UimExportsTest, AnOffLineDeviceShowsNoDialog) {
  TakeDeviceOffLineForTest();
  AnswerBoxes(2);
  EXPECT_EQ(vdiUIMSetPMLEnum(client_, 10, 2, "Ring pattern"), 1);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(UimExportsTest, UiRequestsSetTheTrigger) {
  struct Case {
    LONG ui, trigger, adf;
    void (*call)(VdiClient);
    LONG expected;
  } cases[] = {
      {0, 0, 2, vdiUIMAutoPromptAvailable, 1},      {0x8000, 2, 2, vdiUIMAutoPromptAvailable, 1},
      {0x01, 0, 2, vdiUIMAutoPromptAvailable, 0},   {0, 0, 1, vdiUIMAutoPromptAvailable, 0},
      {0x03, 0, 0, vdiUIMSetUIToForeground, 3},     {0x01, 0, 0, vdiUIMSetUIToForeground, 1},
      {0x01, 2, 0, vdiUIMSetUIToForeground, 2},
  };
  for (const Case& c : cases) {
    Set("ActiveUI", c.ui);
    Set("UITrigger", c.trigger);
    Set("ADFState", c.adf);
    c.call(client_);
    EXPECT_EQ(Get("UITrigger"), c.expected) << c.ui << " " << c.trigger << " " << c.adf;
  }
}

// Another process changes "ActiveTask" under its lock while this one sets
// the copying bit: the set waits for the lock and keeps the other's bit.
TEST_F(UimExportsTest, ABitSetWhileAnotherProcessChangesTheObjectIsKept) {
  Set("ActiveTask", 0);
  ClientPeer peer("uim peer");
  ASSERT_TRUE(peer.window());
  peer.Run("lockset ActiveTask 12345 512 400");
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return ObjIsLocked(objects_.at("ActiveTask")) > 0; }, 10000));
  EXPECT_EQ(vdiUIMSetCopyPommetTaskObject(client_, TRUE), 1);
  EXPECT_EQ(Get("ActiveTask"), 0x204);
  peer.Run("quit");
}

TEST_F(UimExportsTest, AboutBoxText) {
  ASSERT_TRUE(lumaro::PinRootClock(981158400, 0));  // 3 Feb 2001
  Script("put 1.1.2.8 20010203");
  Script("put 1.1.3.3 SG81F1204K");
  std::string text;
  lumaro::dialog::SetModalResponder([&](HWND box) {
    char t[1024] = "";
    GetWindowText(GetDlgItem(box, kBoxText), t, sizeof t);
    text = t;
    lumaro::dialog::ClickDlgItem(box, kBoxButton1);
  });
  vdiUIMAboutBox(HWND(), client_);
  EXPECT_EQ(text.substr(0, text.find("\n\nCopyright")),
            "QX Lumaro Series 5300\n\nModel 3\nSoftware Version: A.07.16.01\nFirmware Revision: " +
                std::string(reinterpret_cast<const char*>(view_->bytes() + 148)) +
                "\nBoard Revision: " + std::to_string(lumaro::LoadLE16(view_->bytes() + 444)) +
                "\nSerial Number: SG81F1204K\nQX Lumaro Series 5300 ID: 12345\nService ID: 11034");
  // Without a derivative the product code finds the model; one longer than
  // 15 characters shows as "---".
  lumaro::StoreLE16(view_->bytes() + 78, 0);
  std::memcpy(view_->bytes() + 600, "C6737A", 7);
  vdiUIMAboutBox(HWND(), client_);
  EXPECT_NE(text.find("\n\nModel ---\n"), std::string::npos) << text;
  std::memcpy(view_->bytes() + 600, "c6736a", 7);
  vdiUIMAboutBox(HWND(), client_);
  EXPECT_NE(text.find("\n\nModel 5310\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace devgate::test
