// The common property sheet UI ("compstui.dll", loaded by name): the sheet
// function protocol a printer driver's user interface answers. The module
// calls the sheet function with reasons 0 to 3 and offers the functions of
// pfnComPropSheet (add a page, set the result).
#pragma once

#include "platform/base/handles.h"
#include "platform/base/wintypes.h"

struct PROPSHEETUI_INFO;
using PFNCOMPROPSHEET = LONG_PTR (*)(HANDLE hComPropSheet, UINT function, LPARAM lParam1, LPARAM lParam2);
using PFNPROPSHEETUI = LONG (*)(PROPSHEETUI_INFO* info, LPARAM lParam);

// Native records (they hold handles, pointers and a callback): each size
// field carries the record's native size.
struct PROPSHEETUI_INFO {
  WORD cbSize;
  WORD Version;
  WORD Flags;
  WORD Reason;
  HANDLE hComPropSheet;
  PFNCOMPROPSHEET pfnComPropSheet;
  LPARAM lParamInit;
  ULONG_PTR UserData;
  ULONG_PTR Result;
};
inline constexpr WORD kPropSheetUiInfoSize = sizeof(PROPSHEETUI_INFO);
inline constexpr WORD PROPSHEETUI_INFO_VERSION = 0x0100;

// Reasons of the sheet function.
inline constexpr WORD PROPSHEETUI_REASON_INIT = 0;
inline constexpr WORD PROPSHEETUI_REASON_GET_INFO_HEADER = 1;
inline constexpr WORD PROPSHEETUI_REASON_DESTROY = 2;
inline constexpr WORD PROPSHEETUI_REASON_SET_RESULT = 3;

// What reason 1 fills (lParam points to it).
struct PROPSHEETUI_INFO_HEADER {
  WORD cbSize;
  WORD Flags;
  LPWSTR pTitle;
  HWND hWndParent;
  HINSTANCE hInst;
  ULONG_PTR IconID;  // an icon id of the common UI, or an icon handle
};
inline constexpr WORD kPropSheetUiInfoHeaderSize = sizeof(PROPSHEETUI_INFO_HEADER);
inline constexpr WORD PSUIHDRF_NOAPPLYNOW = 0x0002;
inline constexpr WORD PSUIHDRF_PROPTITLE = 0x0004;
inline constexpr ULONG_PTR IDI_CPSUI_PRINTER = 64082;

// What reason 3 hands over (lParam points to it).
struct SETRESULT_INFO {
  WORD cbSize;
  WORD wReserved;
  HANDLE hSetResult;
  LRESULT Result;
};
inline constexpr WORD kSetResultInfoSize = sizeof(SETRESULT_INFO);

// What the common UI places right after the dwSize bytes of its copy of
// each page record; the page finds it at the record's address + dwSize.
struct PSPINFO {
  WORD cbSize;
  WORD wReserved;
  HANDLE hComPropSheet;
  HANDLE hCPSUIPage;
  PFNCOMPROPSHEET pfnComPropSheet;
};
// The largest page record the common UI copies.
inline constexpr DWORD kMaxPageRecordSize = 64 * 1024;

// Functions of pfnComPropSheet.
inline constexpr UINT CPSFUNC_ADD_PROPSHEETPAGEW = 1;
inline constexpr UINT CPSFUNC_SET_RESULT = 9;

// Results of CommonPropertySheetUIW.
inline constexpr LONG CPSUI_CANCEL = 0;
inline constexpr LONG CPSUI_OK = 1;
inline constexpr LONG ERR_CPSUI_GETLASTERROR = -1;

// CommonPropertySheetUIW(owner, sheet function, lParam, out result) -> CPSUI_OK,
// CPSUI_CANCEL or a negative error.
using PFN_CommonPropertySheetUIW = LONG (*)(HWND owner, PFNPROPSHEETUI sheet, LPARAM lParam, DWORD* result);
