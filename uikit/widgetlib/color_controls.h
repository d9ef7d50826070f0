// Controls with colours of their own: a static control (its text and
// background, answering the colour message its parent hands back to it) and
// a combo box (its field and list, answering the colour messages of its
// parts). 0xFFFFFFFF stands for the system window-text and window colours.
#pragma once

#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/widgetlib_export.h"

inline constexpr COLORREF kSystemColor = 0xFFFFFFFF;

class WIDGETLIB_API CColorBarStatic : public CStatic {
 public:
  CColorBarStatic(COLORREF text_color, COLORREF background_color);
  ~CColorBarStatic() override;
  void SetTextColor(COLORREF color);
  void SetBkColor(COLORREF color);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;

 private:
  COLORREF m_crText;
  COLORREF m_crBackground;
  HBRUSH m_hBackground;
};

class WIDGETLIB_API CColorComboBox : public CComboBox {
 public:
  explicit CColorComboBox(COLORREF text_color = kSystemColor, COLORREF background_color = kSystemColor);
  ~CColorComboBox() override;
  // The previous colour.
  COLORREF SetTextColor(COLORREF color);
  COLORREF SetBkColor(COLORREF color);

 protected:
  WNDPROC* GetSuperWndProcAddr() override;
  // The field (CTLCOLOR_EDIT) and the list (CTLCOLOR_LISTBOX) get the
  // colours; other parts the framework's handling.
  HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT ctl_color);
  LRESULT OnCtlColorEdit(WPARAM wparam, LPARAM lparam);
  LRESULT OnCtlColorListBox(WPARAM wparam, LPARAM lparam);
  DECLARE_MESSAGE_MAP()

 private:
  COLORREF m_crText;
  COLORREF m_crBackground;
  HBRUSH m_hBackground;
  WNDPROC m_pfnSuperWndProc = nullptr;
};
