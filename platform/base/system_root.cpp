#include "platform/base/system_root.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace lumaro {

std::string SystemRootDirectory() {
  if (const char* root = std::getenv(kRootVariable); root && *root) return root;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/lumaro";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.local/share/lumaro";
}

std::string RootHostPath(const std::string& root, const std::string& windows_path) {
  std::string out = root;
  std::size_t i = 0;
  if (windows_path.size() >= 2 && windows_path[1] == ':') {
    out += '/';
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(windows_path[0])));
    i = 2;
  }
  for (; i < windows_path.size(); ++i) {
    char c = windows_path[i];
    out += (c == '\\') ? '/' : c;
  }
  return out;
}

bool PrepareSystemRoot(const std::string& root) {
  std::error_code ec;
  for (const char* dir : {kWindowsDirectory, kSystemDirectory, kProgramDirectory}) {
    std::filesystem::create_directories(RootHostPath(root, dir), ec);
    if (ec) return false;
  }
  return true;
}

}  // namespace lumaro
