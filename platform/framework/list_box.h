// CListBox: the framework's object over a "ListBox" control.
#pragma once

#include "platform/dialog/list_box.h"
#include "platform/framework/wnd.h"

class FRAMEWORK_API CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)
 public:
  int AddString(LPCSTR text) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
  int DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index, 0)); }
  void ResetContent() { SendMessage(LB_RESETCONTENT, 0, 0); }
  int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT, 0, 0)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL, 0, 0)); }
  int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index), 0)); }
  int GetTextLen(int index) const { return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index), 0)); }
  void GetText(int index, CString& text) const;
};
