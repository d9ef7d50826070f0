/*
 * Turns a ScanMessage into the alert box library's parameter record and shows it as a modal box or
 * a modeless status dialog. Both entry points build the record through the same helper, so they
 * differ only in the library call. No state is kept between calls.
 */
#include "scan/scanport/scan_messages.h"

#include "scan/scanport/scanport_ids.h"
#include "scan/scanport/scanport_state.h"
#include "uikit/alertbox/alertbox.h"

namespace scanport {
namespace {

VORNEMSGBOXPARAMS Record(const ScanMessage& m) {
  VORNEMSGBOXPARAMS p{};
  p.cbSize = kVorneMsgBoxParamsSize;
  p.hwndOwner = m.owner && IsWindowVisible(m.owner) ? m.owner : HWND();
  p.dwType = m.style;
  // The field names mislead: dwType carries the button style and dwStyle the message code.
  p.dwStyle = m.code;
  p.dwDeviceID = m.device;
  p.hModule = ResourceModule();
  p.uBitmapID = m.bitmap;
  p.uMaskID = m.mask;
  p.lpszText = m.text;
  p.lpszHeadline = m.caption;
  // Slots not named here stay null from the initialisation above; kThird, for example, fills slot
  // 2 and leaves 0, 1 and 3 null.
  switch (m.button_kind) {
    case ButtonText::kFirst: p.lpszButton[0] = m.button_text; break;
    case ButtonText::kOkThenSecond:
      p.lpszButton[0] = TextId(kStrOk);
      p.lpszButton[1] = m.button_text;
      break;
    case ButtonText::kThird: p.lpszButton[2] = m.button_text; break;
    case ButtonText::kFourth: p.lpszButton[3] = m.button_text; break;
    case ButtonText::kNone: break;
  }
  p.hwndNotify = m.notify_window;
  p.uNotifyMsg = m.notify_message;
  return p;
}

}  // namespace

int ShowScanBox(const ScanMessage& message) {
  VORNEMSGBOXPARAMS p = Record(message);
  return VorneMessageBoxIndirectEx(&p, kSourceName, message.line);
}

HWND ShowScanStatus(const ScanMessage& message) {
  VORNEMSGBOXPARAMS p = Record(message);
  return VorneStatusDialogIndirectEx(&p, kSourceName, message.line);
}

}  // namespace scanport
