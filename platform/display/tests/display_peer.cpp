// A program with one dialog, for the display tests: an edit and a button. It
// prints what a person did to it, a line at a time:
//   "shown EX EY BX BY"             once its window is shown: the middles of the
//                                   edit and the button from the window's corner
//   "clicked <edit text> <x> <y>"   for the button (and the window's place), after
//                                   writing the window's picture to PNG_PATH
//   "closed"                        when the window is closed
// and writes its window's picture to PNG_PATH every quarter second.
// Usage: display_peer PNG_PATH
#include <cstdio>
#include <string>

#include "platform/dialog/controls.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/dialog_template.h"
#include "platform/paint/paint.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace {

constexpr int kEdit = 101;
constexpr int kButton = 102;
std::string png_path;

constexpr UINT_PTR kPictureTimer = 7;

INT_PTR CALLBACK PeerDialog(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
  if (msg == WM_TIMER && wparam == kPictureTimer) {
    // Written beside and renamed, so a reader never sees half a file.
    lumaro::paint::WriteWindowPng(dialog, png_path + ".new");
    std::rename((png_path + ".new").c_str(), png_path.c_str());
    return TRUE;
  }
  if (msg == WM_COMMAND && LOWORD(wparam) == kButton && HIWORD(wparam) == BN_CLICKED) {
    char text[128] = "";
    GetDlgItemText(dialog, kEdit, text, sizeof text);
    RECT r{};
    GetWindowRect(dialog, &r);
    std::printf("clicked %s %ld %ld\n", text, static_cast<long>(r.left), static_cast<long>(r.top));
    std::fflush(stdout);
    return TRUE;
  }
  if (msg == WM_CLOSE) {
    std::printf("closed\n");
    std::fflush(stdout);
    DestroyWindow(dialog);
    PostQuitMessage(0);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  png_path = argv[1];
  lumaro::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  t.x = 20;
  t.y = 20;
  t.cx = 180;
  t.cy = 70;
  t.caption = "Display Test \x80";  // the euro sign of the 8-bit code page
  t.items.push_back({WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 10, 10, 160, 14, kEdit, "Edit", ""});
  t.items.push_back({WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 60, 36, 60, 16, kButton, "Button", "Press"});
  HWND dialog = CreateDialogIndirectParam(nullptr, &t, nullptr, PeerDialog, 0);
  if (!dialog) return 3;
  ShowWindow(dialog, SW_SHOW);
  SetTimer(dialog, kPictureTimer, 250, nullptr);
  SetFocus(GetDlgItem(dialog, kEdit));
  RECT w{}, e{}, b{};
  GetWindowRect(dialog, &w);
  GetWindowRect(GetDlgItem(dialog, kEdit), &e);
  GetWindowRect(GetDlgItem(dialog, kButton), &b);
  std::printf("shown %ld %ld %ld %ld\n", static_cast<long>((e.left + e.right) / 2 - w.left),
              static_cast<long>((e.top + e.bottom) / 2 - w.top), static_cast<long>((b.left + b.right) / 2 - w.left),
              static_cast<long>((b.top + b.bottom) / 2 - w.top));
  std::fflush(stdout);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    if (IsDialogMessage(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return 0;
}
