// Choosing from a window's menu bar as a person does: the pop-up opens
// (WM_INITMENUPOPUP), then an enabled item's command goes to the window.
// And files dropped on a window.
#include <unistd.h>

#include "platform/dialog/scripted_input.h"
#include "platform/kernel/global_memory.h"
#include "platform/shell/drop_files.h"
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

bool DropFiles(HWND window, const std::vector<std::string>& paths, POINT point) {
  if (!(static_cast<DWORD>(GetWindowLong(window, GWL_EXSTYLE)) & WS_EX_ACCEPTFILES)) return false;
  HDROP drop = lumaro::shell::MakeDropBlock(paths, point);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  bool remote = pid != static_cast<DWORD>(getpid());
  // Sent, not posted: the block is copied into the send for another process.
  LRESULT sent = SendMessage(window, WM_DROPFILES, static_cast<WPARAM>(drop.Value()), 0);
  (void)sent;
  // A window of this process freed the block with DragFinish; another got a copy.
  if (remote) GlobalFree(drop);
  PumpInput();
  return true;
}

}  // namespace lumaro::dialog
