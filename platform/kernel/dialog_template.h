// Dialog templates as our resource files keep them (resource type 5): the
// dialog's styles, place and size in dialog units, caption and font, then one
// record per control in tab order.
//
// Layout, little-endian: u32 style, u32 extended style, i16 x, y, cx, cy,
// text caption, u16 point size, u16 weight, text face, u16 control count,
// then per control u32 style, u32 extended style, i16 x, y, cx, cy, u16 ID,
// text class, text window text; then, only for a dialog of a registered
// class of its own, text class name. A text is u16 length + bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/export.h"

namespace lumaro {

struct DialogItemTemplate {
  std::uint32_t style = 0;
  std::uint32_t ex_style = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  std::uint16_t id = 0;
  std::string class_name;
  std::string text;
};

struct DialogTemplate {
  std::uint32_t style = 0;
  std::uint32_t ex_style = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  std::string caption;
  std::uint16_t point_size = 8;
  std::uint16_t weight = 400;
  std::string face = "MS Sans Serif";
  std::vector<DialogItemTemplate> items;
  std::string class_name;  // empty: the system's dialog class
};

inline constexpr std::uint32_t kResourceTypeDialog = 5;

PLATFORM_API std::vector<std::uint8_t> WriteDialogTemplate(const DialogTemplate& dialog);
// Nothing when the bytes are not one whole template.
PLATFORM_API std::optional<DialogTemplate> ReadDialogTemplate(std::span<const std::uint8_t> bytes);

}  // namespace lumaro
