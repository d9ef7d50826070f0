// The tokeniser and the option table.
#include <gtest/gtest.h>

#include "install/setupfix/setupfix_options.h"

namespace setupfix {
namespace {

TEST(SetupfixTokens, WhiteSpaceSplitsAndQuotesJoin) {
  struct Case {
    const char* what;
    std::string line;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      {"blanks, tabs and line ends", "-a  b\t-c\r\nd", {"-a", "b", "-c", "d"}},
      {"a quoted path with blanks", "-to \"C:\\Program Files\\X.lnk\"", {"-to", "C:\\Program Files\\X.lnk"}},
      {"quotes inside a token", "-printer QX\" Lumaro \"A", {"-printer", "QX Lumaro A"}},
      {"an empty quoted token", "-from \"\" x", {"-from", "", "x"}},
      {"an unterminated quote takes the rest", "-to \"C:\\a b -delete x", {"-to", "C:\\a b -delete x"}},
      {"nothing", " \t ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(TokenizeCommandLine(c.line), c.tokens) << c.what;
}

TEST(SetupfixOptions, TheTableFillsTheRecordUntilATokenIsNoOption) {
  struct Case {
    const char* what;
    std::string line;
    SetupfixOptions expected;
  };
  const SetupfixOptions defaults;
  auto with = [&](auto change) {
    SetupfixOptions o = defaults;
    change(o);
    return o;
  };
  const std::string long_path = "C:\\" + std::string(257, 'a');  // 260 characters
  const Case cases[] = {
      {"every option, words in any case",
       "-FROM C:\\a.lnk -To \"C:\\Program Files\\b.lnk\" -service QXLPar05 -Printer \"QX Printer\" -reg "
       "Software\\QX -delete Software\\QX\\Pending",
       with([](SetupfixOptions& o) {
         o.from = "C:\\a.lnk";
         o.to = "C:\\Program Files\\b.lnk";
         o.service = "QXLPar05";
         o.printer = "QX Printer";
         o.reg = "Software\\QX";
         o.delete_value = "Software\\QX\\Pending";
       })},
      {"a first token that is no option keeps every default", "QXLPar05 -service X", defaults},
      {"an unknown option ends the reading", "-service A -colour red -printer P",
       with([](SetupfixOptions& o) { o.service = "A"; })},
      {"an option at the very end keeps its default", "-service A -printer",
       with([](SetupfixOptions& o) { o.service = "A"; })},
      {"an argument longer than its field is not taken", "-to " + long_path + " -service A",
       with([](SetupfixOptions& o) { o.service = "A"; })},
      {"an argument that fills its field is", "-to " + long_path.substr(0, 259),
       with([&](SetupfixOptions& o) { o.to = long_path.substr(0, 259); })},
  };
  for (const Case& c : cases) {
    SetupfixOptions o;
    ApplyOptions(TokenizeCommandLine(c.line), o);
    EXPECT_EQ(o.from, c.expected.from) << c.what;
    EXPECT_EQ(o.to, c.expected.to) << c.what;
    EXPECT_EQ(o.service, c.expected.service) << c.what;
    EXPECT_EQ(o.printer, c.expected.printer) << c.what;
    EXPECT_EQ(o.reg, c.expected.reg) << c.what;
    EXPECT_EQ(o.delete_value, c.expected.delete_value) << c.what;
  }
}

TEST(SetupfixOptions, ASecondCommandLineReplacesAndAdds) {
  SetupfixOptions o;
  ApplyOptions(TokenizeCommandLine("-service A -printer P"), o);
  ApplyOptions(TokenizeCommandLine("-printer Q -delete K\\V"), o);
  EXPECT_EQ(o.service, "A");
  EXPECT_EQ(o.printer, "Q");
  EXPECT_EQ(o.delete_value, "K\\V");
}

}  // namespace
}  // namespace setupfix
