// The record the positional forms fill: their eight values, the rest 0.
#pragma once

#include "uikit/alertbox/alertbox.h"

namespace alertbox {

inline VORNEMSGBOXPARAMS PositionalParams(HWND owner, DWORD style, DWORD device_id, DWORD picture, HMODULE module,
                                          LPCSTR text, LPCSTR headline, UINT type) {
  VORNEMSGBOXPARAMS p{};
  p.cbSize = kVorneMsgBoxParamsSize;
  p.hwndOwner = owner;
  p.dwStyle = style;
  p.dwDeviceID = device_id;
  p.dwPicture = picture;
  p.hModule = module;
  p.lpszText = text;
  p.lpszHeadline = headline;
  p.dwType = type;
  return p;
}

}  // namespace alertbox
