// The status server of the model-37 printer against the simulated device in
// its own process, through the printer's binder.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/kernel/clock.h"
#include "platform/print/winspool.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"
#include "printing/printcore/vp_api.h"
#include "printing/testsupport/device_install.h"
#include "printing/toolbox/carepanel/model_resource_table.h"
#include "printing/common/cs_per_printer.h"
#include "printing/common/per_cis.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/service_requests.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/toolbox/carepanel/virtual_printer_link.h"

namespace carepanel {
namespace {

constexpr UINT kBase = 1054;
constexpr const char* kCyanOid = "1.4.1.2.13";
constexpr const char16_t* kCacheKeys[4] = {u"CacheBlack", u"CacheCyan", u"CacheMagenta", u"CacheYellow"};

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

// The model-37 printer "QX Ink" on LPT1 beside the simulated device, its
// printer list and status server, a page window registered with it.
class StatusServerDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::InstallSimulatedDevice();
    ASSERT_TRUE(testsupport::InstallPrinter(u"QX Ink", u"LPT1:", INK_QXC_PATH, "C:\\INK.QXC"));
    HANDLE handle = nullptr;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"QX Ink"), &handle, nullptr));
    const char model[] = "Lumaro QX 2040";
    SetPrinterDataW(handle, u"Printer Model Name", REG_SZ, reinterpret_cast<const BYTE*>(model), sizeof model);
    ClosePrinter(handle);
    std::int32_t error = 0;
    ASSERT_EQ(list_.Enumerate(&error), 1);
    entry_ = list_.Current();
    ASSERT_NE(entry_, nullptr);
    g_notes = &notes_;
    WNDCLASS wc{};
    wc.lpfnWndProc = PageProc;
    wc.lpszClassName = "CpDevicePage";
    RegisterClass(&wc);
    page_ = CreateWindowEx(0, "CpDevicePage", "page", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr);
    ASSERT_EQ(list_.StartStatusServers(), 0);
    server_ = entry_->Server();
    ASSERT_TRUE(server_->AlertsOn());
    EXPECT_EQ(server_->Link()->StatusLevel(), 2);
    ASSERT_TRUE(server_->StartMonitoring(page_, kBase));
    ASSERT_TRUE(server_->StatusValid());
  }
  void TearDown() override {
    if (server_ != nullptr) server_->StopMonitoring();
    g_notes = nullptr;
    DestroyWindow(page_);
  }
  const std::uint8_t* Levels() const { return entry_->Record().deviceState.inkLevel; }

  lumaro::test::TestRoot root_;
  PrinterList list_{37};
  PrinterEntry* entry_ = nullptr;
  StatusServer* server_ = nullptr;
  std::vector<UINT> notes_;
  HWND page_;
};

TEST_F(StatusServerDevice, LevelsOfTheDeviceReachTheRecord) {
  // The device's factory levels: every pen full.
  const std::uint8_t* levels = Levels();
  for (int pen = 0; pen < 4; ++pen) EXPECT_EQ(levels[pen], 100) << "pen " << pen;

  // A level changed at the device reaches the record through the trap path.
  Script({"set", kCyanOid, "2"});
  EXPECT_TRUE(PumpUntil([&] { return levels[1] == 25 && g_levelsQueried; }, 30000)) << int(levels[1]);
  // The page hears of it at the ink poll.
  notes_.clear();
  ASSERT_TRUE(lumaro::AdvanceRootClock(kFirstInkPollMs));
  EXPECT_TRUE(PumpUntil([&] { return std::count(notes_.begin(), notes_.end(), kNoteInk) == 1; }, 10000));
  // 2 eighths (25 %) is low: the page is asked to warn of the cyan pen.
  EXPECT_EQ(g_lowInkCode, 0x2F100011);
}

TEST_F(StatusServerDevice, AnUnpluggedDeviceGivesTheCachedLevels) {
  // The first poll stored the device's levels; the cache is changed behind
  // the server's back so that only a read of the cache can give these.
  ASSERT_TRUE(lumaro::AdvanceRootClock(kFirstInkPollMs));
  PumpUntil([] { return false; }, 500);
  std::int32_t error = 0;
  CSPerPrinter printer(&error, u"LPT1:", u"QX Ink");
  ASSERT_EQ(error, 0);
  PerFriendlyName store(&error, &printer);
  ASSERT_EQ(error, 0);
  const std::uint16_t cached[4] = {61, 62, 63, 64};
  for (int pen = 0; pen < 4; ++pen) store.StoreWord(kCacheKeys[pen], cached[pen]);
  Script({"unplug"});
  ASSERT_TRUE(lumaro::AdvanceRootClock(kInkPollMs));
  EXPECT_TRUE(PumpUntil([&] { return Levels()[0] == 61; }, 30000)) << int(Levels()[0]);
  for (int pen = 0; pen < 4; ++pen) EXPECT_EQ(Levels()[pen], cached[pen]) << "pen " << pen;
}

TEST_F(StatusServerDevice, APhotoPenIdentifierMakesThePhotoPenAnswerTrue) {
  EXPECT_EQ(server_->Link()->PhotoPen(), 0) << "the factory's colour pen";
  Script({"set", "1.4.1.5.3.2.1", "BELLWETHER_PEN_ID"});
  EXPECT_EQ(server_->Link()->PhotoPen(), 1);
}

TEST_F(StatusServerDevice, ACleaningInAServiceWaitEndsWithItsCompletionEventCounted) {
  PrinterStatusRecord& record = entry_->Record();
  ASSERT_EQ(RunServiceProcedure(record, kServiceCleaning, {{kCleanLevel1, {}}}, 0x26041A20, 37, u"clean", 10, 1), 0);
  EXPECT_EQ(record.serviceState, kServiceCleaning);
  // The device runs the cleaning for its service time, then reports it done.
  EXPECT_TRUE(PumpUntil([&] { return record.eventsPending == 0; }, 60000)) << record.eventsPending;
}

// Record D's test page (raw command 2104 of jobres) through request 106: the
// device prints it.
TEST_F(StatusServerDevice, TheTestPageRequestPrintsJobresPageOnTheDevice) {
  PrinterStatusRecord& record = entry_->Record();
  const std::uint32_t page = SelectModelRecord(37)->fields[kFieldTestPage];
  ASSERT_EQ(page, 2104u);
  ASSERT_EQ(RunServiceProcedure(record, kServiceTestPage, {{kSendCommand, {static_cast<std::int32_t>(page)}}},
                                0x26041A20, 37, u"testpage", 10, 1),
            0);
  const std::string printed = root_.path() + "/device/print";
  auto pages = [&] {
    std::vector<std::string> found;
    if (std::filesystem::exists(printed))
      for (const auto& f : std::filesystem::directory_iterator(printed)) found.push_back(f.path().string());
    return found;
  };
  // ImageMagick reads the device's page, once the device has written it
  // whole: 1200 by 600 dots at 300 dpi.
  const std::string size = root_.path() + "/size.txt";
  auto identified = [&] {
    return pages().size() == 1 &&
           std::system(("identify -format '%wx%h' '" + pages()[0] + "' > '" + size + "' 2>/dev/null").c_str()) == 0;
  };
  ASSERT_TRUE(PumpUntil(identified, 60000));
  EXPECT_EQ(pages().size(), 1u);
  std::ifstream in(size);
  std::string dims;
  in >> dims;
  EXPECT_EQ(dims, "1200x600");
}

}  // namespace
}  // namespace carepanel
