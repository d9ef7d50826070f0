// The status server of the scripted printer, with recording windows in the
// status page's and the main window's places, on the root clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/windows.h"
#include "printing/toolbox/carepanel/model_resource_table.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/toolbox/carepanel/tests/scripted_encapsulator.h"

namespace carepanel {

// Puts a real status server between a scripted printer and two recording windows, one as its page
// and one as its main window. RecordingProc appends to the vector g_received points at, which
// SetUp sets and TearDown clears. Both windows share that vector, so tests tell messages apart by
// number and not by window.
inline constexpr UINT kBase = 1054;

struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

inline std::vector<Received>* g_received = nullptr;

inline LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg >= 1024 && g_received != nullptr) g_received->push_back({msg, wparam, lparam});
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

inline HWND RecordingWindow() {
  // A class name can be registered only once in a process, so the static keeps later calls from
  // failing.
  static bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "CpRecording";
    return RegisterClass(&wc) != 0;
  }();
  EXPECT_TRUE(registered);
  return CreateWindowEx(0, "CpRecording", "page", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr);
}

inline void Pump() {
  MSG msg;
  for (int round = 0; round < 4; ++round) {
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
}

inline void Advance(std::uint64_t ms) {
  // A failed assertion returns from Advance alone. The calling test goes on, with the queue not
  // pumped.
  ASSERT_TRUE(lumaro::AdvanceRootClock(ms));
  Pump();
}

class StatusServerTest : public carepanel_test::ScriptedPrinterTest {
 protected:
  void SetUp() override {
    ScriptedPrinterTest::SetUp();
    g_received = &received_;
    page_ = RecordingWindow();
    main_ = RecordingWindow();
  }
  void TearDown() override {
    // The server goes first, while the entry it was built on and the recording vector still exist.
    server_.reset();
    g_received = nullptr;
    ScriptedPrinterTest::TearDown();
  }
  void MakeServer() {
    // The new server is built before the assignment frees an old one. A test that loops resets
    // server_ first, so that two never share the printer.
    server_ = std::make_unique<StatusServer>(entry_, SelectModelRecord(37), main_);
    ASSERT_TRUE(server_->Create());
  }
  // The notifications n (message base + n) the page received.
  std::vector<UINT> Notes() const {
    std::vector<UINT> out;
    for (const auto& r : received_) {
      // Message 1060 gives notification 6, and 1049, sent to the main window, falls below the
      // range.
      if (r.message >= kBase && r.message < kBase + 8) out.push_back(r.message - kBase);
    }
    return out;
  }
  std::size_t Count(UINT n) const {
    std::size_t c = 0;
    for (UINT note : Notes()) c += note == n;
    return c;
  }

  std::vector<Received> received_;
  HWND page_;
  HWND main_;
  std::unique_ptr<StatusServer> server_;
};

}  // namespace carepanel
