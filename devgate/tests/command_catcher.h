// A window of class "devwatch" in the test's process that stands for the
// manager program's window: it keeps the tag and the bytes of every copied
// datum it gets and answers with a chosen value, as the manager program
// answers a command request it has queued.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/windows.h"

namespace devgate::test {

struct CaughtCopy {
  ULONG_PTR tag;
  std::vector<std::uint8_t> bytes;
};

class CommandCatcher {
 public:
  explicit CommandCatcher(LRESULT answer = 1) : answer_(answer) {
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "devwatch";
    RegisterClass(&wc);
    hwnd_ = CreateWindow("devwatch", "catcher", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtr(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~CommandCatcher() {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  }
  CommandCatcher(const CommandCatcher&) = delete;
  CommandCatcher& operator=(const CommandCatcher&) = delete;
  HWND hwnd() const { return hwnd_; }
  const std::vector<CaughtCopy>& caught() const { return caught_; }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<CommandCatcher*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (!self || msg != WM_COPYDATA) return DefWindowProc(hwnd, msg, wparam, lparam);
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
    const auto* bytes = static_cast<const std::uint8_t*>(data->lpData);
    self->caught_.push_back({data->dwData, std::vector<std::uint8_t>(bytes, bytes + data->cbData)});
    return self->answer_;
  }
  LRESULT answer_;
  HWND hwnd_;
  std::vector<CaughtCopy> caught_;
};

}  // namespace devgate::test
