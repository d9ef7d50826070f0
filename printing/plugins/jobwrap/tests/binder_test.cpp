// The model-37 printer's binder against the simulated device: its answers
// through the virtual printer, the traps that reach a status window, and the
// binder-less printer beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"
#include "printing/common/cs_mem_collection.h"
#include "printing/common/cs_per_printer.h"
#include "printing/printcore/bitmap_obj.h"
#include "printing/printcore/pml_binder.h"
#include "printing/printcore/status_window.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/printcore/vp_api.h"
#include "printing/printcore/vp_device_context.h"
#include "printing/testsupport/device_install.h"

namespace {

// Objects of the binder's map, as the device's scripts name them.
constexpr const char* kLevelOids[4] = {"1.4.1.2.14", "1.4.1.2.13", "1.4.1.2.15", "1.4.1.2.5"};
constexpr const char* kInkExpiredOid = "1.4.1.5.1.4";
constexpr const char* kPrintheadExpiredOid = "1.4.1.2.11";
constexpr const char* kServiceOid = "1.4.1.4.3.1.5";
constexpr const char* kSecondPenOid = "1.4.1.5.3.2.1";
constexpr const char* kDeviceStatusOid = "1.4.1.2.1";

// A scripting command of the simulated device, as a person gives it:
// "lumdev.exe control WORD...". Its answer without the line's end.
std::string Script(const std::string& command) {
  std::vector<std::string> words = {"control"};
  // Cuts the command at single spaces. "put 1.4.1.2.13 4" becomes "control", "put", "1.4.1.2.13",
  // "4". Two spaces in a row would pass an empty word, while a trailing space adds none.
  for (std::size_t at = 0; at < command.size();) {
    std::size_t end = command.find(' ', at);
    if (end == std::string::npos) end = command.size();
    words.push_back(command.substr(at, end - at));
    at = end + 1;
  }
  lumaro::test::ChildProcess lumdev(LUMDEV_PATH, words);
  std::optional<lumaro::test::ChildResult> result = lumdev.Wait(60000);
  // An EXPECT, because an ASSERT cannot stand in a function that returns a value. After a failure
  // the test goes on with whatever the command wrote, or with an empty text.
  EXPECT_TRUE(result && result->exited && result->exit_code == 0) << command << ": " << (result ? result->out : "");
  std::string text = result ? result->out : "";
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// A window of the test standing for the toolbox's status server: it keeps
// every message 1030 it is posted.
class StatusWindow {
 public:
  // A second StatusWindow in the same process finds the class already registered. That
  // RegisterClass call then fails, and the window is created from the class that is there.
  StatusWindow() {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "BinderTestStatus";
    RegisterClass(&wc);
    window = CreateWindowEx(0, "BinderTestStatus", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
  ~StatusWindow() { DestroyWindow(window); }

  // Waits (at most `ms` of the root clock) for a 1030 with this wParam;
  // the 1030s before it are kept in `seen`.
  bool WaitFor(WPARAM wParam, MSG* out = nullptr, std::uint64_t ms = 60000) {
    // A post with wParam 0 announces a trap, and the caller must hand it to PMLTrapMux. The posts
    // that follow carry a query kind for FindState. The wait stops at the first match, so later
    // posts stay queued for the next WaitFor or Collect. On a timeout `out` is left as it was.
    const std::uint64_t end = lumaro::RootClockMilliseconds() + ms;
    while (lumaro::RootClockMilliseconds() < end) {
      MSG m{};
      // The same number as lower and upper bound takes just this message off the queue.
      while (PeekMessage(&m, window, kDeviceStatusMessage, kDeviceStatusMessage, PM_REMOVE)) {
        seen.push_back(m);
        if (m.wParam == wParam) {
          if (out) *out = m;
          return true;
        }
      }
      Sleep(10);
    }
    return false;
  }
  // The 1030s that came within `ms` of the root clock.
  std::vector<MSG> Collect(std::uint64_t ms) {
    // Starts with whatever is already queued and runs for the full time even when posts arrive, so
    // an empty result means that nothing came. These messages do not go into `seen`.
    std::vector<MSG> got;
    const std::uint64_t end = lumaro::RootClockMilliseconds() + ms;
    while (lumaro::RootClockMilliseconds() < end) {
      MSG m{};
      while (PeekMessage(&m, window, kDeviceStatusMessage, kDeviceStatusMessage, PM_REMOVE)) got.push_back(m);
      Sleep(10);
    }
    return got;
  }

  HWND window{};
  // Holds what WaitFor took off the queue, the matching message included.
  std::vector<MSG> seen;
};

// A virtual printer of the test's root: the model-37 printer (with its
// binder) or the binder-less simulated printer, on LPT1.
class BinderTest : public lumaro::test::RootedTest {
 protected:
  void Open(bool withDevice, const char* capabilityFile = INK_QXC_PATH) {
    // The device has to be there before VPCreate2 runs, as the tests expect a connection right
    // after Open.
    if (withDevice) testsupport::InstallSimulatedDevice();
    ASSERT_TRUE(testsupport::InstallPrinter(u"QX Ink", u"LPT1:", capabilityFile, "C:\\INK.QXC"));
    // Starts at 1 so that the check below passes only if the constructor has written 0.
    std::int32_t error = 1;
    printer_ = std::make_unique<CSPerPrinter>(&error, u"", u"QX Ink");
    ASSERT_EQ(error, 0);
    ASSERT_EQ(VPCreate2(printer_.get(), &vp, 0, 1), 0);
    ASSERT_NE(vp->Encapsulator(), nullptr) << "jobwrap.dll was not loaded";
  }
  void TearDown() override {
    // Still null when Open stopped at a failed check before VPCreate2. Fixture members are
    // destroyed after TearDown, so printer_ is alive while the virtual printer made from it goes
    // away.
    if (vp != nullptr) VPDestroy(vp);
  }
  std::int32_t Find(std::int32_t kind, DEVSTATE* state) { return vp->FindState(state, 0, kind); }

  VirtualPrinter* vp = nullptr;

 private:
  std::unique_ptr<CSPerPrinter> printer_;
};

TEST_F(BinderTest, LevelsInEighthsReadAsTheNineStepsOfTheSupplyPage) {
  Open(true);
  ASSERT_EQ(vp->PMLStatusLevel(), 2);
  struct Case {
    const char* what;
    const char* eighths;
    std::uint8_t percent;
  };
  // The percentage is eighths * 100 / 8 with halves rounded up: 1 gives 12.5 and so 13, 3 gives
  // 37.5 and so 38, 4 gives exactly 50. Values outside 0 to 8 are clamped, and 0xFFFFFFFF is taken
  // as -1, not as a huge level.
  const Case cases[] = {
      {"empty", "0", 0},   {"one eighth", "1", 13},   {"two", "2", 25},      {"three", "3", 38},
      {"half", "4", 50},   {"five", "5", 63},         {"six", "6", 75},      {"seven", "7", 88},
      {"full", "8", 100},  {"above 8 counts as 8", "9", 100},
      {"negative read as signed counts as 0", "0xFFFFFFFF", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Script(std::string("put ") + kLevelOids[1] + " " + c.eighths);
    // Fresh in each round, so a level left from the round before cannot satisfy the checks.
    DEVSTATE state{};
    ASSERT_EQ(Find(16, &state), 0);
    EXPECT_EQ(state.inkLevel[0], 100);  // black untouched
    EXPECT_EQ(state.inkLevel[1], c.percent);
    EXPECT_EQ(state.inkLevel[2], 100);
    EXPECT_EQ(state.inkLevel[3], 100);
  }
}

TEST_F(BinderTest, ExpiryPensAndEngineComeFromTheDevice) {
  Open(true);
  // Pens 1 and 3 expired, and a bit above the four pens that is no pen.
  Script(std::string("put ") + kInkExpiredOid + " 0x10A");
  Script(std::string("put ") + kPrintheadExpiredOid + " 0x01");
  DEVSTATE state{};
  ASSERT_EQ(Find(17, &state), 0);
  // Bit k belongs to pen k. 0x10A has bits 1, 3 and 8 set, which gives {0, 1, 0, 1}, and bit 8
  // must leave no mark in the four flags. 0x01 sets the flag of pen 0 alone.
  const std::uint32_t ink[4] = {0, 1, 0, 1};
  const std::uint32_t heads[4] = {1, 0, 0, 0};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(state.inkExpired[k], ink[k]) << "pen " << k;
    EXPECT_EQ(state.printheadExpired[k], heads[k]) << "pen " << k;
  }

  struct PenCase {
    const char* what;
    const char* secondPen;
    std::int32_t photo;
    std::uint8_t colourKind;
  };
  // Names are matched without regard to case and as a whole. The last one begins with the photo
  // cartridge's 17 characters and fills the 40 bytes (17 + 17 + 6), so a comparison by prefix
  // would wrongly take it for a photo pen.
  const PenCase pens[] = {
      {"the factory's colour pen", "RUNNEL_PEN_ID", 0, 2},
      {"the photo cartridge", "BELLWETHER_PEN_ID", 1, 3},
      {"a lower-case identifier of the photo cartridge", "bellwether_pen_id", 1, 3},
      {"an identifier no pen type names", "NOSUCH_PEN_ID", 0, 0},
      {"an identifier filling its 40 bytes", "BELLWETHER_PEN_IDBELLWETHER_PEN_IDBELLWE", 0, 0},
  };
  for (const PenCase& c : pens) {
    SCOPED_TRACE(c.what);
    Script(std::string("put ") + kSecondPenOid + " " + c.secondPen);
    std::uint16_t penState = 0;
    EXPECT_EQ(vp->IsPhotoPen(u"LPT1:", &penState), c.photo);
    DEVSTATE kinds{};
    ASSERT_EQ(Find(16, &kinds), 0);
    EXPECT_EQ(kinds.penKind[0], 1);  // the black pen, class 1
    // The one identifier of the second pen decides the kind of all three colour entries.
    for (int k = 1; k < 4; ++k) EXPECT_EQ(kinds.penKind[k], c.colourKind);
  }

  EXPECT_EQ(vp->PrintEngineReady(), 1);
  Script(std::string("put ") + kDeviceStatusOid + " 0x02");  // a paper jam
  EXPECT_EQ(vp->PrintEngineReady(), 0);
  Script(std::string("put ") + kDeviceStatusOid + " 0");
  EXPECT_EQ(vp->PrintEngineReady(), 1);
}

TEST_F(BinderTest, KindsOfTheFixedAnswersKeepThemAtLevelTwo) {
  Open(true);
  ASSERT_EQ(vp->PMLStatusLevel(), 2);
  DEVSTATE state{};
  // Values other than zero go in first, so that the zeros checked below must come from FindState
  // and not from the initialisation.
  state.value3 = 77;
  state.text4[0] = u'x';
  state.alertCode = 9;
  ASSERT_EQ(Find(12, &state), 0);
  EXPECT_EQ(state.statusLevel, 2u);
  EXPECT_EQ(state.alertCode, 0u);
  ASSERT_EQ(Find(3, &state), 0);
  EXPECT_EQ(state.value3, 0u);
  ASSERT_EQ(Find(4, &state), 0);
  EXPECT_EQ(state.text4[0], 0);
  // Set again because the query of kind 12 above has already cleared it; without this the check of
  // kind 1 would prove nothing.
  state.alertCode = 9;
  ASSERT_EQ(Find(1, &state), 0);
  EXPECT_EQ(state.alertCode, 0u);
  EXPECT_EQ(state.progress, 0);
}

TEST_F(BinderTest, AnUnpluggedDeviceIsNotReachableAndTheWindowHearsOfIt) {
  Open(true);
  StatusWindow status;
  // Traps are switched on before the unplugging, so that the window is already known when the link
  // goes.
  ASSERT_EQ(vp->EnableTraps(status.window, 1), 0);
  Script("unplug");
  MSG lost{};
  ASSERT_TRUE(status.WaitFor(0, &lost)) << "no trap came";
  EXPECT_EQ(lost.lParam & 0xFFFF, 1);  // the link was lost
  // Handing the trap over is the step that leads to the next post, so the wait for wParam 1 has to
  // come after it.
  EXPECT_EQ(PMLTrapMux(lost.wParam, lost.lParam), 0);
  EXPECT_TRUE(status.WaitFor(1)) << "the status window was not told to query kind 12";
  for (std::int32_t kind : {12, 16, 17}) {
    DEVSTATE state{};
    EXPECT_EQ(Find(kind, &state), kDeviceNotReachable) << "kind " << kind;
  }
  // A status that cannot be read counts as ready. Only a fault the device itself reports, like the
  // jam in the test of the pens, turns the answer to 0.
  EXPECT_EQ(vp->PrintEngineReady(), 1);
  EXPECT_EQ(vp->PMLStatusLevel(), 2);  // it had a connection
}

TEST_F(BinderTest, ADeviceThatDoesNotAnswerInTimeIsNotReachable) {
  Open(true);
  ASSERT_EQ(vp->PMLStatusLevel(), 2);
  lumaro::SetRootClockScale(20);  // mgmtio's limit passes in root time
  Script("delay pml * 100000");
  DEVSTATE state{};
  // EXPECT and not ASSERT from here on: a failed check must not skip the lines that take back the
  // delay and the clock scale, as TearDown still has to destroy the virtual printer.
  EXPECT_EQ(Find(16, &state), kDeviceNotReachable);
  EXPECT_EQ(vp->PrintEngineReady(), 1);
  Script("delay pml * 0");
  lumaro::SetRootClockScale(1);
}

TEST_F(BinderTest, WithoutADeviceTheModel37PrinterAnswersAsOneWithoutBinder) {
  Open(false);
  EXPECT_EQ(vp->PMLStatusLevel(), 0);
  DEVSTATE state{};
  // Kind 12 is answered without a device, while the supply kinds 16 and 17 have nothing to read
  // from.
  EXPECT_EQ(Find(12, &state), 0);
  EXPECT_EQ(Find(16, &state), kDeviceNotReachable);
  EXPECT_EQ(Find(17, &state), kDeviceNotReachable);
  EXPECT_EQ(vp->PrintEngineReady(), 1);
  std::uint16_t penState = 0;
  EXPECT_EQ(vp->IsPhotoPen(u"LPT1:", &penState), 0);
}

TEST_F(BinderTest, TheBinderlessPrinterDoesNotReadItsInkAsEmpty) {
  // The device is installed here, so the level of 0 comes from the capability file and not from a
  // missing device.
  Open(true, SIM_QXC_PATH);
  EXPECT_EQ(vp->PMLStatusLevel(), 0);
  DEVSTATE state{};
  // 55 is neither empty nor full, so a failed query that cleared the level or filled in a default
  // would show.
  state.inkLevel[0] = 55;
  EXPECT_EQ(Find(16, &state), kDeviceNotReachable);
  EXPECT_EQ(Find(17, &state), kDeviceNotReachable);
  EXPECT_EQ(state.inkLevel[0], 55);
}

TEST_F(BinderTest, ALevelChangeReachesTheStatusWindowAsKind16) {
  Open(true);
  StatusWindow status;
  ASSERT_EQ(vp->EnableTraps(status.window, 1), 0);
  Script(std::string("set ") + kLevelOids[1] + " 2");
  MSG trap{};
  ASSERT_TRUE(status.WaitFor(0, &trap)) << "no trap came";
  EXPECT_EQ(trap.lParam & 0xFFFF, 0);
  EXPECT_EQ(PMLTrapMux(trap.wParam, trap.lParam), 0);
  ASSERT_TRUE(status.WaitFor(16));
  DEVSTATE state{};
  ASSERT_EQ(Find(16, &state), 0);
  EXPECT_EQ(state.inkLevel[1], 25);

  // An expiry flag: kind 17; a flood of level changes: one post per kind.
  Script(std::string("set ") + kInkExpiredOid + " 1");
  // With the expiry flag this makes 101 reports. None is read meanwhile, because PMLTrapMux is not
  // called until the loop below.
  for (int i = 0; i < 100; ++i) Script(std::string("set ") + kLevelOids[i % 4] + " " + std::to_string(i % 8));
  ASSERT_TRUE(status.WaitFor(0, &trap));
  std::vector<MSG> posted;
  // The first round reads 64 reports and posts kinds 17 and 16 and a further 0. The second reads
  // the remaining 37, posts kind 16 and ends the loop. Four rounds are a limit, so that a window
  // called back again and again cannot hang the test.
  for (int round = 0; round < 4; ++round) {
    EXPECT_EQ(PMLTrapMux(trap.wParam, trap.lParam), 0);
    std::vector<MSG> got = status.Collect(300);
    posted.insert(posted.end(), got.begin(), got.end());
    auto again = std::find_if(got.begin(), got.end(), [](const MSG& m) { return m.wParam == 0; });
    if (again == got.end()) break;
    trap = *again;  // more waited: the window is asked to come back
  }
  // `posted` lacks the 0 that WaitFor took before the loop, so `more` counts just the call to come
  // back. The expiry was set first and falls into the first batch, hence a single kind 17.
  int levels = 0, expiry = 0, more = 0;
  for (const MSG& m : posted) {
    levels += m.wParam == 16;
    expiry += m.wParam == 17;
    more += m.wParam == 0;
  }
  EXPECT_EQ(expiry, 1);
  EXPECT_EQ(levels, 2);  // 101 reports: read 64, then the rest
  EXPECT_EQ(more, 1);
}

TEST_F(BinderTest, AServiceRequestRunsOnTheDeviceAndItsEndIsEvent5) {
  Open(true);
  Script("service 500");
  StatusWindow status;
  ASSERT_EQ(vp->EnableTraps(status.window, 1), 0);
  ASSERT_EQ(vp->ControlPrinter(109, nullptr, 0), 0);
  ASSERT_EQ(vp->ControlPrinter(110, nullptr, 0), 0);
  EXPECT_EQ(Script(std::string("get ") + kServiceOid), "300");
  ASSERT_EQ(vp->ControlPrinter(111, nullptr, 0), 0);  // at level 2 the device reports the end
  MSG trap{};
  ASSERT_TRUE(status.WaitFor(0, &trap)) << "the service's end was not reported";
  EXPECT_EQ(PMLTrapMux(trap.wParam, trap.lParam), 0);
  ASSERT_TRUE(status.WaitFor(2)) << "event 5 did not reach the window";
  DEVSTATE state{};
  ASSERT_EQ(Find(2, &state), 0);
  EXPECT_EQ(state.eventCode, 5u);
  // The event number travels in eventCode, and the window is told to query kind 2. A post with
  // wParam 5 would send it to query kind 5 instead.
  for (const MSG& m : status.seen) EXPECT_NE(m.wParam, 5u) << "an event number as a query kind";

  struct Request {
    const char* what;
    std::int32_t code;
    std::vector<std::int32_t> values;
    // Kept apart from the size of `values`, so that a row can claim four values and pass none.
    std::int32_t count;
    std::int32_t result;
    const char* oid;
    // The object's value after the call, in decimal. For a refused request it is the value from
    // before, which shows that nothing was written.
    const char* stored;
  };
  // Four offsets are packed as signed bytes, the first one lowest: {1, -2, 3, 127} is 01 FE 03 7F,
  // so 0x7F03FE01 or 2130968065. A lone -128 in the last place gives 0x80000000, read back
  // unsigned as 2147483648. The row order matters: "no value place" expects the X alignment stored
  // by the second row.
  const Request requests[] = {
      {"cleaning level 1", 101, {}, 0, 0, kServiceOid, "100"},
      {"X alignment, four pens", 103, {1, -2, 3, 127}, 4, 0, "1.4.1.4.3.1.6", "2130968065"},
      {"Y alignment", 104, {0, 0, 0, -128}, 4, 0, "1.4.1.5.3.2.6", "2147483648"},
      {"a value a byte cannot carry", 105, {0, 0, 200, 0}, 4, -1, "1.4.1.5.3.2.5", "0"},
      {"too few values", 105, {1, 1}, 2, -1, "1.4.1.5.3.2.5", "0"},
      {"no value place", 103, {}, 4, -1, "1.4.1.4.3.1.6", "2130968065"},
      {"another code", 999, {}, 0, 0, nullptr, nullptr},
  };
  for (const Request& r : requests) {
    SCOPED_TRACE(r.what);
    std::vector<std::int32_t> values = r.values;
    // Null is passed explicitly for an empty list, since data() of an empty vector need not be
    // null.
    EXPECT_EQ(vp->ControlPrinter(r.code, values.empty() ? nullptr : values.data(), r.count), r.result);
    if (r.oid && r.stored) {
      EXPECT_EQ(Script(std::string("get ") + r.oid), r.stored);
    }
  }

  // Empties the queue before the traps go off; a late post would otherwise be counted in the last
  // check.
  status.Collect(1500);  // the cleaning's end, reported while traps were on
  ASSERT_EQ(vp->EnableTraps(status.window, 0), 0);
  // A level change and a service are the two things that led to posts earlier, so both are
  // repeated with the traps off.
  Script(std::string("set ") + kLevelOids[0] + " 3");
  ASSERT_EQ(vp->ControlPrinter(110, nullptr, 0), 0);
  ASSERT_EQ(vp->ControlPrinter(109, nullptr, 0), 0);
  EXPECT_EQ(status.Collect(1500).size(), 0u) << "traps still came after they were switched off";
}

TEST_F(BinderTest, TheBinderlessPrintersServiceEndIsEvent5AsKind2) {
  Open(false, SIM_QXC_PATH);
  StatusWindow status;
  ASSERT_EQ(vp->EnableTraps(status.window, 1), 0);
  ASSERT_EQ(vp->ControlPrinter(109, nullptr, 0), 0);
  ASSERT_EQ(vp->ControlPrinter(111, nullptr, 0), 0);
  // No post with wParam 0 and no PMLTrapMux here: without a binder, kind 2 reaches the window
  // directly.
  ASSERT_TRUE(status.WaitFor(2, nullptr, 5000));
  DEVSTATE state{};
  ASSERT_EQ(Find(2, &state), 0);
  EXPECT_EQ(state.eventCode, 5u);
  ASSERT_EQ(vp->EnableTraps(status.window, 0), 0);
  ASSERT_EQ(vp->ControlPrinter(109, nullptr, 0), 0);
  ASSERT_EQ(vp->ControlPrinter(111, nullptr, 0), 0);
  EXPECT_EQ(status.Collect(500).size(), 0u);
}

// One page of white through the virtual printer: the job reaches the port.
void PrintOnePage(VirtualPrinter* vp) {
  // Declared first and so destroyed last: dc holds a bare pointer to it, and the bitmaps below are
  // built on dc.
  std::unique_ptr<CSMemCollection> memory(new CSMemCollection);
  VPDeviceContext dc;
  dc.memory = memory.get();
  PUBLICPAGEDATA page{};
  page.orientation = 1;
  page.kResolution[0] = page.kResolution[1] = 600;
  page.colorResolution[0] = page.colorResolution[1] = 300;
  ASSERT_EQ(vp->Capabilities()->GetPrintMode(&page.printMode, GetPrintModeParams()), 0);
  std::uint32_t handle = 0;
  ASSERT_EQ(vp->OpenJob(&dc, &handle), 0);
  ASSERT_EQ(VPStartPage(vp, &dc, &page, 1, 0, 300, 600, 600), 0);
  std::int32_t error = 1;
  // Both bitmaps cover the same piece of paper: 64 by 16 dots at 600 dpi are as large as 32 by 8
  // at 300 dpi.
  BITMAP_OBJ black(&dc, 64, 16, 1, 1, 0, &error, 0xFF, 1);
  BITMAP_OBJ colour(&dc, 32, 8, 3, 8, 0, &error, 0xFF, 1);
  ASSERT_EQ(VPSetGraphicsMode(vp, &dc, &page, &colour, 300, 300, &black, 600, 600), 0);
  ASSERT_EQ(VPTopOfPage(vp, &dc, &page), 0);
  ASSERT_EQ(VPPageScanComplete(vp, &dc, &page, 0), 0);
  ASSERT_EQ(VPEndPage(vp, &dc, nullptr, nullptr), 0);
  ASSERT_EQ(vp->CloseJob(&dc, handle), 0);
}

// A usage counter of the device's counters list (object 1.1.1.15): word
// 34 + the counter, little-endian.
std::uint32_t UsageCounter(std::int32_t counter) {
  const std::string block = Script("get 1.1.1.15");  // "hex:" and two digits a byte
  // Four characters for "hex:", then eight digits a word. Counter 28 is word 62 and starts at 4 +
  // 8 * 62 = 500.
  const std::size_t at = 4 + 2 * 4 * static_cast<std::size_t>(34 + counter);
  // An answer that is too short gives a value that matches neither the 0 nor the 1 the tests
  // expect.
  if (block.size() < at + 8) return 0xFFFFFFFF;
  std::uint32_t value = 0;
  // Runs from the highest byte down to the lowest: "01000000" adds up to 1.
  for (int b = 3; b >= 0; --b) value = value * 256 + static_cast<std::uint32_t>(std::stoul(block.substr(at + 2 * b, 2), nullptr, 16));
  return value;
}

// The job counter and a plain-paper page at quality 0 (media counter 28,
// quality counter 27) count on the binder's device; the binder-less printer
// counts nothing.
TEST_F(BinderTest, AJobCountsItsUsageOnTheBindersDevice) {
  Open(true);
  ASSERT_EQ(vp->PMLStatusLevel(), 2);
  PrintOnePage(vp);
  EXPECT_EQ(UsageCounter(40), 1u);
  EXPECT_EQ(UsageCounter(28), 1u);
  EXPECT_EQ(UsageCounter(27), 1u);
}

TEST_F(BinderTest, TheBinderlessPrinterCountsNoUsage) {
  // The device is installed although this printer does not use it, because UsageCounter needs it
  // to read true zeros.
  Open(true, SIM_QXC_PATH);
  PrintOnePage(vp);
  EXPECT_EQ(UsageCounter(40), 0u);
  EXPECT_EQ(UsageCounter(28), 0u);
  EXPECT_EQ(UsageCounter(27), 0u);
}

// Without a device the model-37 printer's job is byte for byte the
// binder-less printer's: the binder changes nothing on the print road.
TEST(BinderPrintRoad, WithoutADeviceTheModel37PrinterPrintsAsTheBinderlessOne) {
  lumaro::test::TestRoot root;
  const std::string portFile = lumaro::HostPathOf("C:\\WINDOWS\\SPOOL\\PORTS\\LPT1.PRN");
  std::string jobs[2];
  const char* files[2] = {INK_QXC_PATH, SIM_QXC_PATH};
  const char16_t* names[2] = {u"QX Ink", u"QX Sim"};
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(testsupport::InstallPrinter(names[i], u"LPT1:", files[i], i == 0 ? "C:\\INK.QXC" : "C:\\SIM.QXC"));
    std::int32_t error = 1;
    CSPerPrinter printer(&error, u"", names[i]);
    VirtualPrinter* vp = nullptr;
    ASSERT_EQ(VPCreate2(&printer, &vp, 0, 1), 0);
    EXPECT_EQ(vp->PMLStatusLevel(), 0) << "printer " << i;
    PrintOnePage(vp);
    VPDestroy(vp);
    std::ifstream in(portFile, std::ios::binary);
    jobs[i].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Removed so that the second round's file can hold nothing of the first job.
    std::remove(portFile.c_str());
  }
  // Two empty jobs would be equal too, so the comparison below needs this check.
  EXPECT_FALSE(jobs[0].empty());
  EXPECT_EQ(jobs[0], jobs[1]);
}

TEST(DeviceState, TheNewFieldsFollowTheFlagsStartClearedAndSurviveAnEventQuery) {
  // Checked while compiling: the four 4-byte flags, the four kinds and the four texts of 32 bytes
  // must follow each other without a gap.
  static_assert(offsetof(DEVSTATE, penKind) == offsetof(DEVSTATE, printheadExpired) + 16);
  static_assert(offsetof(DEVSTATE, supplyText) == offsetof(DEVSTATE, penKind) + 4);
  static_assert(sizeof(DEVSTATE::supplyText) == 4 * 32);
  DEVSTATE state{};
  for (std::uint8_t kind : state.penKind) EXPECT_EQ(kind, 0);
  for (const auto& text : state.supplyText)
    for (char c : text) EXPECT_EQ(c, 0);
  lumaro::test::TestRoot root;
  ASSERT_TRUE(testsupport::InstallPrinter(u"QX Ink", u"LPT1:", SIM_QXC_PATH, "C:\\SIM.QXC"));
  std::int32_t error = 1;
  CSPerPrinter printer(&error, u"", u"QX Ink");
  VirtualPrinter* vp = nullptr;
  ASSERT_EQ(VPCreate2(&printer, &vp, 0, 1), 0);
  // Marks both fields before a query of kind 2, which must leave what it does not answer as it
  // was.
  state.penKind[2] = 3;
  std::strcpy(state.supplyText[1], "cyan");
  ASSERT_EQ(vp->FindState(&state, 0, 2), 0);
  EXPECT_EQ(state.penKind[2], 3);
  EXPECT_STREQ(state.supplyText[1], "cyan");
  VPDestroy(vp);
}

}  // namespace
