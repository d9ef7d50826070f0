/*
 * Wraps the trackbar and up-down controls, sending a message for each call and keeping no position
 * or range in the objects.
 */
#include "platform/framework/common_controls.h"

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(TRACKBAR_CLASS, "", style | WS_CHILD, rect, parent, id);
}

// The range goes as two messages: TBM_SETRANGE carries only 16-bit ends.
void CSliderCtrl::SetRange(int low, int high, BOOL redraw) {
  // The low end goes without a redraw whatever the caller asked, so the slider is not drawn with
  // half of the new range.
  SendMessage(TBM_SETRANGEMIN, FALSE, low);
  SendMessage(TBM_SETRANGEMAX, redraw, high);
}
void CSliderCtrl::SetPos(int pos) { SendMessage(TBM_SETPOS, TRUE, pos); }
int CSliderCtrl::GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
void CSliderCtrl::SetTicFreq(int frequency) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(frequency)); }
void CSliderCtrl::SetPageSize(int size) { SendMessage(TBM_SETPAGESIZE, 0, size); }
void CSliderCtrl::SetLineSize(int size) { SendMessage(TBM_SETLINESIZE, 0, size); }
int CSliderCtrl::GetTicPos(int index) const {
  return static_cast<int>(SendMessage(TBM_GETTICPOS, static_cast<WPARAM>(index)));
}
void CSliderCtrl::GetChannelRect(LPRECT rect) const {
  SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(rect));
}

void CSpinButtonCtrl::SetRange(short low, short high) {
  // The high end sits in the low word: 0 to 100 is sent as MAKELONG(100, 0). The WORD casts keep a
  // negative end's 16 bits from spilling into the other word.
  SendMessage(UDM_SETRANGE, 0, MAKELONG(static_cast<WORD>(high), static_cast<WORD>(low)));
}
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
  // A null buddy sends 0. The answer is the former buddy's handle value, which is turned back into
  // a window object.
  auto previous = static_cast<std::uint32_t>(SendMessage(UDM_SETBUDDY, buddy ? buddy->m_hWnd.Value() : 0));
  return CWnd::FromHandle(HWND::FromValue(previous));
}
int CSpinButtonCtrl::SetPos(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS, 0, pos)); }
int CSpinButtonCtrl::GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS)); }
