// The status window as a window: its tray icon and tip, texts and buttons
// per state, layout, pixels where the colours are fixed, the animation
// frames, the scrolling front panel, the tray menu's greying and the
// commands. The window's PNGs are kept in the test's output folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "devgate/dev/dev_record.h"
#include "devgate/stat/stat_window.h"
#include "devgate/tests/devgate_fixture.h"
#include "devgate/tests/stat_host_standin.h"
#include "platform/base/byte_order.h"

namespace devgate::test {
namespace {

// The space in this path matters: it is why the expected command line of the ordering program has
// quotes around the program.
constexpr const char* kProgramDir = "C:\\Program Files\\Lumaro";
constexpr const char* kCache = "C:\\Lumaro\\Data\\DEV_12345.INI";

// The main program's hidden window, keeping what it is sent.
class StartWindow {
 public:
  // The tests pass this handle to no one, so the requests have to find the window themselves; its
  // class and title must stay as they are.
  StartWindow() {
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "QXLStartClass05";
    RegisterClass(&wc);
    hwnd_ = CreateWindow("QXLStartClass05", "QXLStartWindow", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
  ~StartWindow() { DestroyWindow(hwnd_); }
  // Static because Proc has no object to write to. The list therefore outlives a StartWindow, and
  // tests clear it before they begin.
  static std::vector<Posted>& Received() {
    static std::vector<Posted> received;
    return received;
  }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // Keeps the range 3000 to 3099, which covers the requests checked below (3024 to 3036), and
    // leaves out the system's own messages such as those of window creation.
    if (msg >= 3000 && msg < 3100) Received().push_back({msg, wparam, lparam});
    return DefWindowProc(hwnd, msg, wparam, lparam);
  }
  HWND hwnd_;
};

// Gives each test a fresh host, device record and status window. The tests drive the window
// through the module's entry points and window messages, then read the results from the host, the
// tray log and the pixels.
class StatWindowTest : public DevgateTest {
 protected:
  void SetUp() override {
    DevgateTest::SetUp();
    SetRegString(kRegModelEnv, 0, "ProgramDir", kProgramDir);
    manager_ = std::make_unique<FakeManager>();
    Host() = StatHostStandIn{};
    // The record needs its full size before the device number is written through its data pointer.
    Host().record.assign(kDeviceRecordSize, 0);
    lumaro::StoreLE32(Host().record.data() + kDeviceNumber, 12345);
    Host().cache_file = kCache;
    Host().manager = manager_->hwnd();
    std::filesystem::create_directories(root_.HostPath("C:\\Lumaro\\Data"));
    // The registry value, host, record and cache directory are all set up before this call. A
    // fatal failure here keeps the test body from running.
    ASSERT_EQ(StatCreateWindow(Record()), 0);
    hwnd_ = StatWindow();
    ASSERT_TRUE(hwnd_);
  }
  void TearDown() override {
    // The responders capture locals of the test body by reference, and those are gone by now, so
    // both are removed before the window is destroyed.
    lumaro::user::SetMenuResponder(nullptr);
    lumaro::SetMessageBoxResponder(nullptr);
    // A test may have destroyed the window already, as the tray icon test does, so this call must
    // also work when there is none left.
    StatDestroyWindow(Record());
    manager_.reset();
  }
  std::uint8_t* Record() { return Host().record.data(); }
  StatState& State() { return Host().block; }
  // Handles what is queued for this thread's windows and returns once the queue is empty; it does
  // not wait for later messages.
  static void Pump() {
    MSG m;
    while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }
  void Connect() {
    // The pump lets messages posted by the call be handled before the test looks at the result.
    StatConnection(Record(), true);
    Pump();
  }
  void Change(DWORD id, LONG value, const std::string& text = "") {
    StatValueChanged(Record(), id, value, text);
    Pump();
  }
  // Sent straight to the window procedure, so one tick is complete on return and no test waits for
  // the 400 ms timer.
  void Tick() { SendMessage(hwnd_, WM_TIMER, kStatTimer, 0); }
  void Paint() {
    // A hidden window gets no paint message, so it is shown first, without taking the focus, and
    // it stays shown afterwards. UpdateWindow then paints at once instead of through the queue.
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    InvalidateRect(hwnd_, nullptr, TRUE);
    UpdateWindow(hwnd_);
  }
  COLORREF Pixel(int x, int y) {
    HDC dc = GetDC(hwnd_);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd_, dc);
    return c;
  }
  void Png(const std::string& name) {
    Paint();
    // The buttons are windows of their own, so painting the dialog does not bring them up to date;
    // each is invalidated and updated separately.
    for (int id : {kStatOk, kStatAlign, kStatCancel, kStatFaxLog, kStatHelp}) {
      InvalidateRect(GetDlgItem(hwnd_, id), nullptr, TRUE);
      UpdateWindow(GetDlgItem(hwnd_, id));
    }
    lumaro::paint::WriteWindowPng(hwnd_, std::string(::testing::TempDir()) + "/status_" + name + ".png");
  }
  std::string Tip() {
    for (const auto& icon : lumaro::shell::TrayIcons())
      if (icon.id == kStatTrayIcon) return icon.tip;
    return "(none)";
  }
  // Reads the button's own style bit. IsWindowVisible would also require a visible parent and
  // would report no buttons while the dialog is hidden.
  bool Shown(int id) { return (GetWindowLong(GetDlgItem(hwnd_, id), GWL_STYLE) & WS_VISIBLE) != 0; }
  std::vector<int> ShownButtons() {
    std::vector<int> shown;
    // Results come in this order, so expected lists must follow it. Reconnect is not in the list
    // and would go unreported.
    for (int id : {kStatOk, kStatAlign, kStatCancel, kStatFaxLog, kStatHelp})
      if (Shown(id)) shown.push_back(id);
    return shown;
  }
  std::unique_ptr<FakeManager> manager_;
  HWND hwnd_;
};

TEST_F(StatWindowTest, TrayIconAddedChangedAndRemovedInOrder) {
  Connect();
  Tick();
  StatDestroyWindow(Record());
  auto calls = lumaro::shell::TrayCallLog();
  // Guards the indexing below. Further changes between the second call and the last are allowed.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0].message, NIM_ADD);
  EXPECT_EQ(calls[0].id, kStatTrayIcon);
  EXPECT_EQ(calls[0].flags, NIF_MESSAGE | NIF_ICON | NIF_TIP);
  EXPECT_EQ(calls[0].callback, kStatTrayCallback);
  EXPECT_EQ(calls[0].tip, "QX Lumaro Series 5300:  Initializing");
  EXPECT_EQ(calls[1].message, NIM_MODIFY);
  EXPECT_EQ(calls[1].flags, NIF_TIP) << "the icon set stayed: only the tip changes";
  EXPECT_EQ(calls[1].tip, "QX Lumaro Series 5300:  Ready");
  EXPECT_EQ(calls.back().message, NIM_DELETE);
  EXPECT_TRUE(lumaro::shell::TrayIcons().empty());
}

TEST_F(StatWindowTest, WhatEachStateShows) {
  Connect();
  Tick();
  EXPECT_EQ(StatShownText(), "Your QX Lumaro Series 5300 is ready.\n");
  EXPECT_EQ(Tip(), "QX Lumaro Series 5300:  Ready");
  EXPECT_TRUE(ShownButtons().empty());
  Png("idle");

  Change(1001, 0x02);
  Change(1012, 0x0502);
  Tick();
  EXPECT_EQ(StatShownText(), "Scanning...\nPage 2 of 5\n");
  EXPECT_EQ(Tip(), "QX Lumaro Series 5300:  Scanning");
  EXPECT_EQ(ShownButtons(), std::vector<int>{kStatCancel});
  Png("scanning");
  // SendMessage returns after the command has been handled, so the host's record of it can be read
  // on the next line.
  SendMessage(hwnd_, WM_COMMAND, kStatCancel, 0);
  EXPECT_EQ(Host().cancels, std::vector<WORD>{2});
  EXPECT_TRUE(State().flags & 0x1000) << "cancelling the scan";
  // The scan ends here, so the jam that follows starts from an idle device, unlike in the model's
  // test.
  Change(1001, 0);

  Change(99, 0x02);
  Tick();
  // The comparison is exact, so the double spaces are part of the expected text.
  EXPECT_EQ(StatShownText(), "There is a paper jam (or misfeed).  Clear the jam and press the  ENTER button on the QX Lumaro.");
  EXPECT_EQ(Tip(), "QX Lumaro Series 5300:  Paper Jam");
  EXPECT_EQ(ShownButtons(), std::vector<int>{kStatHelp});
  EXPECT_TRUE(IsWindowVisible(hwnd_)) << "error popups are on by default";
  Png("paper_jam");
  // Help opens the link of the row in force, 10040 for the jam, the same number the model's test
  // expects from HelpLink.
  SendMessage(hwnd_, WM_COMMAND, kStatHelp, 0);
  EXPECT_EQ(Host().help_links, std::vector<DWORD>{10040});
  Change(99, 0);

  StatConnection(Record(), false);
  Pump();
  Tick();
  EXPECT_EQ(StatShownText(), "QX Lumaro Disconnected!");
  EXPECT_EQ(Tip(), "QX Lumaro Series 5300:  Disconnected");
  Png("off_line");
}

TEST_F(StatWindowTest, LayoutFollowsTheMetrics) {
  // Two buttons of 75 leave 150 of 300, split into three gaps of 50: the first starts at 50, the
  // second at 50 + 75 + 50 = 175.
  EXPECT_EQ(ButtonLefts(300, 2, 75), (std::vector<int>{50, 175}));
  StatMetrics m{10, 16, 3, 16, 0, 7, 20, 8, 100, 75, 23};
  StatLayout l = ComputeStatLayout(m);
  EXPECT_EQ(l.cell_width, 10);
  EXPECT_EQ(l.cell_height, 14);
  EXPECT_EQ(l.text.left, 103);
  EXPECT_EQ(l.text.top, 8);
  EXPECT_EQ(l.text.right, 243);
  EXPECT_EQ(l.text.bottom, 136);
  EXPECT_EQ(l.client_width, 250);
  // The panel is centred: (250 - 189) / 2 is 30 after the fraction is dropped. It starts 8 below
  // the text's bottom at 136.
  EXPECT_EQ(l.panel.left, 30);
  EXPECT_EQ(l.panel.top, 144);
  EXPECT_EQ(l.panel.right - l.panel.left, 189);
  EXPECT_EQ(l.panel.bottom - l.panel.top, 40);
  EXPECT_EQ(l.button_top, 200);
  EXPECT_EQ(l.client_height, 239);
  m.average_width = 2;  // the buttons' row is the wider
  EXPECT_EQ(ComputeStatLayout(m).client_width, 237);
  EXPECT_EQ(AverageCharWidth(364, 52), 7);
  // 390 / 52 is 7.5 and goes up to 8, while 364 / 52 above is exactly 7.
  EXPECT_EQ(AverageCharWidth(390, 52), 8) << "rounded";

  RECT client{};
  // The client rectangle starts at 0, 0 and excludes caption and borders, so right and bottom are
  // the sizes the layout asked for.
  GetClientRect(hwnd_, &client);
  EXPECT_EQ(client.right, StatWindowLayout().client_width);
  EXPECT_EQ(client.bottom, StatWindowLayout().client_height);
}

TEST_F(StatWindowTest, TwoButtonsAreSpreadOverTheClient) {
  Connect();
  Change(83, 1);  // a fax sent: OK and Fax Log
  ASSERT_EQ(ShownButtons(), (std::vector<int>{kStatOk, kStatFaxLog}));
  RECT ok{}, log{}, size{};
  GetWindowRect(GetDlgItem(hwnd_, kStatOk), &ok);
  GetWindowRect(GetDlgItem(hwnd_, kStatFaxLog), &log);
  // The button width is measured on Reconnect, which is not part of this row, so the expected gap
  // does not depend on the two buttons being checked.
  GetWindowRect(GetDlgItem(hwnd_, kStatReconnect), &size);
  POINT a{ok.left, ok.top}, b{log.left, log.top};
  // GetWindowRect gives screen coordinates, while the layout counts from the client's corner.
  ScreenToClient(hwnd_, &a);
  ScreenToClient(hwnd_, &b);
  int width = size.right - size.left, client = StatWindowLayout().client_width;
  // Two buttons leave three equal gaps: left, between and right. The second button therefore
  // starts after two gaps and one width.
  int gap = (client - 2 * width) / 3;
  EXPECT_EQ(a.x, gap);
  EXPECT_EQ(b.x, 2 * gap + width);
  EXPECT_EQ(a.y, StatWindowLayout().button_top);
  SendMessage(hwnd_, WM_COMMAND, kStatFaxLog, 0);
  EXPECT_EQ(Host().launched, (std::vector<std::pair<std::string, std::string>>{{"faxjournal", ""}}));
  // The command also finishes the fax event, so its buttons go away.
  EXPECT_TRUE(ShownButtons().empty());
}

TEST_F(StatWindowTest, PanelColoursAndTheAnimationFrame) {
  Connect();
  Change(1001, 0x200);  // sending a fax: animation row 3, 22 frames
  // Row and frame are written straight into the state block, and no tick comes before the
  // painting, so the frame drawn is known to be 12.
  State().animation_loaded = 3;
  State().animation_frame = 12;
  Paint();
  const RECT p = StatWindowLayout().panel;
  EXPECT_EQ(Pixel(p.left, p.top), RGB(89, 87, 87));
  // The probes step inwards from the panel's outer edge. right and bottom lie just outside the
  // rectangle, so right - 2 and bottom - 2 mirror left + 1 and top + 1.
  EXPECT_EQ(Pixel(p.left + 5, p.top + 1), RGB(99, 140, 81));
  EXPECT_EQ(Pixel(p.left + 1, p.top + 5), RGB(105, 145, 78));
  EXPECT_EQ(Pixel(p.right - 2, p.top + 5), RGB(123, 181, 90));
  EXPECT_EQ(Pixel(p.left + 5, p.bottom - 2), RGB(255, 255, 255));
  EXPECT_EQ(Pixel(p.left + 3, p.top + 3), RGB(188, 225, 186));
  RECT cell = PanelCell(StatWindowLayout(), 0, 0);
  EXPECT_EQ(Pixel(cell.left, cell.top), RGB(244, 244, 179));
  // Frame 12 of the 22-frame strip 2258 lies at (101, 101): its marker.
  EXPECT_EQ(Pixel(1, 1), RGB(250, 58, 12));
  Png("sending_fax_frame12");
}

TEST_F(StatWindowTest, LongFrontPanelLinesScroll) {
  std::int32_t position = 0, pause = 0;
  std::vector<int> seen;
  for (int i = 0; i < 11; ++i) {
    ScrollTick(20, position, pause);
    seen.push_back(position);
  }
  // The first tick holds at 0, then the line moves one place per tick up to 7, rests there for one
  // more tick, returns to 0 and holds again.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 7, 0, 0}));
  EXPECT_FALSE(ScrollTick(16, position, pause)) << "a line that fits stays";

  Connect();
  Change(17, 0, "FAX TO 555 0101 & CO");  // 20 characters
  Change(19, 0, std::string("\x01") + "Menu");
  seen.clear();
  // The same sequence through the real timer message, with a twelfth tick to show the next round
  // starting at 1. The short second line stays at 0.
  for (int i = 0; i < 12; ++i) {
    Tick();
    seen.push_back(State().scroll[0]);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 7, 0, 0, 1}));
  EXPECT_EQ(State().scroll[1], 0);
  Png("front_panel");
}

TEST_F(StatWindowTest, TrayMenuGreyingAndRequests) {
  StartWindow start;
  StartWindow::Received().clear();
  std::vector<lumaro::user::ShownMenu> menus;
  UINT choose = 0;
  // Answers in place of the user: it keeps the menu as shown and returns the command to pick, 0
  // for none. choose is captured by reference, so setting it before open() decides the next
  // answer.
  lumaro::user::SetMenuResponder([&](const lumaro::user::ShownMenu& m) {
    menus.push_back(m);
    return choose;
  });
  auto open = [&] {
    // A failed assertion here leaves the lambda but not the test, which is why the number of menus
    // is checked after the first call.
    ASSERT_TRUE(lumaro::shell::SendTrayClick(hwnd_, kStatTrayIcon, WM_RBUTTONDOWN));
    Pump();
  };
  auto grey = [&](const lumaro::user::ShownMenu& m) {
    std::vector<UINT> out;
    for (const auto& item : m.items)
      if (item.grayed && !item.separator) out.push_back(item.id);
    return out;
  };
  open();  // not running yet
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(grey(menus[0]), (std::vector<UINT>{kCmdFax, kCmdCopy, kCmdScan, kCmdEmail, kCmdAbout, kCmdClose}));
  EXPECT_TRUE(menus[0].items[0].is_default);
  EXPECT_EQ(menus[0].items[0].text, "&Display Status");
  EXPECT_EQ(menus[0].items.back().text, "Close QX Lumaro Series 5300 Software") << "macros expanded";

  Connect();
  choose = kCmdFax;
  open();
  // The menu was recorded before its choice was acted on, so Fax is still available here and turns
  // grey in the next one.
  EXPECT_TRUE(grey(menus[1]).empty());
  ASSERT_EQ(StartWindow::Received().size(), 1u);
  EXPECT_EQ(StartWindow::Received()[0].msg, 3024u);
  EXPECT_EQ(StartWindow::Received()[0].wparam, hwnd_.Value());
  // The request carries the window to answer and the message to answer with. Sending 2029 back, as
  // done below, ends the wait and makes Fax available again.
  EXPECT_EQ(StartWindow::Received()[0].lparam, 2029);
  choose = 0;
  open();
  EXPECT_EQ(grey(menus[2]), std::vector<UINT>{kCmdFax}) << "the fax request is pending";
  SendMessage(hwnd_, 2029, 0, 0);
  open();
  EXPECT_TRUE(grey(menus[3]).empty());

  StatConnection(Record(), false);
  Pump();
  open();
  // Unlike before the first connection, About and Close stay available after a loss; the four
  // device functions are grey in both cases.
  EXPECT_EQ(grey(menus[4]), (std::vector<UINT>{kCmdFax, kCmdCopy, kCmdScan, kCmdEmail}));

  choose = kCmdClose;
  open();
  choose = 0;
  open();
  // The menu has 11 commands, so this count leaves none available. The choice of Close was made in
  // menus[5], and menus[6] is the first to show its effect.
  EXPECT_EQ(grey(menus[6]).size(), 11u) << "closing: every item";
}

TEST_F(StatWindowTest, CommandsStartProgramsAndPostRequests) {
  StartWindow start;
  StartWindow::Received().clear();
  Connect();
  // The reply numbers do not follow the order of the commands: E-mail expects 2033 and About 2032.
  // None of these requests is answered, and the next command is still posted.
  for (auto [command, message, reply] : {std::tuple{kCmdCopy, 3026, 2030}, std::tuple{kCmdScan, 3028, 2031},
                                         std::tuple{kCmdEmail, 3036, 2033}, std::tuple{kCmdAbout, 3030, 2032}}) {
    SendMessage(hwnd_, WM_COMMAND, command, 0);
    Pump();
    ASSERT_FALSE(StartWindow::Received().empty());
    // Earlier requests stay in the list, so the newest one is compared.
    EXPECT_EQ(StartWindow::Received().back().msg, static_cast<UINT>(message));
    EXPECT_EQ(StartWindow::Received().back().lparam, reply);
  }
  SendMessage(hwnd_, WM_COMMAND, kStatAlign, 0);
  SendMessage(hwnd_, WM_COMMAND, kCmdStartManager, 0);
  EXPECT_EQ(Host().launched,
            (std::vector<std::pair<std::string, std::string>>{{"carepanel", "-s50"}, {"menudock", ""}}));
  std::vector<std::string> boxes;
  lumaro::SetMessageBoxResponder([&](const std::string& caption, const std::string& text, UINT) {
    boxes.push_back(caption + "|" + text);
    return IDOK;
  });
  // WinExec reports success with values above 31, so 2 counts as a failure and brings up the
  // message box.
  Host().launch_result = 2;
  SendMessage(hwnd_, WM_COMMAND, kCmdStartManager, 0);
  EXPECT_EQ(boxes, std::vector<std::string>{"QXLMVDI|WinExec(INI_KEY_WINEXEC_menudock) failure"});
}

// The ordering program starts from the program directory only: copies of
// it planted in the working and system directories never run.
TEST_F(StatWindowTest, LowInkStartsTheOrderingProgramByItsFullPath) {
  char system[MAX_PATH] = "";
  GetSystemDirectory(system, sizeof system);
  WriteRootFile(std::string(system) + "\\inkorder.exe", "planted");
  std::filesystem::create_directories(root_.HostPath("C:\\Work"));
  ASSERT_TRUE(SetCurrentDirectory("C:\\Work"));
  // Read back from the system, so the path compared below has the spelling the system itself uses.
  char cwd[MAX_PATH] = "";
  GetCurrentDirectory(sizeof cwd, cwd);
  WriteRootFile(std::string(cwd) + "\\inkorder.exe", "planted");
  Connect();
  Change(126, 1);
  auto log = lumaro::LaunchLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().command_line, "\"C:\\Program Files\\Lumaro\\inkorder.exe\" 1");
  // The whole log is searched, so an earlier start of one of the copies would be caught even if
  // the last entry is right.
  for (const auto& r : log) {
    EXPECT_EQ(r.program.find(system), std::string::npos) << r.program;
    EXPECT_NE(r.program, std::string(cwd) + "\\inkorder.exe");
  }
}

}  // namespace
}  // namespace devgate::test
