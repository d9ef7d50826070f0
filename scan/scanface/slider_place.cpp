// Putting a slider where the template reserved its place.
#include "scan/scanface/slider_place.h"

namespace scanface {

bool MakeSliderInPlace(CWnd* dialog, int id, CSliderCtrl& slider) {
  HWND place = ::GetDlgItem(dialog->m_hWnd, id);
  if (!place) return false;
  RECT r{};
  ::GetWindowRect(place, &r);
  POINT top_left{r.left, r.top}, bottom_right{r.right, r.bottom};
  ::ScreenToClient(dialog->m_hWnd, &top_left);
  ::ScreenToClient(dialog->m_hWnd, &bottom_right);
  // The static gives up its ID, so the dialog finds the slider under it.
  ::SetWindowLong(place, GWL_ID, 0xFFFF);
  RECT at{top_left.x, top_left.y, bottom_right.x, bottom_right.y};
  if (!slider.Create(WS_VISIBLE | WS_TABSTOP | TBS_AUTOTICKS, at, dialog, static_cast<UINT>(id))) {
    ::SetWindowLong(place, GWL_ID, id);
    return false;
  }
  slider.SendMessage(WM_SETFONT, dialog->SendMessage(WM_GETFONT), FALSE);
  ::SetWindowPos(slider.m_hWnd, place, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ::ShowWindow(place, SW_HIDE);
  return true;
}

}  // namespace scanface
