#include "uikit/helplaunch/launch_switches.h"

#include <cctype>
#include <cstdlib>

namespace helplaunch {

LaunchSwitches ReadLaunchSwitches(const std::string& arguments) {
  std::string text;
  for (char c : arguments)
    if (c != ' ' && c != '\t') text += c;
  LaunchSwitches switches;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("-/", start);
    std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!piece.empty()) {
      long number = std::strtol(piece.c_str() + 1, nullptr, 10);
      switch (std::tolower(static_cast<unsigned char>(piece[0]))) {
        case 'l': switches.link = number; break;
        case 'd': switches.device = number; break;
        case 'm': switches.model = number; break;
        case 'w': switches.window = number; break;
        default: break;
      }
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return switches;
}

std::string ArgumentsOf(const std::string& command_line) {
  std::size_t i = command_line.find_first_not_of(" \t");
  if (i == std::string::npos) return {};
  if (command_line[i] == '"') {
    std::size_t close = command_line.find('"', i + 1);
    return close == std::string::npos ? std::string() : command_line.substr(close + 1);
  }
  std::size_t blank = command_line.find_first_of(" \t", i);
  return blank == std::string::npos ? std::string() : command_line.substr(blank);
}

}  // namespace helplaunch
