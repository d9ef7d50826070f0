// Drawing TAB-separated text in the columns of a tab table.
#pragma once

#include "fax/reportjob/tab_table.h"

// The x after the last drawn piece; nothing drawn for a length of 0 or less.
int DrawAlignedText(HDC dc, HDC measure, int x, int y, LPCSTR text, int length, int alignment, const RECT* clip);
// End x in the low 16 bits, the digit text height in the high 16 bits.
DWORD DrawTabTextEx(HLOCAL table, HDC dc, int x, int y, LPCSTR text, int length, const RECT* clip);
DWORD DrawTabText(HLOCAL table, HDC dc, int x, int y, LPCSTR text, int length);
