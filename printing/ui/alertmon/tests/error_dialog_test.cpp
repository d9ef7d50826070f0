// The error dialog on alertres's template, driven as a person would: what
// initialisation fills in, what its buttons do, and how it is drawn.
#include <cstdio>

#include "platform/dialog/scripted_input.h"
#include "platform/testing/recorder.h"
#include "printing/ui/alertmon/tests/alertmon_fixture.h"

namespace alertmon_test {
namespace {

// Raises an alert through MonDoError or MonDoWarning, then creates template 2000 with ErrorDlgProc
// on the same handle and checks texts, answers, launched programs and pixels. The handle carries
// the alert from the raise to the dialog, so the raise has to come first. A recorder staged under
// kLinkexec turns link buttons into runs that can be read back, and modeless alerts report to a
// notify window whose messages collect in the list behind NotifyMessages.
constexpr const char* kLinkexec = "C:\\WINDOWS\\SYSTEM\\SPOOL\\DRIVERS\\W32X86\\linkexec.EXE";
constexpr int kTemplate = 2000;

class ErrorDialogTest : public AlertmonTest {
 protected:
  void SetUp() override {
    AlertmonTest::SetUp();
    ASSERT_TRUE(lumaro::test::StageRecorder(root_, kLinkexec));
    handle_ = MonUseMonitor(u"BRMERROR-LPT1:");
    ASSERT_NE(handle_, nullptr);
  }
  // The release returns the references left, so 0 shows that the test leaked none. A null handle
  // also gives 0, which keeps a failed SetUp from adding a second failure here.
  void TearDown() override { EXPECT_EQ(MonFreeMonitor(handle_), 0); }
  // The handle travels as the lParam of WM_INITDIALOG. The dialog is modeless, so the test can
  // inspect it while it is open. A failure is only an EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  HWND Open(MonHandle* handle) {
    HWND dialog = CreateDialogParam(GetModuleHandle("alertres.dll"), MAKEINTRESOURCE(kTemplate), HWND(), ErrorDlgProc,
                                    reinterpret_cast<LPARAM>(handle));
    EXPECT_TRUE(dialog);
    return dialog;
  }
  static std::string Text(HWND hwnd) {
    char text[300] = {};
    GetWindowText(hwnd, text, sizeof text);
    return text;
  }
  static std::string ItemText(HWND dialog, int id) { return Text(GetDlgItem(dialog, id)); }
  // Builds a fresh copy on each call, so it can be polled inside PumpUntil while messages still
  // arrive.
  std::vector<MSG> Answers() {
    std::vector<MSG> found;
    for (const MSG& m : NotifyMessages())
      if (m.message == kMonAnswerMessage) found.push_back(m);
    return found;
  }
  static std::string Picture(HWND dialog, const std::string& name) {
    std::string path = std::string(::testing::TempDir()) + "/" + name + ".png";
    EXPECT_TRUE(lumaro::dialog::WriteWindowImage(dialog, path));
    return path;
  }
  MonHandle* handle_ = nullptr;
};

TEST_F(ErrorDialogTest, InitialisationShowsTheAlertsTextsTitleAndTitleFont) {
  EXPECT_EQ(MonDoError(handle_, 0x10030041, 151, 22, HWND(), u"band.cpp", 0), IDOK);
  HWND dialog = Open(handle_);
  EXPECT_EQ(ItemText(dialog, 522), "Printer Busy");
  EXPECT_EQ(ItemText(dialog, 521), "Too many printers are printing at once. Wait until a job has finished, then print again.");
  EXPECT_EQ(Text(dialog), "QX Lumaro Printer");
  EXPECT_EQ(ItemText(dialog, IDCANCEL), "Close");
  char16_t caption[65] = {};
  MonLoadDialogCaption(handle_, caption);
  EXPECT_EQ(std::u16string(caption), u"Printer Busy");
  LOGFONTA font{};
  // The message result carries the font's handle value, from which the HFONT is rebuilt. GetObject
  // fails if that font is no longer alive.
  ASSERT_TRUE(GetObject(HFONT::FromValue(static_cast<std::uint32_t>(SendDlgItemMessage(dialog, 522, WM_GETFONT, 0, 0))),
                        sizeof font, &font));
  EXPECT_EQ(font.lfHeight, 20);
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_EQ(Beeps().size(), 2u);  // the box's and the dialog's
  Picture(dialog, "error_dialog");
  DestroyWindow(dialog);
  EXPECT_EQ(MonDoError(handle_, 0, 0, 22, HWND(), nullptr, 0), 1);

  // No model keeps the template's title; keep-cancel keeps Cancel's text.
  EXPECT_EQ(MonDoError(handle_, 0x10000043, 1, 0xFFFF, HWND(), nullptr, 1), IDOK);
  dialog = Open(handle_);
  EXPECT_EQ(Text(dialog), "Printer Alert");
  EXPECT_EQ(ItemText(dialog, IDCANCEL), "Cancel");
  DestroyWindow(dialog);
}

// The cases differ in kind and button: an error closed with IDOK answers lParam 1, a warning
// closed with IDCANCEL answers lParam 0.
TEST_F(ErrorDialogTest, CloseButtonsTellTheNotifyWindowOrEndTheDialog) {
  HWND notify = MakeNotifyWindow();
  // An error, then a warning, each raised modeless so the notify window is known.
  struct Case {
    bool warning;
    int button;
    LPARAM expected;
  };
  for (const Case& c : {Case{false, IDOK, 1}, Case{true, IDCANCEL, 0}}) {
    // Without this the second pass would find the first one's answer at index 0 and compare IDOK
    // with IDCANCEL.
    NotifyMessages().clear();
    std::int32_t raised = c.warning ? MonDoWarning(handle_, 0x00000042, 22, notify, 0)
                                    : MonDoError(handle_, 0x00000042, 9, 22, notify, nullptr, 0);
    EXPECT_EQ(raised, 255);
    HWND dialog = Open(handle_);
    lumaro::dialog::ClickDlgItem(dialog, c.button);
    EXPECT_FALSE(IsWindow(dialog));
    // The answer may still be queued when the click returns, hence the pumping. ASSERT stops the
    // test before an empty list is indexed.
    ASSERT_TRUE(PumpUntil([&] { return !Answers().empty(); }));
    EXPECT_EQ(Answers()[0].wParam, static_cast<WPARAM>(c.button));
    EXPECT_EQ(Answers()[0].lParam, c.expected);
    // The alert went with it: no host window is left unreachable.
    EXPECT_TRUE(WindowsOfClass("QXMonitor").empty());
    // Both passes raise 0x42, and a code that is already showing is ignored, so code 0 resets the
    // handle between them.
    EXPECT_EQ(MonDoError(handle_, 0, 0, 22, notify, nullptr, 0), 1);
  }
  // Without a notify window the dialog ends with the button.
  EXPECT_EQ(MonDoError(handle_, 0x10000041, 1, 22, HWND(), nullptr, 0), IDOK);
  // DialogBoxParam does not return until the dialog ends, so the click has to be arranged
  // beforehand. The responder is cleared afterwards so that it cannot answer a later modal dialog.
  lumaro::dialog::SetModalResponder([](HWND dialog) { lumaro::dialog::ClickDlgItem(dialog, IDCANCEL); });
  EXPECT_EQ(DialogBoxParam(GetModuleHandle("alertres.dll"), MAKEINTRESOURCE(kTemplate), HWND(), ErrorDlgProc,
                           reinterpret_cast<LPARAM>(handle_)),
            IDCANCEL);
  lumaro::dialog::ClearModalResponder();
  DestroyWindow(notify);
}

// The link number is in bits 8 to 15 of the code: 0x2342 holds 0x23, link 35, and 0xC942 holds
// 0xC9, link 201. Button 54 starts the launcher with switch T, button 56 with P.
TEST_F(ErrorDialogTest, LinkButtonsStartTheLauncherAndLink201Closes) {
  HWND notify = MakeNotifyWindow();
  EXPECT_EQ(MonDoError(handle_, 0x00002342, 1, 22, notify, nullptr, 0), 255);
  HWND dialog = Open(handle_);
  lumaro::dialog::ClickDlgItem(dialog, 54);
  lumaro::dialog::ClickDlgItem(dialog, 56);
  EXPECT_TRUE(IsWindow(dialog));  // link 35 is no closing link
  DestroyWindow(dialog);
  // Link 35 left the alert standing, so the test takes it down itself before raising the next one.
  MonRemoveDialog(handle_);
  EXPECT_EQ(MonDoError(handle_, 0, 0, 22, notify, nullptr, 0), 1);

  EXPECT_EQ(MonDoError(handle_, 0x0000C942, 1, 22, notify, nullptr, 0), 255);
  dialog = Open(handle_);
  lumaro::dialog::ClickDlgItem(dialog, 56);
  EXPECT_FALSE(IsWindow(dialog));
  ASSERT_TRUE(PumpUntil([&] { return !Answers().empty(); }));
  EXPECT_EQ(Answers()[0].wParam, 56u);
  EXPECT_EQ(Answers()[0].lParam, 1);
  auto runs = lumaro::test::WaitForRecordedRuns(3);
  ASSERT_EQ(runs.size(), 3u);
  std::vector<std::string> switches;
  // Argument 0 is the program's path; 1 and 2 are the switch and the device number.
  for (auto& r : runs) switches.push_back(r.arguments.at(1) + " " + r.arguments.at(2));
  // The launches do not wait for each other, so their records may come in any order. Sorting is by
  // text, which puts P201 before P35.
  std::sort(switches.begin(), switches.end());
  EXPECT_EQ(switches, (std::vector<std::string>{"P201 22", "P35 22", "T35 22"}));
  DestroyWindow(notify);
}

TEST_F(ErrorDialogTest, AutoHelpIsStoredAndAKind15AlertOpensItsLinkAtOnce) {
  std::string out = root_.HostPath("C:\\WINDOWS\\SYSTEM\\SPOOL\\DRIVERS\\W32X86\\QXLT1905.QXC");
  std::string text = root_.path() + "/caps.qxt";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // builder reads it.
  std::ofstream(text) << "[record 10]\nhex = 4400001F 0C000000 0D000000 07000000 01030000 3C270000 48\n";
  ASSERT_EQ(std::system((std::string(QXCBUILD) + " " + text + " " + out).c_str()), 0);
  Store("User", "ErrAutoHelp", "1");
  // The kind is the low half of the top byte: 0x1F000044 gives 15, where 0x10030041 gives 0.
  EXPECT_EQ(MonDoError(handle_, 0x1F000044, 1, 19, HWND(), nullptr, 0), IDOK);
  HWND dialog = Open(handle_);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 1004), static_cast<UINT>(BST_CHECKED));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1004)));
  // No button has been clicked yet, so this run comes from the alert itself.
  auto runs = lumaro::test::WaitForRecordedRuns(1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].arguments, (std::vector<std::string>{kLinkexec, "H10044", "19"}));
  // Unchecking the box stores 0.
  lumaro::dialog::ClickDlgItem(dialog, 1004);
  // The default 9 is neither stored value, so a missing key cannot pass for a stored 0.
  EXPECT_EQ(GetPrivateProfileInt("User", "ErrAutoHelp", 9, kStoreFile), 0u);
  Picture(dialog, "error_dialog_kind15");
  DestroyWindow(dialog);
}

TEST_F(ErrorDialogTest, CtrlDoubleClickShowsWhereTheErrorWasRaised) {
  EXPECT_EQ(MonDoError(handle_, 0x1003ab41, 151, 22, HWND(), u"bandplan.cpp", 0), IDOK);
  HWND dialog = Open(handle_);
  lumaro::dialog::DoubleClick(dialog, POINT{3, 3}, {VK_CONTROL});
  auto boxes = lumaro::MessageBoxRecord();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), std::make_pair(std::string(""), std::string("File: bandplan.cpp, line: 151, error code 0x1003ab41")));
  // The count is kept because the record still holds the first box; a plain double click must add
  // none.
  std::size_t shown = boxes.size();
  lumaro::dialog::DoubleClick(dialog, POINT{3, 3});
  EXPECT_EQ(lumaro::MessageBoxRecord().size(), shown);
  DestroyWindow(dialog);
}

TEST_F(ErrorDialogTest, AWindowOfNoHandleAnswersEveryMessageButInitialisationWithZero) {
  HWND notify = MakeNotifyWindow();
  EXPECT_EQ(ErrorDlgProc(notify, WM_INITDIALOG, 0, 0), 1);
  // MK_CONTROL marks Ctrl as held for WM_LBUTTONUP. To WM_COMMAND the same value is just control
  // number 8.
  for (UINT message : {WM_COMMAND, WM_DRAWITEM, WM_CTLCOLORSTATIC, WM_SHOWWINDOW, WM_DESTROY, WM_LBUTTONUP})
    EXPECT_EQ(ErrorDlgProc(notify, message, MK_CONTROL, 0), 0) << message;
  DestroyWindow(notify);
}

// Pixel of a rendered window, in window coordinates.
COLORREF PixelOf(HWND hwnd, int x, int y) {
  // A window DC starts at the window's outer top-left corner, title bar included, which matches
  // the coordinates of ItemRectInWindow.
  HDC dc = GetWindowDC(hwnd);
  COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return c;
}

// Both rectangles come in screen coordinates: with the window at (100,50), an item at (130,90)
// yields left 30, top 40. Right and bottom lie one past the last pixel.
RECT ItemRectInWindow(HWND dialog, int id) {
  RECT w{}, item{};
  GetWindowRect(dialog, &w);
  GetWindowRect(GetDlgItem(dialog, id), &item);
  return RECT{item.left - w.left, item.top - w.top, item.right - w.left, item.bottom - w.top};
}

TEST_F(ErrorDialogTest, ThePictureFrameHasItsFixedColoursAndThePictureItsTransparentBackground) {
  EXPECT_EQ(MonDoError(handle_, 0x10000041, 1, 22, HWND(), nullptr, 0), IDOK);
  HWND dialog = Open(handle_);
  std::string drawn = Picture(dialog, "error_dialog_picture");
  RECT r = ItemRectInWindow(dialog, 520);
  // Sampling at the middle of each side keeps clear of the corners, where the frame's edges meet.
  int mid_x = (r.left + r.right) / 2, mid_y = (r.top + r.bottom) / 2;
  EXPECT_EQ(PixelOf(dialog, r.left, mid_y), RGB(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(PixelOf(dialog, r.left + 1, mid_y), RGB(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(PixelOf(dialog, r.left + 2, mid_y), RGB(0x80, 0x80, 0x80));
  EXPECT_EQ(PixelOf(dialog, mid_x, r.top + 2), RGB(0x80, 0x80, 0x80));
  // The right edge is exclusive, so right - 3 is the third column from the outside, the mirror of
  // left + 2.
  EXPECT_EQ(PixelOf(dialog, r.right - 3, mid_y), RGB(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(PixelOf(dialog, mid_x, r.bottom - 3), RGB(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(PixelOf(dialog, r.left + 3, mid_y), RGB(0x80, 0x80, 0x80));
  EXPECT_EQ(PixelOf(dialog, r.right - 4, mid_y), RGB(0x80, 0x80, 0x80));
  DestroyWindow(dialog);

  // The same dialog for a picture that does not exist shows the background alone.
  EXPECT_EQ(MonDoError(handle_, 0x10FF0043, 1, 22, HWND(), nullptr, 0), IDOK);
  dialog = Open(handle_);
  std::string empty = Picture(dialog, "error_dialog_no_picture");
  DestroyWindow(dialog);

  // ImageMagick puts the picture, transparent at its top-left colour, over that background.
  int x = r.left + ((r.right - r.left) - 64) / 2, y = r.top + ((r.bottom - r.top) - 64) / 2;
  std::string dir = ::testing::TempDir();
  char geometry[64];
  std::snprintf(geometry, sizeof geometry, "64x64+%d+%d", x, y);
  // Cropping keeps an offset that +repage drops, so the images line up. AE counts differing pixels
  // and compare prints it to stderr, hence 2>&1. If a convert fails, && skips the comparison.
  std::string command = "convert " + empty + " -crop " + geometry + " +repage \\( " + ALERTRES_PICTURES +
                        "/768.bmp -transparent 'rgb(0,128,128)' \\) -composite " + dir + "/expected.png && convert " +
                        drawn + " -crop " + geometry + " +repage " + dir + "/drawn.png && compare -metric AE " + dir +
                        "/expected.png " + dir + "/drawn.png null: 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_TRUE(pipe);
  char result[128] = {};
  // The buffer starts zeroed, so a chain that printed nothing leaves an empty string and fails the
  // check against 0.
  fgets(result, sizeof result, pipe);
  pclose(pipe);
  EXPECT_STREQ(result, "0") << command;
}

// Destroying the first dialog would break the second if they shared objects, since GetObject fails
// on a deleted font or brush.
TEST_F(ErrorDialogTest, TwoDialogsKeepTheirOwnFontBrushAndPicture) {
  MonHandle* other = MonUseMonitor(u"BRMERROR-LPT2:");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(MonDoError(handle_, 0x10000041, 1, 22, HWND(), nullptr, 0), IDOK);
  // Bits 16 to 23 choose the picture, counted from 0x300: 0x10020044 gives 0x302, and 0x10000041
  // gives 0x300, the 768.bmp used above.
  EXPECT_EQ(MonDoError(other, 0x10020044, 1, 22, HWND(), nullptr, 0), IDOK);
  HWND first = Open(handle_);
  HWND second = Open(other);
  DestroyWindow(first);
  // The second dialog still paints with live objects of its own.
  auto font = HFONT::FromValue(static_cast<std::uint32_t>(SendDlgItemMessage(second, 522, WM_GETFONT, 0, 0)));
  LOGFONTA logfont{};
  EXPECT_TRUE(GetObject(font, sizeof logfont, &logfont));
  EXPECT_EQ(logfont.lfWeight, 700);
  HDC dc = GetDC(second);
  auto brush = ErrOnCtlColor(second, dc, GetDlgItem(second, 521), WM_CTLCOLORSTATIC);
  ReleaseDC(second, dc);
  LOGBRUSH logbrush{};
  EXPECT_TRUE(GetObject(brush, sizeof logbrush, &logbrush));
  Picture(second, "error_dialog_second");
  RECT r = ItemRectInWindow(second, 520);
  // Picture 0x302 (the cartridges) is drawn: the black cartridge's ink at its left.
  int x = r.left + ((r.right - r.left) - 64) / 2, y = r.top + ((r.bottom - r.top) - 64) / 2;
  EXPECT_EQ(PixelOf(second, x + 10, y + 40), RGB(0, 0, 0));
  DestroyWindow(second);
  // TearDown releases handle_ alone, so this second handle is released here.
  EXPECT_EQ(MonFreeMonitor(other), 0);
}

}  // namespace
}  // namespace alertmon_test
