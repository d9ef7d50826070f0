// Scripted double clicks: the second press is a double click only for
// windows whose class asks for them, as dialogs do.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dialog/tests/dialog_fixture.h"

namespace lumaro::dialog::test {
namespace {

// Sends scripted double clicks to a window and checks the mouse messages that arrive, with their
// key flags. MouseProc writes into the fixture's log_ through mouse_log, since a window procedure
// is a plain function with no test object to hand, and then forwards to the procedure in
// subclassed or, when that is null, to DefWindowProc.
std::vector<std::pair<UINT, WPARAM>>* mouse_log = nullptr;

WNDPROC subclassed = nullptr;

LRESULT CALLBACK MouseProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Down, up and double click are consecutive message numbers, so the two bounds take in exactly
  // the left button's three.
  if (mouse_log && msg >= WM_LBUTTONDOWN && msg <= WM_LBUTTONDBLCLK) mouse_log->emplace_back(msg, wparam);
  return subclassed ? CallWindowProc(subclassed, hwnd, msg, wparam, lparam) : DefWindowProc(hwnd, msg, wparam, lparam);
}

class DoubleClickTest : public lumaro::test::RootedTest {
 protected:
  void TearDown() override { mouse_log = nullptr; }
  std::vector<std::pair<UINT, WPARAM>> log_;
};

TEST_F(DoubleClickTest, TheSecondPressIsADoubleClickWhereTheClassWantsOne) {
  for (UINT style : {CS_DBLCLKS, 0u}) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = MouseProc;
    // CS_DBLCLKS belongs to the class, not the window, so each pass registers a class name of its
    // own.
    wc.lpszClassName = style ? "WantsDouble" : "SingleOnly";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND hwnd = CreateWindowEx(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, HWND(), HMENU(),
                               HINSTANCE(), nullptr);
    log_.clear();
    mouse_log = &log_;
    DoubleClick(hwnd, POINT{5, 6}, {VK_CONTROL});
    UINT second = style ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    std::vector<std::pair<UINT, WPARAM>> want = {{WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL},
                                                 {WM_LBUTTONUP, MK_CONTROL},
                                                 {second, MK_LBUTTON | MK_CONTROL},
                                                 {WM_LBUTTONUP, MK_CONTROL}};
    EXPECT_EQ(log_, want) << wc.lpszClassName;
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);  // released afterwards
    DestroyWindow(hwnd);
  }
}

TEST_F(DoubleClickTest, DialogsGetDoubleClicks) {
  DialogTemplate t = TestTemplate();
  HWND dialog = CreateDialogIndirectParam(HINSTANCE(), &t, HWND(), RecordingProc, 0);
  ASSERT_TRUE(dialog);
  log_.clear();
  mouse_log = &log_;
  // The dialog's own procedure is kept so that MouseProc can pass messages on to it.
  subclassed = reinterpret_cast<WNDPROC>(SetWindowLongPtr(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MouseProc)));
  DoubleClick(dialog, POINT{3, 3});
  ASSERT_EQ(log_.size(), 4u);
  EXPECT_EQ(log_[2].first, static_cast<UINT>(WM_LBUTTONDBLCLK));
  DestroyWindow(dialog);
  // Cleared only after DestroyWindow, whose messages still have to reach the dialog's procedure.
  subclassed = nullptr;
}

}  // namespace
}  // namespace lumaro::dialog::test
