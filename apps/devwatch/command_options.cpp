#include "apps/devwatch/command_options.h"

#include <cstdlib>

namespace devwatch {

CommandOptions ParseCommandOptions(const std::string& arguments) {
  std::string upper = lumaro::UpperString(arguments);
  CommandOptions options;
  options.auto_close = upper.find("/H") != std::string::npos;
  if (std::size_t at = upper.find("/P"); at != std::string::npos) {
    options.port = static_cast<WORD>(std::strtoul(upper.c_str() + at + 2, nullptr, 10) & 0xFFFF);
  }
  return options;
}

std::string ArgumentsOf(const std::string& command_line) {
  std::size_t i = command_line.find_first_not_of(' ');
  if (i == std::string::npos) return {};
  if (command_line[i] == '"') {
    std::size_t close = command_line.find('"', i + 1);
    i = close == std::string::npos ? command_line.size() : close + 1;
  } else {
    i = command_line.find(' ', i);
    if (i == std::string::npos) i = command_line.size();
  }
  std::size_t rest = command_line.find_first_not_of(' ', i);
  return rest == std::string::npos ? std::string() : command_line.substr(rest);
}

}  // namespace devwatch
