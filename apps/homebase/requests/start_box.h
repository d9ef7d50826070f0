// The main program's message boxes: suite message boxes owned by the
// requester's window, their code built from a class and the box number,
// and the error box that shows a device status with its text and code.
#pragma once

#include <cstdint>

#include "platform/windows.h"

namespace homebase {

struct StartBoxContext {
  HWND owner;          // the requester's window; may be null
  DWORD device_id;     // the device the help links are for
  HINSTANCE resources; // the module the text and caption IDs come from
};

// Box classes (bits 28-30 of the code): 3 error, 2 warning.
inline constexpr int kBoxClassError = 3;
inline constexpr int kBoxClassWarning = 2;
// Box kinds (the picture): copy and fax boxes and questions, scan boxes,
// the e-mail box.
inline constexpr int kBoxKindCopyFax = 2;
inline constexpr int kBoxKindScan = 8;
inline constexpr int kBoxKindMail = 9;
// Buttons, as the system message box's types.
inline constexpr UINT kButtonsOk = 0;
inline constexpr UINT kButtonsOkCancel = 1;
inline constexpr UINT kButtonsRetryCancel = 5;

// 0x80040000 | class << 28 | number: class 3 gives 0xB0040000 + number.
constexpr DWORD StartBoxCode(int box_class, int number) {
  return 0x80040000u | (static_cast<DWORD>(box_class & 0x7) << 28) | static_cast<DWORD>(number & 0xFFFF);
}

// Shows box `number` and answers the button pressed (IDCANCEL 2 for
// Cancel), or the message box's negative code when it could not be shown.
int ShowStartBox(const StartBoxContext& context, int number, int box_class, int kind, UINT text_id, UINT caption_id,
                 UINT buttons);

// Whether the error box shows this device status: the low 16 bits, as a
// signed number, in -1924..-1917, -1915..-1913, -1910..-1908, or -267.
bool IsShownErrorStatus(LONG status);

// The error box `number` (class 3, OK) for a status IsShownErrorStatus
// takes, nothing for any other: the text of `text_id`, two line breaks,
// the device library's text of the status in the room left of 256 bytes,
// then " (0x%X)" of the status's low 16 bits.
void ShowStatusErrorBox(const StartBoxContext& context, int number, UINT text_id, UINT caption_id, LONG status);

}  // namespace homebase
