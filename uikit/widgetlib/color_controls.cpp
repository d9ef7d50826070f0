#include "uikit/widgetlib/color_controls.h"

namespace {

COLORREF Resolved(COLORREF color, int system) { return color == kSystemColor ? GetSysColor(system) : color; }

void ReplaceBrush(HBRUSH& brush, COLORREF color) {
  if (brush) DeleteObject(brush);
  brush = CreateSolidBrush(color);
}

HDC DCOf(WPARAM wparam) { return HDC::FromValue(static_cast<std::uint32_t>(wparam)); }

}  // namespace

CColorBarStatic::CColorBarStatic(COLORREF text_color, COLORREF background_color)
    : m_crText(text_color), m_crBackground(background_color) {
  ReplaceBrush(m_hBackground, m_crBackground);
}

CColorBarStatic::~CColorBarStatic() {
  if (m_hBackground) DeleteObject(m_hBackground);
}

void CColorBarStatic::SetTextColor(COLORREF color) {
  m_crText = color;
  if (m_hWnd) Invalidate();
}

void CColorBarStatic::SetBkColor(COLORREF color) {
  m_crBackground = color;
  ReplaceBrush(m_hBackground, color);
  if (m_hWnd) Invalidate();
}

BOOL CColorBarStatic::OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  if (message != WM_CTLCOLORSTATIC || static_cast<std::uint32_t>(lparam) != m_hWnd.Value())
    return CStatic::OnChildNotify(message, wparam, lparam, result);
  ::SetTextColor(DCOf(wparam), m_crText);
  ::SetBkColor(DCOf(wparam), m_crBackground);
  if (result) *result = static_cast<LRESULT>(m_hBackground.Value());
  return TRUE;
}

BEGIN_MESSAGE_MAP(CColorComboBox, CComboBox)
  ON_MESSAGE(WM_CTLCOLOREDIT, OnCtlColorEdit)
  ON_MESSAGE(WM_CTLCOLORLISTBOX, OnCtlColorListBox)
END_MESSAGE_MAP()

CColorComboBox::CColorComboBox(COLORREF text_color, COLORREF background_color)
    : m_crText(text_color), m_crBackground(background_color) {
  ReplaceBrush(m_hBackground, Resolved(m_crBackground, COLOR_WINDOW));
}

CColorComboBox::~CColorComboBox() {
  if (m_hBackground) DeleteObject(m_hBackground);
}

COLORREF CColorComboBox::SetTextColor(COLORREF color) {
  COLORREF previous = m_crText;
  m_crText = color;
  if (m_hWnd) Invalidate();
  return previous;
}

COLORREF CColorComboBox::SetBkColor(COLORREF color) {
  COLORREF previous = m_crBackground;
  m_crBackground = color;
  ReplaceBrush(m_hBackground, Resolved(color, COLOR_WINDOW));
  if (m_hWnd) Invalidate();
  return previous;
}

WNDPROC* CColorComboBox::GetSuperWndProcAddr() { return &m_pfnSuperWndProc; }

HBRUSH CColorComboBox::OnCtlColor(CDC* dc, CWnd*, UINT ctl_color) {
  if (ctl_color != CTLCOLOR_EDIT && ctl_color != CTLCOLOR_LISTBOX)
    return HBRUSH::FromValue(static_cast<std::uint32_t>(Default()));
  ::SetTextColor(*dc, Resolved(m_crText, COLOR_WINDOWTEXT));
  ::SetBkColor(*dc, Resolved(m_crBackground, COLOR_WINDOW));
  return m_hBackground;
}

LRESULT CColorComboBox::OnCtlColorEdit(WPARAM wparam, LPARAM lparam) {
  CDC dc(DCOf(wparam));
  return static_cast<LRESULT>(
      OnCtlColor(&dc, CWnd::FromHandle(HWND::FromValue(static_cast<std::uint32_t>(lparam))), CTLCOLOR_EDIT).Value());
}

LRESULT CColorComboBox::OnCtlColorListBox(WPARAM wparam, LPARAM lparam) {
  CDC dc(DCOf(wparam));
  return static_cast<LRESULT>(
      OnCtlColor(&dc, CWnd::FromHandle(HWND::FromValue(static_cast<std::uint32_t>(lparam))), CTLCOLOR_LISTBOX)
          .Value());
}
