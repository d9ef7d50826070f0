// What each link type of "linkexec.INI" does, the message of a failed start,
// and the files that launch nothing.
#include "printing/toolbox/linkexec/tests/linkexec_fixture.h"

namespace linkexec_test {
namespace {

// Covers each link type from the profile entry to the program, help call or message box that
// results. Heron writes a profile with a single D link in the section of model 14, so "D1 14"
// reaches it directly and "D1 -1" reaches it through the fallback. A recorder at target.exe notes
// the arguments it receives, while the fixture's launch log also holds starts that failed. Message
// boxes are read from a record, which tells a silent failure from a reported one.
class LinkTypesTest : public LinkexecTest {
 protected:
  void SetUp() override {
    LinkexecTest::SetUp();
    ASSERT_TRUE(lumaro::test::StageRecorder(root_, "C:\\Tools\\target.exe"));
  }
  void Heron(const std::string& type, const std::string& target) {
    WriteIni("[HeronSmartLinks]\r\nDlinktype=" + type + "\r\nDfilename=" + target + "\r\n");
  }
};

TEST_F(LinkTypesTest, SimpleStartsTheTargetAsItsArgumentsSplit) {
  // No shell takes part, so ";" and "$HOME" must arrive as plain arguments, and the quotes only
  // keep "two words" together.
  Heron("simple", "\"C:\\Tools\\target.exe\" -x \"two words\" ; $HOME");
  Run("D1 14");
  const auto runs = lumaro::test::WaitForRecordedRuns(1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].arguments, (std::vector<std::string>{"C:\\Tools\\target.exe", "-x", "two words", ";", "$HOME"}));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(LinkTypesTest, GorselShowsTheTargetAndTheRawLineThenStartsThem) {
  Heron("gorsel", "C:\\Tools\\target.exe -y");
  // A remaining argument of 2,000 characters with quotes and backslashes.
  std::string rest;
  while (rest.size() < 2000) rest += "a\\\\\"b c\\\" \\d";
  // Both the option and the lower-case letter are there to show that the raw line is passed on,
  // not the parsed one. Letter D keeps the run out of the start page branch, which needs P.
  const std::string line = "-d d5 14 " + rest;
  Run(line);
  const std::string command = "C:\\Tools\\target.exe -y " + line;
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"|" + command})) << "the line as received, not upper-cased";
  const auto runs = lumaro::test::WaitForRecordedRuns(1);
  ASSERT_EQ(runs.size(), 1u);
  // Index 0 is the target, 1 the "-y" from the profile, and from 2 on comes the received line.
  EXPECT_EQ(runs[0].arguments, lumaro::SplitCommandLine(command));
  EXPECT_EQ(runs[0].arguments[1], "-y");
  EXPECT_EQ(runs[0].arguments[2], "-d") << "linkexec's own path is not among them";
  EXPECT_NE(DebugLog().find("Tessik: " + command + "\n"), std::string::npos);
}

TEST_F(LinkTypesTest, HelpLinksGoToTheHelpProgram) {
  // The helpexe command names "winhelp" without a folder, so the recorder has to stand where the
  // start will look for it.
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, "C:\\Program Files\\Lumaro\\winhelp.exe"));
  WriteIni(
      "[HeronSmartLinks]\r\nHlinktype=helpexe\r\nHfilename=C:\\HELP\\HERON.HLP\r\n"
      "Tlinktype=winhelp\r\nTfilename=C:\\HELP\\HERON.HLP\r\n");
  Run("H12 14");
  Run("T12 14");
  const auto launched = Launched();
  // Allows more than two entries, which is why the WinHelp call is checked as the last one and not
  // by index.
  ASSERT_GE(launched.size(), 2u);
  EXPECT_EQ(launched[0].call, "CreateProcess");
  EXPECT_EQ(launched[0].arguments, (std::vector<std::string>{"winhelp", "-n", "12", "C:\\HELP\\HERON.HLP"}));
  EXPECT_EQ(launched.back().call, "WinHelp");
  EXPECT_EQ(launched.back().Context("file"), "C:\\HELP\\HERON.HLP");
  EXPECT_EQ(launched.back().Context("command"), "1") << "HELP_CONTEXT";
  EXPECT_EQ(launched.back().Context("data"), "12");
  const std::string log = DebugLog();
  EXPECT_NE(log.find("Tessik: winhelp -n 12 C:\\HELP\\HERON.HLP\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Tessik: launching WinHelp\n"), std::string::npos) << log;
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(LinkTypesTest, AFailedStartShowsTheStatusMonitorsText) {
  // The 10 KB name makes a value of 10,253 characters, below the 32,768 limit in Launch, so it is
  // read whole and it is the start itself that fails.
  struct Case {
    const char* what;
    const char* type;
    std::string target;
  } cases[] = {
      {"a program that is not there", "simple", "C:\\Tools\\missing.exe"},
      {"the help program is not there", "helpexe", "C:\\HELP\\HERON.HLP"},
      {"a gorsel target that is not there", "gorsel", "C:\\Tools\\missing.exe"},
      {"a program name of 10 KB", "simple", "C:\\Tools\\" + std::string(10240, 'x') + ".exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove((root_.path() + "/kernel/messagebox-record").c_str());
    Heron(c.type, c.target);
    const std::size_t before = Boxes().size();
    Run("D1 14");
    const auto boxes = Boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), kFailureBox);
    // Gorsel shows its command in a box before it tries the start, so its failure text is the
    // second box. The other types show the failure text alone.
    EXPECT_EQ(boxes.size(), before + (std::string(c.type) == "gorsel" ? 2u : 1u));
  }
  // The staged target.exe is named by none of the cases, so no recorder may have run.
  EXPECT_TRUE(lumaro::test::RecordedRuns().empty());
}

TEST_F(LinkTypesTest, WithoutAlertresAFailureIsSilent) {
  // Without these files the library load in ShowStartFailure fails, and it returns before any box
  // is shown.
  for (const auto& entry : std::filesystem::directory_iterator(root_.ProgramDirectory()))
    if (entry.path().filename().string().rfind("alertres", 0) == 0) std::filesystem::remove(entry.path());
  Heron("simple", "C:\\Tools\\missing.exe");
  Run("D1 14");
  EXPECT_TRUE(Boxes().empty());
  // The logged attempt proves that the silence comes from the missing text and not from a link
  // that was never followed.
  ASSERT_EQ(Launched().size(), 1u);
  EXPECT_EQ(Launched()[0].result, 0) << "the start was tried";
}

// An unmatched link type selects no branch in Launch, so the result stays 0 and no failure box
// appears. "Simple" is such a case, as the type is compared with its letter case. Missing files,
// sections and keys all read as an empty type.
TEST_F(LinkTypesTest, FilesThatLaunchNothing) {
  struct Case {
    const char* what;
    const char* ini;  // null: no file
  } cases[] = {
      {"no file", nullptr},
      {"an empty file", ""},
      {"a link type in other letter case", "[HeronSmartLinks]\r\nDlinktype=Simple\r\nDfilename=C:\\Tools\\target.exe\r\n"},
      {"no link type", "[HeronSmartLinks]\r\nDfilename=C:\\Tools\\target.exe\r\n"},
      {"another letter's link", "[HeronSmartLinks]\r\nPlinktype=simple\r\nPfilename=C:\\Tools\\target.exe\r\n"},
      {"Defaults names a section that is not there",
       "[Defaults]\r\nPrinterSection=NoSuchLinks\r\n[HeronSmartLinks]\r\nDlinktype=simple\r\nDfilename=C:\\Tools\\target.exe\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removed for each case, so that "no file" really runs without one.
    std::filesystem::remove(root_.HostPath(kIni));
    if (c.ini) WriteIni(c.ini);
    const std::string before = c.ini ? IniBytes() : "";
    // With "-1" the section comes from "Defaults", or is Heron's when nothing is stored there.
    Run("D1 -1");
    EXPECT_TRUE(Launched().empty());
    EXPECT_TRUE(Boxes().empty());
    if (c.ini) {
      EXPECT_EQ(IniBytes(), before) << "-1 leaves Defaults as it was";
    }
  }
}

}  // namespace
}  // namespace linkexec_test
