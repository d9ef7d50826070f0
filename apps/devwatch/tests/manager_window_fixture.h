// The device manager window in the test's process, with the library
// started for it: the fixture of the window's tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/devwatch/manager_window.h"
#include "devgate/tests/devgate_fixture.h"
#include "platform/user/modal_loop.h"

namespace devwatch::test {

class ManagerWindowTest : public devgate::test::DevgateTest {
 protected:
  void SetUp() override {
    DevgateTest::SetUp();
    BeforeWindow();
    window_ = std::make_unique<devwatch::ManagerWindow>(GetModuleHandle(nullptr), devwatch::CommandOptions{});
    ASSERT_TRUE(window_->Create());
    // The library is started by the message the window posts to itself.
    ASSERT_TRUE(lumaro::user::PumpMessagesUntil(
        [] { return devgate::test::GlobalBlockView()->Word(devgate::test::kCallerIdAt) != 0; }, 10000));
  }
  void TearDown() override {
    if (IsWindow(window_->hwnd())) SendMessage(window_->hwnd(), WM_CLOSE, 1, 0);
    window_.reset();
    // The program registers its window class once, for the life of its
    // process; each test here is such a life, so the next one registers it anew.
    UnregisterClass(devwatch::kWindowClass, GetModuleHandle(nullptr));
  }
  // What a fixture prepares before the window starts the library (the
  // library reads the model and the product INI's device settings then).
  virtual void BeforeWindow() {}
  LRESULT SendText(WORD kind, WORD flag, const std::string& text) {
    COPYDATASTRUCT cds{MAKELONG(flag, kind), static_cast<DWORD>(text.size() + 1), const_cast<char*>(text.c_str())};
    return SendMessage(window_->hwnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
  }
  std::string LogText() {
    HWND edit = GetDlgItem(window_->hwnd(), devwatch::kLogEditId);
    int n = GetWindowTextLength(edit);
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    GetWindowText(edit, s.data(), n + 1);
    s.resize(static_cast<std::size_t>(n));
    return s;
  }
  static void Pump() {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }
  std::unique_ptr<devwatch::ManagerWindow> window_;
};

}  // namespace devwatch::test
