// Window classes of this process: registration by name, without regard to
// case, and removal.
#include <string>

#include "platform/kernel/error.h"
#include "platform/user/local_window.h"
#include "platform/user/window_table.h"

using namespace lumaro::user;

namespace {

ATOM Register(UINT style, WNDPROC proc, int window_extra, HINSTANCE instance, LPCSTR name) {
  if (!name || !*name || !proc || window_extra < 0) return 0;
  auto cls = std::make_shared<WindowClass>();
  cls->name = std::string(name).substr(0, kClassNameMax);
  cls->style = style;
  cls->proc = proc;
  cls->window_extra = window_extra;
  cls->instance = instance;
  if (!AddClass(cls)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  return cls->atom;
}

}  // namespace

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc) return 0;
  return Register(wc->style, wc->lpfnWndProc, wc->cbWndExtra, wc->hInstance, wc->lpszClassName);
}

ATOM RegisterClassEx(const WNDCLASSEX* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEX)) return 0;
  return Register(wc->style, wc->lpfnWndProc, wc->cbWndExtra, wc->hInstance, wc->lpszClassName);
}

BOOL UnregisterClass(LPCSTR class_name, HINSTANCE) {
  if (!class_name) return FALSE;
  return RemoveClass(class_name) ? TRUE : FALSE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR class_name, WNDCLASS* out) {
  if (!class_name || !out) return FALSE;
  auto cls = FindClass(class_name);
  if (!cls || (cls->instance != instance && (cls->style & CS_GLOBALCLASS) == 0)) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *out = WNDCLASS{};
  out->style = cls->style;
  out->lpfnWndProc = cls->proc;
  out->cbWndExtra = cls->window_extra;
  out->hInstance = cls->instance;
  out->lpszClassName = class_name;
  return TRUE;
}

namespace lumaro::user {
bool WantsDoubleClicks(HWND hwnd) {
  char name[256] = "";
  GetClassName(hwnd, name, sizeof name);
  auto cls = FindClass(name);
  return cls && (cls->style & CS_DBLCLKS);
}
}  // namespace lumaro::user
