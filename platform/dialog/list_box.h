// The list box ("ListBox"): a list of lines with one selection, drawn in a
// sunken white well, a line of the control's font per row from the top
// line. It keeps lines in the order they were added (no sorting) and sends
// nothing to its parent; a click on a row selects it.
#pragma once

#include "platform/base/wintypes.h"

inline constexpr char WC_LISTBOX[] = "ListBox";

inline constexpr UINT LB_ADDSTRING = 0x0180;
inline constexpr UINT LB_INSERTSTRING = 0x0181;
inline constexpr UINT LB_DELETESTRING = 0x0182;
inline constexpr UINT LB_RESETCONTENT = 0x0184;
inline constexpr UINT LB_SETCURSEL = 0x0186;
inline constexpr UINT LB_GETCURSEL = 0x0188;
inline constexpr UINT LB_GETTEXT = 0x0189;
inline constexpr UINT LB_GETTEXTLEN = 0x018A;
inline constexpr UINT LB_GETCOUNT = 0x018B;
inline constexpr LRESULT LB_ERR = -1;
