// Menus of another process's windows (internal to platform). Menus live in
// the process that made them, so GetMenu of another process's window answers
// a handle of this process that stands for that window's menu bar, and the
// reading calls on it (and on the pop-ups it gives) ask the owning process,
// on the window's thread, over its message port: they see the menu as it is
// at that moment. Such a handle has the top bit set, which a menu of this
// process never has; the table of them is small and bounded, one handle per
// window and menu however often it is asked for, and a handle whose window or
// process has gone answers as an invalid menu does.
#pragma once

#include <optional>

#include "platform/base/wintypes.h"
#include "platform/user/thread_queue.h"
#include "platform/user/window_table.h"

namespace lumaro::user {

// The platform's own message that carries a menu query; it never reaches a
// window procedure.
inline constexpr UINT kRemoteMenuMessage = 0x03F2;

inline constexpr std::uint32_t kForeignMenuBit = 0x80000000u;
inline bool IsForeignMenu(HMENU menu) { return (menu.Value() & kForeignMenuBit) != 0; }

// The handle standing for the menu bar of `window`, a window of another
// process; null when it has none or its process does not answer.
HMENU ForeignMenuBar(const WindowRecord& window);

// The reading calls on a foreign handle, with the answers of their local
// counterparts (-1 / null / 0xFFFFFFFF / 0 for a handle that is not, or no
// longer, a menu).
int ForeignMenuItemCount(HMENU menu);
HMENU ForeignSubMenu(HMENU menu, int position);
UINT ForeignMenuItemID(HMENU menu, int position);
UINT ForeignMenuState(HMENU menu, UINT item, UINT flags);
int ForeignMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
bool ForeignMenuLives(HMENU menu);

// WM_INITMENU and WM_INITMENUPOPUP name a menu in wParam: sent to a window
// of the process that owns a foreign handle, they carry the owner's own
// handle, so that its window procedure changes the menu it knows.
WPARAM MenuParamForTarget(const WindowRecord& target, UINT msg, WPARAM wparam);

// For the owning side: answers a query on the calling thread.
void ServeMenuQuery(IncomingSend& send);

}  // namespace lumaro::user
