// The common dialogs for choosing a file to save or open and a font (and,
// in print_dialog.h, the print dialog). There is
// no screen to show them on: a responder of the process answers them as a
// person would (a test sets it), and without one each dialog is cancelled.
// What the caller gets back is filled in as the system's dialogs fill it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/dialog/controls.h"
#include "platform/gdi/gdi_types.h"

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_NONETWORKBUTTON = 0x00020000;
inline constexpr DWORD OFN_LONGNAMES = 0x00200000;
inline constexpr DWORD OFN_SHOWHELP = 0x00000010;  // a Help button that tells the owner (kHelpMessageName)
inline constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
inline constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;

// The notifications a hook gets in WM_NOTIFY (an OFNOTIFY), and the messages
// it sends the dialog (the hook's parent in the explorer style).
inline constexpr UINT CDN_INITDONE = static_cast<UINT>(-601);
inline constexpr UINT CDN_SELCHANGE = static_cast<UINT>(-602);  // a file chosen in the folder's list
inline constexpr UINT CDN_HELP = static_cast<UINT>(-605);
inline constexpr UINT CDN_FILEOK = static_cast<UINT>(-606);
inline constexpr UINT CDN_TYPECHANGE = static_cast<UINT>(-607);
inline constexpr UINT CDM_GETSPEC = 0x0400 + 100;        // the name typed, without its folder
inline constexpr UINT CDM_GETFILEPATH = 0x0400 + 101;    // the folder and the name
inline constexpr UINT CDM_GETFOLDERPATH = 0x0400 + 102;
inline constexpr UINT CDM_SETCONTROLTEXT = 0x0400 + 104;  // wParam the control, lParam the text
// The path the dialog (the hook's parent) would choose now; its length with
// the terminator, or what it needs when `size` is short.
inline int CommDlg_OpenSave_GetFilePath(HWND dialog, LPSTR buffer, int size) {
  return static_cast<int>(SendMessage(dialog, CDM_GETFILEPATH, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}
// The file name field of the dialog and of a caller's old-style template.
inline constexpr int kFileDialogNameField = 1152;
// The Help button, and the registered message (RegisterWindowMessage) it
// sends the owner window: wParam the dialog, lParam the caller's record.
inline constexpr int pshHelp = 0x040E;
inline constexpr const char* kHelpMessageName = "commdlg_help";

// CommDlgExtendedError's answers.
inline constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;  // a name no file may have (<>|" or control characters)
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;
inline constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;  // the dialog could not be made: an owner that is no window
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
using LPOFNHOOKPROC = UINT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

struct OFNOTIFY {
  NMHDR hdr;
  LPOPENFILENAME lpOFN;
  LPSTR pszFile;
};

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
// on an error (its code): CDERR_DIALOGFAILURE for an owner that is not a
// window, FNERR_INVALIDFILENAME for a proposed name in lpstrFile (or a
// responder's answer) that no file may have, FNERR_BUFFERTOOSMALL for a
// chosen path longer than nMaxFile allows.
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

// What a person does in a file dialog, step by step: choose the type of
// filter entry n (from 1), type a name into the name field, select a file
// in the folder's list (an existing file, by its name in the dialog's
// folder or its full path: its name goes into the name field and the hook
// hears CDN_SELCHANGE; a file that is not there cannot be selected), press OK (the
// dialog ends unless the hook keeps it open at CDN_FILEOK, and the script
// goes on; a name no file may have keeps it open too), press Help (with
// OFN_SHOWHELP: CDN_HELP to the hook, then kHelpMessageName sent to the
// owner), look at the dialog window (its controls' texts, a picture), or
// cancel. A script that runs out leaves the dialog cancelled.
struct FileDialogStep {
  enum Kind { kChooseType, kTypeName, kPressOk, kCancel, kPressHelp, kLook, kSelectFile } kind = kCancel;
  int type = 0;
  std::string name;
  std::function<void(HWND dialog)> look = {};
  static FileDialogStep ChooseType(int n) { return {kChooseType, n, {}}; }
  static FileDialogStep TypeName(std::string text) { return {kTypeName, 0, std::move(text)}; }
  static FileDialogStep PressOk() { return {kPressOk, 0, {}}; }
  static FileDialogStep Cancel() { return {kCancel, 0, {}}; }
  static FileDialogStep PressHelp() { return {kPressHelp, 0, {}}; }
  static FileDialogStep Look(std::function<void(HWND dialog)> look) { return {kLook, 0, {}, std::move(look)}; }
  static FileDialogStep SelectFile(std::string file) { return {kSelectFile, 0, std::move(file)}; }
};
// Gives the steps for a dialog as it opens; when set it is used instead of
// the responder. The dialog is a window of its own that answers CDM_
// messages and sends the hook the notifications the system's dialog sends:
// WM_INITDIALOG, CDN_INITDONE, CDN_TYPECHANGE at each type chosen,
// CDN_SELCHANGE at each file selected, CDN_FILEOK at OK. In the explorer
// style the hook's dialog is a child of the file dialog: the caller's
// template (OFN_ENABLETEMPLATE, from hInstance) below the dialog's own
// controls, the dialog grown to hold it, or an empty one; in the old style
// the caller's template is the dialog itself (with the same notifications).
using FileDialogScript = std::function<std::vector<FileDialogStep>(const OPENFILENAME& ofn, bool save)>;
// The text of control `id` of a scripted file dialog, found on the dialog
// or on its child dialog (the caller's template), as a script looks at it;
// empty when neither has one.
PLATFORM_API std::string FileDialogItemText(HWND dialog, int id);
// The name field's text when the last scripted dialog ended.
PLATFORM_API std::string LastFileDialogName();

// Null removes the responder (or the script).
PLATFORM_API void SetFileDialogResponder(FileDialogResponder responder);
PLATFORM_API void SetFileDialogScript(FileDialogScript script);
PLATFORM_API void SetFontDialogResponder(FontDialogResponder responder);

}  // namespace lumaro::dialog

#include "platform/dialog/print_dialog.h"
#include "platform/dialog/color_dialog.h"
