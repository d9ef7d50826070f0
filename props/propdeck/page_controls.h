// Small helpers over a page's controls, by control ID.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/windows.h"

namespace propdeck {

inline void SetCheck(HWND page, int id, bool on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }
inline bool Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }
inline void ShowItem(HWND page, int id, bool show) { ShowWindow(GetDlgItem(page, id), show ? SW_SHOW : SW_HIDE); }
inline void EnableItem(HWND page, int id, bool enable) { EnableWindow(GetDlgItem(page, id), enable ? TRUE : FALSE); }
inline void EnableItems(HWND page, std::initializer_list<int> ids, bool enable) {
  for (int id : ids) EnableItem(page, id, enable);
}
inline void SetItemText(HWND page, int id, const std::string& text) { SetDlgItemText(page, id, text.c_str()); }
// At most `limit` characters of a control's text.
inline std::string ItemText(HWND page, int id, int limit) {
  std::string text(static_cast<std::size_t>(limit) + 1, '\0');
  UINT n = GetDlgItemText(page, id, text.data(), limit + 1);
  text.resize(n);
  return text;
}
inline void LimitItem(HWND page, int id, int limit) { SendDlgItemMessage(page, id, EM_LIMITTEXT, limit, 0); }
// Fills a combo box with the texts of string resources, in order.
void FillCombo(HWND page, int id, std::initializer_list<UINT> strings);
inline void SelectCombo(HWND page, int id, int index) { SendDlgItemMessage(page, id, CB_SETCURSEL, index, 0); }
// The selected item, or 0 when none is.
inline int ComboSelection(HWND page, int id) {
  int index = static_cast<int>(SendDlgItemMessage(page, id, CB_GETCURSEL, 0, 0));
  return index < 0 ? 0 : index;
}

}  // namespace propdeck
