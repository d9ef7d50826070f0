// The demo's Copy To step: docscope's application object in this process on
// a colour page while the tests' paste target runs (a window with an Edit
// menu holding "&Paste\tCtrl+V"); Copy To chosen as a person would, the
// Copy To dialog written with its list (VIEWER_COPYTO.PNG), the target's
// entry clicked and "Copy To" pressed: the target pastes the page, which it
// writes out as it received it.
//   viewer_copyto_demo <Windows path of the page> <output folder>
// The target is started from "C:\COPYTO\PASTEIT.EXE" with the title
// "Paste Target"; its log is "C:\COPYTO\TARGETS.LOG".
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/system_root.h"
#include "platform/dialog/scripted_input.h"
#include "platform/user/modal_loop.h"
#include "platform/windows.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/copyto/copyto_dialog.h"
#include "viewer/docscope/copyto/copyto_list_ctrl.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/tools/demo_viewer_app.h"
#include "viewer/docscope/viewer_ids.h"
#include "viewer/docscope/views/viewr_view.h"

namespace {

using docscope_demo::Settle;

constexpr const char* kTarget = "C:\\COPYTO\\PASTEIT.EXE";
constexpr const char* kTargetTitle = "Paste Target";

HWND StartTarget() {
  std::string line = kTarget;
  line.push_back('\0');
  STARTUPINFO startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
    return nullptr;
  WaitForInputIdle(started.hProcess, 20000);
  CloseHandle(started.hProcess);
  if (started.hThread) CloseHandle(started.hThread);
  return lumaro::dialog::WaitForTopLevelWindow("CopyToTarget", kTargetTitle, 20000);
}

bool TargetLogged(const std::string& prefix) {
  std::ifstream in(lumaro::RootHostPath(lumaro::SystemRootDirectory(), "C:\\COPYTO\\TARGETS.LOG"));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// The list view keeps no texts to read back here: the target, started
// first, is the first entry (windows are listed in the root's order), which
// its log then confirms.
int RowOf(HWND list) { return SendMessage(list, LVM_GETITEMCOUNT, 0, 0) > 0 ? 0 : -1; }

bool Run(const std::string& file, const std::string& out) {
  // The demonstration root plays Windows 2000, whose kernel names the
  // program behind a window (Toolhelp); the root has no product's
  // process status library settings.
  lumaro::SetReportedVersion(5, 0);
  HWND target = StartTarget();
  if (!target) {
    std::printf("the paste target did not start\n");
    return false;
  }
  CViewrApp app;
  std::string line = "\"" + file + "\"";
  if (!docscope_demo::StartViewer(app, line)) return false;
  CMainFrame* frame = CMainFrame::Get();
  CViewrDoc* doc = CViewrDoc::GetActiveViewrDoc();
  if (!frame || !doc) return false;
  Settle(app);

  bool written = false, clicked = false;
  lumaro::dialog::SetModalResponder([&](HWND dialog) {
    HWND list = GetDlgItem(dialog, docscope::kCopyToListId);
    const int row = RowOf(list);
    if (row >= 0) {
      RECT rect{};
      rect.left = LVIR_BOUNDS;
      SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
      lumaro::dialog::Click(list, POINT{rect.left + 20, (rect.top + rect.bottom) / 2});
    }
    lumaro::dialog::RenderWindow(dialog);
    written = lumaro::dialog::WriteWindowImage(dialog, out + "/VIEWER_COPYTO.PNG");
    clicked = row >= 0;
    lumaro::dialog::ClickDlgItem(dialog, clicked ? IDOK : IDCANCEL);
  }, 60000);
  // Copy To as the edit pane's button sends it.
  frame->SendMessage(WM_COMMAND, docscope::kCmdCopyTo);
  lumaro::dialog::ClearModalResponder();
  Settle(app);
  std::printf("Copy To dialog %s, \"%s\" %s\n", written ? "written" : "not written", kTargetTitle,
              clicked ? "chosen" : "not listed");
  char mru[8] = "";
  GetPrivateProfileString("COPYTO.MRUApp", "MRULIST", "", mru, sizeof mru, app.m_strProductIni.c_str());
  std::printf("most recently used list after the hand-over: \"%s\"\n", mru);
  docscope_demo::EndViewer(app, doc);
  // The target logs the paste once it has written what it took; then it closes.
  const bool pasted = lumaro::user::PumpMessagesUntil([] { return TargetLogged("PASTEIT pasted"); }, 20000);
  std::printf("the target %s\n", pasted ? "pasted the page" : "pasted nothing");
  PostMessage(target, WM_CLOSE, 0, 0);
  lumaro::SetReportedVersion(0, 0);
  return written && clicked && pasted;
}

}  // namespace

int main(int argc, char** argv) { return docscope_demo::DemoMain(argc, argv, "viewer_copyto_demo", Run); }
