// Menus: trees of items (commands, separators and pop-ups with items of their
// own) made in code or loaded from a module's MENU resource, with their texts,
// IDs and states. There is no screen, so a menu is never shown or tracked; a
// program reads and changes its items, and a window keeps the menu bar set on
// it with SetMenu (a class's menu name is not loaded by itself). Menu handles
// belong to the process that made them; GetMenu of another process's window
// answers a handle that stands for that window's menu bar, on which (and on
// the pop-ups it gives) GetMenuItemCount, GetSubMenu, GetMenuItemID,
// GetMenuState, GetMenuString and IsMenu ask the owning process, seeing the
// menu as it is then (a WM_INITMENU or WM_INITMENUPOPUP sent to the window
// with such a handle reaches it with the owner's own handle). Once that
// window or its process has gone, the handle answers as an invalid menu; the
// other calls do not take such handles.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

#define RT_MENU MAKEINTRESOURCE(4)

inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_DEFAULT = 0x1000;

// Sent before a menu bar opens; wParam is the menu.
inline constexpr UINT WM_INITMENU = 0x0116;

inline constexpr UINT MIIM_STATE = 0x0001;
inline constexpr UINT MIIM_ID = 0x0002;
inline constexpr UINT MIIM_SUBMENU = 0x0004;
inline constexpr UINT MIIM_CHECKMARKS = 0x0008;
inline constexpr UINT MIIM_TYPE = 0x0010;
inline constexpr UINT MIIM_DATA = 0x0020;
inline constexpr UINT MIIM_STRING = 0x0040;
inline constexpr UINT MIIM_BITMAP = 0x0080;
inline constexpr UINT MIIM_FTYPE = 0x0100;

inline constexpr UINT MFT_STRING = 0x0000;
inline constexpr UINT MFT_SEPARATOR = 0x0800;
inline constexpr UINT MFS_ENABLED = 0x0000;
inline constexpr UINT MFS_GRAYED = 0x0003;
inline constexpr UINT MFS_DISABLED = 0x0003;
inline constexpr UINT MFS_CHECKED = 0x0008;
inline constexpr UINT MFS_DEFAULT = 0x1000;

struct MENUITEMINFO {
  UINT cbSize;
  UINT fMask;
  UINT fType;
  UINT fState;
  UINT wID;
  HMENU hSubMenu;
  HBITMAP hbmpChecked;
  HBITMAP hbmpUnchecked;
  ULONG_PTR dwItemData;
  LPSTR dwTypeData;  // the text (MIIM_STRING, or MIIM_TYPE with MFT_STRING)
  UINT cch;          // its buffer's size in; the text's length out
  HBITMAP hbmpItem;
};
using LPMENUITEMINFO = MENUITEMINFO*;
using LPCMENUITEMINFO = const MENUITEMINFO*;

PLATFORM_API HMENU CreateMenu();
PLATFORM_API HMENU CreatePopupMenu();
// Destroys the menu and its pop-ups.
PLATFORM_API BOOL DestroyMenu(HMENU menu);
// The MENU resource `name` of a module (the program's for null).
PLATFORM_API HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
// With MF_POPUP `id` is the pop-up's menu handle value.
PLATFORM_API BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text);
// Inserts before the item at `position` (MF_BYPOSITION; past the end, or
// 0xFFFFFFFF, appends) or before the item with that command.
PLATFORM_API BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text);
PLATFORM_API BOOL IsMenu(HMENU menu);

// -1 for a handle that is not a menu.
PLATFORM_API int GetMenuItemCount(HMENU menu);
// Null when the item at `position` has no pop-up.
PLATFORM_API HMENU GetSubMenu(HMENU menu, int position);
// The command ID at `position`; 0xFFFFFFFF for a pop-up or no item.
PLATFORM_API UINT GetMenuItemID(HMENU menu, int position);
// By command, an item is looked for in the pop-ups as well.
PLATFORM_API BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL by_position, LPMENUITEMINFO info);
PLATFORM_API BOOL SetMenuItemInfo(HMENU menu, UINT item, BOOL by_position, LPCMENUITEMINFO info);
// The item's text (MF_BYCOMMAND or MF_BYPOSITION); its length, 0 when none.
PLATFORM_API int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
// The item's flags (MF_BYCOMMAND or MF_BYPOSITION): MF_GRAYED | MF_DISABLED
// for a greyed item, MF_CHECKED, MF_SEPARATOR, MF_DEFAULT; for a pop-up
// MF_POPUP and its flags in the low byte, its item count in the next.
// 0xFFFFFFFF without the item.
PLATFORM_API UINT GetMenuState(HMENU menu, UINT item, UINT flags);

// Removes an item (a pop-up item's menu is destroyed with it).
PLATFORM_API BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);

PLATFORM_API HMENU GetMenu(HWND hwnd);
PLATFORM_API BOOL SetMenu(HWND hwnd, HMENU menu);
PLATFORM_API BOOL DrawMenuBar(HWND hwnd);

// Item states and texts by command or position (menu_commands.cpp).
// EnableMenuItem answers the previous state (MF_GRAYED, MF_DISABLED or
// MF_ENABLED), -1 without the item.
PLATFORM_API int EnableMenuItem(HMENU menu, UINT item, UINT flags);
// One default item per menu (by command or position); -1 clears it.
PLATFORM_API BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT by_position);
PLATFORM_API UINT GetMenuDefaultItem(HMENU menu, UINT by_position, UINT flags);
// Gives the item new flags, command (or pop-up) and text.
PLATFORM_API BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, UINT_PTR id, LPCSTR text);

// The window menu: Restore, Move, Size, Minimize, Maximize, a separator and
// Close, kept per window of the process; `revert` makes it afresh.
inline constexpr UINT SC_SIZE = 0xF000;
inline constexpr UINT SC_MOVE = 0xF010;
inline constexpr UINT SC_MINIMIZE = 0xF020;
inline constexpr UINT SC_MAXIMIZE = 0xF030;
inline constexpr UINT SC_CLOSE = 0xF060;
inline constexpr UINT SC_RESTORE = 0xF120;
PLATFORM_API HMENU GetSystemMenu(HWND hwnd, BOOL revert);

// Tracking a pop-up menu. With no screen, the scripted menu responder plays
// the person: it sees the items as shown (a pop-up's own items within it)
// and answers the command chosen (0 for none), which may be one inside a
// pop-up. Without TPM_RETURNCMD the choice is posted to the owner as
// WM_COMMAND and the call answers TRUE; with it the call answers the
// command. Without a responder nothing is chosen.
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;
PLATFORM_API BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

#include <functional>
#include <string>
#include <vector>

namespace lumaro::user {

// An item as a tracked menu shows it.
struct ShownMenuItem {
  UINT id = 0;
  std::string text;
  bool separator = false;
  bool grayed = false;
  bool is_default = false;
  bool popup = false;
  std::vector<ShownMenuItem> items;  // a pop-up's own items
};
struct ShownMenu {
  std::vector<ShownMenuItem> items;
  UINT flags = 0;
  int x = 0, y = 0;
  HWND owner;
};
using MenuResponder = std::function<UINT(const ShownMenu& menu)>;
// Set per process; null removes it.
PLATFORM_API void SetMenuResponder(MenuResponder responder);

}  // namespace lumaro::user
