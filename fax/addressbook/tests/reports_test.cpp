// The phone book reports printed to the PDF printer from a phone book made
// in memory, judged by poppler's text and word positions.
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fax/addressbook/pb_report_layout.h"
#include "fax/addressbook/pb_reports.h"
#include "fax/addressbook/phonebook_entry.h"
#include "fax/reportjob/report_settings.h"
#include "platform/kernel/clock.h"
#include "platform/pdfprint/tests/pdf_printer_fixture.h"

namespace dialcard::test {
namespace {

using lumaro::test::Squeezed;

// Prints reports from entries made in memory and judges the resulting PDF by its text, word
// positions and rendered pixels. Person and Group build the entries and enter them in speed_dial_,
// and Print runs one report and leaves its result in result_ and the file in pdf_. Bbox and Pages
// read pdf_, so they describe the latest Print and need one to have run. Rows, groups and the
// speed dial table hold plain pointers to entries owned by the fixture's vectors.
class ReportsTest : public lumaro::test::PdfPrinterTest {
 protected:
  void SetUp() override {
    PdfPrinterTest::SetUp();
    ASSERT_TRUE(lumaro::PinRootClock(1773476813, 60));
  }
  void TearDown() override {
    // The table and the groups refer to persons, so they are emptied before the persons are
    // destroyed.
    speed_dial_.fill(nullptr);
    groups_.clear();
    persons_.clear();
    PdfPrinterTest::TearDown();
  }
  PersonEntry* Person(const std::string& first, const std::string& last, const std::string& fax,
                      const std::string& company = "", const std::string& notes = "", int slot = -1) {
    // Held by unique_ptr so that the pointer handed out stays valid when the vector grows; it ends
    // with persons_.clear().
    persons_.push_back(std::make_unique<PersonEntry>("", first, last, fax, "555-0100", company, notes));
    PersonEntry* person = persons_.back().get();
    // The default -1 means no speed dial number. Otherwise the entry's own slot and the table must
    // agree, so both are set together.
    if (slot >= 0) {
      person->SetSlot(static_cast<std::int16_t>(slot));
      speed_dial_[slot] = person;
    }
    return person;
  }
  GroupEntry* Group(const std::string& name, int slot, const std::vector<PersonEntry*>& members) {
    groups_.push_back(std::make_unique<GroupEntry>(name));
    GroupEntry* group = groups_.back().get();
    // The members must come from Person and outlive the group, which does not own them here.
    for (PersonEntry* member : members) group->AddMember(member, true);
    group->SetSlot(static_cast<std::int16_t>(slot));
    speed_dial_[slot] = group;
    return group;
  }
  // Prints the report; the PDF's layout text ("" when none was written).
  std::string Print(UINT command, const std::vector<ReportRow>& rows, bool selection_only = false) {
    // Old output is removed first, so a file found afterwards belongs to this print and a failed
    // one yields "".
    for (const auto& f : OutputFiles()) std::filesystem::remove(f);
    ReportPrinter printer{kPrinterA, "WINSPOOL", "C:\\OUT\\", HGLOBAL{}, CreateDCA("WINSPOOL", kPrinterA, nullptr, nullptr)};
    result_ = PrintPhoneBookReport(command, rows, selection_only, speed_dial_, printer, HWND{});
    // The report does not take over the DC, so each print makes its own and deletes it here.
    DeleteDC(printer.dc);
    auto files = OutputFiles();
    pdf_ = files.empty() ? "" : files.back();
    return pdf_.empty() ? "" : Tool("pdftotext -layout", pdf_, " -");
  }
  std::string Bbox() const { return Tool("pdftotext -bbox-layout", pdf_, " -"); }
  int Pages() const { return std::atoi(lumaro::test::InfoField(Tool("pdfinfo", pdf_), "Pages").c_str()); }

  std::vector<std::unique_ptr<PersonEntry>> persons_;
  std::vector<std::unique_ptr<GroupEntry>> groups_;
  SpeedDialTable speed_dial_{};
  std::string pdf_;
  // Differs from the 0, 1 and -1 that the tests expect from a report, so a Print that did not run
  // cannot pass for a result.
  int result_ = -2;
};

// The x (points) of the first word `word` in -bbox-layout output, -1 if none.
double WordX(const std::string& bbox, const std::string& word, double* y = nullptr) {
  // The bracket and the closing tag make this a whole-word match: "07" is not found inside "107".
  std::size_t at = bbox.find(">" + word + "</word>");
  if (at == std::string::npos) return -1;
  // Searches back to the tag that opens this word, so the attributes read next are its own and not
  // those of a neighbour.
  std::size_t start = bbox.rfind("<word", at);
  std::size_t x = bbox.find("xMin=\"", start), top = bbox.find("yMin=\"", start);
  if (y) *y = std::atof(bbox.c_str() + top + 6);
  // The 6 skips the characters of xMin=" and atof stops at the closing quote.
  return std::atof(bbox.c_str() + x + 6);
}

TEST_F(ReportsTest, TheDetailListWithSelectionPrintsOnlyTheSelectedRowsInListOrder) {
  std::vector<ReportRow> rows = {{Person("Ada", "Zeta", "111"), true},
                                 {Person("Bob", "Young", "222"), false},
                                 {Person("Cy", "Xeno", "333"), true}};
  std::string text = Print(kCmdDetailList, rows, true);
  ASSERT_EQ(result_, 0);
  EXPECT_NE(text.find("Phone Book Detail List"), std::string::npos) << text;
  EXPECT_EQ(text.find("Bob"), std::string::npos) << text;
  std::size_t ada = text.find("Ada Zeta"), cy = text.find("Cy Xeno");
  // A missing name would give npos, the largest value, and could satisfy the order check below, so
  // both are asserted first.
  ASSERT_NE(ada, std::string::npos) << text;
  ASSERT_NE(cy, std::string::npos) << text;
  EXPECT_LT(ada, cy) << "list order";
  EXPECT_NE(text.find("Fax Number:"), std::string::npos);
  EXPECT_NE(text.find("Page 1"), std::string::npos);
  // Without "Selection" every row prints.
  text = Print(kCmdDetailList, rows, false);
  EXPECT_NE(text.find("Bob"), std::string::npos) << text;
}

TEST_F(ReportsTest, LongNotesWrapUnderOneLabelAndNeverLoop) {
  std::string words;
  for (int i = 0; i < 60; ++i) words += "word" + std::to_string(i) + " ";
  // Ordinary words test wrapping at blanks. The 10000 letters without a blank leave no place to
  // break, so the wrapping has to cut inside the word and still move forward.
  std::vector<ReportRow> rows = {{Person("Nora", "Notes", "1", "", words), false},
                                 {Person("Una", "Blank", "2", "", std::string(10000, 'x')), false}};
  std::string text = Print(kCmdDetailList, rows);
  ASSERT_EQ(result_, 0);
  auto lines = Squeezed(text);
  int labels = 0;
  // Adds one for each line that holds the label. Two persons with notes must give 2, however many
  // lines the notes run over.
  for (const auto& line : lines) labels += line.find("Notes:") != std::string::npos;
  EXPECT_EQ(labels, 2) << "the label on the first notes line only\n" << text;
  EXPECT_NE(text.find("word59"), std::string::npos);
}

// The page (from 1) holding the first word `word`, 0 when none does.
int PageOf(const std::string& bbox, const std::string& word) {
  std::size_t at = bbox.find(">" + word + "</word>");
  if (at == std::string::npos) return 0;
  int page = 0;
  // Counts the page tags that open before the word: a word after the second tag and before the
  // third is on page 2.
  for (std::size_t p = bbox.find("<page "); p != std::string::npos && p < at; p = bbox.find("<page ", p + 1)) ++page;
  return page;
}

TEST_F(ReportsTest, APersonWhoseNotesDoNotFitStartsOnTheNextPage) {
  std::string notes;
  for (int i = 0; i < 90; ++i) notes += "note" + std::to_string(i) + " ";
  notes += "lastnote";
  int moved = 0;
  // The number of short entries varies so that the long one meets the page end at different
  // heights; in some runs it fits, and in at least one it has to move.
  for (int before = 10; before <= 15; ++before) {
    // Frees the previous round's persons; the rows that pointed to them ended with that round.
    persons_.clear();
    std::vector<ReportRow> rows;
    for (int i = 0; i < before; ++i) rows.push_back({Person("Plain" + std::to_string(i), "", "1"), false});
    rows.push_back({Person("Noted", "Person", "2", "", notes), false});
    Print(kCmdDetailList, rows);
    ASSERT_EQ(result_, 0);
    std::string bbox = Bbox();
    int name_page = PageOf(bbox, "Noted"), last_page = PageOf(bbox, "lastnote");
    ASSERT_GT(name_page, 0) << before;
    // "Noted" is in the entry's name and "lastnote" ends its notes, so equal pages mean that the
    // entry was kept whole.
    EXPECT_EQ(name_page, last_page) << before << " persons before: the entry is not split";
    moved += name_page == 2;
  }
  EXPECT_GT(moved, 0) << "some entry had to move to the next page";
}

TEST_F(ReportsTest, TheQuickReferenceRunsDownItsColumns) {
  // Slots 1 to 23 fill columns of eight, eight and seven: 01 to 08, 09 to 16 and 17 to 23.
  for (int slot = 1; slot <= 23; ++slot) Person("P" + std::to_string(slot), "", std::to_string(slot), "", "", slot);
  std::string text = Print(kCmdQuickReference, {});
  ASSERT_EQ(result_, 0);
  std::string bbox = Bbox();
  double y1 = 0, y8 = 0, y9 = 0, y16 = 0, y17 = 0, y23 = 0;
  double x1 = WordX(bbox, "01", &y1), x8 = WordX(bbox, "08", &y8), x9 = WordX(bbox, "09", &y9);
  double x16 = WordX(bbox, "16", &y16), x17 = WordX(bbox, "17", &y17), x23 = WordX(bbox, "23", &y23);
  // WordX gives -1 for a missing word, which would make the comparisons below meaningless.
  ASSERT_GT(x1, 0) << text;
  EXPECT_NEAR(x8, x1, 1) << "01 to 08 down the first column\n" << text;
  EXPECT_NEAR(y9, y1, 1) << "09 heads the second column";
  EXPECT_GT(x9, x1 + 50);
  EXPECT_NEAR(y16, y8, 1) << "eight rows";
  EXPECT_NEAR(y17, y1, 1);
  EXPECT_GT(x17, x9 + 50);
  EXPECT_NEAR(x16, x9, 1);
  EXPECT_NEAR(x23, x17, 1);
  double y7 = 0;
  WordX(bbox, "07", &y7);
  // 23 is the seventh entry of its column (17 + 6), so it stands level with 07 (1 + 6).
  EXPECT_NEAR(y23, y7, 1) << "the third column ends a row early";
  EXPECT_NE(text.find("Speed Dial Quick Reference"), std::string::npos);
}

TEST_F(ReportsTest, TheSpeedDialSummaryListsPersonsThenGroupsWithTheirMembers) {
  PersonEntry* ann = Person("Ann", "Able", "100", "", "", 1);
  PersonEntry* ben = Person("Ben", "Best", "200", "", "", 2);
  Group("Sales", 5, {ann, ben});
  std::string text = Print(kCmdSpeedDialSummary, {});
  ASSERT_EQ(result_, 0);
  auto at = [&](const std::string& s) { return text.find(s); };
  ASSERT_NE(at("Individuals:"), std::string::npos) << text;
  ASSERT_NE(at("Groups:"), std::string::npos) << text;
  EXPECT_LT(at("Individuals:"), at("Groups:"));
  EXPECT_LT(at("Groups:"), at("Sales"));
  EXPECT_NE(text.find("05"), std::string::npos);
  // Ann is listed as an individual and again as a member, so the last occurrence is the one that
  // must follow the group's name.
  EXPECT_LT(at("Sales"), text.rfind("Ann Able"));
  // No group without a number: none are listed.
  speed_dial_[5] = nullptr;
  text = Print(kCmdSpeedDialSummary, {});
  EXPECT_EQ(text.find("Groups:"), std::string::npos) << text;
}

TEST_F(ReportsTest, TheSummaryListDrawsEveryRowAndADocumentThatCannotStartMakesNoJob) {
  std::vector<ReportRow> rows = {{Person("Ann", "Able", "100", "Acme Ltd", "", 3), false},
                                 {Person("Long", "Fax", "12345678901234567890123456789012345678901234567890"), false}};
  std::string text = Print(kCmdSummaryList, rows);
  ASSERT_EQ(result_, 0);
  EXPECT_NE(text.find("Phone Book Summary List"), std::string::npos) << text;
  EXPECT_NE(text.find("Acme Ltd"), std::string::npos) << text;
  EXPECT_NE(text.find("Fax Number"), std::string::npos) << "the heading";
  // The fax number is clipped where the company column starts: poppler's
  // text keeps clipped glyphs, so the page's pixels judge (72 dpi: one pixel
  // a point).
  std::string bbox = Bbox();
  double company_x = WordX(bbox, "Company");
  // Only the start of the number is matched, without a closing tag, because the word goes on for
  // 50 digits.
  std::size_t at = bbox.find(">1234567890");
  ASSERT_NE(at, std::string::npos) << bbox;
  std::size_t start = bbox.rfind("<word", at);
  // Looks from this word's own tag onwards and skips the attribute's name, so the number begins
  // where atof starts reading.
  auto attribute = [&](const char* name) { return std::atof(bbox.c_str() + bbox.find(name, start) + std::strlen(name)); };
  double fax_right = attribute("xMax=\""), top = attribute("yMin=\""), bottom = attribute("yMax=\"");
  // The unclipped box has to reach well into the company column, otherwise finding no ink there
  // would prove nothing.
  ASSERT_GT(fax_right, company_x + 20) << "the number runs past its column";
  std::string base = RootPath() + "/summary";
  Tool("pdftoppm -r 72 -gray -singlefile", pdf_, " '" + base + "'");
  std::ifstream in(base + ".pgm", std::ios::binary);
  std::string magic;
  int width = 0, height = 0, max = 0;
  in >> magic >> width >> height >> max;
  // Takes the single whitespace byte between the PGM header and the pixels; left in, it would
  // shift every pixel by one.
  in.get();
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height);
  in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
  ASSERT_EQ(magic, "P5");
  int ink_inside = 0, ink_past = 0;
  // One pixel is left off at the top and bottom of the number's box, and the loop also stays
  // inside the picture.
  for (int y = static_cast<int>(top) + 1; y < static_cast<int>(bottom) - 1 && y < height; ++y) {
    for (int x = 0; x < width && x < static_cast<int>(fax_right); ++x) {
      bool ink = pixels[static_cast<std::size_t>(y) * width + x] < 128;
      // The pixels within 2 of the column's start count for neither side, so smoothing at the
      // clipping edge does not decide the result.
      if (x < company_x - 2) ink_inside += ink;
      else if (x > company_x + 2) ink_past += ink;
    }
  }
  EXPECT_GT(ink_inside, 0) << "the number's start is drawn";
  EXPECT_EQ(ink_past, 0) << "nothing past column 3's end";
  // With a null DC no document can start, and the report answers -1 instead of 0.
  ReportPrinter none{kPrinterA, "WINSPOOL", "C:\\OUT\\", HGLOBAL{}, HDC{}};
  EXPECT_EQ(PrintPhoneBookReport(kCmdSummaryList, rows, false, speed_dial_, none, HWND{}), -1);
}

// Pixels of page `page` of the report, rendered at 300 dpi, within 24 of the
// logo's marker colour (its paper tray and middle bar); -1 when unreadable.
int LogoMarkerPixels(const std::string& root, const std::string& pdf, int page) {
  auto rgb = lumaro::test::RenderedRgb(pdf, page, 300, root + "/logo" + std::to_string(page));
  // The limits are exclusive: for 208 the values 185 to 231 pass. A pixel counts only if red,
  // green and blue all pass.
  auto near = [](int got, int want) { return got > want - 24 && got < want + 24; };
  int n = 0;
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) n += near(rgb[i], 208) && near(rgb[i + 1], 56) && near(rgb[i + 2], 24);
  return rgb.empty() ? -1 : n;
}

TEST_F(ReportsTest, TheLibrarysLogoHeadsTheFirstPageOnly) {
  std::vector<ReportRow> rows;
  // Enough rows to reach a second page, which the check for a missing logo needs.
  for (int i = 0; i < 60; ++i) rows.push_back({Person("Row" + std::to_string(i), "Logo", "555-01"), false});
  Print(kCmdSummaryList, rows);
  ASSERT_EQ(result_, 0);
  ASSERT_GE(Pages(), 2);
  // The 96 x 32 logo is halved to fit the header's two lines: its marker
  // bar and tray are about 64 pixels, some lost to smoothing at the edges.
  EXPECT_GT(LogoMarkerPixels(RootPath(), pdf_, 1), 25) << "the logo on page 1";
  // An unreadable page gives -1, which fails here and in the check of page 1 as well, so a
  // rendering error is not taken for a missing logo.
  EXPECT_EQ(LogoMarkerPixels(RootPath(), pdf_, 2), 0) << "none on page 2";
  // The title starts right of it: past the border (18 points) and the
  // logo's 48 pixels (12 points).
  EXPECT_GT(WordX(Bbox(), "Lumaro"), 18 + 12) << "the title starts right of the logo";
}

// The phone book dialog's stand-in: it hands the progress box's message to
// the reports, and on kPressCancel presses the box's Cancel (Escape) or its
// button, as a person would while the first page prints.
constexpr UINT kProgressMessage = 1425;
constexpr UINT kPressCancel = WM_USER + 77;
LRESULT CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Hands the box's message on, and its result back, just as it arrived.
  if (msg == kProgressMessage) return OnReportProgress(wparam, lparam);
  // Acts only while a progress box exists; otherwise the message falls through to DefWindowProc
  // and nothing is cancelled.
  if (msg == kPressCancel && ReportProgressBox()) {
    // Escape goes straight to the box as IDCANCEL. The other way is posted to this window with the
    // box's handle and comes back through the branch above.
    if (wparam == IDCANCEL) SendMessage(ReportProgressBox(), WM_COMMAND, IDCANCEL, 0);
    else PostMessage(hwnd, kProgressMessage, 11, static_cast<LPARAM>(ReportProgressBox().Value()));
    return 0;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

TEST_F(ReportsTest, CancelInTheProgressBoxAbortsTheDocumentAndLeavesNoPageFiles) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DialogProc;
  wc.lpszClassName = "ReportsTestDialog";
  RegisterClass(&wc);
  std::vector<ReportRow> rows;
  for (int i = 0; i < 60; ++i) rows.push_back({Person("P" + std::to_string(i), "Long", "555"), false});
  // Each way of cancelling gets its own window and its own print.
  for (WPARAM press : {WPARAM{11}, WPARAM{IDCANCEL}}) {
    HWND dialog = CreateWindowEx(0, "ReportsTestDialog", "Phone Book", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, HWND{},
                                 HMENU{}, HINSTANCE{}, nullptr);
    ASSERT_TRUE(dialog);
    // Posted before printing begins, so it waits in the queue until messages are dispatched inside
    // PrintPhoneBookReport, when the box can be up.
    PostMessage(dialog, kPressCancel, press, 0);
    for (const auto& f : OutputFiles()) std::filesystem::remove(f);
    ReportPrinter printer{kPrinterA, "WINSPOOL", "C:\\OUT\\", HGLOBAL{}, CreateDCA("WINSPOOL", kPrinterA, nullptr, nullptr)};
    // 1 is the answer for a cancelled report, apart from 0 for a printed one and -1 for one that
    // could not start.
    EXPECT_EQ(PrintPhoneBookReport(kCmdDetailList, rows, false, speed_dial_, printer, dialog), 1) << press;
    DeleteDC(printer.dc);
    EXPECT_TRUE(OutputFiles().empty()) << press << ": the document was aborted";
    EXPECT_TRUE(IsWindowEnabled(dialog)) << press;
    EXPECT_FALSE(ReportProgressBox());
    // Counts files anywhere under the root whose names begin with "PTJ"; rfind with position 0
    // matches only at the start.
    int page_files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(RootPath()))
      page_files += entry.path().filename().string().rfind("PTJ", 0) == 0;
    EXPECT_EQ(page_files, 0) << press;
    DestroyWindow(dialog);
  }
  // The abort flag is not part of the fixture, so it is cleared here for the tests that follow.
  SetReportAbort(false);
}

TEST(GroupPlacementTest, GroupsMoveWholeOrSplitByTheirSize) {
  struct Case {
    const char* what;
    // `here` is the number of the group's lines that go on the current page; 0 sends the whole
    // group to the next one.
    int members, lines_left, here;
  };
  const Case cases[] = {
      {"10 members with 11 lines: 9 here, 3 after (continued)", 10, 11, 9},
      {"9 members with 10 lines: g - 1 here", 9, 10, 8},
      {"5 members that would split by one line move whole", 5, 6, 0},
      {"fewer than 5 lines left: a new page first", 10, 4, 0},
      {"a split leaving 3 or more continued", 10, 7, 7},
      {"a group that fits", 3, 20, 5},
  };
  // In the cases a group takes two lines more than its members, and a split leaves at least 3 for
  // the next page. Ten members make 12 lines: with 11 left, 9 stay and 3 follow; with 7 left, all
  // 7 are used, since 5 follow. Five members make 7 lines: with 6 left, the group moves whole.
  for (const Case& c : cases) EXPECT_EQ(GroupLinesHere(c.members, c.lines_left), c.here) << c.what;
}

TEST_F(ReportsTest, PrintAbortProcIsExportedUnderBothNames) {
  // Loads the library by name to look into its export table, which a direct call would not test.
  HMODULE library = LoadLibrary("dialcard.dll");
  ASSERT_TRUE(library);
  FARPROC plain = GetProcAddress(library, "PrintAbortProc"), decorated = GetProcAddress(library, "_PrintAbortProc@8");
  EXPECT_TRUE(plain);
  // Equal addresses show that both names lead to one function. The second is the 32-bit stdcall
  // form, where @8 counts the bytes of the two arguments.
  EXPECT_EQ(plain, decorated);
  FreeLibrary(library);
}

TEST_F(ReportsTest, PrintAbortProcAnswersNonZero) {
  EXPECT_TRUE(PrintAbortProc(HDC{}, 0));
  // Zero from an abort procedure tells GDI to cancel the job. The answer has to stay nonzero with
  // the abort flag set, so a cancel is not carried by this return value.
  SetReportAbort(true);
  EXPECT_TRUE(PrintAbortProc(HDC{}, 0));
  // Clears the flag again so that later reports do not start out aborted.
  SetReportAbort(false);
}

}  // namespace
}  // namespace dialcard::test
