// The hidden host window of a modeless alert: it makes alertbox's status
// dialog when it is created, destroys it with itself, and hands the user's
// answer on to the client's notify window as 1074.
#include <mutex>

#include "printing/ui/alertmon/alert_code.h"
#include "printing/ui/alertmon/alert_display.h"
#include "printing/ui/alertmon/alert_texts.h"
#include "printing/ui/alertmon/alertbox_binding.h"
#include "printing/ui/alertmon/capability_alerts.h"

namespace alertmon {
namespace {

constexpr int kHandleSlot = 0;  // window data: the MonHandle

// The listed handle this host window belongs to, null when none.
MonHandle* HandleOfHost(HWND hwnd) {
  auto* handle = reinterpret_cast<MonHandle*>(GetWindowLongPtr(hwnd, kHandleSlot));
  std::lock_guard<std::mutex> guard(Lock());
  return handle && IsListed(handle) ? handle : nullptr;
}

// Creation: the status dialog, or -1 (no window) when it cannot be made, so
// that no host window stays without a dialog that could end it.
LRESULT OnCreate(HWND hwnd, const CREATESTRUCT* create) {
  auto* handle = static_cast<MonHandle*>(create->lpCreateParams);
  std::uint32_t code;
  std::uint8_t capability[13];
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (!handle || !IsListed(handle)) return -1;
    handle->window = hwnd;
    handle->host = hwnd;
    code = handle->code;
    std::copy(std::begin(handle->capability_alert), std::end(handle->capability_alert), capability);
  }
  SetWindowLongPtr(hwnd, kHandleSlot, reinterpret_cast<LONG_PTR>(handle));
  AlertboxEntries alertbox;
  if (!AcquireAlertbox(alertbox)) return -1;
  AlertTexts texts;
  HWND dialog;
  if (LoadAlertTexts(code, CP_ACP, texts)) {
    std::uint32_t link = KindOf(code) == kKindCapability ? ReadCapabilityAlert(capability).link
                                                         : HelpLinkOfTopic(TopicOf(code));
    dialog = alertbox.status_dialog(hwnd, AlertboxMessageCode(link), 0, kAlertboxPictureKind, HMODULE(),
                                    texts.message.c_str(), texts.headline.c_str(), texts.button_style,
                                    kMonAnswerMessage);
  }
  if (!dialog) {
    ReleaseAlertbox();
    return -1;
  }
  SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetWindowPos(dialog, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetFocus(dialog);
  std::lock_guard<std::mutex> guard(Lock());
  if (IsListed(handle)) handle->status_dialog = dialog;
  return 0;
}

void OnDestroy(HWND hwnd) {
  auto* handle = reinterpret_cast<MonHandle*>(GetWindowLongPtr(hwnd, kHandleSlot));
  HWND dialog;
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (!handle || !IsListed(handle)) return;
    if (handle->host == hwnd) {
      dialog = handle->status_dialog;
      handle->status_dialog = HWND();
      handle->host = HWND();
    }
    if (handle->window == hwnd) handle->window = HWND();
  }
  SetWindowLongPtr(hwnd, kHandleSlot, 0);
  if (!dialog) return;
  DestroyWindow(dialog);
  ReleaseAlertbox();
}

// The user's answer: buttons 1, 2 and 4 go to the host's parent (the notify
// window), any other value names its target window itself.
void OnAnswer(HWND hwnd, WPARAM wparam) {
  HWND target = wparam == 1 || wparam == 2 || wparam == 4 ? GetParent(hwnd)
                                                            : HWND::FromValue(static_cast<std::uint32_t>(wparam));
  if (target && IsWindow(target)) PostMessage(target, kMonAnswerMessage, wparam, 0);
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE: return OnCreate(hwnd, reinterpret_cast<const CREATESTRUCT*>(lparam));
    case WM_DESTROY: OnDestroy(hwnd); return 0;
    case WM_COMMAND:
    case kMonAnswerMessage: OnAnswer(hwnd, wparam); return 0;
    default: break;
  }
  // Before its creation (and after its destruction) the window belongs to no
  // handle, and its messages are answered 1 without further work.
  if (!HandleOfHost(hwnd)) return 1;
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

}  // namespace

bool RegisterHostClass() {
  static std::once_flag once;
  static bool registered = false;
  std::call_once(once, [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = HostProc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hInstance = lumaro::ModuleOfAddress(reinterpret_cast<const void*>(&HostProc));
    wc.lpszClassName = kHostClass;
    registered = RegisterClass(&wc) != 0;
  });
  return registered;
}

}  // namespace alertmon
