// The link launcher's command line: switches "-" or "/" with a letter and a
// signed decimal number, l (link), d (device), m (model) and w (owner
// window); blanks do not count, other letters are passed over, and a later
// switch of a letter replaces an earlier one.
#pragma once

#include <optional>
#include <string>

namespace helplaunch {

struct LaunchSwitches {
  std::optional<long> link;
  std::optional<long> device;
  std::optional<long> model;
  long window = 0;
};

// The switches of the text after the program's name.
LaunchSwitches ReadLaunchSwitches(const std::string& arguments);
// What follows the program's name in a raw command line (the name by the
// Windows rules: quoted, or up to the first blank).
std::string ArgumentsOf(const std::string& command_line);

}  // namespace helplaunch
