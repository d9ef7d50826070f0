// The fifteen machine-wide switches: one row per switch, each a word of
// section "Common" of "inkdrv.INI" (row 0 lives in WIN.INI), with the
// control that shows it and the handler that loads or saves it.
#pragma once

#include <cstdint>

class CHackerMenuDlg;

inline constexpr int kSettingRows = 15;

// Direction of a handler call.
inline constexpr int kLoadRow = 0;
inline constexpr int kSaveRow = 1;

// A handler: non-zero on success.
using SettingHandler = int (*)(CHackerMenuDlg* dialog, int direction);

// A native record: the key and the handler are pointers.
struct SettingEntry {
  const char16_t* key;
  std::uint16_t defaultValue;
  std::int32_t control;
  SettingHandler handler;  // null: the generic handler
};

// Fills the table in row order.
void FillSettingTable(SettingEntry (&table)[kSettingRows]);

// The handlers of the rows with their own.
int PortRedirectionHandler(CHackerMenuDlg* dialog, int direction);
int LargeMemoryHandler(CHackerMenuDlg* dialog, int direction);
int BlackTreatmentHandler(CHackerMenuDlg* dialog, int direction);
// True when GetVersion names a system up to 3.94, where ports are redirected.
bool IsOldWindows();
