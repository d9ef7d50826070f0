// CFrameWnd: a program's top-level window, made by Create with its style and
// rectangle and shown only when the program asks; the program's class derived from it
// carries the message map.
#pragma once

#include "platform/framework/wnd.h"

class FRAMEWORK_API CFrameWnd : public CWnd {
  DECLARE_DYNAMIC(CFrameWnd)
 public:
  CFrameWnd();
  // A top-level window of the framework's class (or `class_name`); never
  // shown by Create, whatever `style` holds.
  BOOL Create(LPCSTR class_name, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent = nullptr,
              LPCSTR menu_name = nullptr);
};
