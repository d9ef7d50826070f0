// A window of the test's process that keeps the messages posted to it: the
// notification window of the commands' and the fax print queue's tests.
#pragma once

#include <vector>

#include "devgate/tests/devgate_fixture.h"

namespace devwatch::test {

class NotifyTarget {
 public:
  NotifyTarget() {
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "notify-target";
    RegisterClass(&wc);
    hwnd_ = CreateWindow("notify-target", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    posted().clear();
  }
  ~NotifyTarget() { DestroyWindow(hwnd_); }
  HWND hwnd() const { return hwnd_; }
  static std::vector<devgate::test::Posted>& posted() {
    static std::vector<devgate::test::Posted> list;
    return list;
  }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg >= WM_USER) posted().push_back({msg, wparam, lparam});
    return DefWindowProc(hwnd, msg, wparam, lparam);
  }
  HWND hwnd_;
};

}  // namespace devwatch::test
