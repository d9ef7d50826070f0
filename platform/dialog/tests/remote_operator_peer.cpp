// The other process of the remote operator's tests: a host window owning the
// modal dialog "Operated" (an edit, OK, Cancel, a button that opens a second
// modal dialog, one that ends the process, a disabled one). When the dialog
// ends, the host stays until it is closed; then the peer writes what happened
//   second=RESULT     for each time the second dialog ended
//   result=RESULT text=EDIT TEXT
// to standard output and exits 0. With the arguments "owned TITLE" the
// dialog is owned by the window TITLE of another process instead, and the
// peer ends as soon as the dialog has.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/dialog/dialog.h"
#include "platform/dialog/template_item.h"
#include "platform/dialog/tests/remote_operator_peer.h"
#include "platform/user/window.h"

namespace {

std::string report;

void AddItem(lumaro::DialogTemplate& t, const char* cls, const char* text, int id, DWORD style, int x, int y, int cx,
             int cy) {
  t.items.push_back(lumaro::dialog::TemplateItem(style, x, y, cx, cy, id, cls, text));
}

lumaro::DialogTemplate Template(const char* caption) {
  lumaro::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME;
  t.cx = 200;
  t.cy = 80;
  t.caption = caption;
  t.face = "Liberation Sans";
  return t;
}

INT_PTR CALLBACK SecondProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wparam));
    return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK OperatedProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg != WM_COMMAND) return FALSE;
  switch (LOWORD(wparam)) {
    case IDOK:
    case IDCANCEL: {
      char text[256] = "";
      GetDlgItemText(dialog, remote_peer::kEdit, text, sizeof text);
      report += "text=" + std::string(text) + "\n";
      EndDialog(dialog, LOWORD(wparam));
      return TRUE;
    }
    case remote_peer::kOpenSecond: {
      lumaro::DialogTemplate t = Template(remote_peer::kSecondTitle);
      AddItem(t, "Button", "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 70, 50, 50, 14);
      INT_PTR result = DialogBoxIndirectParam(nullptr, &t, dialog, SecondProc, 0);
      report += "second=" + std::to_string(result) + "\n";
      return TRUE;
    }
    case remote_peer::kVanish:
      _exit(remote_peer::kVanishCode);
    case remote_peer::kDisabled:
      report += "disabled button pressed\n";
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

}  // namespace

int main(int argc, char** argv) {
  WNDCLASS wc{};
  wc.lpfnWndProc = HostProc;
  wc.lpszClassName = remote_peer::kHostClass;
  RegisterClass(&wc);
  HWND host = CreateWindow(remote_peer::kHostClass, remote_peer::kHostTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                           200, 120, nullptr, nullptr, nullptr, nullptr);
  if (!host) return 2;
  const bool owned = argc > 2 && std::string(argv[1]) == "owned";
  HWND owner = owned ? FindWindow(nullptr, argv[2]) : host;
  if (!owner) return 2;

  lumaro::DialogTemplate t = Template(remote_peer::kDialogTitle);
  AddItem(t, "Edit", "", remote_peer::kEdit, WS_TABSTOP | ES_AUTOHSCROLL, 7, 7, 120, 12);
  AddItem(t, "Button", "Second", remote_peer::kOpenSecond, WS_TABSTOP, 7, 26, 50, 14);
  AddItem(t, "Button", "Vanish", remote_peer::kVanish, WS_TABSTOP, 62, 26, 50, 14);
  AddItem(t, "Button", "Off", remote_peer::kDisabled, WS_TABSTOP | WS_DISABLED, 117, 26, 50, 14);
  AddItem(t, "Button", "OK", IDOK, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 90, 60, 50, 14);
  AddItem(t, "Button", "Cancel", IDCANCEL, WS_TABSTOP, 145, 60, 50, 14);
  INT_PTR result = DialogBoxIndirectParam(nullptr, &t, owner, OperatedProc, 0);
  report += "result=" + std::to_string(result) + "\n";
  if (owned) DestroyWindow(host);

  MSG m;
  while (GetMessage(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  std::fputs(report.c_str(), stdout);
  return 0;
}
