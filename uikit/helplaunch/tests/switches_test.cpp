// Reading the launcher's switches.
#include <gtest/gtest.h>

#include "uikit/helplaunch/launch_switches.h"

namespace helplaunch {
namespace {

std::string Shown(const LaunchSwitches& s) {
  auto one = [](const char* name, const std::optional<long>& v) {
    return v ? std::string(name) + std::to_string(*v) + " " : std::string();
  };
  return one("l", s.link) + one("d", s.device) + one("m", s.model) + "w" + std::to_string(s.window);
}

TEST(LaunchSwitches, LettersNumbersBlanksAndRepeats) {
  struct Case {
    const char* arguments;
    const char* want;
  } cases[] = {
      {" -l5 -d2 -w123", "l5 d2 w123"},
      {" -l5 -m3 -d2", "l5 d2 m3 w0"},
      {"/l5/m3", "l5 m3 w0"},
      {" -l5", "l5 w0"},
      {"", "w0"},
      {" -d 2 -l 5", "l5 d2 w0"},        // a blank after the letter does not count
      {" -L7 -D1", "l7 d1 w0"},
      {" -l5 -l9 -d2", "l9 d2 w0"},      // the last one wins
      {" -x4 -l5 -d2 junk", "l5 d2 w0"},  // other letters passed over; "junk" joins "-d2"
      {" -l5 -d", "l5 d0 w0"},
      {" -l+6 -d07", "l6 d7 w0"},
      {" -l12abc -d3", "l12 d3 w0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(ReadLaunchSwitches(c.arguments)), c.want) << c.arguments;
}

TEST(LaunchSwitches, TheProgramsNameIsNoSwitch) {
  struct Case {
    const char* line;
    const char* arguments;
  } cases[] = {
      {"helplaunch.EXE -l5 -d2", " -l5 -d2"},
      {"\"C:\\Program Files\\Lumaro-Help\\helplaunch.exe\" -l5", " -l5"},
      {"C:\\Tools/x-y\\helplaunch.exe -l1 -m2", " -l1 -m2"},
      {"helplaunch", ""},
      {"  ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ArgumentsOf(c.line), c.arguments) << c.line;
  EXPECT_FALSE(ReadLaunchSwitches(ArgumentsOf("\"C:\\My-Dir\\helplaunch.exe\"")).device);
}

}  // namespace
}  // namespace helplaunch
