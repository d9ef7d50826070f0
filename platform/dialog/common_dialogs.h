// The common dialogs for choosing a file to save or open and a font (and,
// in print_dialog.h, the print dialog). There is
// no screen to show them on: a responder of the process answers them as a
// person would (a test sets it), and without one each dialog is cancelled.
// What the caller gets back is filled in as the system's dialogs fill it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/gdi/gdi_types.h"

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_NONETWORKBUTTON = 0x00020000;
inline constexpr DWORD OFN_LONGNAMES = 0x00200000;

// CommDlgExtendedError's answers.
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;
inline constexpr DWORD CDERR_STRUCTSIZE = 0x0001;

struct OPENFILENAME {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;  // pairs of zero-ended texts, a second zero at the end
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  LPSTR lpstrFile;  // in: the proposed name; out: the chosen path
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;  // out: the chosen name without its directory
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;     // where the name starts in lpstrFile
  WORD nFileExtension;  // where the extension starts (after the dot), 0 when none
  LPCSTR lpstrDefExt;   // added (with a dot) to a chosen name without an extension
  LPARAM lCustData;
  LPVOID lpfnHook;
  LPCSTR lpTemplateName;
};
using LPOPENFILENAME = OPENFILENAME*;

inline constexpr DWORD CF_SCREENFONTS = 0x00000001;
inline constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
inline constexpr DWORD CF_EFFECTS = 0x00000100;

struct CHOOSEFONT {
  DWORD lStructSize;
  HWND hwndOwner;
  HDC hDC;
  LOGFONT* lpLogFont;  // in with CF_INITTOLOGFONTSTRUCT; out: the chosen font
  INT iPointSize;      // out: tenths of a point
  DWORD Flags;
  COLORREF rgbColors;
  LPARAM lCustData;
  LPVOID lpfnHook;
  LPCSTR lpTemplateName;
  HINSTANCE hInstance;
  LPSTR lpszStyle;
  WORD nFontType;
  INT nSizeMin;
  INT nSizeMax;
};
using LPCHOOSEFONT = CHOOSEFONT*;

// TRUE when the user chose; FALSE when cancelled (CommDlgExtendedError 0) or
// on an error (its code).
PLATFORM_API BOOL GetSaveFileName(LPOPENFILENAME ofn);
PLATFORM_API BOOL GetOpenFileName(LPOPENFILENAME ofn);
PLATFORM_API BOOL ChooseFont(LPCHOOSEFONT cf);
PLATFORM_API DWORD CommDlgExtendedError();

namespace lumaro::dialog {

// Answers a file dialog (`save` for the save dialog) with a path, or nothing
// to cancel it.
using FileDialogResponder = std::function<std::optional<std::string>(const OPENFILENAME& ofn, bool save)>;
// Answers a font dialog with the chosen font and its size in tenths of a
// point, or nothing to cancel it.
struct ChosenFont {
  LOGFONT font;
  int point_size_tenths;
};
using FontDialogResponder = std::function<std::optional<ChosenFont>(const CHOOSEFONT& cf)>;

// Null removes the responder.
PLATFORM_API void SetFileDialogResponder(FileDialogResponder responder);
PLATFORM_API void SetFontDialogResponder(FontDialogResponder responder);

}  // namespace lumaro::dialog

#include "platform/dialog/print_dialog.h"
