// What the transports' tests share: a root of the test's own (its device
// starts on the first call), a window that keeps the notifications posted
// to it, and a peer process that opens channels and registrations of its
// own (device_test_peer.cpp).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/chanio.h"
#include "platform/device/mgmtio.h"
#include "platform/device/sim_control.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "platform/user/modal_loop.h"
#include "platform/windows.h"

namespace lumaro::device::test {

inline constexpr UINT kChannelMessage = 1134;
inline constexpr UINT kObjectMessage = 1135;

struct Posted {
  UINT msg;
  LPARAM lparam;
};

// A window of this process that keeps what is posted to it.
class Recorder {
 public:
  Recorder() {
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "DeviceTestRecorder";
    RegisterClass(&wc);
    hwnd_ = CreateWindow("DeviceTestRecorder", "recorder", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtr(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~Recorder() { DestroyWindow(hwnd_); }
  HWND hwnd() const { return hwnd_; }
  // How many `msg` with `code` in lParam's low word arrived so far.
  int Count(UINT msg, WORD code) {
    MSG m;
    while (PeekMessage(&m, hwnd_, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    int n = 0;
    for (const Posted& p : seen_)
      if (p.msg == msg && LOWORD(static_cast<DWORD>(p.lparam)) == code) ++n;
    return n;
  }
  // Pumps until `msg` with `code` arrived `times` times; false after 20 s.
  bool WaitFor(UINT msg, WORD code, int times = 1) {
    return user::PumpMessagesUntil([&] { return Count(msg, code) >= times; }, 20000);
  }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<Recorder*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (self && msg >= WM_USER) self->seen_.push_back({msg, lparam});
    return DefWindowProc(hwnd, msg, wparam, lparam);
  }
  HWND hwnd_;
  std::vector<Posted> seen_;
};

// A process of its own with a window that runs commands sent to it
// (device_test_peer.cpp lists them) and answers their result.
class Peer {
 public:
  explicit Peer(const std::string& title)
      : child_(std::make_unique<lumaro::test::ChildProcess>(DEVICE_TEST_PEER, std::vector<std::string>{"serve", title})) {
    user::PumpMessagesUntil([&] { return (window_ = FindWindow("DeviceTestPeer", title.c_str())) != nullptr; }, 20000);
  }
  HWND window() const { return window_; }
  LRESULT Run(const std::string& command) {
    COPYDATASTRUCT cds{0, static_cast<DWORD>(command.size()), const_cast<char*>(command.data())};
    return SendMessage(window_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
  }
  // Pumps until the peer has seen `msg` with `code`; false after 20 s.
  bool WaitFor(UINT msg, WORD code) {
    std::string ask = "seen " + std::to_string(msg) + " " + std::to_string(code);
    return user::PumpMessagesUntil([&] { return Run(ask) > 0; }, 20000);
  }
  lumaro::test::ChildProcess& child() { return *child_; }

 private:
  std::unique_ptr<lumaro::test::ChildProcess> child_;
  HWND window_;
};

class DeviceTest : public lumaro::test::RootedTest {
 protected:
  // Runs a scripting command that must succeed.
  static std::string Script(const std::string& command) {
    ControlReply reply = SimControl(command);
    EXPECT_TRUE(reply.ok) << command << ": " << reply.text;
    return reply.text;
  }
  static DWORD Register(HWND window = nullptr) {
    DWORD registration = 0;
    EXPECT_EQ(PMLRegister(0, window, window ? kObjectMessage : 0, 0, &registration), 0);
    return registration;
  }
  static DWORD Open(DWORD channel, HWND window = nullptr, DWORD size = kMlcDefaultBufferSize) {
    DWORD handle = 0;
    EXPECT_EQ(MLCOpenChannel(0, channel, 1, &size, &handle, window, window ? kChannelMessage : 0, 0, 0, 0), 1);
    return handle;
  }
  static LONG WriteText(DWORD handle, const std::string& text, DWORD limit_ms = 3000) {
    return MLCWrite(handle, text.data(), static_cast<DWORD>(text.size()), 1, limit_ms);
  }
  static std::string ReadText(DWORD handle, DWORD count, LONG& result, DWORD wait = 1, DWORD limit_ms = 3000) {
    std::string buffer(count, '\0');
    result = MLCRead(handle, buffer.data(), count, wait, limit_ms);
    buffer.resize(result > 0 ? static_cast<std::size_t>(result) : 0);
    return buffer;
  }
};

}  // namespace lumaro::device::test
