// What a fax log list shows of an entry: the cell texts by column kind and
// the order of two entries by a column, as the list pages and the printed
// log take them.
#pragma once

#include <string>

#include "fax/control/faxflow/logs/fclog.h"

namespace faxjournal {

// Column kinds: the sub-item numbers of the lists' columns.
inline constexpr int kKindDate = 0;
inline constexpr int kKindDuration = 1;
inline constexpr int kKindStationId = 2;
inline constexpr int kKindName = 3;
inline constexpr int kKindFaxNumber = 4;
inline constexpr int kKindPages = 5;
inline constexpr int kKindStatus = 6;

// The string of a status code; colour picks "Completed (color)".
UINT StatusStringId(LONG status, BYTE colour);
// Whole minutes, the separator and the seconds in two digits ("60:01").
std::string DurationText(DWORD seconds, const std::string& separator);
// One character of WIN.INI's "intl" "sTime", ":" when it is unset.
std::string TimeSeparator();
// The short date and the time without seconds of the entry's local time;
// empty for 0, a pending fax with no due time.
std::string DateTimeText(DWORD time);
// The text of a cell; strings come from the current resource modules.
std::string CellText(const FCLogEntry& entry, int kind);
// Below 0, 0 or above 0 for ascending order: times and durations as signed
// numbers, texts without case, pages and status codes as unsigned numbers.
int CompareEntries(const FCLogEntry& a, const FCLogEntry& b, int kind);

}  // namespace faxjournal
