// CComboBox: the framework's object over a "ComboBox" control.
#pragma once

#include "platform/dialog/combo_box.h"
#include "platform/framework/wnd.h"

class FRAMEWORK_API CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  int AddString(LPCSTR text);
  int InsertString(int index, LPCSTR text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetLBText(int index, LPSTR buffer) const;
  void GetLBText(int index, CString& text) const;
  int GetLBTextLen(int index) const;
  int FindString(int start, LPCSTR text) const;
  int FindStringExact(int start, LPCSTR text) const;
  int SelectString(int start, LPCSTR text);
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  void ShowDropDown(BOOL show = TRUE);
  BOOL GetDroppedState() const;
  void GetDroppedControlRect(LPRECT rect) const;
  BOOL LimitText(int length);

  // An owner-drawn box's items, reached through the parent's WM_DRAWITEM,
  // WM_MEASUREITEM, WM_COMPAREITEM and WM_DELETEITEM; nothing in the base
  // (CompareItem answers 0).
  virtual void DrawItem(LPDRAWITEMSTRUCT draw);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT measure);
  virtual int CompareItem(COMPAREITEMSTRUCT* compare);
  virtual void DeleteItem(DELETEITEMSTRUCT* gone);
  BOOL OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;
};
