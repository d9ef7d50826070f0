// One visible child of a dialog template made in code, in dialog units
// (internal: the common dialogs' own windows).
#pragma once

#include <cstdint>

#include "platform/dialog/dialog.h"

namespace lumaro::dialog {

inline DialogItemTemplate TemplateItem(std::uint32_t style, int x, int y, int cx, int cy, int id, const char* cls,
                                       const char* text) {
  DialogItemTemplate item;
  item.style = WS_CHILD | WS_VISIBLE | style;
  item.x = static_cast<std::int16_t>(x);
  item.y = static_cast<std::int16_t>(y);
  item.cx = static_cast<std::int16_t>(cx);
  item.cy = static_cast<std::int16_t>(cy);
  item.id = static_cast<std::uint16_t>(id);
  item.class_name = cls;
  item.text = text;
  return item;
}

}  // namespace lumaro::dialog
