// Tab tables: making, parsing, scaling and measuring them.
#include "fax/reportjob/tab_table.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "fax/reportjob/report_settings.h"

namespace {

// Entry 0 exists beside the counted ones, so the block holds count + 1 entries: a count of 3 needs
// 4 * 4 = 16 bytes after the offset of the entries.
std::size_t TableBytes(int count) {
  return offsetof(TabTable, entries) + sizeof(TabEntry) * (static_cast<std::size_t>(count) + 1);
}

bool IsSeparator(char c) { return c == '\t' || c == ' ' || c == ','; }

// Locks a table for the scope; `table` is null when it cannot be locked.
struct LockedTable {
  explicit LockedTable(HLOCAL handle) : handle(handle), table(static_cast<TabTable*>(LocalLock(handle))) {}
  ~LockedTable() {
    // A failed lock leaves nothing to unlock, which also lets NewTabTable free the handle while
    // this object is still in scope.
    if (table) LocalUnlock(handle);
  }
  HLOCAL handle;
  TabTable* table;
};

}  // namespace

HLOCAL NewTabTable(int count, HDC dc) {
  // The count is kept in an int16_t, so 0x7FFF is the largest a table can hold.
  if (count < 0 || count > 0x7FFF) return nullptr;
  HLOCAL handle = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, TableBytes(count));
  LockedTable locked(handle);
  if (!locked.table) {
    if (handle) LocalFree(handle);
    return nullptr;
  }
  locked.table->count = static_cast<int16_t>(count);
  locked.table->dc = dc;
  return handle;
}

void FreeTabTable(HLOCAL table) {
  if (table) LocalFree(table);
}

HDC SetTabTableDC(HLOCAL handle, HDC dc) {
  LockedTable locked(handle);
  if (!locked.table) return HDC{};
  HDC old = locked.table->dc;
  locked.table->dc = dc;
  return old;
}

int SetTabStop(HLOCAL handle, int n, int width, int alignment) {
  LockedTable locked(handle);
  // Entry 0 is refused because the drawing code relies on it staying zero wide.
  if (!locked.table || n < 1 || n > locked.table->count) return -1;
  locked.table->entries[n] = TabEntry{static_cast<int16_t>(width), static_cast<int16_t>(alignment)};
  return n;
}

// Makes one column per separator plus one, filling from entry 1. "C7\tL10\tL40" has two separators
// and gives three columns: centred 28, left 40 and left 160, in quarters of a digit.
HLOCAL ParseTabSpec(LPCSTR text, BOOL escape) {
  std::string layout = text ? text : "";
  if (escape) {
    std::string out;
    for (std::size_t i = 0; i < layout.size(); ++i) {
      if (layout[i] == '\\' && i + 1 < layout.size() && layout[i + 1] == 't') {
        out += '\t';
        ++i;
      } else {
        out += layout[i];
      }
    }
    layout = out;
  }
  // Separators in a row are not merged: "L5, L6" counts three columns, the middle one left-aligned
  // and 0 wide.
  int count = 1 + static_cast<int>(std::count_if(layout.begin(), layout.end(), IsSeparator));
  HLOCAL handle = NewTabTable(std::min(count, 0x7FFF), HDC{});
  LockedTable locked(handle);
  if (!locked.table) return handle;
  std::size_t at = 0;
  // Every write stays inside the table it made: one entry per separator
  // plus one, however the separators run.
  for (int n = 1; n <= locked.table->count && at <= layout.size(); ++n) {
    char kind = at < layout.size() ? layout[at] : '\0';
    TabEntry& entry = locked.table->entries[n];
    entry.alignment = kind == 'C' ? kAlignCentre : kind == 'D' ? kAlignDecimal : kind == 'R' ? kAlignRight : kAlignLeft;
    // The first character of a column is used up as its letter whatever it is, so a number needs
    // one before it: "L10" gives 10, "10" gives 0.
    if (at < layout.size() && !IsSeparator(kind)) ++at;
    // The number: digits, a fraction allowed; none or a sign gives 0.
    double value = 0, scale = 0;
    while (at < layout.size() && !IsSeparator(layout[at])) {
      char c = layout[at++];
      // After the point, scale shrinks tenfold with each digit: "L2.5" adds 5 * 0.1 to 2 and is
      // stored as 10 quarters. A second point falls through to the last branch and zeroes the
      // column.
      if (c == '.' && scale == 0) {
        scale = 1;
      } else if (c >= '0' && c <= '9') {
        if (scale == 0) {
          value = std::min(value * 10 + (c - '0'), 1e9);
        } else {
          scale /= 10;
          value += (c - '0') * scale;
        }
      } else {
        value = 0;
        while (at < layout.size() && !IsSeparator(layout[at])) ++at;
      }
    }
    // Held to what the 16-bit width can store; fractions below a quarter digit are cut off.
    entry.width = static_cast<int16_t>(std::min(value * 4, 32767.0));
    ++at;  // past the separator
  }
  return handle;
}

HLOCAL CreateTabFromIDS(HINSTANCE module, UINT id) {
  char text[256] = {};
  if (LoadString(module, id, text, sizeof text) <= 0) return nullptr;
  // ParseTabSpec knows only capital letters; a small "r" would become a left column.
  CharUpper(text);
  return ParseTabSpec(text, FALSE);
}

HLOCAL CreateJobTabTable(HDC dc, UINT id) {
  HLOCAL table = CreateTabFromIDS(ReportResourceModule(), id);
  if (table) {
    SetTabTableDC(table, dc);
    ScaleTabStops(table, dc);
  }
  return table;
}

DWORD GetDigitWidth(HDC dc) {
  SIZE size{};
  if (!GetTextExtentPoint32A(dc, "0123456789", 10, &size)) return 0;
  // Ten digits are measured at once and divided, rounding down: 83 pixels give a digit width of 8.
  return (static_cast<DWORD>(size.cy & 0xFFFF) << 16) | static_cast<DWORD>((size.cx / 10) & 0xFFFF);
}

void ScaleTabStops(HLOCAL handle, HDC dc) {
  LockedTable locked(handle);
  if (!locked.table) return;
  long digit = LOWORD(GetDigitWidth(dc));
  for (int n = 0; n <= locked.table->count; ++n) {
    TabEntry& entry = locked.table->entries[n];
    // The minus sign marks a width as device units. With a digit 8 wide, 40 quarters become -80.
    // Widths already negative are skipped, so scaling twice changes nothing.
    if (entry.width > 0) entry.width = static_cast<int16_t>(-std::min(digit * entry.width / 4, 32767L));
  }
}

int GetTabStopWidth(const TabEntry* entries, int column, int digit_width) {
  int width = entries[column].width;
  if (width < 0) return -width;
  return digit_width * width / 4;
}

int GetTabColumnsWidth(HLOCAL handle, HDC dc, int n) {
  LockedTable locked(handle);
  if (!locked.table || n < 0 || n > locked.table->count) return 0;
  // The table's own context, when set, wins over the caller's.
  HDC measure = locked.table->dc ? locked.table->dc : dc;
  int digit = LOWORD(GetDigitWidth(measure));
  int sum = 0;
  for (int i = 0; i <= n; ++i) sum += GetTabStopWidth(locked.table->entries, i, digit);
  return static_cast<int16_t>(sum);
}
