// Plays the person of the main program's demonstration: presses buttons of
// homebase's dialogs and boxes, which run in homebase's process, and
// writes them as PNG, through the operator of another process's windows.
//   homebase_demo_tool probe                 sends 3027, prints its answer
//   homebase_demo_tool copy-dialog OUT       chooses Copy in the status window's menu,
//                                            pictures the copy dialog and presses
//                                            Start Copy, then pictures the box that follows
//   homebase_demo_tool box-ok                presses OK in the box of the copy
//   homebase_demo_tool about OUT             asks for the about box, pictures it
//                                            and presses OK
//   homebase_demo_tool scan-dialog OUT       chooses Scan in the status window's menu,
//                                            pictures the scan dialog and presses Scan
//   homebase_demo_tool viewer OUT NAME       waits for the viewer's window and pictures it
// Each picture is OUT/<NAME>.PNG; the exit code is 0 when every step went.
#include <cstdio>
#include <cstring>
#include <string>

#include "apps/homebase/tests/remote_dialogs.h"
#include "platform/dialog/scripted_input.h"
#include "platform/user/modal_loop.h"
#include "platform/windows.h"

namespace {

namespace dlg = lumaro::dialog;
using homebase::test::PressButton;
using homebase::test::WaitDialogOwnedBy;

constexpr char kStartClass[] = "QXLStartClass05";
constexpr char kStatusClass[] = "QXLStatusDlgClass";
constexpr UINT kStatusCopyCommand = 37073;
constexpr UINT kStatusScanCommand = 37074;
constexpr char kViewerClass[] = "MyQXViewerClass";
constexpr int kWaitMs = 120000;

bool Press(HWND dialog, const char* label) {
  if (PressButton(dialog, label)) return true;
  std::fprintf(stderr, "homebase_demo_tool: no button %s\n", label);
  return false;
}

bool Picture(HWND window, const std::string& out, const char* name) {
  std::string path = out + "/" + name;
  if (!dlg::RemoteWriteImage(window, path)) return false;
  std::printf("%s\n", path.c_str());
  return true;
}

int Probe() {
  HWND start = FindWindow(kStartClass, nullptr);
  if (!start) return 1;
  std::printf("3027 answers %lld\n", static_cast<long long>(SendMessage(start, 3027, 0, 0)));
  return 0;
}

int CopyDialog(const std::string& out) {
  HWND status = dlg::WaitForTopLevelWindow(kStatusClass, nullptr, kWaitMs);
  // Copy of the status window's tray menu: the command its menu sends.
  if (!status || !PostMessage(status, WM_COMMAND, kStatusCopyCommand, 0)) {
    std::fprintf(stderr, "homebase_demo_tool: no Copy in the status window\n");
    return 1;
  }
  HWND dialog = WaitDialogOwnedBy(status, nullptr, kWaitMs);
  if (!dialog || !Picture(dialog, out, "HOMEBASE_COPY_DIALOG.PNG") || !Press(dialog, "Start Copy")) return 1;
  HWND box = WaitDialogOwnedBy(status, dialog, kWaitMs);
  if (!box || !Picture(box, out, "HOMEBASE_BOX202.PNG")) return 1;
  return 0;
}

int ScanDialog(const std::string& out) {
  HWND status = dlg::WaitForTopLevelWindow(kStatusClass, nullptr, kWaitMs);
  // Scan of the status window's tray menu: the command its menu sends.
  if (!status || !PostMessage(status, WM_COMMAND, kStatusScanCommand, 0)) {
    std::fprintf(stderr, "homebase_demo_tool: no Scan in the status window\n");
    return 1;
  }
  HWND dialog = WaitDialogOwnedBy(status, nullptr, kWaitMs);
  if (!dialog || !Picture(dialog, out, "HOMEBASE_SCAN_DIALOG.PNG") || !Press(dialog, "Scan")) return 1;
  return 0;
}

int Viewer(const std::string& out, const std::string& name) {
  HWND viewer = dlg::WaitForTopLevelWindow(kViewerClass, nullptr, kWaitMs);
  return viewer && Picture(viewer, out, name.c_str()) ? 0 : 1;
}

int BoxOk() {
  HWND status = FindWindow(kStatusClass, nullptr);
  HWND box = status ? WaitDialogOwnedBy(status, nullptr, kWaitMs) : nullptr;
  return box && Press(box, "OK") ? 0 : 1;
}

WPARAM about_outcome = 2;
LRESULT CALLBACK AboutRequesterProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == 4000) about_outcome = wparam;
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

int About(const std::string& out) {
  WNDCLASS wc{};
  wc.lpfnWndProc = AboutRequesterProc;
  wc.lpszClassName = "HomebaseDemoRequester";
  RegisterClass(&wc);
  HWND self = CreateWindow(wc.lpszClassName, "about", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                           nullptr);
  HWND start = FindWindow(kStartClass, nullptr);
  if (!self || !start) return 1;
  PostMessage(start, 3030, self.Value(), 4000);
  HWND box = WaitDialogOwnedBy(self, nullptr, kWaitMs);
  if (!box || !Picture(box, out, "HOMEBASE_ABOUT.PNG") || !Press(box, "OK")) return 1;
  lumaro::user::PumpMessagesUntil([] { return about_outcome != 2; }, kWaitMs);
  std::printf("about box answered %u\n", static_cast<unsigned>(about_outcome));
  return about_outcome == 1 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc >= 2 ? argv[1] : "";
  std::string out = argc >= 3 ? argv[2] : ".";
  if (mode == "probe") return Probe();
  if (mode == "copy-dialog" && argc >= 3) return CopyDialog(out);
  if (mode == "box-ok") return BoxOk();
  if (mode == "about" && argc >= 3) return About(out);
  if (mode == "scan-dialog" && argc >= 3) return ScanDialog(out);
  if (mode == "viewer" && argc >= 4) return Viewer(out, argv[3]);
  std::fprintf(stderr, "usage: homebase_demo_tool probe | copy-dialog OUT | box-ok | about OUT | scan-dialog OUT | viewer OUT NAME\n");
  return 64;
}
