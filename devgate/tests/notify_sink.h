// A window of the test thread that keeps the notifications a transfer
// session posts it with `message`.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/windows.h"

namespace devgate::test {

// Proc appends each message numbered `message` to one list as a (wparam, lparam) pair, and Count
// and Last search that list by wparam. Posted notifications arrive only while the owning thread
// pumps messages, so a test must pump before it asks.
class NotifySink {
 public:
  explicit NotifySink(UINT message) : message_(message) {
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "transfer test sink";
    RegisterClass(&wc);
    hwnd_ = CreateWindow("transfer test sink", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // The window holds a bare pointer to this object, hence no copying.
    SetWindowLongPtr(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~NotifySink() { DestroyWindow(hwnd_); }
  NotifySink(const NotifySink&) = delete;
  NotifySink& operator=(const NotifySink&) = delete;
  HWND hwnd() const { return hwnd_; }
  void Clear() { got_.clear(); }
  int Count(WPARAM code) const {
    int n = 0;
    for (const auto& [c, v] : got_) n += c == code;
    return n;
  }
  // The last value of `code`, 12345 when none came.
  LPARAM Last(WPARAM code) const {
    // Searches newest first: after (5, 0), (7, 1), (5, -1920), Last(5) gives -1920.
    for (auto it = got_.rbegin(); it != got_.rend(); ++it)
      if (it->first == code) return it->second;
    return 12345;
  }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<NotifySink*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    // `self` is still null for messages sent during CreateWindow, before the pointer is stored.
    if (self && msg == self->message_) self->got_.emplace_back(wparam, lparam);
    return DefWindowProc(hwnd, msg, wparam, lparam);
  }
  UINT message_;
  HWND hwnd_;
  std::vector<std::pair<WPARAM, LPARAM>> got_;
};

}  // namespace devgate::test
