// CScrollBar: the framework's object over a "ScrollBar" control.
#pragma once

#include "platform/framework/wnd.h"

class FRAMEWORK_API CScrollBar : public CWnd {
  DECLARE_DYNAMIC(CScrollBar)
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetScrollPos() const;
  int SetScrollPos(int pos, BOOL redraw = TRUE);
  void GetScrollRange(LPINT min, LPINT max) const;
  void SetScrollRange(int min, int max, BOOL redraw = TRUE);
};
