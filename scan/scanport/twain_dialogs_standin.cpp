// A stand-in for the TWAIN scan dialogs until the dialog library provides
// them: a small dialog with Start and Cancel that behaves as the bridge's
// dialogs do towards the data source (the modeless one reports through the
// client's scan window, message 1035 with 1 or 2), and records each call in
// "<root>/scanport/twain_dialogs.log" ("modal <parent>", "modeless
// <parent>", "close").
#include <filesystem>
#include <fstream>

#include "platform/base/system_root.h"
#include "platform/dialog/dialog.h"
#include "scan/scanport/scan_client_record.h"
#include "scan/scanport/scanport_state.h"
#include "scan/scanport/shared_bits.h"
#include "scan/scanport/twain_dialogs.h"

namespace scanport {
namespace {

// The standard ids matter: the dialog manager sends IDCANCEL for Escape and for a close from the
// caption, so both count as Cancel, and Enter presses the default button, Start.
constexpr int kStartButton = IDOK;
constexpr int kCancelButton = IDCANCEL;

// Logging is best effort: the error_code overload keeps a failed folder creation from throwing,
// and a stream that cannot open drops the line.
void Record(const std::string& line) {
  std::filesystem::path folder = std::filesystem::path(lumaro::SystemRootDirectory()) / "scanport";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::ofstream(folder / "twain_dialogs.log", std::ios::app) << line << '\n';
}

lumaro::DialogTemplate StandInTemplate(bool visible) {
  lumaro::DialogTemplate t;
  // The modeless dialog depends on WS_VISIBLE, because CreateDialogIndirectParam shows a window
  // only with that style and no ShowWindow follows here.
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | (visible ? WS_VISIBLE : 0);
  t.x = 40, t.y = 40, t.cx = 200, t.cy = 74;
  t.caption = "TWAIN Scan";
  t.items.push_back({WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 10, 10, 180, 20, 0xFFFF, "Static",
                     "Scan a page into the application."});
  t.items.push_back({WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 40, 46, 56, 16,
                     static_cast<std::uint16_t>(kStartButton), "Button", "Start"});
  t.items.push_back({WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 104, 46, 56, 16,
                     static_cast<std::uint16_t>(kCancelButton), "Button", "Cancel"});
  return t;
}

INT_PTR CALLBACK ModalProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && (LOWORD(wparam) == kStartButton || LOWORD(wparam) == kCancelButton)) {
    // The value given here becomes the result of DialogBoxIndirectParam in OpenModalTwainDialog.
    EndDialog(dialog, LOWORD(wparam) == kStartButton ? kTwainDialogStart : kTwainDialogCancel);
    return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK ModelessProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    // The dialog keeps the client's handle, not a pointer, so the record is locked only while a
    // click is handled.
    SetWindowLongPtr(dialog, DWLP_USER, lparam);
    return TRUE;
  }
  if (msg == WM_COMMAND && (LOWORD(wparam) == kStartButton || LOWORD(wparam) == kCancelButton)) {
    // A click leaves the dialog open; CloseTwainDialog destroys it later. The message is posted,
    // not sent, so this procedure does not wait for the receiver while it holds the client's lock.
    // If the client is gone, the click has no effect.
    LockedClient client(static_cast<ScanClientHandle>(GetWindowLongPtr(dialog, DWLP_USER)));
    if (client)
      PostMessage(client->hiddenWindow, kScanMsgDialogClosed,
                  LOWORD(wparam) == kStartButton ? kTwainDialogStart : kTwainDialogCancel, 0);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

LONG OpenModalTwainDialog(ScanClientHandle handle, HWND parent) {
  {
    // This lock only checks the handle. It ends with the block, because the modal dialog runs its
    // own message loop for as long as the user takes; the client is then locked afresh and may no
    // longer exist.
    LockedClient client(handle);
    if (!client) return 0;
  }
  Record("modal " + std::to_string(parent.Value()));
  lumaro::DialogTemplate t = StandInTemplate(true);
  INT_PTR result = DialogBoxIndirectParam(LibraryInstance(), &t, parent, ModalProc, 0);
  LockedClient client(handle);
  if (client) {
    // Only Cancel gives the UI bit back; after Start it stays set.
    if (result == kTwainDialogCancel) ClearUiBit(*client);
    client->scanDialog = HWND();
  }
  return result == kTwainDialogStart || result == kTwainDialogCancel ? static_cast<LONG>(result) : kTwainDialogFailed;
}

HWND OpenModelessTwainDialog(ScanClientHandle handle, HWND parent, HWND notify, UINT message) {
  {
    LockedClient client(handle);
    if (!client) return HWND();
  }
  Record("modeless " + std::to_string(parent.Value()));
  lumaro::DialogTemplate t = StandInTemplate(true);
  HWND dialog = CreateDialogIndirectParam(LibraryInstance(), &t, parent, ModelessProc, static_cast<LPARAM>(handle));
  LockedClient client(handle);
  if (!dialog || !client) return HWND();
  client->scanDialog = dialog;
  client->notifyWindow = notify;
  client->notifyMessage = message;
  // Forgets an earlier dialog's Cancel, which would otherwise make CloseTwainDialog clear the UI
  // bit after a Start.
  client->dialogCancelled = 0;
  return dialog;
}

LONG CloseTwainDialog(ScanClientHandle handle) {
  LockedClient client(handle);
  if (!client) return kScnBadHandle;
  Record("close");
  // Checked after the log entry, so a close without a dialog is still recorded.
  if (!IsWindow(client->scanDialog)) return kScnNoDialog;
  if (!DestroyWindow(client->scanDialog)) return kScnNotFound;
  client->scanDialog = HWND();
  if (client->dialogCancelled) ClearUiBit(*client);
  return kScnOk;
}

}  // namespace scanport
