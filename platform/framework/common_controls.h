// CSliderCtrl and CSpinButtonCtrl: the framework's objects over the
// "msctls_trackbar32" and "msctls_updown32" controls.
#pragma once

#include "platform/dialog/controls.h"
#include "platform/framework/wnd.h"

class FRAMEWORK_API CSliderCtrl : public CWnd {
  DECLARE_DYNAMIC(CSliderCtrl)
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetRange(int low, int high, BOOL redraw = FALSE);
  void SetPos(int pos);
  int GetPos() const;
  void SetTicFreq(int frequency);
  void SetPageSize(int size);
  void SetLineSize(int size);
  // The x of tick `index` in client coordinates, the ends not counted; -1 past the last.
  int GetTicPos(int index) const;
  void GetChannelRect(LPRECT rect) const;
};

class FRAMEWORK_API CSpinButtonCtrl : public CWnd {
  DECLARE_DYNAMIC(CSpinButtonCtrl)
 public:
  void SetRange(short low, short high);
  CWnd* SetBuddy(CWnd* buddy);
  int SetPos(int pos);
  int GetPos() const;
};
