#include <gtest/gtest.h>

#include "apps/devwatch/command_options.h"

namespace {

using devwatch::ArgumentsOf;
using devwatch::ParseCommandOptions;

TEST(CommandOptionsTest, OptionsAreFoundInUpperCaseAnywhere) {
  struct Case {
    const char* arguments;
    bool auto_close;
    WORD port;
  } cases[] = {
      {"/H /P3", true, 3},     {"/h /p12", true, 12}, {"/P2", false, 2},   {"", false, 0},
      {"x/hy", true, 0},       {"/P", false, 0},      {"/P70000", false, static_cast<WORD>(70000)},
  };
  for (const auto& c : cases) {
    auto options = ParseCommandOptions(c.arguments);
    EXPECT_EQ(options.auto_close, c.auto_close) << c.arguments;
    EXPECT_EQ(options.port, c.port) << c.arguments;
  }
}

TEST(CommandOptionsTest, TheProgramsNameIsNoArgument) {
  EXPECT_EQ(ArgumentsOf("\"C:\\Program Files\\Lumaro\\devwatch.exe\" /H /P0"), "/H /P0");
  EXPECT_EQ(ArgumentsOf("devwatch.exe /P1"), "/P1");
  EXPECT_EQ(ArgumentsOf("\"C:\\Hide Here\\devwatch.exe\""), "");
  EXPECT_EQ(ArgumentsOf(""), "");
}

}  // namespace
