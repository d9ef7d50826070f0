// The print dialog (and its setup form), answered as the file dialogs are:
// a responder of the process chooses as a person would, and without one the
// dialog is cancelled. The record, its device-names block and its devmode
// block come back as the system's dialog fills them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/gdi/gdi_types.h"

// Flags of PRINTDLG.
inline constexpr DWORD PD_ALLPAGES = 0x00000000;
inline constexpr DWORD PD_SELECTION = 0x00000001;
inline constexpr DWORD PD_PAGENUMS = 0x00000002;
inline constexpr DWORD PD_NOSELECTION = 0x00000004;
inline constexpr DWORD PD_NOPAGENUMS = 0x00000008;
inline constexpr DWORD PD_COLLATE = 0x00000010;
inline constexpr DWORD PD_PRINTTOFILE = 0x00000020;
inline constexpr DWORD PD_PRINTSETUP = 0x00000040;
inline constexpr DWORD PD_NOWARNING = 0x00000080;
inline constexpr DWORD PD_RETURNDC = 0x00000100;
inline constexpr DWORD PD_RETURNIC = 0x00000200;
inline constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
inline constexpr DWORD PD_SHOWHELP = 0x00000800;
inline constexpr DWORD PD_ENABLEPRINTHOOK = 0x00001000;
inline constexpr DWORD PD_ENABLESETUPHOOK = 0x00002000;
inline constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
inline constexpr DWORD PD_USEDEVMODECOPIESANDCOLLATE = 0x00040000;
inline constexpr DWORD PD_DISABLEPRINTTOFILE = 0x00080000;
inline constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;
inline constexpr DWORD PD_NONETWORKBUTTON = 0x00200000;
// The three range choices among the flags.
inline constexpr DWORD kPrintRangeFlags = PD_SELECTION | PD_PAGENUMS;

// CommDlgExtendedError's answers for the print dialog.
inline constexpr DWORD PDERR_RETDEFFAILURE = 0x1003;
inline constexpr DWORD PDERR_INITFAILURE = 0x1006;
inline constexpr DWORD PDERR_NODEVICES = 0x1007;
inline constexpr DWORD PDERR_NODEFAULTPRN = 0x1008;
inline constexpr DWORD PDERR_PRINTERNOTFOUND = 0x100B;
inline constexpr DWORD PDERR_CREATEICFAILURE = 0x100A;
inline constexpr DWORD CDERR_MEMALLOCFAILURE = 0x0009;

// The device-names block: three offsets from the block's start to the
// driver, device and port names, then the default flag; the zero-ended names
// follow. Offsets count bytes in the 8-bit form, characters in the wide one.
struct DEVNAMES {
  WORD wDriverOffset;
  WORD wDeviceOffset;
  WORD wOutputOffset;
  WORD wDefault;
};
using LPDEVNAMES = DEVNAMES*;
static_assert(sizeof(DEVNAMES) == 8);
inline constexpr WORD DN_DEFAULTPRN = 0x0001;

using LPPRINTHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using LPSETUPHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// hDevMode holds a DEVMODEA, hDevNames 8-bit names; both are movable global
// blocks the caller frees.
struct PRINTDLGA {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode;
  HGLOBAL hDevNames;
  HDC hDC;  // out with PD_RETURNDC or PD_RETURNIC
  DWORD Flags;
  WORD nFromPage;
  WORD nToPage;
  WORD nMinPage;
  WORD nMaxPage;
  WORD nCopies;
  HINSTANCE hInstance;
  LPARAM lCustData;
  LPPRINTHOOKPROC lpfnPrintHook;
  LPSETUPHOOKPROC lpfnSetupHook;
  LPCSTR lpPrintTemplateName;
  LPCSTR lpSetupTemplateName;
  HGLOBAL hPrintTemplate;
  HGLOBAL hSetupTemplate;
};
// hDevMode holds a DEVMODEW, hDevNames wide names.
struct PRINTDLGW {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode;
  HGLOBAL hDevNames;
  HDC hDC;
  DWORD Flags;
  WORD nFromPage;
  WORD nToPage;
  WORD nMinPage;
  WORD nMaxPage;
  WORD nCopies;
  HINSTANCE hInstance;
  LPARAM lCustData;
  LPPRINTHOOKPROC lpfnPrintHook;
  LPSETUPHOOKPROC lpfnSetupHook;
  LPCWSTR lpPrintTemplateName;
  LPCWSTR lpSetupTemplateName;
  HGLOBAL hPrintTemplate;
  HGLOBAL hSetupTemplate;
};
using PRINTDLG = PRINTDLGA;
using LPPRINTDLGA = PRINTDLGA*;
using LPPRINTDLGW = PRINTDLGW*;
using LPPRINTDLG = PRINTDLGA*;

// TRUE when the user chose (the record, and its blocks newly made, say what);
// FALSE when cancelled (CommDlgExtendedError 0, the record as it was) or on an
// error (its code): a devmode or device-names block whose sizes or offsets lie
// outside the block, a printer that does not exist, none installed.
// PD_RETURNDEFAULT answers the default printer's blocks without asking; the
// record's blocks must then be null.
PLATFORM_API BOOL PrintDlgA(LPPRINTDLGA pd);
PLATFORM_API BOOL PrintDlgW(LPPRINTDLGW pd);
inline BOOL PrintDlg(LPPRINTDLGA pd) { return PrintDlgA(pd); }

namespace lumaro::dialog {

// What the dialog shows when it opens, the same for both forms.
struct PrintDialogQuestion {
  HWND owner;
  bool setup;           // PD_PRINTSETUP: the printer and its settings only
  DWORD flags;          // the caller's PD_ flags
  std::string printer;  // the printer selected at first
  std::vector<std::string> printers;  // every printer, in the spooler's order
  WORD from_page, to_page, min_page, max_page;
  WORD copies;
  short orientation;  // DMORIENT_ of the printer's devmode
};

// What the person chose. A range, copies or printer the dialog would not
// take (a page outside min..max, from after to, a printer not listed) is
// refused as the dialog refuses it: PrintDlg is then cancelled.
struct PrintDialogChoice {
  std::string printer;        // empty: the one selected at first
  DWORD range = PD_ALLPAGES;  // PD_ALLPAGES, PD_SELECTION or PD_PAGENUMS
  WORD from_page = 0, to_page = 0;
  WORD copies = 1;
  bool collate = false;
  bool print_to_file = false;
  short orientation = 0;  // DMORIENT_; 0 keeps the printer's
};

// Answers a print dialog, or nothing to cancel it.
using PrintDialogResponder = std::function<std::optional<PrintDialogChoice>(const PrintDialogQuestion& question)>;
// Null removes the responder.
PLATFORM_API void SetPrintDialogResponder(PrintDialogResponder responder);

// Shows the dialog for `question` and waits for the person's choice (the
// responder's answer; cancelled without one). The one place the dialog is
// asked, whichever form of PrintDlg was called.
std::optional<PrintDialogChoice> AskPrintDialog(const PrintDialogQuestion& question);
bool HasPrintDialogResponder();

// The dialog as a modal window of its own (for a hooking caller without a
// print-dialog responder): `hook` sees every message first, WM_INITDIALOG
// with `record` once the controls are filled. Nothing when cancelled.
std::optional<PrintDialogChoice> ShowPrintDialogWindow(const PrintDialogQuestion& question, LPPRINTHOOKPROC hook,
                                                       LPARAM record);

}  // namespace lumaro::dialog

// The controls of the print dialog's window.
inline constexpr int kPrintPrinterCombo = 1139;
inline constexpr int kPrintRangeAll = 1056;
inline constexpr int kPrintRangeSelection = 1057;
inline constexpr int kPrintRangePages = 1058;
inline constexpr int kPrintFromLabel = 1089;
inline constexpr int kPrintToLabel = 1090;
inline constexpr int kPrintFromEdit = 1152;
inline constexpr int kPrintToEdit = 1153;
inline constexpr int kPrintCopiesEdit = 1154;

namespace lumaro::dialog {

}  // namespace lumaro::dialog
