// Item states, the default item, item changes, the window menu and the
// tracking of pop-up menus through the scripted responder, on top of the
// menu objects of menus.cpp.
#include <algorithm>
#include <functional>
#include <map>
#include <mutex>

#include "platform/user/menus.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace lumaro::user {
namespace {

std::mutex& Lock() {
  static auto* m = new std::mutex;
  return *m;
}
MenuResponder& Responder() {
  static auto* r = new MenuResponder;
  return *r;
}
// Window menus of this process's windows, by window handle value.
std::map<std::uint32_t, HMENU>& SystemMenus() {
  static auto* menus = new std::map<std::uint32_t, HMENU>;
  return *menus;
}

MENUITEMINFO StateInfo() {
  MENUITEMINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE;
  return info;
}

// Fills `items` from `menu`, each pop-up's items within it.
void Show(HMENU menu, std::vector<ShownMenuItem>& items, int depth = 0) {
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    char text[256] = "";
    MENUITEMINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE | MIIM_ID | MIIM_FTYPE | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof text;
    if (!GetMenuItemInfo(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    ShownMenuItem item;
    item.id = info.hSubMenu ? 0 : info.wID;
    item.text = text;
    item.separator = (info.fType & MFT_SEPARATOR) != 0;
    item.grayed = (info.fState & MFS_GRAYED) != 0;
    item.is_default = (info.fState & MFS_DEFAULT) != 0;
    item.popup = static_cast<bool>(info.hSubMenu);
    if (info.hSubMenu && depth < 8) Show(info.hSubMenu, item.items, depth + 1);
    items.push_back(item);
  }
}

}  // namespace

void SetMenuResponder(MenuResponder responder) {
  std::lock_guard<std::mutex> guard(Lock());
  Responder() = std::move(responder);
}

}  // namespace lumaro::user

using namespace lumaro::user;

int EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  MENUITEMINFO info = StateInfo();
  BOOL by_position = (flags & MF_BYPOSITION) ? TRUE : FALSE;
  if (!GetMenuItemInfo(menu, item, by_position, &info)) return -1;
  int previous = (info.fState & MFS_GRAYED) == MFS_GRAYED ? static_cast<int>(MF_GRAYED) : static_cast<int>(MF_ENABLED);
  info.fState &= ~MFS_GRAYED;
  if (flags & (MF_GRAYED | MF_DISABLED)) info.fState |= MFS_GRAYED;
  SetMenuItemInfo(menu, item, by_position, &info);
  return previous;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT by_position) {
  int count = GetMenuItemCount(menu);
  if (count < 0) return FALSE;
  bool found = item == static_cast<UINT>(-1);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFO info = StateInfo();
    info.fMask |= MIIM_ID;
    if (!GetMenuItemInfo(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    bool chosen = by_position ? static_cast<UINT>(i) == item : info.wID == item;
    found = found || chosen;
    info.fState = chosen ? (info.fState | MFS_DEFAULT) : (info.fState & ~MFS_DEFAULT);
    info.fMask = MIIM_STATE;
    SetMenuItemInfo(menu, static_cast<UINT>(i), TRUE, &info);
  }
  return found ? TRUE : FALSE;
}

UINT GetMenuDefaultItem(HMENU menu, UINT by_position, UINT) {
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFO info = StateInfo();
    info.fMask |= MIIM_ID;
    if (GetMenuItemInfo(menu, static_cast<UINT>(i), TRUE, &info) && (info.fState & MFS_DEFAULT))
      return by_position ? static_cast<UINT>(i) : info.wID;
  }
  return static_cast<UINT>(-1);
}

BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, UINT_PTR id, LPCSTR text) {
  MENUITEMINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE | MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
  info.fType = (flags & MF_SEPARATOR) ? MFT_SEPARATOR : MFT_STRING;
  info.fState = (flags & (MF_GRAYED | MF_DISABLED)) ? MFS_GRAYED : MFS_ENABLED;
  if (flags & MF_CHECKED) info.fState |= MFS_CHECKED;
  if (flags & MF_POPUP) {
    info.hSubMenu = HMENU::FromValue(static_cast<std::uint32_t>(id));
  } else {
    info.wID = static_cast<UINT>(id);
  }
  info.dwTypeData = const_cast<LPSTR>(text ? text : "");
  return SetMenuItemInfo(menu, item, (flags & MF_BYPOSITION) ? TRUE : FALSE, &info);
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  if (!IsWindow(hwnd)) return nullptr;
  std::lock_guard<std::mutex> guard(Lock());
  HMENU& menu = SystemMenus()[hwnd.Value()];
  if (menu && (revert || !IsMenu(menu))) {
    DestroyMenu(menu);
    menu = nullptr;
  }
  if (revert) return nullptr;
  if (!menu) {
    menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenu(menu, MF_STRING, SC_MOVE, "&Move");
    AppendMenu(menu, MF_STRING, SC_SIZE, "&Size");
    AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, SC_CLOSE, "&Close");
  }
  return menu;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!IsMenu(menu)) return FALSE;
  MenuResponder responder;
  {
    std::lock_guard<std::mutex> guard(Lock());
    responder = Responder();
  }
  UINT chosen = 0;
  if (responder) {
    ShownMenu shown;
    shown.flags = flags;
    shown.x = x;
    shown.y = y;
    shown.owner = owner;
    Show(menu, shown.items);
    chosen = responder(shown);
    // A greyed item or a separator cannot be chosen, nor one in a greyed pop-up.
    std::function<bool(const std::vector<ShownMenuItem>&)> refused = [&](const std::vector<ShownMenuItem>& items) {
      for (const ShownMenuItem& item : items) {
        if (item.id == chosen && (item.grayed || item.separator)) return true;
        if (item.popup && refused(item.items)) return true;
        if (item.popup && item.grayed && std::any_of(item.items.begin(), item.items.end(),
                                                     [&](const ShownMenuItem& i) { return i.id == chosen; }))
          return true;
      }
      return false;
    };
    if (chosen && refused(shown.items)) chosen = 0;
  }
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (chosen && owner) PostMessage(owner, WM_COMMAND, chosen, 0);
  return TRUE;
}
