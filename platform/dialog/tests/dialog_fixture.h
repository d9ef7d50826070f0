// A small dialog for the dialog-layer tests: two edits, a check box, two
// radio buttons and OK / Cancel, with a procedure that records commands.
#pragma once

#include <string>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/gdi/gdi.h"
#include "platform/paint/icons.h"
#include "platform/paint/paint.h"
#include "platform/testing/test_root.h"
#include "platform/user/input.h"

namespace lumaro::dialog::test {

// Builds a small dialog in memory, opens it and keeps what its controls report, so that tests can
// act on the controls and then count commands. TestTemplate lays out the items, RecordingProc
// serves as the dialog's procedure, and it writes to whichever Recorder the global pointer names.
// A fixture must therefore set that pointer before input is sent and clear it before its Recorder
// goes away. SolidIcon stands apart and makes plain icons for drawing tests.
inline constexpr int kFirstEdit = 101;
inline constexpr int kSecondEdit = 102;
inline constexpr int kCheck = 103;
inline constexpr int kRadioA = 104;
inline constexpr int kRadioB = 105;
inline constexpr int kLabel = 106;

// Commands stay in order of arrival, duplicates included. The two help vectors grow together, so
// equal indexes belong to the same request.
struct Recorder {
  std::vector<std::pair<int, int>> commands;  // (id, code)
  std::vector<int> help_ids;
  std::vector<HWND> help_windows;
  int Count(int id, int code) const {
    int n = 0;
    for (auto& c : commands) n += c.first == id && c.second == code;
    return n;
  }
};

// While this is null, commands and help requests go unhandled, and OK and Cancel do not end the
// dialog.
inline Recorder* recorder = nullptr;

inline INT_PTR CALLBACK RecordingProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  // TRUE leaves it to the dialog manager to set the first focus.
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && recorder) {
    recorder->commands.emplace_back(LOWORD(wparam), HIWORD(wparam));
    // Recorded first, so the command that ends the dialog is in the log as well.
    if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) EndDialog(dialog, LOWORD(wparam));
    return TRUE;
  }
  if (msg == WM_HELP && recorder) {
    auto* info = reinterpret_cast<const HELPINFO*>(lparam);
    recorder->help_ids.push_back(info->iCtrlId);
    recorder->help_windows.push_back(HWND::FromValue(info->hItemHandle.Value()));
    return TRUE;
  }
  return FALSE;
}

// Adds a visible child control to a template, in dialog units.
inline void AddDialogItem(DialogTemplate& t, const char* cls, const char* text, int id, DWORD style, int x, int y,
                          int cx, int cy) {
  DialogItemTemplate item;
  item.class_name = cls;
  item.text = text;
  item.id = static_cast<std::uint16_t>(id);
  item.style = style | WS_CHILD | WS_VISIBLE;
  item.x = static_cast<std::int16_t>(x);
  item.y = static_cast<std::int16_t>(y);
  item.cx = static_cast<std::int16_t>(cx);
  item.cy = static_cast<std::int16_t>(cy);
  t.items.push_back(item);
}

// The order of the items is also the tab order.
inline DialogTemplate TestTemplate() {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME;
  t.cx = 200;
  t.cy = 100;
  t.caption = "Test dialog";
  t.face = "Liberation Sans";
  auto add = [&](const char* cls, const char* text, int id, DWORD style, int x, int y, int cx, int cy) {
    AddDialogItem(t, cls, text, id, style, x, y, cx, cy);
  };
  add("Static", "Name:", kLabel, SS_LEFT, 7, 7, 40, 8);
  add("Edit", "", kFirstEdit, WS_TABSTOP | ES_AUTOHSCROLL, 50, 7, 100, 12);
  add("Edit", "", kSecondEdit, WS_TABSTOP | ES_AUTOHSCROLL, 50, 22, 100, 12);
  add("Button", "Check", kCheck, WS_TABSTOP | BS_AUTOCHECKBOX, 7, 40, 60, 10);
  // WS_GROUP here and on OK encloses the two radio buttons, so checking one clears the other. B
  // has no WS_TABSTOP of its own.
  add("Button", "A", kRadioA, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 7, 52, 40, 10);
  add("Button", "B", kRadioB, BS_AUTORADIOBUTTON, 50, 52, 40, 10);
  add("Button", "OK", IDOK, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 90, 80, 50, 14);
  add("Button", "Cancel", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 145, 80, 50, 14);
  return t;
}

// An n x n icon of one colour, opaque, or with its top-left pixel transparent.
inline HICON SolidIcon(COLORREF colour, int n = 16, bool clear_corner = false) {
  HDC screen = GetDC(HWND{});
  // Made from the screen's DC, because a new memory DC holds a monochrome bitmap and would give a
  // monochrome image.
  HBITMAP image = CreateCompatibleBitmap(screen, n, n);
  HBITMAP mask = CreateBitmap(n, n, 1, 1, nullptr);
  ReleaseDC(HWND{}, screen);
  HDC dc = CreateCompatibleDC(HDC{});
  HGDIOBJ old = SelectObject(dc, image);
  RECT all{0, 0, n, n};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &all, brush);
  // A transparent pixel needs black in the image and white in the mask; black in the mask makes a
  // pixel opaque.
  if (clear_corner) SetPixel(dc, 0, 0, RGB(0, 0, 0));
  SelectObject(dc, mask);
  PatBlt(dc, 0, 0, n, n, BLACKNESS);
  if (clear_corner) SetPixel(dc, 0, 0, RGB(255, 255, 255));
  // The mask must leave the DC before it can be deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(brush);
  ICONINFO info{TRUE, 0, 0, mask, image};
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect copies both bitmaps, so they are deleted here, while the icon is the
  // caller's to destroy.
  DeleteObject(image);
  DeleteObject(mask);
  return icon;
}

class DialogTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    recorder = &rec_;
    lumaro::user::ResetBeepCount();
  }
  void TearDown() override {
    // A test may already have destroyed the dialog itself.
    if (IsWindow(dialog_)) DestroyWindow(dialog_);
    ClearModalResponder();
    recorder = nullptr;
  }
  HWND Open() {
    DialogTemplate t = TestTemplate();
    dialog_ = CreateDialogIndirectParam(nullptr, &t, nullptr, RecordingProc, 0);
    return dialog_;
  }
  HWND Item(int id) const { return GetDlgItem(dialog_, id); }
  std::string Text(int id) const {
    // Longer texts are cut to 511 characters and the terminator.
    char buffer[512];
    GetDlgItemText(dialog_, id, buffer, sizeof(buffer));
    return buffer;
  }

  Recorder rec_;
  HWND dialog_;
};

}  // namespace lumaro::dialog::test
