// File, Print and "About QXLMvdi" of the log window as a person uses them
// (menu commands to the window), the log printed on the PDF printer and read
// back with poppler's tools.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/devwatch/log_print.h"
#include "apps/devwatch/tests/copy_device_fixture.h"
#include "apps/devwatch/tests/manager_window_fixture.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/message_box.h"
#include "platform/pdfprint/tests/pdf_printer_fixture.h"
#include "platform/pdfprint/tools/pdf_printer_setup.h"
#include "platform/testing/shell_output.h"

namespace {

using devwatch::test::CopyDeviceFixture;
using devwatch::test::ManagerWindowTest;
using lumaro::test::InfoField;
using lumaro::test::ShellOutput;

// Control IDs inside the library's about box; they must match the numbers its dialog gives the
// controls.
constexpr int kBoxHeadline = 1501, kBoxText = 1503, kBoxButton1 = 1506;

// The PDF printer's port is the folder C:\OUT, so what lies in that folder is what was printed.
// The tests run the window's own commands and then look there and in boxes_.
class LogPrintTest : public CopyDeviceFixture<ManagerWindowTest> {
 protected:
  void BeforeWindow() override { InstallModel(); }
  void SetUp() override {
    CopyDeviceFixture::SetUp();
    // The folder must be there before anything prints: a printer whose folder is missing cannot
    // start a document, as a test below shows.
    std::filesystem::create_directories(root_.HostPath("C:\\OUT"));
    HANDLE printer = lumaro::pdfdemo::AddPdfPrinter(u"PDF Printer", u"C:\\OUT\\");
    ASSERT_TRUE(printer);
    ClosePrinter(printer);
    // The default printer is this profile entry, in the form name,driver,port. The print command
    // goes by it, so a test picks another printer by rewriting the entry.
    WriteProfileString("windows", "device", "PDF Printer,Lumaro PDF,C:\\OUT\\");
    // The program's own boxes, as a person reads them.
    lumaro::SetMessageBoxResponder([this](const std::string& caption, const std::string& text, UINT) {
      // Answering at once keeps a box from waiting for a person. The texts are kept as "caption:
      // text", the form the tests compare.
      boxes_.push_back(caption + ": " + text);
      return IDOK;
    });
  }
  // The hook and the responders outlive a test and capture this fixture or a test's locals, so
  // they are dropped before those are gone.
  void TearDown() override {
    devwatch::SetPrintPageHook(nullptr);
    lumaro::SetMessageBoxResponder(nullptr);
    lumaro::dialog::ClearModalResponder();
    ManagerWindowTest::TearDown();
  }
  // SendMessage returns only when the window has handled the command, so the tests can look at the
  // printed file or the boxes right after it.
  void Command(WORD id) { SendMessage(window_->hwnd(), WM_COMMAND, id, 0); }
  void AddLogLines(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n) text += "Log line " + std::to_string(n) + "\r\n";
    // This replaces the whole text of the log: after 600 lines, a call with 3 leaves just three.
    // The text ends with a break, so whatever is put behind it starts a new line.
    SetWindowText(GetDlgItem(window_->hwnd(), devwatch::kLogEditId), text.c_str());
  }
  std::vector<std::string> Pdfs() const {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(root_.HostPath("C:\\OUT")))
      out.push_back(entry.path().string());
    return out;
  }
  // Writes a PNG of `window` to $LUMARO_DEVWATCH_PNG/<name> when that is set.
  static void Picture(HWND window, const std::string& name) {
    const char* dir = std::getenv("LUMARO_DEVWATCH_PNG");
    if (!dir) return;
    lumaro::dialog::RenderWindow(window);
    EXPECT_TRUE(lumaro::dialog::WriteWindowImage(window, std::string(dir) + "/" + name));
  }
  // Lines of pdftotext's reading, empty ones left out.
  static std::vector<std::string> PdfLines(const std::string& pdf, int page = 0) {
    // Page 0 reads the whole document; another number limits pdftotext to that one page.
    std::string range = page ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    std::string text = ShellOutput("pdftotext" + range + " '" + pdf + "' - 2>/dev/null");
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
      // pdftotext closes each page with a form feed. Without taking it as a break, the last line
      // of one page could run into the first of the next.
      if (c == '\n' || c == '\f') {
        if (!line.empty()) lines.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
  }
  std::vector<std::string> boxes_;
};

TEST_F(LogPrintTest, oracle_TheLogsLinesComeBackInOrderOverThePagesOfThePrintersLineHeight) {
  AddLogLines(150);
  // A line wider than the page, cut at the printable width.
  HWND edit = GetDlgItem(window_->hwnd(), devwatch::kLogEditId);
  std::string wide(600, 'W');
  // Both ends lie past the text, which puts an empty selection at its end. Replacing that
  // selection then appends the wide line and overwrites nothing.
  SendMessage(edit, EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF);
  SendMessage(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>((wide + "\r\n").c_str()));
  Picture(window_->hwnd(), "DEVWATCH_LOG.PNG");
  Command(devwatch::kCmdPrint);
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
  auto pdfs = Pdfs();
  ASSERT_EQ(pdfs.size(), 1u);
  std::vector<std::string> lines = PdfLines(pdfs[0]);
  // The 150 numbered lines and the wide one: a wide line that wrapped instead of being cut would
  // raise the count.
  ASSERT_EQ(lines.size(), 151u);
  for (int n = 1; n <= 150; ++n) EXPECT_EQ(lines[n - 1], "Log line " + std::to_string(n));
  EXPECT_GT(lines[150].size(), 20u);
  EXPECT_LT(lines[150].size(), wide.size()) << "the wide line is cut at the page's edge";
  EXPECT_EQ(lines[150].find_first_not_of('W'), std::string::npos);
  // The pages: each but the last full, with the lines the line height
  // gives; a page of the window's font holds far fewer than 151 lines.
  std::string info = ShellOutput("pdfinfo '" + pdfs[0] + "' 2>/dev/null");
  int pages = std::atoi(InfoField(info, "Pages").c_str());
  ASSERT_GE(pages, 2) << info;
  // The page capacity is taken from the first page, not fixed here, because it depends on the font
  // and the printer.
  std::size_t per_page = PdfLines(pdfs[0], 1).size();
  for (int page = 2; page < pages; ++page) EXPECT_EQ(PdfLines(pdfs[0], page).size(), per_page) << "page " << page;
  // Together these two say that the last page holds at least one line and no page is missing. With
  // 60 lines a page and 3 pages, 120 is below 151 and 180 is not.
  EXPECT_LT(per_page * (pages - 1), 151u);
  EXPECT_GE(per_page * pages, 151u);
  // The log was not saved to a file in this test, so the document carries the placeholder name.
  EXPECT_EQ(InfoField(info, "Title"), "(untitled)");
  if (const char* dir = std::getenv("LUMARO_DEVWATCH_PNG"))
    std::filesystem::copy_file(pdfs[0], std::string(dir) + "/DEVWATCH_LOG.PDF",
                               std::filesystem::copy_options::overwrite_existing);
  // The log window is disabled while it prints and must accept input again afterwards.
  EXPECT_TRUE(IsWindowEnabled(window_->hwnd()));
}

// The log is long enough to leave pages to print after the first, so the cancel arrives in the
// middle of the document.
TEST_F(LogPrintTest, oracle_CancelAfterTheFirstPageAbortsTheDocument) {
  AddLogLines(600);
  int pages_at_cancel = 0;
  std::string sending;
  devwatch::SetPrintPageHook([&](HWND dialog, int pages) {
    // Only the first call acts. The count it stores therefore stays that of the page at which the
    // cancel was clicked.
    if (pages_at_cancel) return;
    pages_at_cancel = pages;
    ASSERT_TRUE(dialog);
    char title[64] = "";
    GetDlgItemText(dialog, devwatch::kPrintCancelTitleId, title, sizeof title);
    sending = title;
    // This has to be checked inside the hook, the one moment at which the print is still under
    // way.
    EXPECT_FALSE(IsWindowEnabled(window_->hwnd())) << "the log window waits for the print";
    Picture(dialog, "DEVWATCH_PRINT_CANCEL.PNG");
    lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
  });
  Command(devwatch::kCmdPrint);
  EXPECT_EQ(pages_at_cancel, 1);
  EXPECT_EQ(sending, "(untitled)");
  EXPECT_TRUE(boxes_.empty()) << "a cancel is no failure";
  EXPECT_TRUE(Pdfs().empty()) << "the aborted document leaves no file";
  EXPECT_TRUE(IsWindowEnabled(window_->hwnd()));
  // The next print runs whole.
  devwatch::SetPrintPageHook(nullptr);
  AddLogLines(3);
  Command(devwatch::kCmdPrint);
  ASSERT_EQ(Pdfs().size(), 1u);
  EXPECT_EQ(PdfLines(Pdfs()[0]), (std::vector<std::string>{"Log line 1", "Log line 2", "Log line 3"}));
}

// Both ways to fail, a port that cannot take the document and no default printer, must end in
// exactly one box with the same text.
TEST_F(LogPrintTest, APrinterThatCannotStartTheDocumentShowsTheFailure) {
  // A default printer whose folder port is not there.
  HANDLE printer = lumaro::pdfdemo::AddPdfPrinter(u"Gone Printer", u"C:\\NOWHERE\\");
  ASSERT_TRUE(printer);
  ClosePrinter(printer);
  WriteProfileString("windows", "device", "Gone Printer,Lumaro PDF,C:\\NOWHERE\\");
  AddLogLines(3);
  Command(devwatch::kCmdPrint);
  EXPECT_EQ(boxes_, (std::vector<std::string>{"devwatch: Could not print file (untitled)"}));
  // No default printer at all.
  boxes_.clear();
  WriteProfileString("windows", "device", "");
  Command(devwatch::kCmdPrint);
  EXPECT_EQ(boxes_, (std::vector<std::string>{"devwatch: Could not print file (untitled)"}));
  EXPECT_TRUE(IsWindowEnabled(window_->hwnd()));
}

TEST_F(LogPrintTest, AboutQXLMvdiShowsTheLibrarysAboutBox) {
  std::string headline;
  // The box is modal, so Command does not return until it closes. The responder therefore reads
  // the texts first and clicks the button last.
  lumaro::dialog::SetModalResponder([&](HWND box) {
    char text[1024] = "";
    GetDlgItemText(box, kBoxText, text, sizeof text);
    boxes_.push_back(text);
    GetDlgItemText(box, kBoxHeadline, text, sizeof text);
    headline = text;
    lumaro::dialog::ClickDlgItem(box, kBoxButton1);
  });
  Command(devwatch::kCmdAboutLibrary);
  ASSERT_EQ(boxes_.size(), 1u);
  // rfind with position 0 can match only at the start, so this asks that the text begins with the
  // model and version lines.
  EXPECT_EQ(boxes_[0].rfind("QX Lumaro Series 5300\n\nModel 3\nSoftware Version: A.07.16.01\n", 0), 0u) << boxes_[0];
  EXPECT_NE(boxes_[0].find("Copyright (C) Corvatek"), std::string::npos) << boxes_[0];
  EXPECT_FALSE(headline.empty());
}

}  // namespace
