// The Copy To dialog as a person uses it, over real programs of the root:
// the list of running windows, included and recent programs, kept current
// while programs open and close windows; the not-responding text, Help,
// Browse refusing an excluded program, a page handed to the tests' paste
// target, and the dialog's picture.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "apps/copywatch/copywatch.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/dialog/scripted_input.h"
#include "platform/ole/ole.h"
#include "platform/testing/shell_output.h"
#include "platform/windows.h"
#include "viewer/docscope/copyto/copyto_dialog.h"
#include "viewer/docscope/copyto/program_list.h"
#include "viewer/docscope/tests/copyto_programs/copyto_test_programs.h"
#include "viewer/docscope/tests/copyto_targets/copyto_target.h"
#include "viewer/docscope/tests/dialogs_fixture.h"

namespace {

namespace fs = std::filesystem;
using docscope::CCopyToDlg;
using docscope::CopyToEntry;

constexpr const char* kIni = "C:\\Lumaro\\copyto.ini";
constexpr const char* kPicture = "C:\\Lumaro\\Images\\copyto.bmp";

class CopyToDialogTest : public docscope_test::DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    copyto_test::NameProcessStatusLibrary();
    fs::create_directories(root_.HostPath("C:\\Lumaro\\Images"));
    std::ofstream(root_.HostPath(kIni)) << "[COPYTO.WaitTime]\nAppLaunchWaitTime=5\n";
    Stage(COPYTO_PAINT_TOOL, "C:\\Tools\\PAINT.EXE");
    Stage(COPYTO_SKETCH_TOOL, "C:\\Tools\\SKETCH.EXE");
    Stage(COPYTO_PLAIN_TOOL, "C:\\Tools\\PLAIN.EXE");
    // The viewer's frame the dialog belongs to, hidden so that it is not listed.
    owner_ = CreateWindowEx(0, "Static", "Viewer", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                            nullptr);
  }
  void TearDown() override {
    DestroyWindow(owner_);
    root_.KillProcesses();
    DialogsTest::TearDown();
  }

  void Stage(const char* built, const std::string& path) { copyto_test::Stage(root_, built, path); }
  static void Setting(const char* section, const char* key, const char* value) {
    WritePrivateProfileString(section, key, value, kIni);
  }

  // Starts a listed program with one window per title and waits until they show.
  void Start(const std::string& program, const std::vector<std::string>& titles) {
    std::string command = program;
    for (const std::string& t : titles) command += " \"" + t + "\"";
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(CreateProcess(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        << command;
    WaitForInputIdle(started.hProcess, 10000);
    CloseHandle(started.hProcess);
    if (started.hThread) CloseHandle(started.hThread);
    for (std::string t : titles) {
      if (t.rfind("-d:", 0) == 0) t.erase(0, 3);
      ASSERT_TRUE(lumaro::dialog::WaitForTopLevelWindow("CopyToListed", t.c_str(), 10000)) << t;
    }
  }

  // Dispatches the dialog's messages until `done` holds or `ms` pass.
  static bool PumpUntil(const std::function<bool()>& done, int ms = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      MSG msg;
      while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  // The list's texts, "|"-ended, with "*" after a kept entry and "-" after
  // one without a window.
  static std::string Entries(CCopyToDlg& dialog) {
    std::string out;
    docscope::CCopyToListCtrl& list = dialog.List();
    for (int i = 0; i < list.GetItemCount(); ++i) {
      const CopyToEntry* e = list.Entry(i);
      out += list.EntryText(i) + (e && e->kept ? "*" : "") + (e && !e->window ? "-" : "") + "|";
    }
    return out;
  }
  static int Icons(CCopyToDlg& dialog) { return ImageList_GetImageCount(dialog.List().GetImageList(LVSIL_SMALL)); }
  static int ImageOf(CCopyToDlg& dialog, int index) {
    LVITEM item{};
    item.mask = LVIF_IMAGE;
    item.iItem = index;
    dialog.List().GetItem(&item);
    return item.iImage;
  }
  static void Close(const char* title) {
    PostMessage(FindWindow("CopyToListed", title), WM_CLOSE, 0, 0);
  }

  HWND owner_{};
};

TEST_F(CopyToDialogTest, ListsWindowsIncludedAndRecentProgramsAndFollowsTheirWindows) {
  Start("C:\\Tools\\PAINT.EXE", {"Paint - one", "Paint - two"});
  Start("C:\\Tools\\PLAIN.EXE", {"Plain"});
  Setting("COPYTO.Include", "Paint", "C:\\Tools\\PAINT");
  Setting("COPYTO.Include", "Sketch", "C:\\Tools\\SKETCH.EXE");
  Setting("COPYTO.MRUApp", "MRULIST", "BA");
  Setting("COPYTO.MRUApp", "APPA", "C:\\Tools\\PLAIN.EXE");
  Setting("COPYTO.MRUApp", "APPB", "C:\\Tools\\SKETCH.EXE");
  CCopyToDlg dialog(kPicture, kIni, CWnd::FromHandle(owner_));
  std::string first, after_one, after_two, after_start;
  int icons_first = 0, icons_after_one = 0, image_of_plain = -1;
  Run(dialog, [&](HWND hwnd) {
    first = Entries(dialog);
    icons_first = Icons(dialog);
    EXPECT_TRUE(dialog.List().HookInstalled());
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hwnd, IDOK))) << "the first entry is selected";
    WritePicture(hwnd, "copyto_dialog.png");
    Close("Paint - one");
    EXPECT_TRUE(PumpUntil([&] { return dialog.List().GetItemCount() == 3; }));
    after_one = Entries(dialog);
    icons_after_one = Icons(dialog);
    image_of_plain = ImageOf(dialog, 1);
    Close("Paint - two");
    PumpUntil([&] { return Entries(dialog).find("Paint - two*-") != std::string::npos; });
    after_two = Entries(dialog);
    Start("C:\\Tools\\PLAIN.EXE", {"Plain again"});
    PumpUntil([&] { return dialog.List().GetItemCount() == 4; });
    after_start = Entries(dialog);
    lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
  });
  // The second window of the included program carries its kept flag; the
  // recent PLAIN runs already and SKETCH is listed once.
  EXPECT_EQ(first, "Paint - one|Paint - two*|Plain|Sketch Pad (SKETCH.EXE)*-|");
  EXPECT_EQ(icons_first, 4);
  EXPECT_EQ(after_one, "Paint - two*|Plain|Sketch Pad (SKETCH.EXE)*-|") << "a window's own entry goes with it";
  EXPECT_EQ(icons_after_one, 3);
  EXPECT_EQ(image_of_plain, 1) << "the later icons moved down";
  EXPECT_EQ(after_two, "Paint - two*-|Plain|Sketch Pad (SKETCH.EXE)*-|") << "the included program's entry stays";
  EXPECT_EQ(after_start, "Paint - two*-|Plain|Sketch Pad (SKETCH.EXE)*-|Plain again|");
}

TEST_F(CopyToDialogTest, ExcludedProgramsNeverAppear) {
  Start("C:\\Tools\\PLAIN.EXE", {"Plain"});
  Start("C:\\Tools\\PAINT.EXE", {"Paint"});
  Setting("COPYTO.Exclude", "PLAIN", "1");
  Setting("COPYTO.Include", "Plain", "C:\\Tools\\PLAIN.EXE");
  Setting("COPYTO.MRUApp", "MRULIST", "A");
  Setting("COPYTO.MRUApp", "APPA", "C:\\Tools\\PLAIN.EXE");
  CCopyToDlg dialog(kPicture, kIni, CWnd::FromHandle(owner_));
  std::string first, later;
  Run(dialog, [&](HWND hwnd) {
    first = Entries(dialog);
    Start("C:\\Tools\\PLAIN.EXE", {"Plain again"});
    Start("C:\\Tools\\PAINT.EXE", {"Paint again"});
    PumpUntil([&] { return dialog.List().GetItemCount() == 2; });
    PumpUntil([] { return false; }, 500);  // time for the excluded one's report too
    later = Entries(dialog);
    lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
  });
  EXPECT_EQ(first, "Paint|");
  EXPECT_EQ(later, "Paint|Paint again|");
}

TEST_F(CopyToDialogTest, WithTheShellHookRefusedTheListIsFilledOnce) {
  Start("C:\\Tools\\PAINT.EXE", {"Paint"});
  // Another window holds copywatch's hook.
  HWND holder = CreateWindowEx(0, "Static", "holder", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(InstallSysMonHook(holder));
  CCopyToDlg dialog(kPicture, kIni, CWnd::FromHandle(owner_));
  std::string later;
  bool hooked = true;
  Run(dialog, [&](HWND hwnd) {
    hooked = dialog.List().HookInstalled();
    Start("C:\\Tools\\PLAIN.EXE", {"Plain"});
    PumpUntil([] { return false; }, 500);
    later = Entries(dialog);
    lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
  });
  EXPECT_FALSE(hooked);
  EXPECT_EQ(later, "Paint|");
  EXPECT_TRUE(UninstallSysMonHook()) << "the dialog left the other window's hook in place";
  DestroyWindow(holder);
}

TEST_F(CopyToDialogTest, TheDialogRemovesItsShellHookWhenItCloses) {
  CCopyToDlg dialog(kPicture, kIni, CWnd::FromHandle(owner_));
  Run(dialog, [&](HWND hwnd) { lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL); });
  EXPECT_FALSE(UninstallSysMonHook());
}

TEST_F(CopyToDialogTest, ADisabledWindowShowsTheNotRespondingText) {
  Start("C:\\Tools\\PAINT.EXE", {"-d:Paint - busy"});
  CCopyToDlg dialog(kPicture, kIni, CWnd::FromHandle(owner_));
  std::string status;
  bool still_open = false;
  const INT_PTR result = Run(dialog, [&](HWND hwnd) {
    ASSERT_EQ(Entries(dialog), "Paint - busy|");
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
    status = ItemText(hwnd, docscope::kCopyToStatusLine);
    still_open = IsWindow(hwnd) && IsWindowVisible(hwnd);
    WritePicture(hwnd, "copyto_not_responding.png");
    lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
  });
  EXPECT_EQ(status,
            "Application Paint - busy is not responding and may require attention before Copy To can continue.\n");
  EXPECT_TRUE(still_open);
  EXPECT_EQ(result, IDCANCEL);
  char mru[8] = "";
  GetPrivateProfileString("COPYTO.MRUApp", "MRULIST", "", mru, sizeof mru, kIni);
  EXPECT_STREQ(mru, "") << "nothing was recorded";
}

TEST_F(CopyToDialogTest, SelectingClearsTheStatusAndEnablesCopyTo) {
  Start("C:\\Tools\\PAINT.EXE", {"-d:Paint - busy", "Paint - free"});
  CCopyToDlg dialog(kPicture, kIni, CWnd::FromHandle(owner_));
  std::string status;
  Run(dialog, [&](HWND hwnd) {
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
    HWND list = GetDlgItem(hwnd, docscope::kCopyToListId);
    RECT row{};
    dialog.List().GetItemRect(1, &row, LVIR_BOUNDS);
    lumaro::dialog::Click(list, POINT{row.left + 20, (row.top + row.bottom) / 2});
    status = ItemText(hwnd, docscope::kCopyToStatusLine);
    EXPECT_EQ(dialog.List().SelectedIndex(), 1);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hwnd, IDOK)));
    lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
  });
  EXPECT_EQ(status, "");
}

TEST_F(CopyToDialogTest, AnEmptyListLeavesCopyToDisabled) {
  CCopyToDlg dialog(kPicture, kIni, CWnd::FromHandle(owner_));
  bool enabled = true;
  Run(dialog, [&](HWND hwnd) {
    enabled = IsWindowEnabled(GetDlgItem(hwnd, IDOK));
    lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
  });
  EXPECT_FALSE(enabled);
}

TEST_F(CopyToDialogTest, HelpOpensLink7014) {
  CCopyToDlg dialog(kPicture, kIni, CWnd::FromHandle(owner_));
  Run(dialog, [&](HWND hwnd) {
    lumaro::dialog::ClickDlgItem(hwnd, IDHELP);
    lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
  });
  EXPECT_EQ(Links(), "7014");
}

TEST_F(CopyToDialogTest, BrowseRefusesAnExcludedProgramAndKeepsTheOpenDialog) {
  Stage(COPYTO_PLAIN_TOOL, "C:\\My Apps\\Paint Shop.exe");
  Setting("COPYTO.Exclude", "Paint_Shop", "1");
  std::string title, folder, status_refused, status_after_change;
  bool kept_open = false;
  lumaro::dialog::SetFileDialogScript([&](const OPENFILENAME& ofn, bool) {
    title = ofn.lpstrTitle ? ofn.lpstrTitle : "";
    folder = ofn.lpstrInitialDir ? ofn.lpstrInitialDir : "";
    using Step = lumaro::dialog::FileDialogStep;
    return std::vector<Step>{
        Step::TypeName("C:\\My Apps\\Paint Shop.exe"), Step::PressOk(),
        Step::Look([&](HWND open) {
          kept_open = IsWindow(open) != FALSE;
          status_refused = lumaro::dialog::FileDialogItemText(open, docscope::kCopyToBrowseStatusLine);
          WritePicture(open, "copyto_browse_refused.png");
        }),
        Step::SelectFile("C:\\Tools\\PLAIN.EXE"),
        Step::Look([&](HWND open) {
          status_after_change = lumaro::dialog::FileDialogItemText(open, docscope::kCopyToBrowseStatusLine);
        }),
        Step::Cancel()};
  });
  CCopyToDlg dialog(kPicture, kIni, CWnd::FromHandle(owner_));
  const INT_PTR result = Run(dialog, [&](HWND hwnd) {
    lumaro::dialog::ClickDlgItem(hwnd, docscope::kCopyToBrowseButton);
    lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(title, "Browse");
  EXPECT_EQ(lstrcmpi(folder.c_str(), "C:\\WINDOWS\\Start Menu\\Programs"), 0) << folder;
  EXPECT_TRUE(kept_open);
  EXPECT_EQ(status_refused, "Application Not Supported for Copy To.");
  EXPECT_EQ(status_after_change, "") << "choosing another file clears the status line";
}

TEST_F(CopyToDialogTest, CopyToOnAProgramWithoutWindowStartsItAndAFailedHandOverKeepsTheDialog) {
  Setting("COPYTO.Include", "Sketch", "C:\\Tools\\SKETCH.EXE");
  Setting("COPYTO.WaitTime", "PasteWaitTime", "1");
  CCopyToDlg dialog(kPicture, kIni, CWnd::FromHandle(owner_));
  bool started = false, still_open = false;
  Run(dialog, [&](HWND hwnd) {
    ASSERT_EQ(Entries(dialog), "Sketch Pad (SKETCH.EXE)*-|");
    HWND list = GetDlgItem(hwnd, docscope::kCopyToListId);
    RECT row{};
    dialog.List().GetItemRect(0, &row, LVIR_BOUNDS);
    lumaro::dialog::DoubleClick(list, POINT{row.left + 20, (row.top + row.bottom) / 2});
    started = FindWindow("CopyToListed", "Untitled") != HWND();
    still_open = IsWindow(hwnd) && IsWindowVisible(hwnd);
    lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
  });
  EXPECT_TRUE(started) << "the double click acted as Copy To and started the program";
  EXPECT_TRUE(still_open);
  char mru[8] = "";
  GetPrivateProfileString("COPYTO.MRUApp", "MRULIST", "", mru, sizeof mru, kIni);
  EXPECT_STREQ(mru, "") << "a failed hand-over records nothing";
}

TEST_F(CopyToDialogTest, RecentProgramsAreListedOnceInTheirOrderAndOnlyWhenTheyExist) {
  Setting("COPYTO.Include", "Sketch", "C:\\Tools\\SKETCH");
  Setting("COPYTO.Include", "Gone", "C:\\Tools\\GONE");
  Setting("COPYTO.MRUApp", "MRULIST", "CxBAD");
  Setting("COPYTO.MRUApp", "APPA", "C:\\Tools\\PAINT.EXE");
  Setting("COPYTO.MRUApp", "APPB", "C:\\Tools\\MISSING.EXE");
  Setting("COPYTO.MRUApp", "APPC", "C:\\TOOLS\\sketch.exe");
  Setting("COPYTO.MRUApp", "APPD", "C:\\Tools\\PLAIN.EXE");
  CCopyToDlg dialog(kPicture, kIni, CWnd::FromHandle(owner_));
  std::string entries;
  int icons = 0;
  Run(dialog, [&](HWND hwnd) {
    entries = Entries(dialog);
    icons = Icons(dialog);
    lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
  });
  EXPECT_EQ(entries, "Sketch Pad (SKETCH.EXE)*-|Paint Tool (PAINT.EXE)-|PLAIN.EXE-|");
  EXPECT_EQ(icons, 3);
}

TEST_F(CopyToDialogTest, CopyToOnARunningProgramHandsThePageOverRecordsItAndEndsTheDialog) {  // oracle
  // The tests' paste target (an Edit menu with "&Paste\tCtrl+V") and a page
  // written by ImageMagick as the picture.
  const std::string program = "C:\\Tools\\PASTER.EXE";
  Stage(COPYTO_TARGET, program);
  fs::create_directories(root_.HostPath("C:\\COPYTO"));
  WritePrivateProfileString("PASTER", "Kind", "paste", copyto_target::kSettings);
  lumaro::test::ShellOutput("convert -size 64x48 gradient:red-blue -fill green -draw 'rectangle 8,8 30,20' "
                            "-type TrueColor BMP3:'" + root_.HostPath(kPicture) + "' 2>&1");
  std::string command = program;
  STARTUPINFO startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  ASSERT_TRUE(CreateProcess(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started));
  WaitForInputIdle(started.hProcess, 10000);
  CloseHandle(started.hProcess);
  if (started.hThread) CloseHandle(started.hThread);
  ASSERT_TRUE(lumaro::dialog::WaitForTopLevelWindow("CopyToTarget", "PASTER Target", 10000));
  Setting("COPYTO.WaitTime", "PasteWaitTime", "30");
  ASSERT_TRUE(AfxOleInit()) << "the viewer's start makes the clipboard's data source work";

  CCopyToDlg dialog(kPicture, kIni, CWnd::FromHandle(owner_));
  std::string entries;
  bool clipboard_filled = false;
  const INT_PTR result = Run(dialog, [&](HWND hwnd) {
    entries = Entries(dialog);
    docscope::CCopyToListCtrl& list = dialog.List();
    int row_of_target = -1;
    for (int i = 0; i < list.GetItemCount(); ++i)
      if (list.EntryText(i).find("PASTER Target") != std::string::npos) row_of_target = i;
    if (row_of_target < 0) {
      ADD_FAILURE() << "the target is not listed: " << entries;
      lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
      return;
    }
    RECT row{};
    list.GetItemRect(row_of_target, &row, LVIR_BOUNDS);
    lumaro::dialog::Click(GetDlgItem(hwnd, docscope::kCopyToListId), POINT{row.left + 20, (row.top + row.bottom) / 2});
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
    clipboard_filled = IsClipboardFormatAvailable(CF_DIB) != FALSE;
  });
  EXPECT_EQ(result, IDOK) << entries;
  EXPECT_TRUE(clipboard_filled) << "the page stays offered while the dialog is up";
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB)) << "closing the dialog empties the clipboard the paster filled";
  std::ifstream log(root_.HostPath(copyto_target::kLog));
  std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("PASTER pasted 64 48 24"), std::string::npos) << text;
  EXPECT_EQ(lumaro::test::ShellOutput("compare -metric AE '" + root_.HostPath("C:\\COPYTO\\PASTER.BMP") + "' '" +
                                      root_.HostPath(kPicture) + "' null: 2>&1"),
            "0");
  char mru[8] = "", recent[MAX_PATH] = "";
  GetPrivateProfileString("COPYTO.MRUApp", "MRULIST", "", mru, sizeof mru, kIni);
  GetPrivateProfileString("COPYTO.MRUApp", "APPA", "", recent, sizeof recent, kIni);
  EXPECT_STREQ(mru, "A") << "a delivered page records its program as the most recent";
  EXPECT_EQ(lstrcmpi(recent, program.c_str()), 0) << recent;
  OleUninitialize();
}

}  // namespace
