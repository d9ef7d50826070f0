// Tab tables: the column layout of a report line, made from a short layout text
// ("C7\tL10\tL40") and kept in movable, zeroed local memory.
#pragma once

#include <cstdint>

#include "platform/windows.h"

// One column: a positive width is in quarters of a digit width, a negative
// one in device units. Alignment 0 left, 1 right, 2 centred, 3 decimal point.
struct TabEntry {
  int16_t width;
  int16_t alignment;
};
inline constexpr int16_t kAlignLeft = 0;
inline constexpr int16_t kAlignRight = 1;
inline constexpr int16_t kAlignCentre = 2;
inline constexpr int16_t kAlignDecimal = 3;

// Entries 0 to count; entry 0 is the column before the first TAB and stays
// zero. A native record: its block holds count + 1 entries.
struct TabTable {
  int16_t count;
  HDC dc;  // the measuring context; none: the drawing context
  TabEntry entries[1];
};

// Null when the memory cannot be had or the count is negative.
HLOCAL NewTabTable(int count, HDC dc);
void FreeTabTable(HLOCAL table);
HDC SetTabTableDC(HLOCAL table, HDC dc);
// n, or -1 when n is outside 1 to count.
int SetTabStop(HLOCAL table, int n, int width, int alignment);
// At most 255 characters of the string, upper-cased; null when it is missing.
HLOCAL CreateTabFromIDS(HINSTANCE module, UINT id);
// The table of `text` (escape: "\t" written as backslash and t).
HLOCAL ParseTabSpec(LPCSTR text, BOOL escape);
HLOCAL CreateJobTabTable(HDC dc, UINT id);
void ScaleTabStops(HLOCAL table, HDC dc);
int GetTabStopWidth(const TabEntry* entries, int column, int digit_width);
// Columns 0 to n summed; 0 when n passes the count.
int GetTabColumnsWidth(HLOCAL table, HDC dc, int n);
// Width of "0123456789" / 10 in the low 16 bits, its height in the high.
DWORD GetDigitWidth(HDC dc);
