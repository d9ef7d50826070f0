// Raising alerts: MonDoError and MonDoWarning decode the code and show it as
// a message box or a modeless status dialog; MonRemoveDialog closes it.
#include "printing/ui/alertmon/alert_display.h"

#include <cstdio>

#include "printing/ui/alertmon/alert_code.h"
#include "printing/ui/alertmon/alert_texts.h"
#include "printing/ui/alertmon/alertbox_binding.h"
#include "printing/ui/alertmon/capability_alerts.h"

namespace alertmon {
namespace {

constexpr UINT kNoRecordCaption = 1879;
constexpr UINT kNoRecordText = 1878;

// Handles kept in a MonHandle can outlive their windows, so null and destroyed windows both count
// as none.
bool IsAWindow(HWND hwnd) { return hwnd && IsWindow(hwnd); }

// A kind-15 code without a record in the printer's capability file.
std::int32_t ShowMissingRecordBox(HWND owner, std::uint32_t code) {
  std::u16string caption = ResourceString(kNoRecordCaption, 49);
  std::u16string text = ResourceString(kNoRecordText, 99);
  char hex[12];
  std::snprintf(hex, sizeof hex, "%X", code);
  // The code appears as the caller passed it, bits 30 and 31 included; eight hex digits and the
  // terminator fit in the buffer.
  std::string shown = Narrow(text) + hex;
  MessageBox(owner, shown.c_str(), Narrow(caption).c_str(), MB_OK | MB_ICONEXCLAMATION);
  return kMonShownOrRefused;
}

// The lock is held only while the handle's fields are read or written. MonRemoveDialog takes the
// same non-recursive mutex, so calling it under the guard would deadlock.
std::int32_t ShowModeless(MonHandle* handle, std::uint32_t code, HWND given) {
  HWND notify, host;
  {
    std::lock_guard<std::mutex> guard(Lock());
    HWND own = handle->window;
    // The caller's window comes first here and the handle's own second; ShowModal picks its owner
    // in the opposite order.
    notify = IsAWindow(given) ? given : IsAWindow(own) ? own : HWND();
    handle->notify = notify;
    if (code == handle->current_alert) return kMonShownOrRefused;
    host = handle->host;
  }
  if (IsAWindow(host)) MonRemoveDialog(handle);
  // The handle travels as the creation parameter, which the window procedure receives with
  // WM_CREATE.
  HWND created = CreateWindowEx(0, kHostClass, kHostTitle, WS_CHILD, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, notify, HMENU(), HINSTANCE(), handle);
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (!created) {
      // No host window is left behind and no alert is current, so the same
      // code raised later is shown.
      if (!IsAWindow(handle->host)) handle->host = HWND();
      if (!IsAWindow(handle->window)) handle->window = HWND();
      return 0;
    }
    handle->host = created;
    handle->current_alert = Cleared(code);
  }
  // Sent after the handle is filled in and with the lock free, so the receiver can call back into
  // the Mon functions. It may close the dialog while handling this, hence the second look at the
  // window below.
  SendMessage(notify, kMonStartedMessage, created.Value(), 0);
  return IsAWindow(created) ? kMonShownOrRefused : 0;
}

std::int32_t ShowModal(MonHandle* handle, std::uint32_t code, HWND given) {
  HWND owner, host;
  std::uint8_t capability[13];
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (code == handle->current_alert) return kMonShownOrRefused;
    host = handle->host;
    // Set before the box opens, so the same code raised again while the box is up returns at once
    // instead of stacking a second box.
    handle->current_alert = Cleared(code);
    owner = IsAWindow(handle->window) ? handle->window : IsAWindow(given) ? given : HWND();
    // ShowAlertBox runs without the lock, so it gets its own copy of the record.
    std::copy(std::begin(handle->capability_alert), std::end(handle->capability_alert), capability);
  }
  if (IsAWindow(host)) {
    MonRemoveDialog(handle);
    // The owner chosen earlier may have gone together with the host, so it is checked again.
    if (!IsAWindow(owner)) owner = IsAWindow(given) ? given : HWND();
  }
  return ShowAlertBox(owner, Cleared(code), capability);
}

// Stores the request in the handle, then picks the display path. Kind 15 needs its capability
// record first; without one only the missing-record box appears and the current alert stays as it
// was.
std::int32_t Raise(MonHandle* handle, std::uint32_t code, std::uint16_t model, HWND window, std::uint16_t keep_cancel) {
  std::uint32_t cleared = Cleared(code);
  {
    std::lock_guard<std::mutex> guard(Lock());
    handle->model = model;
    handle->code = cleared;
    // Only exactly 1 counts as set; 2, for example, is stored as 0.
    handle->keep_cancel = keep_cancel == 1 ? 1 : 0;
    handle->notify = HWND();
  }
  if (KindOf(cleared) == kKindCapability) {
    std::uint8_t record[kCapabilityAlertSize];
    if (!LoadAlertRecord(model, code, record)) return ShowMissingRecordBox(window, code);
    std::lock_guard<std::mutex> guard(Lock());
    std::copy(std::begin(record), std::end(record), handle->capability_alert);
  }
  if (!RegisterHostClass()) return 0;
  return IsModal(cleared) ? ShowModal(handle, code, window) : ShowModeless(handle, code, window);
}

// IsListed is called with the lock held, and null is turned away before it.
bool Listed(MonHandle* handle) {
  std::lock_guard<std::mutex> guard(Lock());
  return handle && IsListed(handle);
}

}  // namespace

// Once the binding is acquired, both ways out must release it, or its use count never returns to
// 0.
std::int32_t ShowAlertBox(HWND owner, std::uint32_t code, const std::uint8_t (&capability)[13]) {
  AlertboxEntries alertbox;
  if (!AcquireAlertbox(alertbox)) return kMonShownOrRefused;
  AlertTexts texts;
  if (!LoadAlertTexts(code, MessageBoxCodePage(), texts)) {
    ReleaseAlertbox();
    return kMonShownOrRefused;
  }
  // For code 0x12003405 the topic is 0x34, whose link is 10044 (0x273C), so alertbox gets message
  // code 0x8105273C.
  std::uint32_t link =
      KindOf(code) == kKindCapability ? ReadCapabilityAlert(capability).link : HelpLinkOfTopic(TopicOf(code));
  int result = alertbox.message_box(owner, AlertboxMessageCode(link), 0, kAlertboxPictureKind, HMODULE(),
                                    texts.message.c_str(), texts.headline.c_str(), texts.button_style);
  ReleaseAlertbox();
  // alertbox's -5 and -6 stay negative.
  return static_cast<std::int16_t>(result);
}

}  // namespace alertmon

using namespace alertmon;

std::int32_t MonDoError(MonHandle* handle, std::uint32_t code, std::uint16_t line, std::uint16_t model, HWND window,
                        const char16_t* source_file, std::uint16_t keep_cancel) {
  if (!Listed(handle)) return 0;
  // Bits 30 and 31 do not count, so 0xC0000000 clears the alert just as 0 does.
  if (Cleared(code) == 0) {
    bool close;
    {
      std::lock_guard<std::mutex> guard(Lock());
      // Clearing closes the dialog of an error but leaves that of a warning open.
      close = handle->current_alert != 0 && handle->warning == 0;
      handle->current_alert = 0;
      handle->caption[0] = 0;
    }
    if (close) MonRemoveDialog(handle);
    return kMonCleared;
  }
  if (IsRefused(code)) return kMonShownOrRefused;
  bool close_warning;
  {
    std::lock_guard<std::mutex> guard(Lock());
    close_warning = handle->warning != 0 && IsAWindow(handle->host);
  }
  // An error takes the place of a warning on display, so the warning's window goes before the
  // handle is marked as holding an error.
  if (close_warning) MonRemoveDialog(handle);
  {
    std::lock_guard<std::mutex> guard(Lock());
    handle->warning = 0;
    handle->line = line;
    CopyLimited(handle->source_file, source_file ? source_file : u"", 131);
  }
  return Raise(handle, code, model, window, keep_cancel);
}

std::int32_t MonDoWarning(MonHandle* handle, std::uint32_t code, std::uint16_t model, HWND window,
                          std::uint16_t keep_cancel) {
  if (!Listed(handle)) return 0;
  if (IsRefused(code)) return kMonShownOrRefused;
  {
    std::lock_guard<std::mutex> guard(Lock());
    // A warning never replaces a dialog that is already up, whether error or warning; the caller
    // gets 0.
    if (IsAWindow(handle->host)) return 0;
    handle->warning = 1;
    handle->line = 0;
    handle->source_file[0] = 0;
  }
  return Raise(handle, code, model, window, keep_cancel);
}

std::int32_t MonDialogActive(MonHandle* handle) {
  std::lock_guard<std::mutex> guard(Lock());
  return handle && IsListed(handle) && IsAWindow(handle->host) ? 1 : 0;
}

void MonRemoveDialog(MonHandle* handle) {
  HWND host;
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (!handle || !IsListed(handle)) return;
    host = handle->host;
  }
  // Destroyed with the lock free, because the window's procedure runs inside this call.
  if (IsAWindow(host)) DestroyWindow(host);
  std::lock_guard<std::mutex> guard(Lock());
  // The handle may have left the list while the lock was free, so it is checked again before it is
  // touched.
  if (!IsListed(handle)) return;
  // A different host stored in the meantime is kept.
  if (handle->host == host) handle->host = HWND();
  handle->warning = 0;
}
