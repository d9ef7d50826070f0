// Looking a key up in an INI file's text.
#include "apps/homebase/scan/ini_text.h"

#include <sstream>
#include <strings.h>

namespace homebase {
namespace {

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

bool Same(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

std::optional<std::string> IniText::Value(const std::string& section, const std::string& key) const {
  std::istringstream in(text_);
  bool inside = false, seen_section = false;
  for (std::string line; std::getline(in, line);) {
    std::string t = Trim(line);
    if (!t.empty() && t.front() == '[') {
      std::size_t close = t.find(']');
      // Only the first section of that name is read.
      if (inside) return std::nullopt;
      inside = !seen_section && close != std::string::npos && Same(Trim(t.substr(1, close - 1)), section);
      seen_section = seen_section || inside;
      continue;
    }
    std::size_t eq = t.find('=');
    if (inside && eq != std::string::npos && Same(Trim(t.substr(0, eq)), key)) return Trim(t.substr(eq + 1));
  }
  return std::nullopt;
}

}  // namespace homebase
