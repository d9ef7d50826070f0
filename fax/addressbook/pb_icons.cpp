// dialcard's icons from its resource module.
#include "fax/addressbook/pb_icons.h"

#include "fax/addressbook/dialcard_module.h"

namespace dialcard {

HICON LoadPbIcon(UINT id, int size) {
  HMODULE module = ResourceModule();
  // A null module would load the system's standard icons instead.
  if (!module) module = GetModuleHandle(nullptr);
  return HandleCast<HICON>(LoadImage(module, MAKEINTRESOURCE(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

HICON BigIcon() {
  static HICON icon = LoadPbIcon(kIconBig, GetSystemMetrics(SM_CXICON));
  return icon;
}

void SetBigIcon(HWND dialog) {
  if (HICON icon = BigIcon()) SendMessage(dialog, WM_SETICON, ICON_BIG, static_cast<LPARAM>(icon.Value()));
}

}  // namespace dialcard
