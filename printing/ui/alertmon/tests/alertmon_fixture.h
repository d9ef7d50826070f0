// What the status monitor's tests share: a root with the stand-in alertbox in
// place, a notify window that records what reaches it, the store's values,
// and a message pump with a bounded wait.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/root_files.h"
#include "platform/windows.h"
#include "printing/common/per_cis.h"
#include "printing/ui/alertmon/alertmon.h"
#include "printing/ui/alertmon/tests/fake_alertbox.h"

namespace alertmon_test {

inline std::vector<MSG>& NotifyMessages() {
  static std::vector<MSG> messages;
  return messages;
}

inline LRESULT CALLBACK NotifyProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg >= WM_USER) NotifyMessages().push_back(MSG{hwnd, msg, wparam, lparam, 0, {}});
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

// Dispatches messages until `done` holds or `ms` of real time have passed.
inline bool PumpUntil(const std::function<bool()>& done, int ms = 3000) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    Sleep(1);
  }
}
inline void Pump() {
  PumpUntil([] { return false; }, 20);
}

// The live windows of a class, top-level and children, of this process.
inline std::vector<HWND> WindowsOfClass(const std::string& class_name) {
  struct Search {
    std::string name;
    std::vector<HWND> found;
  } search{class_name, {}};
  auto visit = [](HWND hwnd, LPARAM data) -> BOOL {
    auto* s = reinterpret_cast<Search*>(data);
    char name[64] = {};
    GetClassName(hwnd, name, sizeof name);
    if (s->name == name) s->found.push_back(hwnd);
    return TRUE;
  };
  EnumWindows(visit, reinterpret_cast<LPARAM>(&search));
  std::vector<HWND> all_tops;
  EnumWindows(
      [](HWND hwnd, LPARAM data) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all_tops));
  for (HWND top : all_tops) EnumChildWindows(top, visit, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class AlertmonTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseFakeAlertbox(root_));
    NotifyMessages().clear();
  }
  HWND MakeNotifyWindow() {
    WNDCLASS wc{};
    wc.lpfnWndProc = NotifyProc;
    wc.lpszClassName = "AmNotify";
    RegisterClass(&wc);
    return CreateWindowEx(0, "AmNotify", "notify", WS_POPUP, 0, 0, 100, 100, HWND(), HMENU(), HINSTANCE(), nullptr);
  }
  static void Store(const char* section, const char* key, const std::string& value) {
    WritePrivateProfileString(section, key, value.c_str(), kStoreFile);
  }
  std::vector<lumaro::LaunchRecord> Beeps() {
    std::vector<lumaro::LaunchRecord> beeps;
    for (auto& r : lumaro::LaunchLog())
      if (r.call == "MessageBeep") beeps.push_back(r);
    return beeps;
  }
};

}  // namespace alertmon_test
