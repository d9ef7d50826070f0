// The open dialog extended by a caller's child template, as a program picker
// uses it: a status line below the dialog's controls that the hook clears
// when a file is selected and fills when it refuses the file at OK.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/dialog/common_dialogs.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/resource_file.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

using lumaro::dialog::FileDialogItemText;
using lumaro::dialog::FileDialogStep;

// Drives the open dialog by a script of steps and watches it through a hook procedure and a
// caller's child template. SetUp compiles the template, stores it as the resources of a module and
// fills a folder with two programs. The hook writes what it hears into one shared record, while
// the script's Look steps collect the status line's text between actions. The script has to be set
// before GetOpenFileName runs, because the call returns only when the dialog is over, and the
// expectations then compare both records.
constexpr int kTemplate = 3494;
// The resource script in SetUp spells this id and the template's as literal numbers, so a change
// here has to be made there too.
constexpr int kStatusLine = 7138;
constexpr const char* kRefused = "Application Not Supported for Copy To.";

struct Heard {
  std::vector<UINT> codes;
  LPARAM init_param = 0;
  HWND hook_parent{};
  std::vector<std::string> paths;  // CommDlg_OpenSave_GetFilePath at each CDN_FILEOK
};
// The hook is a plain function pointer and can capture nothing, so its findings live in a static.
// The static outlives each test, which is why SetUp assigns a new Heard.
Heard& HookHeard() {
  static Heard heard;
  return heard;
}

// Clears the status line at a selection and refuses programs whose name
// holds "GAME" at OK, saying why in the status line.
UINT_PTR CALLBACK PickerHook(HWND hook, UINT msg, WPARAM, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    HookHeard().codes.push_back(msg);
    HookHeard().init_param = lparam;
    // The hook runs for the template's own child dialog, so the parent is the file dialog itself.
    HookHeard().hook_parent = GetParent(hook);
    return TRUE;
  }
  if (msg != WM_NOTIFY) return 0;
  auto* notify = reinterpret_cast<OFNOTIFY*>(lparam);
  HookHeard().codes.push_back(notify->hdr.code);
  if (notify->hdr.code == CDN_SELCHANGE) SetDlgItemText(hook, kStatusLine, "");
  if (notify->hdr.code == CDN_FILEOK) {
    char path[MAX_PATH] = "";
    // The request goes to the parent, since the file dialog knows the chosen path and the hook's
    // child window does not.
    CommDlg_OpenSave_GetFilePath(GetParent(hook), path, sizeof path);
    HookHeard().paths.push_back(path);
  }
  // The search covers the full path and minds case: "C:\Programs\GAME.EXE" is refused, but a
  // folder with GAME in its name would be too.
  if (notify->hdr.code == CDN_FILEOK && std::string(notify->lpOFN->lpstrFile).find("GAME") != std::string::npos) {
    SetDlgItemText(hook, kStatusLine, kRefused);
    // A dialog procedure's return value only says that it handled the message. The answer itself
    // travels in DWLP_MSGRESULT, where nonzero keeps the dialog open, so both this line and the
    // TRUE are needed.
    SetWindowLongPtr(hook, DWLP_MSGRESULT, 1);
    return TRUE;
  }
  return 0;
}

class FileDialogTemplate : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    HookHeard() = Heard{};
    std::vector<lumaro::ResourceEntry> entries;
    std::string error;
    ASSERT_TRUE(lumaro::CompileResourceScript(
        "DIALOG 3494 0 0 260 22\nSTYLE 0x44000400\nFONT 8 \"MS Sans Serif\"\n"
        "CONTROL \"Status:\" -1 \"Static\" 0x50000000 6 4 30 10\n"
        "CONTROL \"Choose a program\" 7138 \"Static\" 0x50000000 40 4 210 10\nEND\n",
        entries, error, "."))
        << error;
    const std::vector<std::uint8_t> bytes = lumaro::WriteResourceFile(entries);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before LoadLibrary looks for the module.
    std::ofstream(root_.ProgramDirectory() + "/kt.dll.res", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    module_ = LoadLibrary("kt.dll");
    ASSERT_TRUE(module_);
    const std::string folder = root_.HostPath("C:\\Programs");
    mkdir(folder.c_str(), 0755);
    for (const char* name : {"PAINT.EXE", "GAME.EXE"}) std::ofstream(folder + "/" + name) << "MZ";
  }
  void TearDown() override {
    // The script captures locals of the test body by reference, and these are gone by now.
    lumaro::dialog::SetFileDialogScript(nullptr);
    FreeLibrary(module_);
  }
  OPENFILENAME Record(DWORD flags) {
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hInstance = HINSTANCE::FromValue(module_.Value());
    // Pairs of label and pattern, each ended by a zero. The literal's own final zero adds the
    // empty string that closes the list.
    ofn.lpstrFilter = "Programs\0*.EXE\0All Files (*.*)\0*.*\0";
    ofn.nFilterIndex = 1;
    // The buffer is a member, so it outlives the record returned by value here.
    ofn.lpstrFile = file_;
    ofn.nMaxFile = sizeof file_;
    ofn.lpstrInitialDir = "C:\\Programs";
    ofn.lpstrTitle = "Browse";
    ofn.Flags = flags;
    // Hook and template are filled in whatever the flags say; OFN_ENABLEHOOK and
    // OFN_ENABLETEMPLATE decide whether they are used.
    ofn.lpfnHook = reinterpret_cast<LPVOID>(&PickerHook);
    ofn.lpTemplateName = MAKEINTRESOURCE(kTemplate);
    return ofn;
  }
  HMODULE module_{};
  char file_[260] = "";
};

TEST_F(FileDialogTemplate, TheHookKeepsTheDialogUpForARefusedProgramAndSaysWhy) {
  std::vector<std::string> status;
  RECT ok{}, line{}, frame{};
  lumaro::dialog::SetFileDialogScript([&](const OPENFILENAME&, bool) {
    auto read_status = FileDialogStep::Look([&](HWND dialog) { status.push_back(FileDialogItemText(dialog, kStatusLine)); });
    return std::vector<FileDialogStep>{
        FileDialogStep::Look([&](HWND dialog) {
          status.push_back(FileDialogItemText(dialog, kStatusLine));
          GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
          HWND child = FindWindowEx(dialog, HWND(), "#32770", nullptr);
          // The label has id -1, so it is found by class and text. All three rectangles are in
          // screen coordinates and can be compared directly.
          GetWindowRect(FindWindowEx(child, HWND(), "Static", "Status:"), &line);
          GetWindowRect(dialog, &frame);
        }),
        FileDialogStep::SelectFile("MISSING.EXE"),  // not in the folder: nothing selected
        FileDialogStep::SelectFile("GAME.EXE"),
        FileDialogStep::PressOk(),
        FileDialogStep::Look([&](HWND dialog) {
          status.push_back(FileDialogItemText(dialog, kStatusLine));
          lumaro::dialog::WriteWindowImage(dialog, std::string(::testing::TempDir()) + "/open_dialog_template.png");
        }),
        FileDialogStep::SelectFile("PAINT.EXE"),
        read_status,
        FileDialogStep::PressOk()};
  });
  OPENFILENAME ofn = Record(OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_HIDEREADONLY);
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_STREQ(file_, "C:\\Programs\\PAINT.EXE");
  // MISSING.EXE adds no CDN_SELCHANGE, so three SelectFile steps give two selections, each
  // followed by its own OK.
  EXPECT_EQ(HookHeard().codes, (std::vector<UINT>{WM_INITDIALOG, CDN_INITDONE, CDN_SELCHANGE, CDN_FILEOK,
                                                  CDN_SELCHANGE, CDN_FILEOK}));
  EXPECT_EQ(HookHeard().init_param, reinterpret_cast<LPARAM>(&ofn)) << "the hook is told the caller's record";
  EXPECT_TRUE(HookHeard().hook_parent) << "the hook's dialog is a child of the file dialog";
  // One entry for each Look: the template's text, the refusal after OK on GAME.EXE, and the empty
  // text that selecting PAINT.EXE leaves.
  EXPECT_EQ(status, (std::vector<std::string>{"Choose a program", kRefused, ""}));
  EXPECT_EQ(HookHeard().paths, (std::vector<std::string>{"C:\\Programs\\GAME.EXE", "C:\\Programs\\PAINT.EXE"}));
  EXPECT_GE(line.top, ok.bottom) << "the template lies below the dialog's own controls";
  EXPECT_GT(line.bottom, line.top);
  EXPECT_LE(line.bottom, frame.bottom) << "and the dialog grew to hold it";
}

TEST_F(FileDialogTemplate, ATemplateWithoutAHookAndAMissingTemplate) {
  std::string status;
  lumaro::dialog::SetFileDialogScript([&](const OPENFILENAME&, bool) {
    return std::vector<FileDialogStep>{
        FileDialogStep::Look([&](HWND dialog) { status = FileDialogItemText(dialog, kStatusLine); }),
        FileDialogStep::SelectFile("C:\\Programs\\GAME.EXE"), FileDialogStep::PressOk()};
  });
  OPENFILENAME ofn = Record(OFN_EXPLORER | OFN_ENABLETEMPLATE);
  ASSERT_TRUE(GetOpenFileName(&ofn)) << "no hook to refuse it";
  EXPECT_STREQ(file_, "C:\\Programs\\GAME.EXE");
  EXPECT_EQ(status, "Choose a program");
  EXPECT_TRUE(HookHeard().codes.empty());

  ofn = Record(OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE);
  // The module holds no template with this number, so the call fails before there is a dialog to
  // script.
  ofn.lpTemplateName = MAKEINTRESOURCE(9999);
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), 0x0006u) << "CDERR_FINDRESFAILURE";
}

}  // namespace
