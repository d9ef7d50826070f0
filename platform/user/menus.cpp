// The process's menus: a table of menu objects by handle (handle_slots.h),
// each a list of items; a pop-up item names its menu by handle. Windows' menu
// bars are kept beside the table, by window.
#include "platform/user/menus.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/kernel/error.h"
#include "platform/kernel/menu_resources.h"
#include "platform/kernel/resources.h"
#include "platform/user/handle_slots.h"
#include "platform/user/menus_foreign.h"
#include "platform/user/window.h"

namespace lumaro {
namespace {

struct MenuItem {
  UINT type = MFT_STRING;
  UINT state = MFS_ENABLED;
  UINT id = 0;
  HMENU popup;
  ULONG_PTR data = 0;
  std::string text;
};

struct Menu {
  std::vector<MenuItem> items;
};

struct MenuTable {
  std::recursive_mutex lock;
  user::HandleSlots<Menu, 0x7FFF> menus;  // the top bit stays free for other processes' menus
  std::map<std::uint32_t, HMENU> bars;  // window handle value to its menu bar
};

MenuTable& Table() {
  static auto* table = new MenuTable;
  return *table;
}

// The live menu of a handle, or null; the table's lock must be held.
Menu* Find(MenuTable& t, HMENU h) { return t.menus.Find(h.Value()); }

HMENU NewMenu(MenuTable& t) { return HMENU::FromValue(t.menus.Insert(Menu{})); }

void Destroy(MenuTable& t, HMENU h, int depth) {
  Menu* m = Find(t, h);
  if (!m || depth > 32) return;
  std::vector<HMENU> popups;
  for (const MenuItem& item : m->items)
    if (item.popup) popups.push_back(item.popup);
  t.menus.Remove(h.Value());
  for (HMENU p : popups) Destroy(t, p, depth + 1);
}

// The item `item` of `menu` by position, or by command in it and its pop-ups.
MenuItem* FindItem(MenuTable& t, HMENU menu, UINT item, bool by_position, int depth = 0) {
  Menu* m = Find(t, menu);
  if (!m || depth > 32) return nullptr;
  if (by_position) return item < m->items.size() ? &m->items[item] : nullptr;
  for (MenuItem& i : m->items) {
    if (!i.popup && i.type != MFT_SEPARATOR && i.id == item) return &i;
    if (i.popup)
      if (MenuItem* found = FindItem(t, i.popup, item, false, depth + 1)) return found;
  }
  return nullptr;
}

HMENU Build(MenuTable& t, const std::vector<MenuTemplateItem>& items) {
  HMENU h = NewMenu(t);
  if (!h) return nullptr;
  for (const auto& source : items) {
    MenuItem item;
    item.text = source.text;
    item.id = source.id;
    if (source.flags & MF_SEPARATOR) item.type = MFT_SEPARATOR;
    if (source.flags & (MF_GRAYED | MF_DISABLED)) item.state |= MFS_GRAYED;
    if (source.flags & MF_CHECKED) item.state |= MFS_CHECKED;
    if (source.flags & MF_POPUP) item.popup = Build(t, source.children);
    Find(t, h)->items.push_back(std::move(item));
  }
  return h;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// Runs `use` on the item under the table's lock; FALSE without a record or an item.
template <class Use>
BOOL OnItem(HMENU menu, UINT item, BOOL by_position, const MENUITEMINFO* info, Use use) {
  if (!info) return Fail(ERROR_INVALID_PARAMETER);
  MenuTable& t = Table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  MenuItem* found = FindItem(t, menu, item, by_position != FALSE);
  if (!found) return Fail(ERROR_INVALID_PARAMETER);
  return use(t, *found);
}

void ReadItem(const MenuItem& found, MENUITEMINFO& info) {
  UINT mask = info.fMask;
  if (mask & (MIIM_TYPE | MIIM_FTYPE)) info.fType = found.type;
  if (mask & MIIM_STATE) info.fState = found.state;
  if (mask & MIIM_ID) info.wID = found.id;
  if (mask & MIIM_SUBMENU) info.hSubMenu = found.popup;
  if (mask & MIIM_DATA) info.dwItemData = found.data;
  bool wants_text = (mask & MIIM_STRING) || ((mask & MIIM_TYPE) && found.type == MFT_STRING);
  if (!wants_text) return;
  if (!info.dwTypeData || info.cch == 0) {
    info.cch = static_cast<UINT>(found.text.size());
    return;
  }
  std::size_t n = std::min<std::size_t>(found.text.size(), info.cch - 1);
  std::memcpy(info.dwTypeData, found.text.data(), n);
  info.dwTypeData[n] = '\0';
  info.cch = static_cast<UINT>(n);
}

BOOL WriteItem(MenuTable& t, MenuItem& found, const MENUITEMINFO& info) {
  UINT mask = info.fMask;
  if ((mask & MIIM_SUBMENU) && info.hSubMenu && !Find(t, info.hSubMenu)) return Fail(ERROR_INVALID_HANDLE);
  if (mask & (MIIM_TYPE | MIIM_FTYPE)) found.type = info.fType & MFT_SEPARATOR;
  if (mask & MIIM_STATE) found.state = info.fState;
  if (mask & MIIM_ID) found.id = info.wID;
  if (mask & MIIM_SUBMENU) found.popup = info.hSubMenu;
  if (mask & MIIM_DATA) found.data = info.dwItemData;
  bool sets_text = (mask & MIIM_STRING) || ((mask & MIIM_TYPE) && info.fType == MFT_STRING);
  if (sets_text) found.text = info.dwTypeData ? info.dwTypeData : "";
  return TRUE;
}

}  // namespace
}  // namespace lumaro

HMENU CreateMenu() {
  auto& t = lumaro::Table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  return lumaro::NewMenu(t);
}

HMENU CreatePopupMenu() { return CreateMenu(); }

BOOL DestroyMenu(HMENU menu) {
  auto& t = lumaro::Table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  if (!lumaro::Find(t, menu)) return lumaro::Fail(ERROR_INVALID_HANDLE);
  lumaro::Destroy(t, menu, 0);
  return TRUE;
}

HMENU LoadMenu(HINSTANCE instance, LPCSTR name) {
  HRSRC found = FindResource(instance, name, RT_MENU);
  if (!found) return nullptr;
  auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(instance, found)));
  std::optional<std::vector<lumaro::MenuTemplateItem>> items;
  if (bytes) items = lumaro::ReadMenuTemplate({bytes, SizeofResource(instance, found)});
  if (!items) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  auto& t = lumaro::Table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  return lumaro::Build(t, *items);
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text) {
  auto& t = lumaro::Table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  lumaro::Menu* m = lumaro::Find(t, menu);
  if (!m) return lumaro::Fail(ERROR_INVALID_HANDLE);
  lumaro::MenuItem item;
  if (flags & MF_SEPARATOR) {
    item.type = MFT_SEPARATOR;
  } else if (flags & MF_POPUP) {
    item.popup = HMENU::FromValue(static_cast<std::uint32_t>(id));
    if (!lumaro::Find(t, item.popup)) return lumaro::Fail(ERROR_INVALID_HANDLE);
  } else {
    item.id = static_cast<UINT>(id);
  }
  if (flags & (MF_GRAYED | MF_DISABLED)) item.state |= MFS_GRAYED;
  if (flags & MF_CHECKED) item.state |= MFS_CHECKED;
  if (text && !(flags & MF_SEPARATOR)) item.text = text;
  std::size_t at = m->items.size();
  if (position != 0xFFFFFFFFu) {
    if (flags & MF_BYPOSITION) {
      at = std::min<std::size_t>(position, m->items.size());
    } else {
      auto it = std::find_if(m->items.begin(), m->items.end(),
                             [&](const lumaro::MenuItem& i) { return !i.popup && i.id == position; });
      if (it == m->items.end()) return lumaro::Fail(ERROR_INVALID_PARAMETER);
      at = static_cast<std::size_t>(it - m->items.begin());
    }
  }
  m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  return TRUE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text) {
  return InsertMenu(menu, 0xFFFFFFFFu, flags | MF_BYPOSITION, id, text);
}

BOOL IsMenu(HMENU menu) {
  if (lumaro::user::IsForeignMenu(menu)) return lumaro::user::ForeignMenuLives(menu) ? TRUE : FALSE;
  auto& t = lumaro::Table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  return lumaro::Find(t, menu) ? TRUE : FALSE;
}

int GetMenuItemCount(HMENU menu) {
  if (lumaro::user::IsForeignMenu(menu)) return lumaro::user::ForeignMenuItemCount(menu);
  auto& t = lumaro::Table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  lumaro::Menu* m = lumaro::Find(t, menu);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return -1;
  }
  return static_cast<int>(m->items.size());
}

HMENU GetSubMenu(HMENU menu, int position) {
  if (lumaro::user::IsForeignMenu(menu)) return lumaro::user::ForeignSubMenu(menu, position);
  auto& t = lumaro::Table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  if (position < 0) return nullptr;
  lumaro::MenuItem* item = lumaro::FindItem(t, menu, static_cast<UINT>(position), true);
  return item ? item->popup : nullptr;
}

UINT GetMenuItemID(HMENU menu, int position) {
  if (lumaro::user::IsForeignMenu(menu)) return lumaro::user::ForeignMenuItemID(menu, position);
  auto& t = lumaro::Table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  lumaro::MenuItem* item = position < 0 ? nullptr : lumaro::FindItem(t, menu, static_cast<UINT>(position), true);
  return item && !item->popup ? item->id : 0xFFFFFFFFu;
}

BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL by_position, LPMENUITEMINFO info) {
  return lumaro::OnItem(menu, item, by_position, info, [&](lumaro::MenuTable&, lumaro::MenuItem& found) {
    lumaro::ReadItem(found, *info);
    return TRUE;
  });
}

BOOL SetMenuItemInfo(HMENU menu, UINT item, BOOL by_position, LPCMENUITEMINFO info) {
  return lumaro::OnItem(menu, item, by_position, info, [&](lumaro::MenuTable& t, lumaro::MenuItem& found) {
    return lumaro::WriteItem(t, found, *info);
  });
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
  if (lumaro::user::IsForeignMenu(menu)) return lumaro::user::ForeignMenuString(menu, item, buffer, size, flags);
  auto& t = lumaro::Table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  lumaro::MenuItem* found = lumaro::FindItem(t, menu, item, (flags & MF_BYPOSITION) != 0);
  if (!found) return 0;
  if (!buffer || size <= 0) return static_cast<int>(found->text.size());
  std::size_t n = std::min<std::size_t>(found->text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, found->text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  if (lumaro::user::IsForeignMenu(menu)) return lumaro::user::ForeignMenuState(menu, item, flags);
  auto& t = lumaro::Table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  lumaro::MenuItem* found = lumaro::FindItem(t, menu, item, (flags & MF_BYPOSITION) != 0);
  if (!found) return 0xFFFFFFFFu;
  UINT state = found->state & (MFS_GRAYED | MFS_CHECKED | MFS_DEFAULT);
  if (found->type & MFT_SEPARATOR) state |= MF_SEPARATOR;
  if (!found->popup) return state;
  lumaro::Menu* popup = lumaro::Find(t, found->popup);
  UINT count = popup ? static_cast<UINT>(std::min<std::size_t>(popup->items.size(), 0xFF)) : 0;
  return MF_POPUP | (state & 0xFF) | count << 8;
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) {
  auto& t = lumaro::Table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  lumaro::Menu* m = lumaro::Find(t, menu);
  if (!m) return lumaro::Fail(ERROR_INVALID_HANDLE);
  auto& items = m->items;
  auto at = items.end();
  if (flags & MF_BYPOSITION) {
    if (item < items.size()) at = items.begin() + item;
  } else {
    at = std::find_if(items.begin(), items.end(),
                      [&](const lumaro::MenuItem& i) { return !i.popup && i.type != MFT_SEPARATOR && i.id == item; });
  }
  if (at == items.end()) return lumaro::Fail(ERROR_INVALID_PARAMETER);
  HMENU popup = at->popup;
  items.erase(at);
  if (popup) lumaro::Destroy(t, popup, 0);
  return TRUE;
}

HMENU GetMenu(HWND hwnd) {
  {
    auto& t = lumaro::Table();
    std::lock_guard<std::recursive_mutex> guard(t.lock);
    auto it = t.bars.find(hwnd.Value());
    if (it != t.bars.end()) {
      if (IsWindow(hwnd) && lumaro::Find(t, it->second)) return it->second;
      t.bars.erase(it);
      return nullptr;
    }
  }
  // Another process's window: its owner answers, without this table's lock
  // held while this thread waits and serves what is sent to it.
  auto rec = lumaro::user::WindowTable::Find(hwnd);
  if (!rec || rec->pid == lumaro::user::CurrentProcessId()) return nullptr;
  return lumaro::user::ForeignMenuBar(*rec);
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  if (!IsWindow(hwnd)) return lumaro::Fail(ERROR_INVALID_WINDOW_HANDLE);
  auto& t = lumaro::Table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  if (menu && !lumaro::Find(t, menu)) return lumaro::Fail(ERROR_INVALID_HANDLE);
  if (menu) {
    t.bars[hwnd.Value()] = menu;
  } else {
    t.bars.erase(hwnd.Value());
  }
  return TRUE;
}

BOOL DrawMenuBar(HWND hwnd) { return IsWindow(hwnd) ? TRUE : lumaro::Fail(ERROR_INVALID_WINDOW_HANDLE); }
