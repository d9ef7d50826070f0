// The open-file dialog as a picker uses it: its hook relabelling OK through
// CDM_SETCONTROLTEXT, Help telling the owner through the registered
// message, and the errors CommDlgExtendedError gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialog/common_dialogs.h"
#include "platform/dialog/dialog.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

using lumaro::dialog::FileDialogStep;

// Runs the open-file dialog from a script or a responder and checks what its owner window and its
// hook are told, and which extended error a failed call leaves. OwnerProc and RelabelHook are
// plain callbacks, so they record into function-level static lists. Those outlive a test, so SetUp
// empties them before the owner is made. Record builds the caller's record around file_, which
// both proposes the name and receives the answer.
struct Heard {
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
};
std::vector<Heard>& OwnerHeard() {
  static std::vector<Heard> heard;
  return heard;
}

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Registered messages are numbered from 0xC000 up, so this keeps commdlg_help and drops the
  // ordinary window traffic.
  if (msg >= 0xC000) OwnerHeard().push_back({msg, wparam, lparam});
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

std::vector<UINT>& HookHeard() {
  static std::vector<UINT> heard;
  return heard;
}

// The hook gets a window of its own, a child of the dialog, so the control text is set through its
// parent. The 77 that Record puts in lCustData shows that the hook was given the caller's data.
// Returning 0 leaves each message to the dialog, which for CDN_FILEOK accepts the name.
UINT_PTR CALLBACK RelabelHook(HWND hook, UINT msg, WPARAM, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    HookHeard().push_back(msg);
    // lParam is the caller's record, as the system's dialog hands it.
    auto* ofn = reinterpret_cast<OPENFILENAME*>(lparam);
    if (ofn && ofn->lCustData == 77) SendMessage(GetParent(hook), CDM_SETCONTROLTEXT, IDOK, reinterpret_cast<LPARAM>("&Print"));
  }
  if (msg == WM_NOTIFY) HookHeard().push_back(reinterpret_cast<NMHDR*>(lparam)->code);
  return 0;
}

class FileDialogHookTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    OwnerHeard().clear();
    HookHeard().clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "PickerOwner";
    RegisterClass(&wc);
    owner_ = CreateWindow("PickerOwner", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 100, 60, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(owner_);
  }
  void TearDown() override {
    // The script and the responder capture locals of the test by reference, so neither may stay
    // set after it.
    lumaro::dialog::SetFileDialogScript(nullptr);
    lumaro::dialog::SetFileDialogResponder(nullptr);
    DestroyWindow(owner_);
  }
  OPENFILENAME Record(DWORD flags) {
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner_;
    ofn.lpstrFilter = "All Files (*.*)\0*.*\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file_;
    ofn.nMaxFile = sizeof file_;
    ofn.lpstrInitialDir = "C:\\Images";
    ofn.Flags = flags;
    ofn.lCustData = 77;
    // Has effect only together with OFN_ENABLEHOOK in the flags.
    ofn.lpfnHook = reinterpret_cast<LPVOID>(&RelabelHook);
    return ofn;
  }
  HWND owner_{};
  char file_[260] = "";
};

TEST_F(FileDialogHookTest, TheHookRelabelsOkAndHelpTellsTheOwner) {
  std::string ok_text;
  bool has_help = false;
  // The script is asked again for the second call below, so ok_text and has_help are set anew each
  // time.
  lumaro::dialog::SetFileDialogScript([&](const OPENFILENAME&, bool) {
    return std::vector<FileDialogStep>{
        FileDialogStep::Look([&](HWND dialog) {
          char text[64] = "";
          GetDlgItemText(dialog, IDOK, text, sizeof text);
          ok_text = text;
          has_help = GetDlgItem(dialog, pshHelp) != HWND();
        }),
        FileDialogStep::PressHelp(), FileDialogStep::TypeName("scan.tif"), FileDialogStep::PressOk()};
  });
  OPENFILENAME ofn = Record(OFN_EXPLORER | OFN_ENABLEHOOK | OFN_SHOWHELP);
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(ok_text, "&Print");
  EXPECT_TRUE(has_help);
  EXPECT_STREQ(file_, "C:\\Images\\scan.tif");
  ASSERT_EQ(OwnerHeard().size(), 1u);
  EXPECT_EQ(OwnerHeard()[0].message, RegisterWindowMessage("commdlg_help"));
  // The owner gets the address of the caller's record, not of a copy.
  EXPECT_EQ(OwnerHeard()[0].lparam, reinterpret_cast<LPARAM>(&ofn));
  EXPECT_EQ(HookHeard(), (std::vector<UINT>{WM_INITDIALOG, CDN_INITDONE, CDN_HELP, CDN_FILEOK}));

  // Without OFN_SHOWHELP there is no Help to press, and no hook: OK keeps its word.
  OwnerHeard().clear();
  ofn = Record(OFN_EXPLORER);
  ok_text.clear();
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(ok_text, "&Open");
  EXPECT_FALSE(has_help);
  EXPECT_TRUE(OwnerHeard().empty());
}

TEST_F(FileDialogHookTest, FailuresGiveTheirExtendedError) {
  struct Case {
    const char* what;
    const char* proposed;
    bool foreign_owner;
    const char* answer;  // the responder's; null: cancel
    DWORD error;
  } cases[] = {
      {"an owner that is no window", "", true, "C:\\a.txt", CDERR_DIALOGFAILURE},
      {"a proposed name no file may have", "a|b", false, "C:\\a.txt", FNERR_INVALIDFILENAME},
      {"an answer no file may have", "", false, "C:\\a<b>.txt", FNERR_INVALIDFILENAME},
      {"a path longer than the buffer", "", false, nullptr, FNERR_BUFFERTOOSMALL},
      {"cancelled", "", false, "", 0},
  };
  const std::string long_path = "C:\\" + std::string(300, 'x') + ".txt";
  for (const Case& c : cases) {
    // A null answer stands for long_path, whose 307 characters do not fit the 260 of file_; an
    // empty one is a cancel.
    lumaro::dialog::SetFileDialogResponder([&](const OPENFILENAME&, bool) -> std::optional<std::string> {
      return c.answer ? std::string(c.answer) : long_path;
    });
    OPENFILENAME ofn = Record(OFN_EXPLORER);
    // ofn already points at file_, so the proposed name can be written after the record is built.
    std::snprintf(file_, sizeof file_, "%s", c.proposed);
    if (c.foreign_owner) ofn.hwndOwner = HWND::FromValue(0x7FFF0001u);
    EXPECT_FALSE(GetOpenFileName(&ofn)) << c.what;
    EXPECT_EQ(CommDlgExtendedError(), c.error) << c.what;
  }
}

}  // namespace
