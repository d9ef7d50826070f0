// The auto-prompt window of a running homebase, as a person meets it: it
// comes when "UITrigger" asks, goes at 2, answers its keys and the mouse,
// runs its hot spots' commands (a recording module stands under the key
// "PropertyPages"), docks as an application bar, and menudock brings it up.
#include <fstream>
#include <sstream>

#include "apps/homebase/tests/homebase_fixture.h"
#include "platform/dialog/scripted_input.h"
#include "platform/gdi/system_parameters.h"
#include "platform/kernel/launch_log.h"
#include "platform/testing/shell_output.h"
#include "platform/user/system_settings.h"

namespace homebase::test {
namespace {

namespace dlg = lumaro::dialog;

// Starts homebase as a process of its own and drives its prompt from outside, through shared
// objects, remote input and posted messages. The results are read back from the window's state,
// the device INI, debug lines, the recording module's log and pictures. The set-up writes a
// product INI before homebase starts, and tests of stored settings also write the device INI
// first. Effects are awaited with Until, because the other process answers in its own time.
constexpr const char* kPromptClass = "QXLAutoClass";
constexpr const char* kRecorder = "PropertyPages=aprec.dll,,C:\\Program Files\\Lumaro\n";
constexpr const char* kCreateButton = "QXLCBTN=aprec.dll,,C:\\Program Files\\Lumaro\n";

// The whole file is taken as text, so its sections can be appended to a product INI or edited line
// by line, as the test of the command flags does.
std::string ShippedSkin() {
  std::ifstream in(AUTOPROMPT_SKIN_INI);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class AutoPromptTest : public HomebaseTest {
 protected:
  void SetUp() override {
    HomebaseTest::SetUp();
    WriteProductIni(Product());
  }
  // The product INI with the shipped skin, the recording module and
  // `extra` in front of them.
  std::string Product(const std::string& commands = {}) {
    std::string sections = kProductSections;
    // 20 is the length of the header with its newline, so the recorder's entry becomes the first
    // line of the section. The 10 for "[Winexec]" below is reckoned the same way.
    std::size_t modules = sections.find("[Module File Names]\n") + 20;
    sections.insert(modules, kRecorder);
    // This section is searched for after the first insertion, which may have moved it.
    sections.insert(sections.find("[Winexec]\n") + 10, "homebase=C:\\Program Files\\Lumaro\\homebase.exe\n");
    return sections + commands + ShippedSkin();
  }
  // The device INI, through a device client of the test's own.
  std::string DeviceIni() {
    // The client lives for this one question, so the path can be had before homebase runs. Several
    // tests use that to plant settings for its start.
    VdiClient client = vdiRegisterClient("aptest", 0);
    char ini[MAX_PATH] = "";
    vdiGetDevIniFileName(client, ini, sizeof ini);
    vdiUnregisterClient(client);
    return ini;
  }
  // Looked up at each call, because a prompt can be destroyed and made again under another handle.
  // Null means that there is none.
  static HWND Prompt() { return FindWindow(kPromptClass, nullptr); }
  HWND StartWithPrompt(const std::vector<std::string>& args = {}) {
    StartInitialised(args);
    // Only an EXPECT is possible here, since a fatal assertion needs a function returning void.
    // Callers therefore assert the handle themselves.
    EXPECT_TRUE(Until([] { return Prompt() != nullptr; })) << "the prompt is made";
    return Prompt();
  }
  static LONG Object(const char* name) {
    // Registered for this one read and released again, so the test does not stay among the
    // object's holders.
    ObjRegistration r = ObjRegisterObject(name, Device());
    WORD type = 0;
    LONG value = 0;
    ObjGetValue(r, &type, &value, sizeof value);
    ObjUnregisterObject(r);
    return value;
  }
  static void SetObject(const char* name, LONG value) {
    ObjRegistration r = ObjRegisterObject(name, Device());
    // The call does not wait for homebase to react, which is why callers follow it with Until or a
    // set pause.
    ObjSetValueInt(r, value, HWND());
    ObjUnregisterObject(r);
  }
  static RECT WorkArea() {
    RECT r{};
    // Asked in the test's own process, so a docked bar shows in the result only when its claim
    // reaches other processes too.
    SystemParametersInfo(SPI_GETWORKAREA, 0, &r, 0);
    return r;
  }
  static RECT WindowRect(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
  }
  // The colour of a point of the prompt's picture, as ImageMagick reads it
  // ("srgb(r,g,b)" or "srgba(...)").
  static std::string PixelOf(HWND prompt, const std::string& name, POINT at) {
    std::string png = ::testing::TempDir() + "/" + name;
    if (!dlg::RemoteWriteImage(prompt, png)) return "no picture";
    // For the point 150,4 the format becomes "%[pixel:p{150,4}]". Error output is joined to the
    // answer, so a failing tool shows its message in the comparison that fails.
    std::string said = lumaro::test::ShellOutput("convert '" + png + "' -format '%[pixel:p{" + std::to_string(at.x) +
                                                 "," + std::to_string(at.y) + "}]' info: 2>&1");
    return said;
  }
  // Sets the device INI's "PromptEnable".
  void SetPromptEnable(const char* value) {
    std::string ini = DeviceIni();
    WritePrivateProfileString("Software Settings", "PromptEnable", value, ini.c_str());
  }
};

// A point of the floating skin's title band, right of its title.
constexpr POINT kTitleBand{150, 4};

TEST_F(AutoPromptTest, ComesWhenADocumentWaitsAndGoesAtTwo) {
  HWND prompt = StartWithPrompt();
  ASSERT_TRUE(prompt);
  EXPECT_FALSE(IsWindowVisible(prompt)) << "made hidden at start";
  char title[128] = "";
  GetWindowText(prompt, title, sizeof title);
  EXPECT_NE(std::string(title).find("Manager"), std::string::npos) << title;
  SetObject("UITrigger", 1);
  ASSERT_TRUE(Until([&] { return IsWindowVisible(prompt); })) << "UITrigger 1 shows it";
  // Both conditions have to hold in the same look. Bit 0 is masked out because "ActiveUI" carries
  // other marks as well, such as bit 15 below.
  EXPECT_TRUE(Until([] { return (Object("ActiveUI") & 1) && Object("UITrigger") == 0; }))
      << "ActiveUI bit 0 set, UITrigger back to 0";
  RECT r = WindowRect(prompt);
  // The screen is 1024 wide, so its middle is 512: a prompt reaching from 412 to 612 would give
  // (412 + 612) / 2 = 512.
  EXPECT_EQ((r.left + r.right) / 2, 512) << "no stored place: centred";
  EXPECT_TRUE(dlg::RemoteWriteImage(prompt, ::testing::TempDir() + "/AUTOPROMPT_FLOAT_TEST.PNG"));
  SetObject("UITrigger", 2);
  ASSERT_TRUE(Until([&] { return !IsWindowVisible(prompt); })) << "UITrigger 2 hides it";
  // Bit 15 comes with it; the device library's rules clear that mark at once.
  EXPECT_TRUE(Until([] { return (Object("ActiveUI") & 1) == 0; })) << "bit 0 clear";
  std::string ini = DeviceIni();
  char state[16] = "";
  GetPrivateProfileString("ADFDetect", "PromptState", "", state, sizeof state, ini.c_str());
  // The floating place is stored as 0; the docking tests below use 1 for the top edge and 3 for
  // the left.
  EXPECT_STREQ(state, "0");
}

TEST_F(AutoPromptTest, KeysAndTheMouseRunTheHotSpots) {
  HWND prompt = StartWithPrompt();
  ASSERT_TRUE(prompt);
  SetObject("UITrigger", 1);
  ASSERT_TRUE(Until([&] { return IsWindowVisible(prompt); }));
  ASSERT_TRUE(dlg::RemotePressKey(prompt, VK_TAB));
  EXPECT_TRUE(Until([] { return DebugLines("homebase: auto-prompt highlight 1") >= 1; })) << "Tab: hot spot 1";
  // 0x10 is VK_SHIFT, held down while Tab is pressed. The log is searched for the highlight of 8,
  // so either of the two presses may be the one that reaches it.
  ASSERT_TRUE(dlg::RemotePressKey(prompt, VK_TAB, {0x10}));
  ASSERT_TRUE(dlg::RemotePressKey(prompt, VK_TAB, {0x10}));
  EXPECT_TRUE(Until([] { return DebugLines("homebase: auto-prompt highlight 8") >= 1; })) << "Shift+Tab wraps";
  ASSERT_TRUE(dlg::RemotePressKey(prompt, 'C'));
  ASSERT_TRUE(Until([] { return CountLines("aprec", "PROP_StartCopy") == 1; })) << "C runs Copy";
  // The command gets the prompt's window and the number of the message that reports its end. The
  // test plays that part itself and posts 3029 further down.
  std::string expected = "PROP_StartCopy " + std::to_string(prompt.Value()) + " 3029";
  EXPECT_TRUE(HasLine("aprec", expected)) << "(window, 3029)";
  EXPECT_EQ(CountLines("aprec", "detach"), 0) << "kept loaded until 3029";
  ASSERT_TRUE(dlg::RemotePressKey(prompt, 'F'));
  // Until cannot wait for something that must not happen, so a set time passes before the count is
  // checked.
  Pass(2);
  EXPECT_EQ(CountLines("aprec", "PROP_StartFax"), 0) << "busy until Copy reports back";
  PostMessage(prompt, 3029, 1, 0);
  EXPECT_TRUE(Until([] { return CountLines("aprec", "detach") == 1; })) << "freed at 3029";
  // A click on the first hot spot of the floating skin runs Fax.
  ASSERT_TRUE(dlg::RemoteClick(prompt, POINT{20, 50}));
  EXPECT_TRUE(Until([] { return CountLines("aprec", "PROP_StartFax") == 1; })) << "a click runs Fax";
}

TEST_F(AutoPromptTest, APromptDestroyedWhileShownLetsTheNextOneAskForItself) {
  HWND prompt = StartWithPrompt();
  ASSERT_TRUE(prompt);
  SetObject("ADFState", 2);  // a document waits
  SetObject("UITrigger", 1);
  ASSERT_TRUE(Until([&] { return IsWindowVisible(prompt) && (Object("ActiveUI") & 1); }));
  // A page loaded again while it shows asks once more: the prompt takes it.
  SetObject("UITrigger", 1);
  // The prompt is already visible, so the trigger's return to 0 is the sign that the second
  // request was taken.
  EXPECT_TRUE(Until([] { return Object("UITrigger") == 0; })) << "no request left standing";
  // The software disabled while the prompt shows: the window goes, and
  // with it bit 0 of "ActiveUI", which would otherwise keep the device
  // library from ever asking for the next prompt.
  SetObject("SoftwareEnable", 6);
  // 6 has bit 0 clear, on which OnSoftwareEnable destroys a prompt that is not on demand.
  ASSERT_TRUE(Until([] { return Prompt() == nullptr; }));
  EXPECT_TRUE(Until([] { return (Object("ActiveUI") & 1) == 0; })) << "ActiveUI " << Object("ActiveUI");
  // Made again with the document still waiting: it asks for itself.
  Pass(2);
  // 7 has bit 0 set, so a new prompt is created in normal mode. The test sets no "UITrigger" this
  // time: if the prompt shows, the request came from the document still waiting.
  SetObject("SoftwareEnable", 7);
  ASSERT_TRUE(Until([] { return Prompt() != nullptr; }));
  EXPECT_TRUE(Until([] { return IsWindowVisible(Prompt()); }))
      << "ActiveUI " << Object("ActiveUI") << " UITrigger " << Object("UITrigger");
}

TEST_F(AutoPromptTest, TheHandCursorShowsOverAHotSpot) {
  HWND prompt = StartWithPrompt();
  ASSERT_TRUE(prompt);
  SetObject("UITrigger", 1);
  ASSERT_TRUE(Until([&] { return IsWindowVisible(prompt); }));
  // Over Copy, the second hot spot: the prompt's thread shows homebase's
  // cursor 10751, whose hot spot is the tip of its finger.
  ASSERT_TRUE(dlg::RemoteMouseMove(prompt, POINT{100, 50}));
  EXPECT_TRUE(Until([] { return DebugLines("homebase: auto-prompt cursor hand hot spot 11,1") >= 1; }))
      << "the hand of homebase's resources";
  // Checked after the hand has been seen, so the zero covers a time in which the cursor was really
  // set.
  EXPECT_EQ(DebugLines("homebase: auto-prompt cursor other"), 0);
}

TEST_F(AutoPromptTest, TheCreateButtonModuleIsToldAtEachCreationUnlessTheProductSaysNo) {
  // Both keys name the recorder, so its log would show a load through either. No hot spot is run
  // in this test, which leaves the create button's call as the expected entry.
  std::string modules = std::string(kRecorder) + kCreateButton;
  std::string sections = kProductSections;
  sections.insert(sections.find("[Module File Names]\n") + 20, modules);
  sections.insert(sections.find("[Winexec]\n") + 10, "homebase=C:\\Program Files\\Lumaro\\homebase.exe\n");
  WriteProductIni(sections + ShippedSkin());
  HWND prompt = StartWithPrompt();
  ASSERT_TRUE(prompt);
  // "detach" is the last of the three expected lines; waiting for it makes sure that the exact
  // comparison below sees the finished log.
  ASSERT_TRUE(Until([] { return CountLines("aprec", "detach") == 1; })) << "loaded for the call, then freed";
  EXPECT_EQ(TestLogLines("aprec"), (std::vector<std::string>{"attach", "EnableCreateBtn", "detach"}));
  // "PromptNoCreate" 1: a prompt made again leaves the module alone.
  WriteProductIni(sections + ShippedSkin() + "[Software Settings]\nPromptNoCreate=1\n");
  // homebase keeps running while its product INI is replaced, so the new prompt obeys
  // "PromptNoCreate" only if the key is read after the start.
  SetObject("SoftwareEnable", 6);
  ASSERT_TRUE(Until([] { return Prompt() == nullptr; })) << "the software disabled: no prompt";
  SetObject("SoftwareEnable", 7);
  ASSERT_TRUE(Until([] { return Prompt() != nullptr; })) << "made again";
  Pass(2);
  // Both counts stay at the 1 of the first creation: the module was not even loaded for the
  // second.
  EXPECT_EQ(CountLines("aprec", "EnableCreateBtn"), 1);
  EXPECT_EQ(CountLines("aprec", "attach"), 1);
}

TEST_F(AutoPromptTest, CommandsAreCalledByTheirFlags) {
  std::string skin = ShippedSkin();
  // The first field chooses the kind, 0 for a module's entry point and 1 for a program. The third
  // is a pair of bits: 1 hands over the window and 3029, 2 hands over the text, so 3 gives both
  // and 0 neither.
  const char* items[] = {"0,PropertyPages,0,Rec_None", "0,PropertyPages,1,Rec_Window",
                         "0,PropertyPages,2,Rec_Text,some text", "0,PropertyPages,3,Rec_Both,more",
                         "0,PropertyPages,1,Rec_Throw", "0,PropertyPages,1,Rec_Missing",
                         "1,Requester,1,-h,-m,extra"};
  // Each pass replaces one line of the skin from its key up to the newline: for n = 2 it becomes
  // "FHotSpotCommand2=0,PropertyPages,1,Rec_Window". All seven keys must be in the skin, or
  // replace throws.
  for (int n = 1; n <= 7; ++n) {
    std::string key = "FHotSpotCommand" + std::to_string(n) + "=";
    std::size_t at = skin.find(key);
    skin.replace(at, skin.find('\n', at) - at, key + items[n - 1]);
  }
  std::string sections = kProductSections;
  sections.insert(sections.find("[Module File Names]\n") + 20,
                  std::string(kRecorder) + "Requester=hbreq.exe,,C:\\Program Files\\Lumaro\n");
  WriteProductIni(sections + skin);
  HWND prompt = StartWithPrompt();
  ASSERT_TRUE(prompt);
  SetObject("UITrigger", 1);
  ASSERT_TRUE(Until([&] { return IsWindowVisible(prompt); }));
  std::string id = std::to_string(prompt.Value());
  for (int n = 1; n <= 7; ++n) {
    // Every command ends with the same debug line, so the end of this one is a rise above the
    // earlier count, not the line's mere presence.
    int before = DebugLines("homebase: auto-prompt not busy");
    // The index counts from 0, so 0 runs "FHotSpotCommand1". The number is the prompt's own here;
    // to the start window 3025 is a fax request.
    PostMessage(prompt, 3025, static_cast<WPARAM>(n - 1), 0);
    // These three received the window and the message, and the prompt stays busy until 3029
    // arrives. Items 5 and 6 carry the same flag, but one throws and the other has no export, so
    // they must end without a report.
    if (n == 2 || n == 4 || n == 7) {
      ASSERT_TRUE(Until([&] { return DebugLines("homebase: auto-prompt run " + std::to_string(n)) >= 1; }));
      Pass(1);
      PostMessage(prompt, 3029, 1, 1);
    }
    ASSERT_TRUE(Until([&] { return DebugLines("homebase: auto-prompt not busy") > before; })) << "item " << n;
  }
  EXPECT_TRUE(HasLine("aprec", "Rec_None"));
  EXPECT_TRUE(HasLine("aprec", "Rec_Window " + id + " 3029"));
  EXPECT_TRUE(HasLine("aprec", "Rec_Text some text"));
  EXPECT_TRUE(HasLine("aprec", "Rec_Both " + id + " 3029 more"));
  EXPECT_TRUE(HasLine("aprec", "Rec_Throw")) << "called; its exception is caught at the call";
  EXPECT_EQ(CountLines("aprec", "attach"), CountLines("aprec", "detach")) << "every module freed";
  EXPECT_EQ(DebugLines("homebase: auto-prompt command of \"PropertyPages\" \"Rec_Missing\" export not found"), 1);
  bool ran = false;
  for (const lumaro::LaunchRecord& r : lumaro::LaunchLog()) {
    if (r.program.find("hbreq.exe") == std::string::npos) continue;
    ran = true;
    // The "-h" and "-m" of the item come out filled in: for a window of value 1234 the arguments
    // read "-h1234 -m3029 extra".
    EXPECT_EQ(r.command_line, "\"C:\\Program Files\\Lumaro\\hbreq.exe\" -h" + id + " -m3029 extra")
        << "the path with its blank quoted";
  }
  EXPECT_TRUE(ran) << "the program of kind 1 ran";
  EXPECT_TRUE(IsWindow(prompt)) << "the throwing entry point left homebase running";
}

TEST_F(AutoPromptTest, StoredLeftEdgeDocksAsABarThatTakesTheWorkArea) {
  std::string ini = DeviceIni();
  // 3 is the left edge, stored before homebase starts so that the prompt is docked there from its
  // first showing.
  WritePrivateProfileString("ADFDetect", "PromptState", "3", ini.c_str());
  auto& homebase = StartInitialised();
  ASSERT_TRUE(Until([] { return Prompt() != nullptr; }));
  HWND prompt = Prompt();
  SetObject("UITrigger", 1);
  ASSERT_TRUE(Until([&] { return IsWindowVisible(prompt); }));
  RECT r = WindowRect(prompt);
  EXPECT_EQ(r.left, 0);
  EXPECT_GT(r.bottom - r.top, 400) << "the V state along the left edge";
  // The bar must reserve its whole width: one reaching from 0 to 80 moves the work area's left
  // side to 80. This is awaited, as it may follow the showing.
  EXPECT_TRUE(Until([&] { return WorkArea().left == r.right; })) << "another process's work area starts after it";
  EXPECT_TRUE(dlg::RemoteWriteImage(prompt, ::testing::TempDir() + "/AUTOPROMPT_DOCKED_V_TEST.PNG"));
  // Dragged by its body to the top edge: the H state, remembered.
  ASSERT_TRUE(dlg::RemoteDrag(prompt, POINT{30, 10}, POINT{500, 2}));
  // The stored 1 tells that the drag has ended in a new docking; the work area is looked at only
  // after that.
  EXPECT_TRUE(Until([&] {
    char state[16] = "";
    GetPrivateProfileString("ADFDetect", "PromptState", "", state, sizeof state, ini.c_str());
    return std::string(state) == "1";
  })) << "docked at the top";
  // The left edge has to be given back as well as the top one taken, so both sides are tested
  // together.
  EXPECT_TRUE(Until([&] { return WorkArea().left == 0 && WorkArea().top > 0; }));
  EXPECT_TRUE(dlg::RemoteWriteImage(prompt, ::testing::TempDir() + "/AUTOPROMPT_DOCKED_H_TEST.PNG"));
  // A killed process runs none of its own termination code, so the edge has to be freed without
  // homebase's help.
  homebase.Kill();
  EXPECT_TRUE(Until([] { return WorkArea().top == 0; })) << "a killed bar gives its edge back";
}

TEST_F(AutoPromptTest, MenudockBringsThePromptUpOnDemand) {
  std::string ini = DeviceIni();
  // Without this entry StartAutoPromptAtStart would take the default of 1 and create a prompt.
  WritePrivateProfileString("Software Settings", "PromptEnable", "0", ini.c_str());
  StartInitialised();
  Pass(2);
  EXPECT_FALSE(Prompt()) << "PromptEnable 0: no prompt at start";
  // menudock only asks and then ends. Its exit is checked apart from the prompt, which has to
  // appear and stay after menudock has gone.
  lumaro::test::ChildProcess menudock(root_.HostPath("C:\\Program Files\\Lumaro\\menudock.exe"), {});
  auto result = menudock.Wait(60000);
  ASSERT_TRUE(result && result->exited);
  EXPECT_EQ(result->exit_code, 0);
  ASSERT_TRUE(Until([] { return Prompt() && IsWindowVisible(Prompt()); })) << "on demand, whatever PromptEnable says";
  // The same value hides the normal prompt in the first test. An on-demand one must ignore it, so
  // its state is checked after a set pause.
  SetObject("UITrigger", 2);
  Pass(2);
  EXPECT_TRUE(IsWindowVisible(Prompt())) << "on demand it stays";
  PostMessage(Prompt(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(Until([] { return Prompt() == nullptr; })) << "closed, and destroyed since PromptEnable is 0";
}

TEST_F(AutoPromptTest, AnOnDemandPromptKeepsItsSkinUntilItIsMadeAgain) {
  // With the default of 1 the start would create a normal prompt, and 2033 would only switch that
  // one to on demand. With 0 the request itself has to create it.
  SetPromptEnable("0");
  StartInitialised();
  PostMessage(StartWindow(), 2033, 0, 0);  // as menudock asks
  ASSERT_TRUE(Until([] { return Prompt() && IsWindowVisible(Prompt()); }));
  HWND prompt = Prompt();
  // The band's colour tells which skin is loaded: 40,96,170 for the normal one and 0,0,0 for high
  // contrast.
  const std::string normal = "srgba(40,96,170,1)";
  ASSERT_EQ(PixelOf(prompt, "AUTOPROMPT_ONDEMAND_TEST.PNG", kTitleBand), normal) << "the normal skin's band";
  // High contrast comes on: the prompt stays as it was made, its pictures
  // reloaded from the same skin.
  lumaro::user::SetHighContrast(true);
  Pass(2);
  // An unchanged handle shows that the window survived the switch; destroying and making it again
  // would have given another one.
  EXPECT_EQ(Prompt(), prompt) << "not made again";
  EXPECT_TRUE(IsWindowVisible(prompt));
  EXPECT_EQ(PixelOf(prompt, "AUTOPROMPT_ONDEMAND_HC_KEPT_TEST.PNG", kTitleBand), normal);
  // Closed (and destroyed, PromptEnable being 0) and asked for again: the
  // new one is made from "AutoPromptHighContrast".
  PostMessage(prompt, WM_CLOSE, 0, 0);
  ASSERT_TRUE(Until([] { return Prompt() == nullptr; }));
  // High contrast is still on, so it is this creation that picks the other skin, not the switch
  // itself.
  PostMessage(StartWindow(), 2033, 0, 0);
  ASSERT_TRUE(Until([] { return Prompt() && IsWindowVisible(Prompt()); }));
  EXPECT_EQ(PixelOf(Prompt(), "AUTOPROMPT_ONDEMAND_HC_TEST.PNG", kTitleBand), "srgba(0,0,0,1)")
      << "the high-contrast skin's band";
  // High contrast is not a setting of one window, so the test switches it off again when it is
  // done.
  lumaro::user::SetHighContrast(false);
}

TEST_F(AutoPromptTest, AFullScreenProgramPutsTheDockedBarBehindIt) {
  std::string ini = DeviceIni();
  // 1 is the top edge, so the bar and the full-screen window below claim the same part of the
  // screen.
  WritePrivateProfileString("ADFDetect", "PromptState", "1", ini.c_str());
  StartInitialised();
  ASSERT_TRUE(Until([] { return Prompt() != nullptr; }));
  HWND prompt = Prompt();
  SetObject("UITrigger", 1);
  ASSERT_TRUE(Until([&] { return IsWindowVisible(prompt); }));
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.hInstance = GetModuleHandle(nullptr);
  wc.lpszClassName = "FullScreenTest";
  RegisterClass(&wc);
  // A popup has no frame, so 1024 by 768 from the corner 0,0 covers the whole screen, the docked
  // bar included.
  HWND full = CreateWindowEx(0, "FullScreenTest", "full screen", WS_POPUP, 0, 0, 1024, 768, nullptr, nullptr,
                             wc.hInstance, nullptr);
  ASSERT_TRUE(full);
  ShowWindow(full, SW_SHOW);
  SetForegroundWindow(full);
  // Goes through the top-level windows from the topmost down and answers whether the full-screen
  // one is met before the prompt. The order full, other, prompt gives true; prompt, full gives
  // false, and so does a list without the prompt.
  auto behind = [&] {
    bool seen_full = false;
    for (HWND w = GetWindow(full, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT)) {
      if (w == full) seen_full = true;
      if (w == prompt) return seen_full;
    }
    return false;
  };
  EXPECT_TRUE(Until(behind)) << "the bar goes below the full-screen window";
  // The bar has to give way by itself: had it taken the activation while moving, the foreground
  // window would no longer be this one.
  EXPECT_EQ(GetForegroundWindow(), full) << "without being activated";
  DestroyWindow(full);
}

}  // namespace
}  // namespace homebase::test
