// The colour dialog: ChooseColor with its record, answered as the other
// common dialogs are. A responder of the process chooses as a person would;
// without one the dialog is a modal window of its own (color_dialog_window.cpp)
// where a person, or the modal responder playing one, picks a basic or custom
// colour or types its red, green and blue values.
#pragma once

#include <functional>
#include <optional>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/gdi/gdi_types.h"

// Flags of CHOOSECOLOR.
inline constexpr DWORD CC_RGBINIT = 0x00000001;  // rgbResult is the colour shown at first
inline constexpr DWORD CC_FULLOPEN = 0x00000002;
inline constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
inline constexpr DWORD CC_SHOWHELP = 0x00000008;
inline constexpr DWORD CC_ENABLEHOOK = 0x00000010;
inline constexpr DWORD CC_ENABLETEMPLATE = 0x00000020;
inline constexpr DWORD CC_SOLIDCOLOR = 0x00000080;
inline constexpr DWORD CC_ANYCOLOR = 0x00000100;

using LPCCHOOKPROC = UINT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

struct CHOOSECOLOR {
  DWORD lStructSize;
  HWND hwndOwner;
  HWND hInstance;
  COLORREF rgbResult;      // in with CC_RGBINIT; out: the chosen colour
  COLORREF* lpCustColors;  // 16 custom colours, in and out; required
  DWORD Flags;
  LPARAM lCustData;
  LPCCHOOKPROC lpfnHook;  // with CC_ENABLEHOOK: sees the window's messages first
  LPCSTR lpTemplateName;
};
using LPCHOOSECOLOR = CHOOSECOLOR*;
inline constexpr int kCustomColorCount = 16;

// TRUE when the person chose (rgbResult and the custom colours say what);
// FALSE when cancelled (CommDlgExtendedError 0, the record as it was) or for
// a record of the wrong size or without custom colours (CDERR_STRUCTSIZE).
PLATFORM_API BOOL ChooseColor(LPCHOOSECOLOR cc);

// The controls of the dialog's window.
inline constexpr int kColorRedEdit = 706;
inline constexpr int kColorGreenEdit = 707;
inline constexpr int kColorBlueEdit = 708;
inline constexpr int kColorPreview = 709;
inline constexpr int kColorAddCustom = 712;
inline constexpr int kColorBasicFirst = 720;  // 48 swatches, row by row, 8 to a row
inline constexpr int kColorBasicCount = 48;
inline constexpr int kColorCustomFirst = kColorBasicFirst + kColorBasicCount;  // 16 swatches, 8 to a row

namespace lumaro::dialog {

// Answers a colour dialog with the chosen colour, or nothing to cancel it.
using ColorDialogResponder = std::function<std::optional<COLORREF>(const CHOOSECOLOR& cc)>;
// Null removes the responder; the dialog is then shown as a window.
PLATFORM_API void SetColorDialogResponder(ColorDialogResponder responder);

// The basic colour of swatch `index` (0 to 47).
PLATFORM_API COLORREF BasicColor(int index);

// The dialog as a modal window: the colour chosen and the custom colours
// (changed in place), or nothing when cancelled.
std::optional<COLORREF> ShowColorDialogWindow(const CHOOSECOLOR& cc, COLORREF* custom);

}  // namespace lumaro::dialog
