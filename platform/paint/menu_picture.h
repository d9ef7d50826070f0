// A tracked menu drawn as it pops up in the classic look, for tests and
// demonstrations to look at: grey face, raised border, items with their
// mnemonics, etched separators, grey items, the submenu arrow, and one
// submenu opened beside its item.
#pragma once

#include <string>

#include "platform/base/export.h"
#include "platform/user/menus.h"

namespace lumaro::user {

// `open_item` is the position among menu.items of the submenu shown open
// (its item highlighted); -1 opens none. False when the file is not written.
PLATFORM_API bool WriteMenuPng(const ShownMenu& menu, const std::string& path, int open_item = -1);

}  // namespace lumaro::user
