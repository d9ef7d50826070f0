// CListBox: the framework's object over a "ListBox" control.
#pragma once

#include "platform/dialog/list_box.h"
#include "platform/framework/wnd.h"

// Keeps no copy of the items: the calls after Create are messages to the control, so its window
// must exist first.
class FRAMEWORK_API CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  int AddString(LPCSTR text);
  int InsertString(int index, LPCSTR text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetText(int index, LPSTR buffer) const;
  // Sizes its own storage, so prefer it where the text's length is not known.
  void GetText(int index, CString& text) const;
  int GetTextLen(int index) const;
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  int FindStringExact(int start, LPCSTR text) const;
  // For multiple-selection lists, as are GetSelCount and GetSelItems; SetCurSel and GetCurSel
  // serve single-selection ones.
  int SetSel(int index, BOOL select = TRUE);
  int GetSel(int index) const;
  int GetSelCount() const;
  int GetSelItems(int max, LPINT indices) const;
  int SetCurSel(int index);
  int GetCurSel() const;
  int SetTopIndex(int index);
  int GetTopIndex() const;
  BOOL SetTabStops(int count, const int* stops);
};
