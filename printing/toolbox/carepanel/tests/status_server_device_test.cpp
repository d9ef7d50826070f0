// The status server of the model-37 printer against the simulated device in
// its own process, through the printer's binder.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <algorithm>

#include "platform/kernel/clock.h"
#include "platform/print/winspool.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"
#include "printing/printcore/vp_api.h"
#include "printing/testsupport/device_install.h"
#include "printing/toolbox/carepanel/model_resource_table.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/toolbox/carepanel/virtual_printer_link.h"

namespace carepanel {
namespace {

constexpr UINT kBase = 1054;
constexpr const char* kCyanOid = "1.4.1.2.13";

// "lumdev.exe control WORD...", as a person gives it.
void Script(const std::vector<std::string>& words) {
  std::vector<std::string> args = {"control"};
  args.insert(args.end(), words.begin(), words.end());
  lumaro::test::ChildProcess lumdev(LUMDEV_PATH, args);
  std::optional<lumaro::test::ChildResult> result = lumdev.Wait(60000);
  ASSERT_TRUE(result && result->exited && result->exit_code == 0) << (result ? result->out : "");
}

std::vector<UINT>* g_notes = nullptr;
bool g_levelsQueried = false;
std::uint32_t g_lowInkCode = 0;  // a notification 0 for kind 16 came: the trap path ran

LRESULT CALLBACK PageProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg >= kBase && msg < kBase + 8 && g_notes != nullptr) g_notes->push_back(msg - kBase);
  if (msg == kBase + kNoteState && wparam == 16) g_levelsQueried = true;
  if (msg == kBase + kNoteAlert) g_lowInkCode = static_cast<std::uint32_t>(lparam);
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

// Dispatches messages until `done` holds or `ms` of the root clock pass.
template <typename Done>
bool PumpUntil(Done done, std::uint64_t ms) {
  const std::uint64_t end = lumaro::RootClockMilliseconds() + ms;
  while (lumaro::RootClockMilliseconds() < end) {
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    if (done()) return true;
    Sleep(10);
  }
  return done();
}

TEST(StatusServerDevice, LevelsOfTheDeviceReachTheRecord) {
  lumaro::test::TestRoot root;
  testsupport::InstallSimulatedDevice();
  ASSERT_TRUE(testsupport::InstallPrinter(u"QX Ink", u"LPT1:", INK_QXC_PATH, "C:\\INK.QXC"));
  HANDLE handle = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"QX Ink"), &handle, nullptr));
  const char model[] = "Lumaro QX 2040";
  SetPrinterDataW(handle, u"Printer Model Name", REG_SZ, reinterpret_cast<const BYTE*>(model), sizeof model);
  ClosePrinter(handle);

  PrinterList list(37);
  std::int32_t error = 0;
  ASSERT_EQ(list.Enumerate(&error), 1);
  PrinterEntry* entry = list.Current();
  ASSERT_NE(entry, nullptr);

  std::vector<UINT> notes;
  g_notes = &notes;
  WNDCLASS wc{};
  wc.lpfnWndProc = PageProc;
  wc.lpszClassName = "CpDevicePage";
  RegisterClass(&wc);
  HWND page = CreateWindowEx(0, "CpDevicePage", "page", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr);
  {
    StatusServer server(*entry, SelectModelRecord(37));
    ASSERT_TRUE(server.Create());
    ASSERT_TRUE(server.AlertsOn());
    EXPECT_EQ(server.Link()->StatusLevel(), 2);
    ASSERT_TRUE(server.StartMonitoring(page, kBase));
    ASSERT_TRUE(server.StatusValid());
    // The device's factory levels: every pen full.
    const std::uint8_t* levels = entry->Record().deviceState.inkLevel;
    for (int pen = 0; pen < 4; ++pen) EXPECT_EQ(levels[pen], 100) << "pen " << pen;

    // A level changed at the device reaches the record through the trap path.
    Script({"set", kCyanOid, "2"});
    EXPECT_TRUE(PumpUntil([&] { return levels[1] == 25 && g_levelsQueried; }, 30000)) << int(levels[1]);
    // The page hears of it at the ink poll.
    notes.clear();
    ASSERT_TRUE(lumaro::AdvanceRootClock(kFirstInkPollMs));
    EXPECT_TRUE(PumpUntil([&] { return std::count(notes.begin(), notes.end(), kNoteInk) == 1; }, 10000));
    // 2 eighths (25 %) is low: the page is asked to warn of the cyan pen.
    EXPECT_EQ(g_lowInkCode, 0x2F100011);
    server.StopMonitoring();
  }
  g_notes = nullptr;
  DestroyWindow(page);
}

}  // namespace
}  // namespace carepanel
