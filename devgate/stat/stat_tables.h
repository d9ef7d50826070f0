// The status window's three constant tables: the event rows (results of
// fax, copy and scan jobs), the error rows (device conditions) and the
// activity rows (what the device is doing), each naming a message, caption,
// help link, picture animation, tray icon set and buttons.
#pragma once

#include "platform/windows.h"

namespace devgate {

// Button bits of a row.
inline constexpr DWORD kStatButtonOk = 0x01;
inline constexpr DWORD kStatButtonAlign = 0x04;
inline constexpr DWORD kStatButtonCancel = 0x08;
inline constexpr DWORD kStatButtonFaxLog = 0x10;
inline constexpr DWORD kStatButtonHelp = 0x20;

enum class StatTest : BYTE { kEqual, kBits };

struct StatRow {
  int kind;  // the status kind (event and error rows), or the status flag (activity rows)
  DWORD value;
  StatTest test;
  DWORD flags_mask;
  UINT message;
  UINT help_link;
  int animation;
  int icon_set;
  UINT caption;
  DWORD buttons;
};

inline constexpr int kEventRowCount = 70;
inline constexpr int kErrorRowCount = 18;
inline constexpr int kActivityRowCount = 16;
extern const StatRow kEventRows[kEventRowCount];
extern const StatRow kErrorRows[kErrorRowCount];
// Activity rows: `kind` holds the status flag; value, test and mask are unused.
extern const StatRow kActivityRows[kActivityRowCount];

// Whether `row`'s test matches status value `v`.
inline bool RowMatches(const StatRow& row, DWORD v) {
  return row.test == StatTest::kEqual ? v == row.value : (v & row.value) != 0;
}

}  // namespace devgate
