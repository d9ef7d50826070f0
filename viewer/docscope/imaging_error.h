// The imaging error reporter: an imaging kit code becomes one of twelve
// messages with its help link, shown in the suite's message box with the
// code and the location that names the failed operation.
#pragma once

#include "platform/base/wintypes.h"

namespace docscope {

// String numbers (docscope.rc).
inline constexpr UINT kIdsUserCancelCaption = 7464;
inline constexpr UINT kIdsMessageNoMemory = 7572;
inline constexpr UINT kIdsMessageUserCancel = 7579;
inline constexpr UINT kIdsMessageUnexpected = 7584;
inline constexpr UINT kIdsErrorCaption = 7585;
inline constexpr UINT kIdsReference = 7586;

// Style word of the message box: message kind 0x800F0000, the help-link bit
// and the link (or the code) in the low 16 bits, the style high byte from bit 28.
inline constexpr DWORD kImagingMessageStyle = 0x800F0000;
inline constexpr DWORD kImagingHelpLinkBit = 0x01000000;
inline constexpr int kImagingMessageLine = 2647;
inline constexpr const char* kImagingMessageSource = "Viewr";

// A message class: its string and help link (0: none).
struct ImagingMessage {
  UINT string_id;
  UINT help_link;
};

// The class (1 to 12, 0 for "other") of an absolute code 0 to 150.
int ImagingClassOf(int absolute_code);
ImagingMessage ImagingMessageOf(int absolute_code);

// The suite's message box, as alertbox's VorneMessageBoxEx takes it:
// (owner, style word, device ID, picture, module, text, caption, type, source, line).
using ImagingMessageBox = int (*)(HWND, DWORD, DWORD, DWORD, HMODULE, LPCSTR, LPCSTR, UINT, LPCSTR, LONG);

struct ImagingReporter {
  HWND main_window;            // the owner, or null
  HINSTANCE resources;         // where the strings are
  ImagingMessageBox show;      // VorneMessageBoxEx in the program
};

// 1 without a message for code 1; 0 without one for |code| above 150; else
// shows the class's message, clears *out_flag when given and returns |code|.
int ReportImagingError(const ImagingReporter& reporter, int code, long location, BOOL* out_flag = nullptr);
// Builds and shows the box; 1.
int ShowImagingMessage(const ImagingReporter& reporter, int absolute_code, int style_high_byte, UINT string_id,
                       UINT help_link, long location);

}  // namespace docscope
