// The "ComboBox" class: a selection field (an edit field, or the chosen
// item alone) over a list that drops down, and the colour messages with
// which its parent, or a subclass, colours the field and the list.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/dialog/controls.h"

inline constexpr char WC_COMBOBOX[] = "ComboBox";

inline constexpr DWORD CBS_SIMPLE = 0x0001;        // the list always shown
inline constexpr DWORD CBS_DROPDOWN = 0x0002;      // an edit field over a drop-down list
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;  // the chosen item over a drop-down list
inline constexpr DWORD CBS_TYPEMASK = 0x0003;
inline constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
inline constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;     // the parent draws items of one height
inline constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;  // the parent measures each item
inline constexpr DWORD CBS_SORT = 0x0100;
inline constexpr DWORD CBS_HASSTRINGS = 0x0200;         // an owner-drawn box keeps texts too

// Owner-drawn boxes: WM_MEASUREITEM to the parent when made (the field as
// item -1, and the items' height once; per item as it is added when
// variable), WM_DRAWITEM for each list row and for the field of a drop-down
// list (ODS_COMBOBOXEDIT), WM_DELETEITEM as items go (deleted, reset,
// destroyed), and WM_COMPAREITEM for a sorted box without texts. Without
// CBS_HASSTRINGS an added "string" is the item's data.
inline constexpr UINT ODT_COMBOBOX = 3;
inline constexpr UINT ODS_COMBOBOXEDIT = 0x1000;
inline constexpr UINT WM_DELETEITEM = 0x002D;
// A sorted owner-drawn box without texts asks its parent for the order of
// two items: negative, 0 or positive.
inline constexpr UINT WM_COMPAREITEM = 0x0039;
struct COMPAREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  HWND hwndItem;
  UINT itemID1;
  ULONG_PTR itemData1;
  UINT itemID2;
  ULONG_PTR itemData2;
  DWORD dwLocaleId;
};
struct DELETEITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  HWND hwndItem;
  ULONG_PTR itemData;
};

// The field of a drop-down or simple box is a child window of class "Edit"
// with control ID 1001; its selection is the box's edit selection.
inline constexpr int kComboFieldId = 1001;
inline constexpr UINT CB_GETEDITSEL = 0x0140;  // wParam, lParam: DWORD* start and end, or 0
inline constexpr UINT CB_LIMITTEXT = 0x0141;
inline constexpr UINT CB_SETEDITSEL = 0x0142;  // lParam: start | end << 16, -1 start: none
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_DELETESTRING = 0x0144;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_GETLBTEXTLEN = 0x0149;
inline constexpr UINT CB_INSERTSTRING = 0x014A;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_FINDSTRING = 0x014C;
inline constexpr UINT CB_SELECTSTRING = 0x014D;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr UINT CB_SHOWDROPDOWN = 0x014F;
inline constexpr UINT CB_GETITEMDATA = 0x0150;
inline constexpr UINT CB_SETITEMDATA = 0x0151;
// CB_GETDROPPEDCONTROLRECT is in controls.h.
inline constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
inline constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
// The dropped list is at least as wide as the box.
inline constexpr UINT CB_GETDROPPEDWIDTH = 0x015F;
inline constexpr UINT CB_SETDROPPEDWIDTH = 0x0160;
inline constexpr LRESULT CB_ERR = -1;

inline constexpr WORD CBN_SELCHANGE = 1;
inline constexpr WORD CBN_SETFOCUS = 3;
inline constexpr WORD CBN_KILLFOCUS = 4;
inline constexpr WORD CBN_EDITCHANGE = 5;
inline constexpr WORD CBN_EDITUPDATE = 6;
inline constexpr WORD CBN_DROPDOWN = 7;
inline constexpr WORD CBN_CLOSEUP = 8;
inline constexpr WORD CBN_SELENDOK = 9;
inline constexpr WORD CBN_SELENDCANCEL = 10;

// The colour messages: a control asks with its DC in wParam and its window
// in lParam; the answer is the brush of its background, the DC's text and
// background colours set. A combo box asks itself for its field
// (WM_CTLCOLOREDIT) and its list (WM_CTLCOLORLISTBOX), and passes what it
// is asked on to its parent, as the framework's CTLCOLOR_ kinds name them.
inline constexpr UINT WM_CTLCOLORMSGBOX = 0x0132;
inline constexpr UINT WM_CTLCOLOREDIT = 0x0133;
inline constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
inline constexpr UINT WM_CTLCOLORBTN = 0x0135;
inline constexpr UINT WM_CTLCOLORDLG = 0x0136;
inline constexpr UINT WM_CTLCOLORSCROLLBAR = 0x0137;
inline constexpr UINT CTLCOLOR_MSGBOX = 0;
inline constexpr UINT CTLCOLOR_EDIT = 1;
inline constexpr UINT CTLCOLOR_LISTBOX = 2;
inline constexpr UINT CTLCOLOR_BTN = 3;
inline constexpr UINT CTLCOLOR_DLG = 4;
inline constexpr UINT CTLCOLOR_SCROLLBAR = 5;
inline constexpr UINT CTLCOLOR_STATIC = 6;
