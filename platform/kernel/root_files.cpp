/*
 * Builds host paths below a root and turns object names into single file names that hold no
 * separator and never start with a dot.
 */
#include "platform/kernel/root_files.h"

#include <filesystem>
#include <system_error>

namespace lumaro {

std::string RootFilePath(const std::string& root, const std::string& relative) {
  std::filesystem::path path = std::filesystem::path(root) / relative;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  return path.string();
}

std::string ObjectFileName(const std::string& name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : name) {
    // '%' is escaped too, so different names never share a result; ".a b" gives "%2Ea%20b", and
    // "." or ".." cannot come out.
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                 c == '-' || (c == '.' && !out.empty());
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (out.size() > 240) return {};
  return out;
}

}  // namespace lumaro
