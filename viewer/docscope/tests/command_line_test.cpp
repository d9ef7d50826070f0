// The viewer's command line as the suite's callers write it, and as it goes
// wrong: the record's fields, the framework's shell command and file, and
// the values that go straight to the application.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/docscope/app/command_line_info.h"

namespace {

using docscope::CViewrCommandLineInfo;
using Shell = CCommandLineInfo::ShellCommand;

struct Parsed {
  docscope::ViewerStartValues values;
  CViewrCommandLineInfo info{&values};
};

void Parse(const std::string& line, Parsed& out) {
  CWinApp app;
  std::string text = line;
  app.m_lpCmdLine = text.data();
  app.ParseCommandLine(out.info);
}

struct Case {
  const char* what;
  std::string line;
  Shell shell;
  std::string file;
  int mode;
  int no_recent;
  int fit;
  std::string title;
  bool has_title;
  int job;
  std::uint32_t requester;
  std::uint32_t message;
};

TEST(CommandLine, TheCallersLines) {
  const Case cases[] = {
      {"homebase's scan window", "-s -h 1234 -m 1029", Shell::FileNew, "", 0, 0, 0, "", false, 0, 1234, 1029},
      {"homebase's e-mail scan window", "-e -h 77 -m 1030", Shell::FileNew, "", 5, 0, 0, "", false, 0, 77, 1030},
      {"faxflow's preview", "\"C:\\FAX\\PREVIEW 1.TIF\" -v 12 -r -t \"Fax to Bob\"", Shell::FileOpen,
       "C:\\FAX\\PREVIEW 1.TIF", 2, 1, 0, "Fax to Bob", true, 12, 0, 0},
      {"faxjournal's view", "-r -t \"Logged fax\" \"C:\\LOG\\F1.TIF\"", Shell::FileOpen, "C:\\LOG\\F1.TIF", 3, 1, 0,
       "Logged fax", true, 0, 0, 0},
      {"faxjournal's print", "-p -k \"C:\\LOG\\F1.TIF\"", Shell::FilePrint, "C:\\LOG\\F1.TIF", 3, 0, 1, "", false, 0,
       0, 0},
      {"propdeck's cover editor", "-C", Shell::FileNew, "", 1, 0, 0, "", false, 0, 0, 0},
      {"the scanning library's file", "\"C:\\SCAN\\PAGE.TIF\"", Shell::FileOpen, "C:\\SCAN\\PAGE.TIF", 3, 0, 0, "",
       false, 0, 0, 0},
      {"upper case and slash", "/V 9 /R x.tif", Shell::FileOpen, "x.tif", 2, 1, 0, "", false, 9, 0, 0},
      {"-j implies -k", "-J a.tif", Shell::FileOpen, "a.tif", 3, 0, 1, "", false, 0, 0, 0},
      {"a value missing at the end", "x.tif -h", Shell::FileOpen, "x.tif", 3, 0, 0, "", false, 0, 0, 0},
      {"a value missing before an option", "-h -k x.tif", Shell::FileOpen, "x.tif", 3, 0, 1, "", false, 0, 0, 0},
      {"non-numeric numbers read as 0", "-v abc -h x12 -m 7q y.tif", Shell::FileOpen, "y.tif", 2, 1, 0, "", false, 0,
       0, 7},
      {"a handle past 32 bits reads as 0", "-h 99999999999 -m 4294967295", Shell::FileNew, "", 3, 0, 0, "", false, 0,
       0, 4294967295u},
      {"an unmatched quote runs to the end", "-t \"no end x.tif", Shell::FileNew, "", 3, 0, 0, "no end x.tif", true, 0,
       0, 0},
      {"an empty title is a title", "-t \"\" x.tif", Shell::FileOpen, "x.tif", 3, 0, 0, "", true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Parsed p;
    Parse(c.line, p);
    EXPECT_EQ(p.info.m_nShellCommand, c.shell) << c.what;
    EXPECT_EQ(p.info.m_strFileName.Str(), c.file) << c.what;
    EXPECT_EQ(p.info.m_nStartMode, c.mode) << c.what;
    EXPECT_EQ(p.info.m_bNoRecentFile, c.no_recent) << c.what;
    EXPECT_EQ(p.info.m_bFitToPage, c.fit) << c.what;
    EXPECT_EQ(p.info.m_bHasTitle, c.has_title) << c.what;
    EXPECT_EQ(p.info.m_strTitle, c.title) << c.what;
    EXPECT_EQ(p.info.m_nFaxJob, c.job) << c.what;
    EXPECT_EQ(p.values.requester_window, c.requester) << c.what;
    EXPECT_EQ(p.values.reply_message, c.message) << c.what;
  }
}

TEST(CommandLine, PrintToWithDeleteAndItsPrinterNames) {
  Parsed p;
  Parse("/pt \"C:\\SCAN\\S.TIF\" \"Lumaro 5300\" \"QXDRV\" \"LPT1:\" -x", p);
  EXPECT_EQ(p.info.m_nShellCommand, Shell::FilePrintTo);
  EXPECT_EQ(p.info.m_strFileName.Str(), "C:\\SCAN\\S.TIF");
  EXPECT_EQ(p.info.m_strPrinterName.Str(), "Lumaro 5300");
  EXPECT_EQ(p.info.m_strDriverName.Str(), "QXDRV");
  EXPECT_EQ(p.info.m_strPortName.Str(), "LPT1:");
  EXPECT_EQ(p.info.m_bDeleteOnClose, 1);

  Parsed short_of_names;
  Parse("/pt \"C:\\SCAN\\S.TIF\" \"Lumaro 5300\"", short_of_names);
  EXPECT_EQ(short_of_names.info.m_nShellCommand, Shell::FilePrint) << "fewer than three names: the default printer";
}

TEST(CommandLine, AValueLetterTakesTheNextArgumentEvenAfterAFrameworkOption) {
  // "/dde" is the framework's, but its letter is d: the next argument is the save resolution.
  Parsed p;
  Parse("/dde 300 x.tif", p);
  EXPECT_EQ(p.info.m_nShellCommand, Shell::FileDDE);
  EXPECT_EQ(p.info.m_nSaveResolution, 300);
  EXPECT_EQ(p.info.m_strFileName.Str(), "x.tif");
}

TEST(CommandLine, ExtraFilesSaveOptionsAndFlags) {
  Parsed p;
  Parse("-a one.tif -A \"two pages.dcx\" -f bmp -d 200 -b -x -z -w 4242 main.tif", p);
  EXPECT_EQ(p.info.m_extraFiles, (std::vector<std::string>{"one.tif", "two pages.dcx"}));
  EXPECT_EQ(p.info.m_strSaveFormat, "bmp");
  EXPECT_EQ(p.info.m_nSaveResolution, 200);
  EXPECT_EQ(p.info.m_bDeleteOnClose, 1);
  EXPECT_EQ(p.info.m_bCloseViewers, 1);
  EXPECT_EQ(p.info.m_nStartMode, docscope::kStartHandedOverScan);
  EXPECT_EQ(p.values.scan_client, 4242u);
  EXPECT_EQ(p.info.m_strFileName.Str(), "main.tif");
}

TEST(CommandLine, LongTexts) {
  const std::string long_text(5000, 'p');
  Parsed p;
  Parse("-n " + long_text + " -t " + long_text, p);
  EXPECT_EQ(p.values.preview_path, std::string(259, 'p')) << "the preview path buffer holds 259 characters";
  EXPECT_EQ(p.info.m_strTitle, long_text) << "a title is kept whole";
}

TEST(CommandLine, TheArgumentsFollowTheProgramName) {
  EXPECT_EQ(docscope::ArgumentsOfCommandLine("\"C:\\Program Files\\docscope.exe\" -z"), " -z");
  EXPECT_EQ(docscope::ArgumentsOfCommandLine("docscope.exe -p -k f.tif"), " -p -k f.tif");
  EXPECT_EQ(docscope::ArgumentsOfCommandLine("docscope.exe"), "");
  EXPECT_EQ(docscope::ArgumentsOfCommandLine("\"unmatched"), "");
}

}  // namespace
