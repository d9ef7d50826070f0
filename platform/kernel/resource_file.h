// Resource files: the string tables, version information and raw data of a
// module, kept in a file of their own beside it ("<module file name>.res") so
// they can be read without loading the module. Built from a resource script
// at build time by lumaro_rc.
//
// File layout, little-endian:
//   "LRES"  u32 version (1)  u32 entry count, then per entry:
//   type: u8 0 + u32 number, or u8 1 + u16 length + name bytes
//   name: the same      u16 language      u32 data length + data
// A string table entry (type 6) holds block N (strings 16 x (N - 1) to
// 16 x N - 1): 16 times u16 length + bytes. A version entry (type 16) holds the
// 13 fixed DWORDs, u32 translation (language low, code page high), u16 count
// and that many pairs of (u16 length + bytes) name and value.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/export.h"

namespace lumaro {

struct ResourceKey {
  bool is_number = true;
  std::uint32_t number = 0;
  std::string name;  // upper-cased, as Windows matches resource names

  bool Matches(const ResourceKey& other) const {
    return is_number == other.is_number && (is_number ? number == other.number : name == other.name);
  }
};

struct ResourceEntry {
  ResourceKey type;
  ResourceKey name;
  std::uint16_t language = 0x0409;
  std::vector<std::uint8_t> data;
};

inline constexpr std::uint32_t kResourceTypeBitmap = 2;
inline constexpr std::uint32_t kResourceTypeString = 6;
inline constexpr std::uint32_t kResourceTypeGroupIcon = 14;  // holds the whole icon file
inline constexpr std::uint32_t kResourceTypeGroupCursor = 12;  // holds the whole cursor file
inline constexpr std::uint32_t kResourceTypeRcData = 10;
inline constexpr std::uint32_t kResourceTypeVersion = 16;

PLATFORM_API std::vector<std::uint8_t> WriteResourceFile(const std::vector<ResourceEntry>& entries);
// Nothing when the bytes are not a whole, well-formed resource file.
PLATFORM_API std::optional<std::vector<ResourceEntry>> ReadResourceFile(std::span<const std::uint8_t> bytes);

// Compiles a resource script into entries. `read_file` loads the files that
// RCDATA lines name. False with a message naming the line on an error.
//   STRINGTABLE / <id> "text" ... / END
//   VERSIONINFO / FILEVERSION a,b,c,d / PRODUCTVERSION a,b,c,d /
//     VALUE "name" "text" ... / END
//   RCDATA <id or name> "file"
//   <id or name> <type number> "file"   (raw bytes of a numbered type, 1 to 65535)
//   BITMAP <id or name> "file.bmp"   (RLE8 and RLE4 pixels stored expanded)
//   DIALOG <id or name> <x> <y> <cx> <cy> / STYLE n / EXSTYLE n / CAPTION "text" /
//     FONT <points> "face" [weight] /
//     CONTROL "text" <id> "class" <style> <x> <y> <cx> <cy> [<exstyle>] ... / END
//   MENU <id or name> ... END, ACCELERATORS <id or name> ... END
//     (platform/kernel/menu_resources.h)
// Texts take \" \\ \n \t \r and \xHH escapes; "#" starts a comment line.
PLATFORM_API bool CompileResourceScript(const std::string& script, std::vector<ResourceEntry>& out, std::string& error,
                           const std::string& script_dir);

// The resources of any file with a resource file beside its Windows path
// (or beside the built file it names), as GetFileVersionInfo finds them;
// none without one (internal to platform; resources.cpp).
std::vector<ResourceEntry> ResourcesOfFile(const char* windows_path);

// The string `id` of a string table block's data, if it is there.
PLATFORM_API std::optional<std::string> StringFromBlock(std::span<const std::uint8_t> block, unsigned index);

}  // namespace lumaro
