// Opening documents: the command line's shell commands, the recent-file
// list across starts, and the save question when a changed document closes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/framework/tests/doc_program_fixture.h"

namespace docprog {
namespace {

using lumaro::dialog::ChooseMenuCommand;
using lumaro::dialog::OpenMenuPopup;

class DocumentsTest : public DocProgramTest {};

// A command-line record that sees every argument, as a program's own does.
class CSeenCommandLine : public CCommandLineInfo {
 public:
  std::vector<std::string> seen;
  void ParseParam(LPCSTR param, BOOL flag, BOOL last) override {
    // Each argument is recorded with a slash in front if it came as a flag and a dollar sign after
    // the last one. Both -p and /p arrive as the flag "p", so "-p a.txt" is recorded as "/p" and
    // then "a.txt$".
    seen.push_back(std::string(flag ? "/" : "") + param + (last ? "$" : ""));
    // The base class must still see the argument, since it fills in the command and the names that
    // the test compares.
    CCommandLineInfo::ParseParam(param, flag, last);
  }
};

TEST(CommandLine, ShellCommandsFromTheArguments) {
  struct Case {
    const char* what;
    const char* line;
    CCommandLineInfo::ShellCommand command;
    const char* file;
    const char* printer;
    const char* port;
    const char* seen;
  } cases[] = {
      {"nothing", "", CCommandLineInfo::FileNew, "", "", "", ""},
      {"a file", "C:\\DOCS\\a.txt", CCommandLineInfo::FileOpen, "C:\\DOCS\\a.txt", "", "", "C:\\DOCS\\a.txt$"},
      {"a quoted name with spaces", "\"C:\\MY DOCS\\a b.txt\"", CCommandLineInfo::FileOpen, "C:\\MY DOCS\\a b.txt",
       "", "", "C:\\MY DOCS\\a b.txt$"},
      {"/p", "/p a.txt", CCommandLineInfo::FilePrint, "a.txt", "", "", "/p a.txt$"},
      {"-p", "-p a.txt", CCommandLineInfo::FilePrint, "a.txt", "", "", "/p a.txt$"},
      {"/pt with printer, driver and port", "/pt a.txt \"Office Jet\" drv LPT1:", CCommandLineInfo::FilePrintTo,
       "a.txt", "Office Jet", "LPT1:", "/pt a.txt Office Jet drv LPT1:$"},
      {"/pt short of names prints on the default", "/pt a.txt Jet", CCommandLineInfo::FilePrint, "a.txt", "", "",
       "/pt a.txt Jet$"},
      {"/dde", "/dde", CCommandLineInfo::FileDDE, "", "", "", "/dde$"},
      {"an unknown flag reaches ParseParam", "/zz a.txt", CCommandLineInfo::FileOpen, "a.txt", "", "",
       "/zz a.txt$"},
      {"an unmatched quote runs to the end", "\"a b.txt", CCommandLineInfo::FileOpen, "a b.txt", "", "",
       "a b.txt$"},
      {"an empty argument", "\"\" a.txt", CCommandLineInfo::FileOpen, "a.txt", "", "", " a.txt$"},
  };
  for (const Case& c : cases) {
    CWinApp app("App");
    // m_lpCmdLine takes a writable pointer, so the literal is copied into a string that lives
    // until the end of this pass.
    std::string line = c.line;
    app.m_lpCmdLine = line.data();
    CSeenCommandLine info;
    app.ParseCommandLine(info);
    EXPECT_EQ(info.m_nShellCommand, c.command) << c.what;
    EXPECT_EQ(info.m_strFileName.Str(), c.file) << c.what;
    EXPECT_EQ(info.m_strPrinterName.Str(), c.printer) << c.what;
    EXPECT_EQ(info.m_strPortName.Str(), c.port) << c.what;
    std::string seen;
    // The separator goes before each entry but the first, so an empty first argument still shows:
    // "" and then "a.txt$" join to " a.txt$".
    for (std::size_t i = 0; i < info.seen.size(); ++i) seen += (i ? " " : "") + info.seen[i];
    EXPECT_EQ(seen, c.seen) << c.what;
  }
}

TEST_F(DocumentsTest, AFileOnTheCommandLineOpensInAChild) {
  // One line ends in CR LF and the other in LF alone; both endings must be gone from the lines the
  // document holds.
  WriteFile("C:\\DOCS\\a.txt", "first\r\nsecond\n");
  ASSERT_TRUE(Start("C:\\DOCS\\a.txt"));
  CDocument* doc = Frame()->GetActiveDocument();
  ASSERT_NE(doc, nullptr);
  auto* text = static_cast<CTextDoc*>(doc);
  EXPECT_EQ(text->lines, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(Title(Main()), "App - [a.txt]");
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocumentsTest, AFileThatCannotBeOpenedIsSaidAndNoWindowStays) {
  std::vector<std::string> said;
  // The responder has to be in place before Start, because the file named on the command line is
  // opened inside InitInstance.
  lumaro::SetMessageBoxResponder([&](const std::string&, const std::string& text, UINT) {
    said.push_back(text);
    return IDOK;
  });
  EXPECT_FALSE(Start("C:\\DOCS\\gone.txt"));
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("gone.txt"), std::string::npos);
  // The application object outlives a failed Start and goes only in Stop, so its frame can still
  // be asked here.
  EXPECT_EQ(Frame()->MDIGetActive(), nullptr);
}

// Collects the recent-file entries of a menu in menu order, telling them by their command IDs. The
// position changes with the number of entries, so the text is fetched by position only after the
// ID has matched.
std::vector<std::string> RecentItems(HMENU file) {
  std::vector<std::string> items;
  for (int i = 0; i < GetMenuItemCount(file); ++i) {
    UINT id = GetMenuItemID(file, i);
    // Separators and pop-ups fall outside this range too; a pop-up reports its ID as -1, which is
    // above the range as an unsigned number.
    if (id < ID_FILE_MRU_FIRST || id > ID_FILE_MRU_LAST) continue;
    char text[300] = {};
    GetMenuString(file, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    items.push_back(text);
  }
  return items;
}

TEST_F(DocumentsTest, RecentFilesKeepTheLastFourInUseOrderAcrossStarts) {
  // Five files for a list of four: after opening a to e in turn, e is first and a has fallen off
  // the end.
  for (const char* name : {"a", "b", "c", "d", "e"}) WriteFile(std::string("C:\\DOCS\\") + name + ".txt", name);
  ASSERT_TRUE(Start());
  for (const char* name : {"a", "b", "c", "d", "e"})
    ASSERT_NE(app_->OpenDocumentFile((std::string("C:\\DOCS\\") + name + ".txt").c_str()), nullptr);
  EXPECT_EQ(RecentItems(OpenMenuPopup(Main(), 0)),
            (std::vector<std::string>{"&1 C:\\DOCS\\e.txt", "&2 C:\\DOCS\\d.txt", "&3 C:\\DOCS\\c.txt",
                                      "&4 C:\\DOCS\\b.txt"}));
  // The first program has to be gone before Start builds the next, so the list seen afterwards can
  // come only from what was stored under the root.
  Stop();

  // The next start in the same root reads them back; one that has gone is said and dropped.
  std::remove(root_.HostPath("C:\\DOCS\\d.txt").c_str());
  std::vector<std::string> said;
  lumaro::SetMessageBoxResponder([&](const std::string&, const std::string& text, UINT) {
    said.push_back(text);
    return IDOK;
  });
  ASSERT_TRUE(Start());
  // A missing file is not noticed while the menu is built. The entry for d.txt stays until
  // somebody chooses it.
  EXPECT_EQ(RecentItems(OpenMenuPopup(Main(), 0)).size(), 4u);
  // The IDs follow the menu order from zero, so FIRST + 1 is the second entry, d.txt.
  ASSERT_TRUE(ChooseMenuCommand(Main(), ID_FILE_MRU_FIRST + 1));
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("C:\\DOCS\\d.txt"), std::string::npos);
  EXPECT_EQ(RecentItems(OpenMenuPopup(Main(), 0)),
            (std::vector<std::string>{"&1 C:\\DOCS\\e.txt", "&2 C:\\DOCS\\c.txt", "&3 C:\\DOCS\\b.txt"}));

  // With d.txt dropped the entries have moved up: FIRST + 2 is now b.txt, and opening it moves it
  // to the front.
  ASSERT_TRUE(ChooseMenuCommand(Main(), ID_FILE_MRU_FIRST + 2));
  EXPECT_EQ(Title(Main()), "App - [b.txt]");
  EXPECT_EQ(RecentItems(OpenMenuPopup(Main(), 0))[0], "&1 C:\\DOCS\\b.txt");
}

TEST_F(DocumentsTest, RecentFileSectionWithBadEntriesIsReadSafely) {
  // File1 is empty, File3 is File2 again in other letter case, and File4 is 3 + 400 = 403
  // characters long. Only File2 and a shortened File4 should reach the menu.
  std::string ini = "[Recent File List]\r\nFile1=\r\nFile2=C:\\DOCS\\a.txt\r\nFile3=c:\\docs\\A.TXT\r\nFile4=C:\\" +
                    std::string(400, 'x') + "\r\n";
  // The file must exist before Start, which is when the program reads its list.
  WriteFile("C:\\WINDOWS\\framework_doc_test.INI", ini);
  ASSERT_TRUE(Start());
  std::vector<std::string> items = RecentItems(OpenMenuPopup(Main(), 0));
  ASSERT_EQ(items.size(), 2u) << "empty and repeated entries skipped";
  EXPECT_EQ(items[0], "&1 C:\\DOCS\\a.txt");
  // The entry is "&2 ", three characters, and then 259 of the path: MAX_PATH is 260 and counts the
  // closing zero.
  EXPECT_EQ(items[1].size(), 3u + 259u) << "cut at MAX_PATH";
}

TEST_F(DocumentsTest, SaveQuestionCancelNoAndYes) {
  WriteFile("C:\\DOCS\\a.txt", "one\r\n");
  struct Case {
    const char* what;
    int answer;
    bool closes;
    // Used only as yes or no, to pick which file contents are expected.
    int saves;
  } cases[] = {
      {"Cancel keeps the window", IDCANCEL, false, 0},
      {"No closes without saving", IDNO, true, 0},
      {"Yes saves, then closes", IDYES, true, 1},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Start("C:\\DOCS\\a.txt"));
    auto* doc = static_cast<CTextDoc*>(Frame()->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    // The line is added behind the document's back, so the modified flag has to be set by hand;
    // without it closing would ask nothing.
    doc->lines.push_back("two");
    doc->SetModifiedFlag();
    std::vector<std::string> asked;
    lumaro::SetMessageBoxResponder([&](const std::string&, const std::string& text, UINT) {
      asked.push_back(text);
      return c.answer;
    });
    ASSERT_TRUE(ChooseMenuCommand(Main(), ID_FILE_CLOSE)) << c.what;
    ASSERT_EQ(asked.size(), 1u) << c.what;
    EXPECT_EQ(asked[0], "Save changes to C:\\DOCS\\a.txt?") << c.what;
    EXPECT_EQ(Frame()->MDIGetActive() == nullptr, c.closes) << c.what;
    // Read in binary, so that the CR LF pairs the save wrote are compared as they are.
    std::ifstream in(root_.HostPath("C:\\DOCS\\a.txt"), std::ios::binary);
    std::stringstream body;
    body << in.rdbuf();
    EXPECT_EQ(body.str(), c.saves ? "one\r\ntwo\r\n" : "one\r\n") << c.what;
    // After Cancel the changed document is still open. Answering No from here on keeps Stop from
    // saving it, and this responder no longer refers to the locals of this pass.
    lumaro::SetMessageBoxResponder([](const std::string&, const std::string&, UINT) { return IDNO; });
    Stop();
    // The Yes case leaves two lines in the file, so the starting text is put back for whichever
    // case follows.
    WriteFile("C:\\DOCS\\a.txt", "one\r\n");
  }
}

TEST_F(DocumentsTest, FileOpenThroughTheFileDialog) {
  WriteFile("C:\\DOCS\\chosen.txt", "picked\r\n");
  ASSERT_TRUE(Start());
  std::string filter_seen;
  // The same responder serves open and save dialogs; returning no value stands for the user
  // cancelling.
  lumaro::dialog::SetFileDialogResponder([&](const OPENFILENAME& ofn, bool save) -> std::optional<std::string> {
    if (save) return std::nullopt;
    // The filter is a run of zero-terminated strings, description and pattern in turn. Assigning
    // it as a C string keeps only the first description.
    filter_seen = ofn.lpstrFilter ? ofn.lpstrFilter : "";
    return std::string("C:\\DOCS\\chosen.txt");
  });
  ASSERT_TRUE(ChooseMenuCommand(Main(), ID_FILE_OPEN));
  // Removed at once, since the responder writes to a local string by reference.
  lumaro::dialog::SetFileDialogResponder(nullptr);
  EXPECT_EQ(filter_seen, "Text files (*.txt)") << "the template's filter comes first";
  EXPECT_EQ(Title(Main()), "App - [chosen.txt]");

  // FALSE makes this a save dialog. The responder below answers with a name that has no extension,
  // so the default "txt" is added: "C:\DOCS\report" becomes "C:\DOCS\report.txt".
  CFileDialog dialog(FALSE, "txt", "report", OFN_OVERWRITEPROMPT, "Text (*.txt)|*.txt|All (*.*)|*.*||");
  lumaro::dialog::SetFileDialogResponder([](const OPENFILENAME&, bool save) -> std::optional<std::string> {
    return save ? std::optional<std::string>("C:\\DOCS\\report") : std::nullopt;
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  lumaro::dialog::SetFileDialogResponder(nullptr);
  EXPECT_EQ(dialog.GetPathName(), "C:\\DOCS\\report.txt");
  EXPECT_EQ(dialog.GetFileName(), "report.txt");
  EXPECT_EQ(dialog.GetFileExt(), "txt");
  CFileDialog cancelled(TRUE);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL) << "no responder: cancelled";
}

// A document whose file stops taking bytes halfway through its save.
class CFailingDoc : public CTextDoc {
 public:
  // Loading is left as it is. When storing, the file is closed underneath the archive between two
  // writes, so the save fails after it has begun and not when the file is opened.
  void Serialize(CArchive& archive) override {
    if (archive.IsLoading()) return CTextDoc::Serialize(archive);
    archive.WriteString("half");
    archive.GetFile()->Close();
    archive.WriteString(" and the rest");
  }
};

TEST_F(DocumentsTest, AFailedSaveLeavesTheOldFileAsItWas) {
  WriteFile("C:\\DOCS\\a.txt", "kept\r\n");
  std::vector<std::string> said;
  lumaro::SetMessageBoxResponder([&](const std::string&, const std::string& text, UINT) {
    said.push_back(text);
    return IDOK;
  });
  CFailingDoc doc;
  // The document lives on the stack, so it must never delete itself.
  doc.m_bAutoDelete = FALSE;
  // Calls the save directly, with no program, frame or view around the document. The failure must
  // come back as FALSE with one message, and not as an exception.
  EXPECT_FALSE(doc.OnSaveDocument("C:\\DOCS\\a.txt"));
  ASSERT_EQ(said.size(), 1u);
  std::ifstream in(root_.HostPath("C:\\DOCS\\a.txt"), std::ios::binary);
  std::stringstream body;
  body << in.rdbuf();
  // The old contents survive only if the new ones are not written straight over them.
  EXPECT_EQ(body.str(), "kept\r\n");
  EXPECT_FALSE(std::filesystem::exists(root_.HostPath("C:\\DOCS\\a.txt.~sv"))) << "no half-written file left";
}

}  // namespace
}  // namespace docprog
