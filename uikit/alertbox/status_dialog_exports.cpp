// The status dialog exports: made modeless, then driven by its window
// handle through messages 1125 to 1130.
#include <new>

#include "uikit/alertbox/alertbox.h"
#include "uikit/alertbox/alertbox_module.h"
#include "uikit/alertbox/positional_params.h"
#include "uikit/alertbox/vorne_msg_dialog.h"

namespace {

// Creates the dialog on the heap, since it must outlive this call; the caller then knows it by its
// window handle alone. A null handle stands for failure, exceptions included.
HWND MakeStatus(const VORNEMSGBOXPARAMS* params, LPCSTR source_file, LONG line) {
  try {
    alertbox::ResourceScope scope;
    auto* dialog = new CVorneMsgDialog(params, source_file, line, true);
    if (!dialog->CreateStatus()) {
      // Nothing is left behind: no window, no object.
      if (dialog->m_hWnd) {
        // Just one branch may run: destroying the window is relied on to free the object as well,
        // so a delete after it would free it twice.
        dialog->DestroyWindow();
      } else {
        delete dialog;
      }
      return HWND();
    }
    return dialog->m_hWnd;
  } catch (...) {
    return HWND();
  }
}

// -4 for a dead window, -2 for a window that is no status dialog of this
// library; else sends the message.
int SendToStatus(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!IsWindow(dialog)) return kStatusErrorNoWindow;
  // FromHandlePermanent finds only windows already tied to an object and makes no temporary one;
  // the cast then turns down objects of other classes.
  if (!DYNAMIC_DOWNCAST(CVorneMsgDialog, CWnd::FromHandlePermanent(dialog))) return kStatusErrorNoObject;
  alertbox::ResourceScope scope;
  // Returns once the dialog has handled the message. The result is dropped, so the 0 below says
  // that the message was sent, not what came of it.
  SendMessage(dialog, message, wparam, lparam);
  return 0;
}

}  // namespace

HWND VorneStatusDialog(HWND owner, DWORD style, DWORD device_id, DWORD picture, HMODULE module, LPCSTR text,
                       LPCSTR headline, UINT type, UINT notify_message) {
  VORNEMSGBOXPARAMS p = alertbox::PositionalParams(owner, style, device_id, picture, module, text, headline, type);
  // PositionalParams leaves this field 0, so it is filled in before the record is used.
  p.uNotifyMsg = notify_message;
  return MakeStatus(&p, nullptr, 0);
}

HWND VorneStatusDialogEx(HWND owner, DWORD style, DWORD device_id, DWORD picture, HMODULE module, LPCSTR text,
                         LPCSTR headline, UINT type, UINT notify_message, LPCSTR source_file, LONG line) {
  VORNEMSGBOXPARAMS p = alertbox::PositionalParams(owner, style, device_id, picture, module, text, headline, type);
  p.uNotifyMsg = notify_message;
  return MakeStatus(&p, source_file ? source_file : "", line);
}

HWND VorneStatusDialogIndirect(const VORNEMSGBOXPARAMS* params) { return MakeStatus(params, nullptr, 0); }

HWND VorneStatusDialogIndirectEx(const VORNEMSGBOXPARAMS* params, LPCSTR source_file, LONG line) {
  return MakeStatus(params, source_file ? source_file : "", line);
}

int VorneStatusDialogResetContent(HWND dialog) { return SendToStatus(dialog, kStatusResetContent, 0, 0); }

int VorneStatusDialogAddString(HWND dialog, LPCSTR text) {
  // The pointer itself travels in the LPARAM, so the text must stay valid while the message is
  // handled.
  return SendToStatus(dialog, kStatusAddString, 0, reinterpret_cast<LPARAM>(text));
}

int VorneStatusDialogSetProgressMeter(HWND dialog, WORD position) {
  return SendToStatus(dialog, kStatusSetProgress, position, 0);
}

int VorneStatusDialogIncrementProgressMeter(HWND dialog, WORD step) {
  return SendToStatus(dialog, kStatusIncrementProgress, step, 0);
}

int VorneStatusDialogSetMessage(HWND dialog, LPCSTR text) {
  return SendToStatus(dialog, kStatusSetMessage, 0, reinterpret_cast<LPARAM>(text));
}

int VorneStatusDialogEnableButtons(HWND dialog, BOOL enable) {
  // Any nonzero BOOL is sent as TRUE.
  return SendToStatus(dialog, kStatusEnableButtons, enable ? TRUE : FALSE, 0);
}

// Makes the same two tests as SendToStatus but destroys the window directly instead of sending a
// message, so a refusal by DestroyWindow can be reported with its own code.
int VorneStatusDialogDestroy(HWND dialog) {
  if (!IsWindow(dialog)) return kStatusErrorNoWindow;
  if (!DYNAMIC_DOWNCAST(CVorneMsgDialog, CWnd::FromHandlePermanent(dialog))) return kStatusErrorNoObject;
  return DestroyWindow(dialog) ? 0 : kStatusErrorNotDestroyed;
}
