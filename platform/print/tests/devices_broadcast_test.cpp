// A printer added or deleted reaches every top-level window as the spooler's
// WM_SETTINGCHANGE "devices": taken at the window's next message retrieval,
// never inside the spooler call, and not by child windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/print/winspool.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

// Records each WM_SETTINGCHANGE that reaches a listener window as "title:text" and compares the
// list after adding and deleting a printer. The window procedure finds the running test's list
// through g_seen, which is set in SetUp and cleared in TearDown. A window's procedure runs on the
// thread that created it, so appending and counting take the lock while a second thread is alive.
std::mutex g_mu;  // windows of two threads record
std::vector<std::string>* g_seen = nullptr;

LRESULT CALLBACK Listener(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_SETTINGCHANGE && g_seen != nullptr) {
    char title[32] = {};
    GetWindowText(hwnd, title, sizeof title);
    std::lock_guard<std::mutex> lock(g_mu);
    // A message with the text "devices" to the window "top" gives "top:devices"; one without text
    // gives "top:(none)".
    g_seen->push_back(std::string(title) + ":" + (lparam ? reinterpret_cast<const char*>(lparam) : "(none)"));
    return 0;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

class DevicesBroadcastTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = Listener;
    wc.lpszClassName = "DevicesListener";
    RegisterClass(&wc);
    g_seen = &seen_;
  }
  void TearDown() override { g_seen = nullptr; }
  static HWND Make(const char* title, HWND parent = HWND()) {
    // A parent makes the window a child; without one it is a top-level window.
    return CreateWindowEx(0, "DevicesListener", title, parent ? WS_CHILD : 0, 0, 0, 10, 10, parent, HMENU(),
                          HINSTANCE(), nullptr);
  }
  // Messages sent from elsewhere reach the window procedure inside PeekMessage itself, so a pump
  // can record one even when it dispatches nothing.
  static void Pump() {
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  std::vector<std::string> seen_;
};

TEST_F(DevicesBroadcastTest, AddAndDeleteReachTopLevelWindowsAtTheirNextRetrieval) {
  HWND top = Make("top");
  ASSERT_TRUE(top);
  // The child uses the same procedure, so a message reaching it would add "child:devices" to the
  // list.
  ASSERT_TRUE(Make("child", top));
  PRINTER_INFO_2W info{};
  info.pPrinterName = const_cast<LPWSTR>(u"QX Desk");
  info.pPortName = const_cast<LPWSTR>(u"LPT1:");
  info.pDriverName = const_cast<LPWSTR>(u"Lumaro QX 2040");
  HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  ASSERT_NE(printer, nullptr);
  EXPECT_TRUE(seen_.empty()) << "nothing inside AddPrinterW";
  Pump();
  EXPECT_EQ(seen_, (std::vector<std::string>{"top:devices"}));

  // A refused add tells no one.
  seen_.clear();
  // The same record again is refused because the printer's name is taken.
  EXPECT_EQ(AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info)), nullptr);
  Pump();
  EXPECT_TRUE(seen_.empty());

  // A window of another thread takes it on its own thread.
  std::atomic<bool> made{false}, stop{false};
  std::thread thread([&] {
    // Created on this thread, so the window gets its messages from this loop and not from Pump on
    // the main thread. The same thread also has to destroy it.
    HWND window = Make("other");
    made = window != HWND();
    while (!stop) {
      MSG msg;
      while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&msg);
      Sleep(5);
    }
    DestroyWindow(window);
  });
  while (!made) Sleep(5);
  EXPECT_TRUE(DeletePrinter(printer));
  ClosePrinter(printer);
  auto count = [&] {
    std::lock_guard<std::mutex> lock(g_mu);
    return seen_.size();
  };
  // Keeps pumping while it waits, since "top" gets its message on this thread; gives up after 2000
  // rounds of 5 ms.
  for (int i = 0; i < 2000 && count() < 2; ++i) {
    Pump();
    Sleep(5);
  }
  stop = true;
  thread.join();
  // Either window may record first, so the list is sorted. The other thread has been joined, so no
  // lock is needed.
  std::sort(seen_.begin(), seen_.end());
  EXPECT_EQ(seen_, (std::vector<std::string>{"other:devices", "top:devices"}));
  DestroyWindow(top);
}

}  // namespace
