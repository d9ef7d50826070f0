// The configuration progress dialog: made hidden behind its delay and shown
// by the device window's timer, or shown at once; its lines, and its close.
#include <string>
#include <vector>

#include "devgate/dev/dev_progress.h"
#include "devgate/dev/dev_record.h"
#include "devgate/tests/init_fixture.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/clock.h"

namespace devgate::test {
namespace {

constexpr int kMessageControl = 1503;

// A top-level window standing for the device window: it counts its timer 1.
class DeviceWindowStandIn {
 public:
  DeviceWindowStandIn() {
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "ProgressOwnerTest";
    RegisterClass(&wc);
    hwnd_ = CreateWindow("ProgressOwnerTest", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
  ~DeviceWindowStandIn() { DestroyWindow(hwnd_); }
  HWND hwnd() const { return hwnd_; }
  // Timer-1 messages that arrived once the clock moved `ms` on.
  int TimerTicksAfter(DWORD ms) {
    // Moving the clock makes the timer due, but its message may take a little real time to arrive.
    // The loop therefore looks up to 20 times with 5 ms between, about 100 ms in all, and stops at
    // the first ticks. Messages of other timers are removed without being counted, and 0 means
    // that none came.
    lumaro::AdvanceRootClock(ms);
    int ticks = 0;
    MSG m;
    for (int i = 0; i < 20; ++i) {
      while (PeekMessage(&m, hwnd_, WM_TIMER, WM_TIMER, PM_REMOVE))
        if (m.wParam == 1) ++ticks;
      if (ticks) break;
      Sleep(5);
    }
    return ticks;
  }

 private:
  // Timer messages do not get here from TimerTicksAfter: it takes them off the queue and does not
  // dispatch them.
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    return DefWindowProc(hwnd, msg, wparam, lparam);
  }
  HWND hwnd_;
};

class ProgressDialogTest : public InitTest {
 protected:
  void SetUp() override {
    InitTest::SetUp();
    lumaro::StoreLE32(Record() + kDeviceWindow, owner_.hwnd().Value());
  }
  void TearDown() override {
    lumaro::StoreLE32(Record() + kDeviceProgressCloseDelay, 0);
    VdiCloseProgress(Record());
    lumaro::StoreLE32(Record() + kDeviceWindow, 0);
    InitTest::TearDown();
  }
  HWND Dialog() { return HWND::FromValue(lumaro::LoadLE32(Record() + kDeviceProgressDialog)); }
  std::string Lines() { return BoxAnswers::Item(Dialog(), kMessageControl); }
  DeviceWindowStandIn owner_;
};

TEST_F(ProgressDialogTest, ADelayedDialogStaysHiddenUntilTheWindowsTimer) {
  lumaro::StoreLE32(Record() + kDeviceProgressDelay, 8000);
  ASSERT_EQ(VdiShowProgress(Record(), 9784, 0, 9950), 0);
  ASSERT_TRUE(IsWindow(Dialog()));
  EXPECT_FALSE(IsWindowVisible(Dialog()));
  EXPECT_EQ(Lines(), "") << "the sizing text is emptied";
  EXPECT_EQ(owner_.TimerTicksAfter(8100), 1);
  HWND first = Dialog();
  EXPECT_EQ(VdiShowProgress(Record(), 9784, 0, 9950), 0);
  EXPECT_EQ(Dialog(), first) << "one dialog per record";
}

TEST_F(ProgressDialogTest, WithoutADelayTheDialogShowsAtOnce) {
  lumaro::StoreLE32(Record() + kDeviceProgressDelay, 0);
  ASSERT_EQ(VdiShowProgress(Record(), 9784, 0, 9950), 0);
  EXPECT_TRUE(IsWindowVisible(Dialog()));
  EXPECT_NE(lumaro::LoadLE32(Record() + kDeviceProgressShown), 0u);
}

TEST_F(ProgressDialogTest, LinesEndWithDoneOrTheErrorAndItsText) {
  lumaro::StoreLE32(Record() + kDeviceProgressDelay, 0);
  ASSERT_EQ(VdiShowProgress(Record(), 9784, 0, 9950), 0);
  // A line is added without an end. VdiProgressDone completes it with the outcome and hands back
  // the code it was given, so callers can return its result directly.
  VdiProgressLine(Record(), 0, "Testing communications interface ... ", FALSE);
  EXPECT_EQ(VdiProgressDone(Record(), 0), 0);
  VdiProgressLine(Record(), 0, "Waiting for $ProdFullName$ to become idle ... ", FALSE);
  EXPECT_EQ(VdiProgressDone(Record(), -1297), -1297);
  char error[256];
  vdiGetErrorString(-1297, error, sizeof error);
  EXPECT_EQ(Lines(), std::string("Testing communications interface ... Done\n") +
                         "Waiting for QX Lumaro Series 5300 to become idle ... Error!\n" + error + "\n");
}

TEST_F(ProgressDialogTest, CloseKeepsAVisibleDialogForItsCloseDelayElseDestroysIt) {
  lumaro::StoreLE32(Record() + kDeviceProgressDelay, 0);
  lumaro::StoreLE32(Record() + kDeviceProgressCloseDelay, 3000);
  ASSERT_EQ(VdiShowProgress(Record(), 9784, 0, 9950), 0);
  HWND dialog = Dialog();
  VdiCloseProgress(Record());
  EXPECT_TRUE(IsWindow(dialog)) << "left to timer 1";
  // The tick shows that the timer was set for the 3000 ms. The dialog is still there afterwards,
  // and the second close, with no delay, destroys it and clears the record's handle.
  EXPECT_EQ(owner_.TimerTicksAfter(3100), 1);
  lumaro::StoreLE32(Record() + kDeviceProgressCloseDelay, 0);
  VdiCloseProgress(Record());
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_EQ(lumaro::LoadLE32(Record() + kDeviceProgressDialog), 0u);
}

TEST_F(ProgressDialogTest, TheInitializationShowsItsStepsInTheDialog) {
  // The country box comes midway: the lines so far are read then.
  Script("put " + Oid(40) + " 100");
  // Init() closes the dialog before it returns, so its text has to be copied while the country box
  // is up. The string is declared before the box object whose callback writes to it.
  std::string lines;
  BoxAnswers boxes({}, IDOK, [&] {
    lines = Lines();
    ShowWindow(Dialog(), SW_SHOWNOACTIVATE);
    lumaro::dialog::WriteWindowImage(Dialog(), std::string(::testing::TempDir()) + "/init_progress.png");
  });
  lumaro::StoreLE32(Record() + kDeviceWindow, 0);
  EXPECT_EQ(Init(), 0);
  // A search backwards from position 0 can match only at the start, so this tests the first line
  // and lets others follow.
  EXPECT_EQ(lines.rfind("Testing communications interface ... Done\n", 0), 0u) << lines;
}

}  // namespace
}  // namespace devgate::test
