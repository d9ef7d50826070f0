// The common controls' property-sheet page record and the notifications a
// page hears from the sheet that shows it. A sheet makes the page from the
// record's template (in hInstance) with the record's dialog procedure, the
// record's address (or the address of the sheet's copy) as WM_INITDIALOG's
// parameter; the page finds what it needs through lParam.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/wintypes.h"
#include "platform/dialog/controls.h"

using DLGPROC = INT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

struct PROPSHEETPAGE {
  DWORD dwSize;  // the record's size; a sheet's page information may follow it
  DWORD dwFlags;
  HINSTANCE hInstance;
  LPCSTR pszTemplate;
  LPCSTR pszTitle;
  DLGPROC pfnDlgProc;
  LPARAM lParam;
};
using PROPSHEETPAGEW = PROPSHEETPAGE;

inline constexpr DWORD PSP_DEFAULT = 0x0000;
inline constexpr DWORD PSP_USETITLE = 0x0008;
inline constexpr DWORD PSP_HASHELP = 0x0020;

// WM_NOTIFY codes a page gets from its sheet (PSHNOTIFY: the header and lParam).
inline constexpr UINT PSN_FIRST = static_cast<UINT>(-200);
inline constexpr UINT PSN_SETACTIVE = PSN_FIRST - 0;
inline constexpr UINT PSN_KILLACTIVE = PSN_FIRST - 1;  // nonzero answer: the page stays
inline constexpr UINT PSN_APPLY = PSN_FIRST - 2;       // nonzero answer: the sheet stays open
inline constexpr UINT PSN_RESET = PSN_FIRST - 3;
inline constexpr LRESULT PSNRET_NOERROR = 0;
inline constexpr LRESULT PSNRET_INVALID = 1;

struct PSHNOTIFY {
  NMHDR hdr;
  LPARAM lParam;
};
