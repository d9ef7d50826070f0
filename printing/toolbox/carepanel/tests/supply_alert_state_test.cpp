// The supply alert states through a printer's status server, the page's
// notifications 7 recorded.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/windows.h"
#include "printing/toolbox/carepanel/model_resource_table.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/toolbox/carepanel/supply_alert_state.h"
#include "printing/toolbox/carepanel/tests/scripted_encapsulator.h"

namespace carepanel {
namespace {

// Feeds device states to a server's three supply alert states and reads back which pens were
// warned about, which pen is current and what the tray window heard. SetUp creates the page and
// tray windows before the server starts, then drops the start-up messages. Warned pumps the queue,
// turns the page's alert messages into pen numbers and empties the record, so each call covers
// what came since the last one. Acknowledgement is state that lasts from one check to the next, so
// the order of the checks matters.
constexpr UINT kBase = 1054;
constexpr std::uint32_t kLowInk = 0x2F100010;

struct Posted {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Posted>* g_posted = nullptr;

LRESULT CALLBACK RecordProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg >= 1024 && g_posted != nullptr) g_posted->push_back({hwnd, msg, wparam, lparam});
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

HWND Window(const char* cls) {
  WNDCLASS wc{};
  wc.lpfnWndProc = RecordProc;
  wc.lpszClassName = cls;
  // After the first test this fails because the class exists already. The result is ignored, as
  // the window can be created from the registered class.
  RegisterClass(&wc);
  return CreateWindowEx(0, cls, "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr);
}

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

DEVSTATE Levels(std::uint8_t k, std::uint8_t c, std::uint8_t m, std::uint8_t y) {
  DEVSTATE state{};
  state.inkLevel[0] = k;
  state.inkLevel[1] = c;
  state.inkLevel[2] = m;
  state.inkLevel[3] = y;
  return state;
}

class SupplyAlertTest : public carepanel_test::ScriptedPrinterTest {
 protected:
  void SetUp() override {
    ScriptedPrinterTest::SetUp();
    g_posted = &posted_;
    page_ = Window("CpSupplyPage");
    tray_ = Window(kTrayClass);
    server_ = std::make_unique<StatusServer>(entry_, SelectModelRecord(37));
    ASSERT_TRUE(server_->Create());
    ASSERT_TRUE(server_->StartMonitoring(page_, kBase));
    Pump();
    posted_.clear();
  }
  void TearDown() override {
    server_.reset();
    g_posted = nullptr;
    ScriptedPrinterTest::TearDown();
  }
  // The pens warned (lParam - base of notification 7) and the tray's messages, since the last call.
  std::vector<int> Warned(std::uint32_t base = kLowInk) {
    // Warnings arrive as posted messages, so they must be dispatched before the record is read.
    Pump();
    std::vector<int> pens;
    for (const auto& p : posted_) {
      // With the low-ink base, 0x2F100013 gives pen 3. Another state's warning needs that state's
      // own base, or the number matches no pen.
      if (p.window == page_ && p.message == kBase + kNoteAlert) pens.push_back(static_cast<int>(p.lParam - base));
      // The tray list is not emptied here. A test that makes several checks clears it itself.
      if (p.window == tray_) tray.push_back(p.message);
    }
    posted_.clear();
    return pens;
  }

  std::vector<Posted> posted_;
  std::vector<UINT> tray;
  HWND page_;
  HWND tray_;
  std::unique_ptr<StatusServer> server_;
};

TEST_F(SupplyAlertTest, LowInkTable) {
  SupplyAlertState* low = server_->Alert(0);
  ASSERT_NE(low, nullptr);
  // All rows run on one alert state. Acknowledging in the fourth row silences pen 3 in the fifth,
  // its level of 90 in the sixth lifts that, and the seventh warns again. Pen 1 is never
  // acknowledged, so each check that finds it low warns of it.
  const struct {
    const char* what;
    DEVSTATE state;
    bool onePerCheck;
    bool acknowledgeAfter;
    std::vector<int> warned;
    std::uint16_t current;
    UINT trayMessage;
  } cases[] = {
      {"26 is not low", Levels(100, 26, 100, 100), false, false, {}, kNoPen, kTrayNotLowMessage},
      {"25 is low", Levels(100, 25, 100, 100), false, false, {1}, 1, kTrayLowMessage},
      {"two low pens, one per check: the lower pen", Levels(100, 20, 100, 10), true, false, {1}, 1, kTrayLowMessage},
      {"two low pens without it: both, the higher current", Levels(100, 20, 100, 10), false, true, {1, 3}, 3,
       kTrayLowMessage},
      {"pen 3 acknowledged stays quiet while low", Levels(100, 20, 100, 10), false, false, {1}, 1, kTrayLowMessage},
      {"pen 3 not low for one check", Levels(100, 20, 100, 90), false, false, {1}, 1, kTrayLowMessage},
      {"pen 3 low again is warned again", Levels(100, 20, 100, 10), false, false, {1, 3}, 3, kTrayLowMessage},
  };
  for (const auto& c : cases) {
    tray.clear();
    low->Check(c.state, c.onePerCheck);
    EXPECT_EQ(Warned(), c.warned) << c.what;
    EXPECT_EQ(low->CurrentPen(), c.current) << c.what;
    // Exactly one tray message per check, even when two pens are low.
    EXPECT_EQ(tray, std::vector<UINT>{c.trayMessage}) << c.what;
    if (c.acknowledgeAfter) {
      // The 1 reports success and is not a pen number: the current pen is 3 at this point.
      EXPECT_EQ(low->Acknowledge(), 1) << c.what;
    }
  }
}

// The page shows only the first of several warnings; the refused one is
// handed back, so the answer acknowledges the pen that was shown.
TEST_F(SupplyAlertTest, ARefusedWarningIsNotAcknowledged) {
  SupplyAlertState* low = server_->Alert(0);
  low->Check(Levels(100, 20, 100, 10), false);
  EXPECT_EQ(Warned(), (std::vector<int>{1, 3}));
  server_->WarningRefused(kLowInk + 3);
  // Pen 3 was current as the last one warned. Handing it back makes pen 1 current, so the answer
  // below counts for pen 1.
  EXPECT_EQ(low->CurrentPen(), 1);
  PostMessage(server_->Window(), kMsgAlertAnswered, 1, 0);  // OK on the modeless warning
  Pump();
  EXPECT_EQ(low->CurrentPen(), kNoPen);
  low->Check(Levels(100, 20, 100, 10), false);
  EXPECT_EQ(Warned(), (std::vector<int>{3}));  // pen 1 acknowledged, pen 3 warned again

  // The acknowledged pens persist in the printer's section of inkdrv.INI.
  std::string ini;
  for (const auto& file : std::filesystem::recursive_directory_iterator(root_.HostPath("C:\\"))) {
    if (file.path().filename() == "inkdrv.INI") ini = file.path().string();
  }
  ASSERT_FALSE(ini.empty());
  // The parser's defaults would get in the way: it lowers the case of keys, so LowInk would not be
  // found, and it also splits at colons.
  const std::string script =
      "import configparser,sys\n"
      "c=configparser.ConfigParser(delimiters=('=',),strict=False,interpolation=None)\n"
      "c.optionxform=str\n"
      "c.read(sys.argv[1])\n"
      "print([int(s['LowInk']) for n,s in c.items() if 'LowInk' in s][0])\n";
  const std::string py = root_.HostPath("C:\\READ.PY");
  std::FILE* f = std::fopen(py.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(script.c_str(), f);
  // Closing writes out the buffered script before Python opens it.
  std::fclose(f);
  const std::string out = root_.HostPath("C:\\OUT.TXT");
  ASSERT_EQ(std::system(("python3 " + py + " '" + ini + "' > " + out).c_str()), 0);
  std::FILE* r = std::fopen(out.c_str(), "r");
  ASSERT_NE(r, nullptr);
  int value = -1;
  ASSERT_EQ(std::fscanf(r, "%d", &value), 1);
  std::fclose(r);
  // Pen 1 is stored as 1 << 1 = 2. Had the refused pen 3 been acknowledged too, the value would be
  // 2 + 8 = 10.
  EXPECT_EQ(value, 2);  // bit 1
}

TEST_F(SupplyAlertTest, ExpiryAndBitsAboveThreeKept) {
  SupplyAlertState* ink = server_->Alert(1);
  SupplyAlertState* head = server_->Alert(2);
  ASSERT_NE(ink, nullptr);
  ASSERT_NE(head, nullptr);
  // Every pen is full, so only the expiry fields set below can raise a warning.
  DEVSTATE state = Levels(100, 100, 100, 100);
  state.inkExpired[2] = 1;
  // A value other than 1 counts as expired too.
  state.printheadExpired[0] = 5;
  ink->Check(state, false);
  // Each state has its own base: pen 2 arrives as 0x2F100018 + 2 = 0x2F10001A.
  EXPECT_EQ(Warned(0x2F100018), (std::vector<int>{2}));
  head->Check(state, false);
  EXPECT_EQ(Warned(0x2F10003C), (std::vector<int>{0}));
  EXPECT_EQ(tray, std::vector<UINT>{});  // only the low-ink state tells the tray
}

}  // namespace
}  // namespace carepanel
