// A client of the library in another process (devgate_test_client), driven
// by commands sent to its window.
#pragma once

#include <memory>
#include <string>

#include "platform/testing/child_process.h"
#include "platform/user/modal_loop.h"
#include "platform/windows.h"

namespace devgate::test {

class ClientPeer {
 public:
  explicit ClientPeer(const std::string& title)
      : child_(std::make_unique<lumaro::test::ChildProcess>(DEVGATE_TEST_CLIENT,
                                                           std::vector<std::string>{"serve", title})) {
    lumaro::user::PumpMessagesUntil(
        [&] { return (window_ = FindWindow("DevgateClient", title.c_str())) != nullptr; }, 20000);
  }
  HWND window() const { return window_; }
  // Runs a command in the peer; its answer. A registration may wait for the
  // manager program: the send waits as long as that takes.
  LRESULT Run(const std::string& command) {
    COPYDATASTRUCT cds{0, static_cast<DWORD>(command.size()), const_cast<char*>(command.data())};
    return SendMessage(window_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
  }
  lumaro::test::ChildProcess& child() { return *child_; }

 private:
  std::unique_ptr<lumaro::test::ChildProcess> child_;
  HWND window_;
};

}  // namespace devgate::test
