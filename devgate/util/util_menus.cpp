// Macros in menu item texts.
#include <cstring>

#include "devgate/devgate_utils.h"
#include "foundation/modelbase/modelbase.h"

namespace {

constexpr int kItemText = 80;  // 79 characters and a zero
constexpr int kMaxDepth = 16;

int ExpandItems(HMENU menu, UINT table1, UINT table2, WORD flags, int depth) {
  int changed = 0;
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (HMENU sub = GetSubMenu(menu, i); sub && depth < kMaxDepth) changed += ExpandItems(sub, table1, table2, flags, depth + 1);
    char text[kItemText] = "";
    MENUITEMINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING | MIIM_FTYPE;
    info.dwTypeData = text;
    info.cch = sizeof text;
    if (!GetMenuItemInfo(menu, static_cast<UINT>(i), TRUE, &info) || info.fType == MFT_SEPARATOR || !text[0]) continue;
    char expanded[kItemText];
    std::memcpy(expanded, text, sizeof text);
    ExpandStringFromRes(expanded, sizeof expanded, 0, table1, table2, flags);
    if (std::strcmp(expanded, text) == 0) continue;
    MENUITEMINFO set{};
    set.cbSize = sizeof set;
    set.fMask = MIIM_STRING;
    set.dwTypeData = expanded;
    if (SetMenuItemInfo(menu, static_cast<UINT>(i), TRUE, &set)) ++changed;
  }
  return changed;
}

}  // namespace

extern "C" {

int ExpandMenuMacros(HMENU menu, HMODULE, UINT table1, UINT table2, WORD flags) {
  if (!IsMenu(menu)) return 0;
  return ExpandItems(menu, table1, table2, flags, 0);
}

}  // extern "C"
