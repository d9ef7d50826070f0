// The frame of a property sheet made in memory: a tab control as large as
// the largest page plus its tabs and edges, and a row of buttons below it,
// right-aligned. The sheet takes its font from the first page.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/kernel/dialog_template.h"

namespace lumaro::dialog {

struct SheetButton {
  const char* text;
  int id;
  DWORD style;
};

PLATFORM_API DialogTemplate SheetFrameTemplate(const std::string& caption, const std::vector<const DialogTemplate*>& pages,
                                               std::span<const SheetButton> buttons, int tab_id);

}  // namespace lumaro::dialog
