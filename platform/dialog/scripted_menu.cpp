// Choosing from a window's menu bar as a person does: the pop-up opens
// (WM_INITMENUPOPUP), then an enabled item's command goes to the window.
#include "platform/dialog/scripted_input.h"
#include "platform/user/mdi.h"
#include "platform/user/menus.h"

namespace lumaro::dialog {

namespace {

bool Grayed(HMENU menu, int position) {
  MENUITEMINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE;
  return GetMenuItemInfo(menu, static_cast<UINT>(position), TRUE, &info) && (info.fState & MFS_GRAYED);
}

}  // namespace

HMENU OpenMenuPopup(HWND window, int index) {
  HMENU bar = GetMenu(window);
  HMENU popup = bar ? GetSubMenu(bar, index) : HMENU();
  if (!popup) return popup;
  SendMessage(window, WM_INITMENUPOPUP, static_cast<WPARAM>(popup.Value()),
              static_cast<LPARAM>(MAKELONG(static_cast<WORD>(index), 0)));
  PumpInput();
  return popup;
}

bool ChooseMenuCommand(HWND window, UINT id) {
  HMENU bar = GetMenu(window);
  if (!bar) return false;
  for (int i = 0; i < GetMenuItemCount(bar); ++i) {
    if (!GetSubMenu(bar, i)) continue;
    HMENU popup = OpenMenuPopup(window, i);
    for (int j = 0; popup && j < GetMenuItemCount(popup); ++j) {
      if (GetMenuItemID(popup, j) != id) continue;
      if (Grayed(popup, j)) return false;
      PostMessage(window, WM_COMMAND, id, 0);
      PumpInput();
      return true;
    }
  }
  return false;
}

}  // namespace lumaro::dialog
