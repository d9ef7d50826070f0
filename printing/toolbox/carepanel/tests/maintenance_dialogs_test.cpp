// The maintenance dialogs as a person sees and answers them: the pattern
// choice, the status meter, the cable test against the simulated device
// with its stored outcome, and the cleaning's closing dialog. Every dialog
// is written to PNG (LUMARO_TOOLBOX_IMAGES keeps them to look at).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/print/winspool.h"
#include "platform/testing/child_process.h"
#include "platform/testing/recorder.h"
#include "printing/common/cs_per_printer.h"
#include "printing/toolbox/carepanel/maintenance/cable_test.h"
#include "printing/toolbox/carepanel/maintenance/link_end_dialog.h"
#include "printing/toolbox/carepanel/maintenance/maintenance_procedures.h"
#include "printing/toolbox/carepanel/maintenance/pattern_choice_dialog.h"
#include "printing/toolbox/carepanel/maintenance/status_meter.h"
#include "printing/toolbox/carepanel/tests/maintenance_fixture.h"
#include "printing/toolbox/carepanel/toolbox_resources.h"
#include "printing/toolbox/carepanel/toolbox_state.h"

namespace carepanel_test {
namespace {

using carepanel::ProcedureOutcome;

// Shows the maintenance dialogs and the status meter, answers them by scripted clicks, and checks
// return values, the printer's record, stored settings, port output and the pixels of saved
// images. The fixture plays one list of clicks per dialog and notes each dialog's text; a test can
// add its own step while a dialog is open. Images go to the folder named by LUMARO_TOOLBOX_IMAGES,
// or to the test's own root when it is unset or empty. Pixels are then read back with ImageMagick,
// and pictures are recognised by a marker colour made from their resource number.
std::string ImagePath(const lumaro::test::TestRoot& root, const std::string& name) {
  const char* folder = std::getenv("LUMARO_TOOLBOX_IMAGES");
  return (folder && *folder ? std::string(folder) : root.path()) + "/" + name + ".png";
}

// ImageMagick's answer for a format string on the PNG.
std::string Magick(const std::string& png, const std::string& format) {
  const std::string command = "convert '" + png + "' -format '" + format + "' info: 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  char text[128] = {};
  // A convert that fails writes nothing to the pipe, so the answer is an empty string, which
  // matches no expected colour.
  const bool read = std::fgets(text, sizeof text, pipe) != nullptr;
  pclose(pipe);
  return read ? text : "";
}
// "r,g,b" of the pixel.
std::string Pixel(const std::string& png, int x, int y) {
  const std::string p = "p{" + std::to_string(x) + "," + std::to_string(y) + "}";
  // The fx values run from 0 to 1, so each channel is multiplied by 255 and cut to a whole number.
  return Magick(png, "%[fx:int(255*" + p + ".r)],%[fx:int(255*" + p + ".g)],%[fx:int(255*" + p + ".b)]");
}
// Pixels of the colour "R,G,B" (0 to 255) in the region (x, y, w, h) of the PNG.
int Count(const std::string& png, const std::string& rgb, int x = 0, int y = 0, int w = 0, int h = 0) {
  int r = 0, g = 0, b = 0;
  std::sscanf(rgb.c_str(), "%d,%d,%d", &r, &g, &b);
  // A width of 0 means the whole image. After a crop, +repage drops the old canvas offset, so that
  // w and h below are those of the region.
  const std::string crop = w > 0 ? " -crop " + std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) +
                                       "+" + std::to_string(y) + " +repage"
                                 : "";
  // Allows less than one step of difference, as a channel scaled from 0..1 back to 255 need not
  // come out whole.
  auto near = [](const char* channel, int value) {
    return "abs(" + std::string(channel) + "*255-" + std::to_string(value) + ")<1";
  };
  const std::string fx = near("r", r) + "&&" + near("g", g) + "&&" + near("b", b);
  // The expression makes each pixel 1 or 0, so the mean times width times height is the number of
  // matches. With 3 matches in a 10 by 2 region the mean is 0.15, and 0.15 * 20 = 3.
  const std::string command = "convert '" + png + "'" + crop + " -alpha off -fx '" + fx +
                              "' -format '%[fx:round(mean*w*h)]' info: 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  // -1 marks a failed command, so it passes neither a check for 0 nor one for more than 0.
  if (pipe == nullptr) return -1;
  char text[64] = {};
  const bool read = std::fgets(text, sizeof text, pipe) != nullptr;
  pclose(pipe);
  return read ? std::atoi(text) : -1;
}
// The number is split over green and blue under a fixed red of 200. Resource 208 gives
// "200,0,208", and 729 gives "200,2,217", since 729 = 2 * 256 + 217.
std::string Marker(int id) { return "200," + std::to_string(id / 256) + "," + std::to_string(id % 256); }

using PatternChoiceTest = MaintenanceTest;

TEST_F(PatternChoiceTest, TheButtonsValuesAndOkWithBothRows) {
  // The values go in steps of 12 from the middle button of each row: x is (id - 1415) * 12 and y
  // is (id - 1426) * 12. So 1410 gives -60 and 1431 gives 60. In the third case 1420 replaces 1410
  // for 60, and 1425 replaces 1421 for -12. A click on 955 ends the dialog only when both rows
  // have a choice; before that it shows one box each time.
  struct Case {
    const char* what;
    std::vector<int> clicks;
    std::int32_t x, y;
    INT_PTR result;
    std::size_t boxes;
  } cases[] = {
      {"1410 then 1431", {1410, 1431, 955}, -60, 60, 955, 0},
      {"the middle buttons are choices", {1415, 1426, 955}, 0, 0, 955, 0},
      {"twice in one row keeps the second", {1410, 1420, 1421, 1425, 955}, 60, -12, 955, 0},
      {"OK with only the first row stays open", {1410, 955, 2}, -60, carepanel::kUnsetY, 2, 1},
      {"OK with no choice stays open", {955, 1431, 955, 1411, 955}, -48, 60, 955, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case shares one fixture, so the boxes and answers of the case before must go first.
    Clear();
    answers_ = {c.clicks};
    carepanel::CPatternChoiceDialog dialog(&entry_.Record(), carepanel::SelectModelRecord(37));
    EXPECT_EQ(dialog.Run(page_), c.result);
    // The choice lands in the record at index 1, also when the dialog is left by button 2 with
    // only one row chosen.
    EXPECT_EQ(entry_.Record().alignX[1], c.x);
    EXPECT_EQ(entry_.Record().alignY[1], c.y);
    ASSERT_EQ(boxes_.size(), c.boxes);
    for (const std::string& box : boxes_)
      EXPECT_EQ(box, "Align the Print Cartridges | Choose the straightest line in both rows of the page, then click "
                     "OK. | !");
  }
}

TEST_F(PatternChoiceTest, TheMarkersAreWrittenAtConstructionAndTheIconDrawn) {
  carepanel::PrinterStatusRecord& record = entry_.Record();
  record.alignX[1] = -24;  // left by an earlier run
  record.alignY[1] = 36;
  record.alignZ[0] = 7;
  carepanel::CPatternChoiceDialog dialog(&record, carepanel::SelectModelRecord(37));
  // The markers lie far outside the -60 to 60 of real choices, so a row without a choice can be
  // told from a chosen 0. They replace the old values before the dialog is even run.
  EXPECT_EQ(record.alignX[1], 0xFFFFFE);
  EXPECT_EQ(record.alignY[1], 0xFFFFFF);
  EXPECT_EQ(record.alignZ[0], 0);
  std::string png;
  // Runs while the dialog is open and before the listed answers are clicked, so both rows are set
  // when 955 comes.
  onDialog_ = [&](HWND window) {
    lumaro::dialog::ClickDlgItem(window, 1412);
    lumaro::dialog::ClickDlgItem(window, 1428);
    png = ImagePath(root_, "PATTERN_173");
    EXPECT_TRUE(lumaro::dialog::WriteWindowImage(window, png));
  };
  answers_ = {{955}};
  EXPECT_EQ(dialog.Run(page_), 955);
  // Button 1412 is three steps below 1415, so -3 * 12 = -36; 1428 is two above 1426, so 24.
  EXPECT_EQ(record.alignX[1], -36);
  EXPECT_EQ(record.alignY[1], 24);
  // The model-37 application icon (208) at control 953's corner.
  EXPECT_GT(Count(png, Marker(208)), 0);
}

TEST(StatusMeter, RegistersOnceAndSharesItsValuesBetweenWindows) {
  lumaro::test::TestRoot root;
  EXPECT_TRUE(InitUIMeter(GetModuleHandle(nullptr)));
  EXPECT_TRUE(InitUIMeter(GetModuleHandle(nullptr))) << "a second call finds the class";
  WNDCLASS info{};
  ASSERT_TRUE(GetClassInfo(HINSTANCE(), carepanel::kStatusMeterClass, &info)) << "a global class";
  EXPECT_EQ(info.style, CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW);
  HWND a = CreateWindowEx(0, carepanel::kStatusMeterClass, "", WS_POPUP, 0, 0, 100, 20, HWND(), HMENU(), HINSTANCE(),
                          nullptr);
  // Values are set through the first window and read through the second, which works only because
  // all meters share one range and one position.
  HWND b = CreateWindowEx(0, carepanel::kStatusMeterClass, "", WS_POPUP, 0, 0, 100, 20, HWND(), HMENU(), HINSTANCE(),
                          nullptr);
  SendMessage(a, carepanel::kMeterSetRange, 40, 0);
  SendMessage(a, carepanel::kMeterSetPosition, 7, 0);
  EXPECT_EQ(SendMessage(b, carepanel::kMeterGetRange, 0, 0), 40);
  EXPECT_EQ(SendMessage(b, carepanel::kMeterGetPosition, 0, 0), 7);
  // 256 is DLGC_STATIC, the answer of a control that takes no keyboard input.
  EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), 256);
  // Sixteen bits: the rest of wParam is cut, and the answers are signed.
  SendMessage(a, carepanel::kMeterSetRange, 0x18000, 0);
  // The low 16 bits of 0x18000 are 0x8000, which read as a signed number is -32768.
  EXPECT_EQ(SendMessage(b, carepanel::kMeterGetRange, 0, 0), -32768);
  SendMessage(a, carepanel::kMeterSetPosition, static_cast<WPARAM>(-3), 0);
  EXPECT_EQ(SendMessage(b, carepanel::kMeterGetPosition, 0, 0), -3);
  // A range of 0 becomes 1 with position 0 when the meter paints.
  SendMessage(a, carepanel::kMeterSetPosition, 5, 0);
  SendMessage(a, carepanel::kMeterSetRange, 0, 0);
  EXPECT_EQ(SendMessage(b, carepanel::kMeterGetRange, 0, 0), 1);
  // The position was set to 5 just before the range, so this 0 is a reset and not a value left
  // over.
  EXPECT_EQ(SendMessage(b, carepanel::kMeterGetPosition, 0, 0), 0);
  DestroyWindow(a);
  DestroyWindow(b);
}

TEST(StatusMeter, TheFilledPartIsInvertedAndTheTextCentred) {
  lumaro::test::TestRoot root;
  ASSERT_TRUE(InitUIMeter(GetModuleHandle(nullptr)));
  HWND meter = CreateWindowEx(0, carepanel::kStatusMeterClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 20, HWND(),
                              HMENU(), HINSTANCE(), nullptr);
  SendMessage(meter, carepanel::kMeterSetRange, 100, 0);
  const std::string window = "255,255,255", text = "0,0,0";
  // The meter is 200 pixels wide, so position 50 of 100 fills up to about x 100: x 3 is inverted
  // to black and x 196 stays white.
  struct Case {
    int position;
    const char* name;
    std::string left, right;  // pixels at x 3 and 196, away from the text
  } cases[] = {{0, "METER_0", window, window}, {50, "METER_50", text, window}, {100, "METER_100", text, text}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SendMessage(meter, carepanel::kMeterSetPosition, static_cast<WPARAM>(c.position), 0);
    const std::string png = ImagePath(root, c.name);
    ASSERT_TRUE(lumaro::dialog::WriteWindowImage(meter, png));
    EXPECT_EQ(Pixel(png, 3, 10), c.left);
    EXPECT_EQ(Pixel(png, 196, 10), c.right);
    // The text sits in the middle: ink of the other colour there, none near the ends.
    const std::string ink = c.position == 100 ? window : text;
    // Left out at 50, where half the meter is filled with the colour that is counted, so a count
    // could not tell text from filling.
    if (c.position != 50) {
      // The middle 40 pixels must hold some text, while the outer 60 on each side must hold none.
      // At 100 the text is looked for in white, as the filling inverts it.
      EXPECT_GT(Count(png, ink, 80, 0, 40, 20), 10);
      EXPECT_EQ(Count(png, ink, 0, 0, 60, 20), 0);
      EXPECT_EQ(Count(png, ink, 140, 0, 60, 20), 0);
    }
  }
  DestroyWindow(meter);
}

class CableTestTest : public MaintenanceTest {
 protected:
  void SetUp() override {
    MaintenanceTest::SetUp();
    // This setting belongs to the process and not to the fixture, so TearDown puts it back to 0
    // for the tests that follow.
    carepanel::Toolbox().settings.model = 37;
    // The communication test's bytes go to the port's file, not the device.
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &printer, nullptr));
    const char16_t file[] = u"File";
    SetPrinterDataW(printer, u"Port Output", REG_SZ, reinterpret_cast<const BYTE*>(file), sizeof file);
    ClosePrinter(printer);
  }
  void TearDown() override {
    carepanel::Toolbox().settings.model = 0;
    MaintenanceTest::TearDown();
  }
  // "lumdev.exe control WORD...", as a person gives it.
  static void Script(const std::vector<std::string>& words) {
    std::vector<std::string> args = {"control"};
    args.insert(args.end(), words.begin(), words.end());
    auto result = lumaro::test::ChildProcess(LUMDEV_PATH, args).Wait(60000);
    ASSERT_TRUE(result && result->exited && result->exit_code == 0) << (result ? result->out : "");
  }
  // The word in the section of inkdrv.INI as Python's configparser reads it, "absent" when none.
  std::string Stored(const std::string& section, const std::string& key) {
    std::string ini;
    // The whole simulated drive is searched, so the check does not depend on the folder the file
    // was written to.
    for (const auto& file : std::filesystem::recursive_directory_iterator(root_.HostPath("C:\\")))
      if (file.path().filename() == "inkdrv.INI") ini = file.path().string();
    if (ini.empty()) return "absent";
    // Only "=" separates words, so a colon may stand in a name. Repeated sections or words are
    // accepted, letter case in words is kept, and has_option also answers no for a missing
    // section.
    const char* script =
        "import configparser,sys\n"
        "c=configparser.ConfigParser(delimiters=('=',),strict=False,interpolation=None)\n"
        "c.optionxform=str\n"
        "c.read(sys.argv[1])\n"
        "print(c[sys.argv[2]][sys.argv[3]] if c.has_option(sys.argv[2],sys.argv[3]) else 'absent')\n";
    auto read = lumaro::test::ChildProcess("/usr/bin/python3", {"-c", script, ini, section, key}).Wait(30000);
    // A reader that did not finish gives "failed", which cannot be mistaken for a word that is not
    // stored.
    if (!read || !read->exited) return "failed";
    return read->out.substr(0, read->out.find('\n'));
  }
  std::uintmax_t PortBytes() {
    std::error_code ec;
    // The error code form does not throw: a port that never got output has no file and counts as 0
    // bytes.
    const auto size = std::filesystem::file_size(lumaro::HostPathOf(lumaro::PortOutputPath("LPT1:")), ec);
    return ec ? 0 : size;
  }
};

TEST_F(CableTestTest, APassStoresTwoAndBidiAndRunsTheCommunicationTest) {
  // The status level decides what follows a pass: at 1 the communication test is sent, at 2, in
  // the next test, it is not.
  entry_.Record().deviceState.statusLevel = 1;
  onDialog_ = [&](HWND dialog) {
    // The dialog on show is already in `seen_`, so a size of 1 means the opening dialog and 2 the
    // result.
    lumaro::dialog::WriteWindowImage(dialog, ImagePath(root_, seen_.size() == 1 ? "CABLE_179" : "CABLE_181"));
  };
  // One inner list answers one dialog: the first 1 starts the test, the second closes the result.
  answers_ = {{1}, {1}};
  EXPECT_EQ(carepanel::RunCableTestAction(Context(37)), ProcedureOutcome::kRan);
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[1].text, "The cable works: data goes to the printer and comes back unchanged.");
  EXPECT_EQ(Stored("Desk", "CableTest"), "2");
  EXPECT_EQ(Stored("Common", "Bidi"), "1");
  EXPECT_EQ(PortBytes(), 10u) << "the communication test's ten bytes";
  // The state must be idle again afterwards, or the printer would still count as busy with a cable
  // test.
  EXPECT_EQ(entry_.Record().serviceState, carepanel::kServiceIdle);
}

TEST_F(CableTestTest, AtStatusLevelTwoNoCommunicationTestFollows) {
  entry_.Record().deviceState.statusLevel = 2;
  answers_ = {{1}, {1}};
  EXPECT_EQ(carepanel::RunCableTestAction(Context(37)), ProcedureOutcome::kRan);
  EXPECT_EQ(Stored("Desk", "CableTest"), "2");
  EXPECT_EQ(PortBytes(), 0u);
}

TEST_F(CableTestTest, AFailureOffersRetryAndHelpAndStoresOneWhenAccepted) {
  constexpr const char* kLinkexec = "C:\\WINDOWS\\SYSTEM\\SPOOL\\DRIVERS\\W32X86\\linkexec.EXE";
  // A recorder takes the helper program's place and notes its arguments, so the click on help can
  // be checked without the real program.
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, kLinkexec));
  // The fault has to be set before the run, since the test starts as soon as the first dialog is
  // answered.
  Script({"fault", "corrupt", "6", "2", "17"});
  bool openAfterHelp = false;
  onDialog_ = [&](HWND dialog) {
    // The step is called for every dialog; the help link is tried only in the first failure
    // dialog.
    if (seen_.size() != 2) return;
    lumaro::dialog::WriteWindowImage(dialog, ImagePath(root_, "CABLE_182"));
    lumaro::dialog::ClickDlgItem(dialog, 55);
    // Looked at here, before the listed answer 4 is clicked, so that it shows the effect of the
    // help link alone.
    openAfterHelp = IsWindow(dialog) != 0;
  };
  // 1 starts the test, 4 asks for a retry, which fails again, and the last 1 accepts the failure.
  // Only that acceptance stores the words.
  answers_ = {{1}, {4}, {1}};
  EXPECT_EQ(carepanel::RunCableTestAction(Context(37)), ProcedureOutcome::kRan);
  EXPECT_TRUE(openAfterHelp) << "the help link leaves the dialog open";
  ASSERT_EQ(seen_.size(), 3u) << "179, 182, and 182 again after the retry";
  EXPECT_EQ(seen_[2].caption, "Test the Cable");
  EXPECT_EQ(Stored("Desk", "CableTest"), "1");
  EXPECT_EQ(Stored("Common", "Bidi"), "0");
  EXPECT_EQ(PortBytes(), 0u) << "no communication test after a failure";
  auto runs = lumaro::test::WaitForRecordedRuns(1);
  ASSERT_EQ(runs.size(), 1u);
  // The recorded list begins with the program's own path, followed by what it was given.
  EXPECT_EQ(runs[0].arguments, (std::vector<std::string>{kLinkexec, "T39", "37"}));
}

TEST_F(CableTestTest, APortWithoutAChannelFailsWithItsOwnCode) {
  std::int32_t error = 0;
  CSPerPrinter printer(&error, u"FILE:", u"Desk");
  // Called directly, below the dialogs, so the raw code can be seen; nothing has to be clicked.
  EXPECT_EQ(carepanel::RunCableTest(page_, &entry_.Record(), &printer), 2) << "linetest's code for no channel";
}

TEST_F(CableTestTest, ATestThatNeverRanStoresNothing) {
  // Without "linetest.DLL" the result is -16: the result dialog shows, and
  // OK stores neither word (a missing library says nothing of the cable).
  std::filesystem::remove(std::filesystem::path(root_.ProgramDirectory()) / "linetest.DLL");
  std::int32_t error = 0;
  CSPerPrinter printer(&error, u"LPT1:", u"Desk");
  EXPECT_EQ(carepanel::RunCableTest(page_, &entry_.Record(), &printer), carepanel::kCableTestNotRun);
  answers_ = {{1}, {1}};
  EXPECT_EQ(carepanel::RunCableTestAction(Context(37)), ProcedureOutcome::kRan);
  ASSERT_EQ(seen_.size(), 2u);
  // Searching backwards from position 0 can match only at the start, so this compares the
  // beginning of the text and leaves the rest open.
  EXPECT_EQ(seen_[1].text.rfind("The data did not come back unchanged.", 0), 0u) << seen_[1].text;
  EXPECT_EQ(Stored("Desk", "CableTest"), "absent");
  EXPECT_EQ(Stored("Common", "Bidi"), "1") << "bidirectional status stays on as the status server stored it";
}

// A stand-in progress callback's steps as the meter sees them.
std::vector<std::string>* g_meterMessages = nullptr;
LRESULT CALLBACK RecordingMeter(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  // Only the messages that set the range (1024) and the position (1026) are kept, and only while a
  // list is attached; everything else goes to the default handling unrecorded.
  if (g_meterMessages != nullptr && (m == 1024 || m == 1026))
    g_meterMessages->push_back(std::to_string(m) + ":" + std::to_string(wp));
  return DefWindowProc(w, m, wp, lp);
}

TEST_F(CableTestTest, TheMetersMessagesFollowTheSteps) {
  // A meter class of the test's in the registered one's place records what it is sent.
  WNDCLASS wc{};
  // A global class can be found by dialogs that another module creates, as the real meter's class
  // can.
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = RecordingMeter;
  wc.lpszClassName = carepanel::kStatusMeterClass;
  // The name has to be free first, as registering a class that already exists fails. If no earlier
  // test registered the meter, this call merely fails.
  UnregisterClass(carepanel::kStatusMeterClass, HINSTANCE());
  ASSERT_NE(RegisterClass(&wc), 0);
  std::vector<std::string> messages;
  g_meterMessages = &messages;
  std::int32_t error = 0;
  CSPerPrinter printer(&error, u"LPT1:", u"Desk");
  EXPECT_EQ(carepanel::RunCableTest(page_, &entry_.Record(), &printer), 0);
  // Detaches the list, which is a local of this test, before anything else could write to it.
  g_meterMessages = nullptr;
  std::vector<std::string> expected = {"1024:16", "1026:0"};
  // Sixteen steps give sixteen positions; with the range, the opening 0 and the closing 0 the list
  // has 19 entries.
  for (int step = 1; step <= 16; ++step) expected.push_back("1026:" + std::to_string(step));
  expected.push_back("1026:0");  // the meter back to 0 before the dialog goes
  EXPECT_EQ(messages, expected);
  StatusMeterUpdate(3, 16);  // after the dialog has gone: ignored
  EXPECT_EQ(messages.size(), expected.size());
  // Removes the recording class, so that the next InitUIMeter registers the real meter and does
  // not find this one.
  UnregisterClass(carepanel::kStatusMeterClass, HINSTANCE());
}

TEST_F(CableTestTest, TheProgressDialogWithItsMeterAtHalf) {
  // The dialog holds a meter control, and a dialog cannot be created while the class of one of its
  // controls is unknown.
  ASSERT_TRUE(InitUIMeter(GetModuleHandle(nullptr)));
  lumaro::DialogTemplate progress;
  ASSERT_TRUE(lumaro::dialog::LoadDialogTemplate(carepanel::ResourceModule(), MAKEINTRESOURCE(180), &progress));
  // Created without a modal loop, so the test itself can send steps and take the picture while the
  // dialog stands. The record travels as the parameter of WM_INITDIALOG.
  HWND dialog = CreateDialogIndirectParam(carepanel::ResourceModule(), &progress, page_, &CableTestDlgProc,
                                          reinterpret_cast<LPARAM>(&entry_.Record()));
  ASSERT_NE(dialog, nullptr);
  StatusMeterUpdate(1, 16);
  // Step 1 before this has set the range to 16, so 8 is half; later steps move the position only.
  StatusMeterUpdate(8, 16);
  EXPECT_EQ(SendDlgItemMessage(dialog, 920, carepanel::kMeterGetPosition, 0, 0), 8);
  const std::string png = ImagePath(root_, "CABLE_180");
  ASSERT_TRUE(lumaro::dialog::WriteWindowImage(dialog, png));
  EXPECT_GT(Count(png, Marker(731)), 0) << "the picture";
  DestroyWindow(dialog);
  // Destroying the dialog also clears the window that the progress callback writes to, which is
  // why a late step does no harm.
  EXPECT_EQ(carepanel::CableTestProgressWindow(), nullptr);
  StatusMeterUpdate(9, 16);  // ignored once the dialog is gone
}

using LinkEndTest = MaintenanceTest;

TEST_F(LinkEndTest, HelpStartsHelplaunchAndEndsTheDialog) {
  constexpr const char* kHelplaunch = "C:\\Program Files\\Lumaro\\helplaunch.EXE";
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, kHelplaunch));
  struct Case {
    // All three buttons end the dialog with their own number as the result, but the recorded start
    // of the help program is checked for 1501 alone.
    int click;
    INT_PTR result;
  } cases[] = {{1501, 1501}, {1402, 1402}, {1433, 1433}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.click);
    // Kept because the window is gone by the time the arguments are compared, and its handle is
    // part of them.
    HWND shown;
    onDialog_ = [&](HWND dialog) {
      shown = dialog;
      if (c.click == 1501) lumaro::dialog::WriteWindowImage(dialog, ImagePath(root_, "CLEAN_167"));
    };
    answers_ = {{c.click}};
    carepanel::CLinkEndDialog dialog(167, 729, &entry_.Record());
    EXPECT_EQ(dialog.Run(page_), c.result);
    if (c.click != 1501) continue;
    auto runs = lumaro::test::WaitForRecordedRuns(1);
    ASSERT_EQ(runs.size(), 1u);
    // The handle after -w is written in decimal and is that of the dialog the click was made in.
    EXPECT_EQ(runs[0].arguments,
              (std::vector<std::string>{kHelplaunch, "-d0", "-l9946", "-w" + std::to_string(shown.Value())}));
  }
}

}  // namespace
}  // namespace carepanel_test

namespace carepanel_test {
namespace {

using StepDialogTest = MaintenanceTest;

// The three functions must be exported from the program under their plain names. A changed linkage
// or a dropped export makes GetProcAddress return null and fails here, though direct calls would
// still compile.
TEST(ToolboxExports, TheMeterAndTheCableTestAreFoundByName) {
  lumaro::test::TestRoot root;
  HMODULE program = GetModuleHandle(nullptr);
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(program, "InitUIMeter")), reinterpret_cast<void*>(&InitUIMeter));
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(program, "StatusMeterUpdate")),
            reinterpret_cast<void*>(&StatusMeterUpdate));
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(program, "CableTestDlgProc")),
            reinterpret_cast<void*>(&CableTestDlgProc));
}

TEST_F(StepDialogTest, EveryStepDialogShowsItsRecordsPicture) {
  // Template 174 is listed with two pictures, so the picture must come from the caller's number
  // and not from the template. Marker 730, for example, is looked for as "200,2,218".
  struct Case {
    std::uint32_t templateId, bitmap;
    const char* png;
  } cases[] = {{162, 730, "TESTPAGE_162"}, {164, 724, "CLEAN_164"}, {165, 729, "CLEAN_165"}, {166, 729, "CLEAN_166"},
               {170, 724, "CLEAN_170"},    {171, 720, "ALIGN_171"}, {174, 721, "ALIGN_174"}, {174, 723, "ALIGN_174_D"},
               {179, 731, "CABLE_179"},    {181, 732, "CABLE_181"}, {182, 733, "CABLE_182"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.png);
    std::string png;
    onDialog_ = [&](HWND dialog) {
      png = ImagePath(root_, c.png);
      EXPECT_TRUE(lumaro::dialog::WriteWindowImage(dialog, png));
      // The dialogs have different buttons, so the candidates are tried in turn. The window is
      // tested before each click because an earlier one may have closed it.
      for (int id : {IDCANCEL, IDOK, 1433})
        if (IsWindow(dialog)) lumaro::dialog::ClickDlgItem(dialog, id);
    };
    carepanel::ProcedureContext context = Context(37);
    EXPECT_GE(carepanel::RunStepDialog(context, c.templateId, c.bitmap), 1);
    // The image was written while the dialog was open, before the clicks, so it can be examined
    // after the dialog has gone.
    EXPECT_GT(Count(png, Marker(static_cast<int>(c.bitmap))), 0) << "the picture shows";
  }
}

}  // namespace
}  // namespace carepanel_test

namespace carepanel_test {
namespace {

using MeterCallbackTest = MaintenanceTest;

TEST_F(MeterCallbackTest, TheMeterTakesWhatSixteenBitsCarry) {
  ASSERT_TRUE(InitUIMeter(GetModuleHandle(nullptr)));
  lumaro::DialogTemplate progress;
  ASSERT_TRUE(lumaro::dialog::LoadDialogTemplate(carepanel::ResourceModule(), MAKEINTRESOURCE(180), &progress));
  HWND dialog = CreateDialogIndirectParam(carepanel::ResourceModule(), &progress, page_, &CableTestDlgProc,
                                          reinterpret_cast<LPARAM>(&entry_.Record()));
  ASSERT_NE(dialog, nullptr);
  // The cases share one dialog and depend on their order, since only step 1 sets the range. The
  // second case still reads 40 although it passes 99, and the last still reads the range set
  // before it. Cut to 16 signed bits, 40000 becomes 40000 - 65536 = -25536, and 70000 becomes
  // 70000 - 65536 = 4464. A step above the range, 55 of 40, is kept as it is.
  struct Case {
    const char* what;
    std::int32_t step, total;
    LRESULT range, position;  // as the meter answers 1025 and 1027 after painting
  } cases[] = {
      {"the first step sets the range", 1, 40, 40, 1},
      {"a later step only the position", 7, 99, 40, 7},
      {"step 0", 0, 40, 40, 0},
      {"a step above the total", 55, 40, 40, 55},
      {"a total of 0 becomes 1 when the meter paints", 1, 0, 1, 1},
      {"a total above 32767 is cut to 16 bits", 1, 40000, -25536, 1},
      {"a step above 32767 too", 70000, 40, -25536, 4464},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StatusMeterUpdate(c.step, c.total);
    // Writing the image makes the meter paint, and a range of 0 turns into 1 only then, so the
    // values must be read after this line.
    ASSERT_TRUE(lumaro::dialog::WriteWindowImage(dialog, ImagePath(root_, "METER_CALLBACK")));
    EXPECT_EQ(SendDlgItemMessage(dialog, carepanel::kCtlMeter, carepanel::kMeterGetRange, 0, 0), c.range);
    EXPECT_EQ(SendDlgItemMessage(dialog, carepanel::kCtlMeter, carepanel::kMeterGetPosition, 0, 0), c.position);
  }
  DestroyWindow(dialog);
}

}  // namespace
}  // namespace carepanel_test
