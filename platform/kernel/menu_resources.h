// Menu and accelerator resources as our resource files keep them, and their
// blocks in resource scripts.
//
// Menu (resource type 4), little-endian: an item list is u16 count, then per
// item u16 flags (MF_ bits: 0x10 pop-up, 0x800 separator, 0x1 grey,
// 0x2 disabled, 0x8 checked), u16 command ID, text (u16 length + bytes), and
// for a pop-up its own item list. The whole resource is one item list.
//
// Accelerator table (resource type 9): u16 count, then per entry u8 flags
// (0x1 virtual key, 0x4 Shift, 0x8 Ctrl, 0x10 Alt), u16 key, u16 command ID.
//
// Script blocks (a "#" line is a comment):
//   MENU <id or name>
//     POPUP "&File" [GRAYED] [DISABLED]
//       MENUITEM "&New" 37268 [GRAYED] [DISABLED] [CHECKED]
//       MENUITEM SEPARATOR
//     END
//   END
//   ACCELERATORS <id or name>
//     "T" 37283 VIRTKEY CONTROL      (a letter, "^T" for Ctrl+T as a character,
//     0x70 37281 VIRTKEY             or a number; then SHIFT, CONTROL, ALT)
//   END
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/export.h"

namespace lumaro {

inline constexpr std::uint32_t kResourceTypeMenu = 4;
inline constexpr std::uint32_t kResourceTypeAccelerators = 9;

struct MenuTemplateItem {
  std::uint16_t flags = 0;
  std::uint16_t id = 0;
  std::string text;
  std::vector<MenuTemplateItem> children;  // a pop-up's items
};

struct AcceleratorEntry {
  std::uint8_t flags = 0;
  std::uint16_t key = 0;
  std::uint16_t id = 0;
};

PLATFORM_API std::vector<std::uint8_t> WriteMenuTemplate(const std::vector<MenuTemplateItem>& items);
// Nothing when the bytes are not one whole menu (or nest past 16 levels).
PLATFORM_API std::optional<std::vector<MenuTemplateItem>> ReadMenuTemplate(std::span<const std::uint8_t> bytes);

PLATFORM_API std::vector<std::uint8_t> WriteAcceleratorTable(const std::vector<AcceleratorEntry>& entries);
PLATFORM_API std::optional<std::vector<AcceleratorEntry>> ReadAcceleratorTable(std::span<const std::uint8_t> bytes);

// Compile the lines of a MENU or ACCELERATORS block after its first line, up
// to and including its END, from `in`; `line` counts the lines read. False
// with a message on an error.
bool CompileMenuBlock(std::istream& in, int& line, std::vector<std::uint8_t>& data, std::string& error);
bool CompileAcceleratorsBlock(std::istream& in, int& line, std::vector<std::uint8_t>& data, std::string& error);

}  // namespace lumaro
