// The library's message helper: every box and status dialog of scanport
// goes through it, with scanport's resource module, the device number and
// the source name "scanapi".
#pragma once

#include "platform/windows.h"

namespace scanport {

// Which button the message's button text names.
enum class ButtonText { kNone = 0, kFirst = 1, kOkThenSecond = 2, kThird = 3, kFourth = 4 };

// A text is a string, or a string ID (below 0x10000) of the resource module.
struct ScanMessage {
  HWND owner;            // given only while visible
  LPCSTR text;
  LPCSTR caption;
  DWORD style;           // the box's button style
  DWORD code;            // the message code
  DWORD device;
  LONG line;
  ButtonText button_kind = ButtonText::kNone;
  LPCSTR button_text = nullptr;
  HWND notify_window{};  // status dialogs: where the buttons are reported
  UINT notify_message = 0;
  UINT bitmap = 0;
  UINT mask = 0;
};

// A modal box: the button's ID, negative when it could not be shown.
int ShowScanBox(const ScanMessage& message);
// A modeless status dialog: its window, null when it could not be made.
HWND ShowScanStatus(const ScanMessage& message);

// A string ID as the record's text pointer.
inline LPCSTR TextId(UINT id) { return reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(id)); }

// The source name with every message.
inline constexpr char kSourceName[] = "scanapi";

}  // namespace scanport
