// linkexec's command lines: which link of which section each runs, the
// "Defaults" section rewritten only when another model's section is chosen,
// and the lines that run nothing.
#include "printing/toolbox/linkexec/tests/linkexec_fixture.h"

namespace linkexec_test {
namespace {

// Runs linkexec with many command lines against a small profile and checks what it started, what
// it logged and what became of "Defaults". Two sections with different targets show which model
// was chosen, and the D and P links of the first show which letter was read. Recorder programs
// stand at the target paths, so a start can succeed and its split arguments can be compared. The
// expectations rest on the fixture's launch log, debug log and profile contents.
constexpr const char* kLinks =
    "[HeronSmartLinks]\r\n"
    "Dlinktype=simple\r\n"
    "Dfilename=C:\\Tools\\heron.exe -d \"a b\"\r\n"
    "Plinktype=simple\r\n"
    "Pfilename=C:\\Tools\\heron.exe P\r\n"
    "[OspreySmartLinks]\r\n"
    "Dlinktype=simple\r\n"
    "Dfilename=C:\\Tools\\osprey.exe\r\n";

class CommandLineTest : public LinkexecTest {
 protected:
  void SetUp() override {
    LinkexecTest::SetUp();
    ASSERT_TRUE(lumaro::test::StageRecorder(root_, "C:\\Tools\\heron.exe"));
    ASSERT_TRUE(lumaro::test::StageRecorder(root_, "C:\\Tools\\osprey.exe"));
  }
};

TEST_F(CommandLineTest, EachLineRunsItsLinkOrNothing) {
  struct Case {
    const char* what;
    const char* defaults;  // "PrinterSection" before the run, "" for none
    const char* line;
    std::vector<std::string> argv;  // of the program started, empty for none
    const char* defaults_after;     // "" for none
    const char* diagnostic;         // in the debug log, "" for none
  } cases[] = {
      {"lower case is read upper-cased", "", "d12 14", {"C:\\Tools\\heron.exe", "-d", "a b"}, "", ""},
      {"-1 takes the section named in Defaults", "OspreySmartLinks", "-d D12 -1", {"C:\\Tools\\osprey.exe"},
       "OspreySmartLinks", ""},
      {"-1 without Defaults is Heron's", "", "D12 -1", {"C:\\Tools\\heron.exe", "-d", "a b"}, "", ""},
      {"another model's section is written to Defaults", "", "D12 15", {"C:\\Tools\\osprey.exe"},
       "OspreySmartLinks", ""},
      {"back to model 14", "OspreySmartLinks", "D12 14", {"C:\\Tools\\heron.exe", "-d", "a b"},
       "HeronSmartLinks", ""},
      {"a model without a section", "", "D12 18", {}, "", ""},
      {"no model", "", "D12", {}, "", ""},
      {"an empty line", "", "", {}, "", ""},
      {"only the option", "", "-d", {}, "", ""},
      {"an unknown letter", "", "Q5 14", {}, "", "Q5- Unsupported Tessik component\n"},
      {"a model that is no number", "", "D1 abc", {}, "", ""},
      {"a model's leading digits count", "", "D1 14x", {"C:\\Tools\\heron.exe", "-d", "a b"}, "", ""},
      {"a link number too long for 32 bits", "", "P99999999999 14", {"C:\\Tools\\heron.exe", "P"}, "", ""},
      {"-d inside a port name is no option", "", "P3 14 Front-desk", {"C:\\Tools\\heron.exe", "P"}, "", ""},
      {"-d without its blank is no option", "", "-dD12 14", {}, "", "-DD12- Unsupported Tessik component\n"},
  };
  // Each case starts from a fresh profile and without the earlier logs, so its expectations see
  // its own run alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty `defaults` leaves the whole "[Defaults]" section out, which makes linkexec fall
    // back to Heron's section.
    WriteIni(std::string(*c.defaults ? std::string("[Defaults]\r\nPrinterSection=") + c.defaults + "\r\n" : "") +
             kLinks);
    // Taken before the run, so that a rewrite with the same values but other bytes would show as
    // well.
    const std::string before = IniBytes();
    std::remove(lumaro::DebugLogPath().c_str());
    std::remove((root_.path() + "/kernel/launch-log").c_str());
    Run(c.line);
    const auto launched = Launched();
    if (c.argv.empty()) {
      // The message is evaluated only when the expectation fails, so front() is not called on an
      // empty list.
      EXPECT_TRUE(launched.empty()) << launched.front().command_line;
    } else {
      ASSERT_EQ(launched.size(), 1u);
      EXPECT_EQ(launched[0].call, "CreateProcess");
      EXPECT_EQ(launched[0].arguments, c.argv);
    }
    auto ini = ReadIni();
    // A missing key reads as an empty string here, which matches the "" of cases that expect no
    // entry.
    EXPECT_EQ(ini["Defaults.PrinterSection"], c.defaults_after);
    if (std::string(c.defaults_after) == c.defaults) {
      EXPECT_EQ(IniBytes(), before) << "the file is left as it was";
    }
    const std::string log = DebugLog();
    // The line is logged before it is parsed, so even lines that launch nothing must appear as
    // they were given.
    EXPECT_NE(log.find(std::string("Tessik cmd line: ") + c.line + "\n"), std::string::npos) << log;
    if (*c.diagnostic) {
      EXPECT_NE(log.find(c.diagnostic), std::string::npos) << log;
    }
    // Checks both directions: "D12 18" fails silently, while "Q5 14" must leave the diagnostic.
    EXPECT_EQ(log.find("Unsupported") != std::string::npos, *c.diagnostic != 0) << log;
  }
}

TEST_F(CommandLineTest, AModelAfterAnotherRewritesDefaults) {
  WriteIni(kLinks);
  Run("D12 14");
  // Model 14's section equals the fallback, so nothing is written. count is used since it tells a
  // missing key from an empty one.
  EXPECT_EQ(ReadIni().count("Defaults.PrinterSection"), 0u);
  Run("D12 15");
  EXPECT_EQ(ReadIni()["Defaults.PrinterSection"], "OspreySmartLinks");
  Run("D12 -1");
  const auto launched = Launched();
  // The launch log is not removed between these runs, so all three starts are in it and index 2 is
  // the "-1" run.
  ASSERT_EQ(launched.size(), 3u);
  EXPECT_EQ(launched[2].program, "C:\\Tools\\osprey.exe") << "-1 now names Osprey's section";
  EXPECT_EQ(ReadIni()["HeronSmartLinks.Dlinktype"], "simple") << "the other sections are kept";
}

}  // namespace
}  // namespace linkexec_test
