/*
 * Runs outside programs under a time limit and cuts the first strip out of a TIFF file. The strip
 * reader takes the byte order from byte 0, follows the offset at byte 4 to the first directory and
 * scans its 12-byte entries for the strip's position (tag 273) and length (tag 279).
 */
#include "devsupport/codecbox/tests/oracle_tools.h"

#include <cstdlib>

namespace codecbox::test {

// A tool that hangs on bad input fails the test instead of stalling it.
bool RunTool(const std::string& command) {
  // The command sits inside single quotes, so it must not contain one itself.
  return std::system(("timeout 30 sh -c '" + command + "' 2>/dev/null").c_str()) == 0;
}

std::vector<std::uint8_t> FirstTiffStrip(const std::vector<std::uint8_t>& t) {
  if (t.size() < 8) return {};
  const bool le = t[0] == 'I';
  // Reads past the end give 0, so directory entries beyond a truncated file match neither tag.
  auto u16 = [&](std::size_t o) -> std::uint32_t {
    if (o + 2 > t.size()) return 0;
    return le ? t[o] | (t[o + 1] << 8) : (t[o] << 8) | t[o + 1];
  };
  auto u32 = [&](std::size_t o) -> std::uint32_t {
    if (o + 4 > t.size()) return 0;
    return le ? u16(o) | (u16(o + 2) << 16) : (u16(o) << 16) | u16(o + 2);
  };
  const std::uint32_t ifd = u32(4);
  const std::uint32_t entries = u16(ifd);
  std::uint32_t offset = 0, count = 0;
  for (std::uint32_t i = 0; i < entries; ++i) {
    const std::size_t e = ifd + 2 + 12 * i;
    const std::uint32_t tag = u16(e), type = u16(e + 2), n = u32(e + 4);
    auto value = [&]() -> std::uint32_t {
      std::size_t at = e + 8;
      if (n > 1) at = u32(e + 8);  // the first of several values
      return type == 3 ? u16(at) : u32(at);
    };
    if (tag == 273) offset = value();
    if (tag == 279) count = value();
  }
  if (offset + static_cast<std::size_t>(count) > t.size()) return {};
  return std::vector<std::uint8_t>(t.begin() + offset, t.begin() + offset + count);
}

}  // namespace codecbox::test
