#include "platform/framework/frame_wnd.h"

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

CFrameWnd::CFrameWnd() = default;

BOOL CFrameWnd::Create(LPCSTR class_name, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent, LPCSTR) {
  return CWnd::Create(class_name, title, style & ~WS_VISIBLE, rect, parent, 0);
}
