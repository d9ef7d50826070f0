// CAnimateCtrl: the framework's object over the "SysAnimate32" control.
#pragma once

#include "platform/dialog/animate.h"
#include "platform/framework/wnd.h"

class FRAMEWORK_API CAnimateCtrl : public CWnd {
  DECLARE_DYNAMIC(CAnimateCtrl)
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // A clip from a file (FALSE when it cannot be read and played).
  BOOL Open(LPCSTR file_name);
  // A clip from an "AVI" resource of the framework's resource module.
  BOOL Open(UINT resource_id);
  // From `from` to `to` (0xFFFF: the end), `repeat` times (-1: endlessly).
  BOOL Play(UINT from, UINT to, UINT repeat);
  BOOL Stop();
  BOOL Close();
};
