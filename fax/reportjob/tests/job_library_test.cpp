// The print-job library on the PDF printer: job IDs, pages, blocks kept
// together or continued, page headers and margins, judged by poppler.
#include <cstring>
#include <fstream>
#include <vector>
#include <ctime>
#include <string>

#include "devgate/devgate_utils.h"
#include "fax/reportjob/tests/report_fixture.h"

namespace lumaro::test {
namespace {

using JobLibraryTest = ReportTest;

// Draws `lines` numbered lines "<prefix> n" into the current block.
void DrawLines(ReportJob* job, const std::string& prefix, int lines) {
  for (int i = 1; i <= lines; ++i) {
    // Space is allocated line by line, and the context and block are read only afterwards, so a
    // block that goes on to the next page has its remaining lines drawn there.
    int y = AllocJobLines(job, 1);
    std::string text = prefix + " " + std::to_string(i);
    ExtTextOutA(job->recording, job->block.left + job->cur_char_width, y, 0, nullptr, text.c_str(), text.size(),
                nullptr);
  }
}

// Fills the page until `left` lines are left in a block.
void FillUntilLinesLeft(ReportJob* job, int left) {
  // The block has no flags and no header, so filling adds neither a frame nor continuation text
  // that the counts of a test would see. If no more than `left` lines are free, nothing is
  // allocated.
  BeginJobBlock(job, 1, 0, nullptr, nullptr);
  while (GetJobLinesLeft(job) > left) AllocJobLines(job, 1);
  EndJobBlock(job);
}

TEST_F(JobLibraryTest, IdsCountDownFrom32767AndTheNewestIsHandedOutAgain) {
  HDC dc = CreateDCA("WINSPOOL", kPrinterA, nullptr, nullptr);
  // An ID of 0 asks for a new one. The first is 32767 only while no other job exists, so each test
  // has to leave the job table empty.
  int first = CreateJob(0, kPrinterA, "WINSPOOL", "C:\\OUT\\", "T", "", nullptr, dc, nullptr, 0);
  int second = CreateJob(0, kPrinterA, "WINSPOOL", "C:\\OUT\\", "T", "", nullptr, dc, nullptr, 0);
  EXPECT_EQ(first, 32767);
  EXPECT_EQ(second, 32766);
  EXPECT_EQ(CreateJob(second, kPrinterA, "WINSPOOL", "C:\\OUT\\", "T", "", nullptr, dc, nullptr, 0), second)
      << "an existing ID comes back without a second job";
  EXPECT_EQ(FindJob(second, nullptr), 1);
  EXPECT_EQ(FindJob(32765, nullptr), -1);
  // DeleteJob answers the table index the job had, here 1 as the second job, just as FindJob did.
  EXPECT_EQ(DeleteJob(second), 1);
  EXPECT_EQ(CreateJob(0, kPrinterA, "WINSPOOL", "C:\\OUT\\", "T", "", nullptr, dc, nullptr, 0), 32766);
  // Unknown IDs.
  EXPECT_EQ(DeleteJob(12345), -1);
  EXPECT_EQ(GetSetJobInfo(12345, kInfoPageSizePixels, FALSE, 0, nullptr), 0);
  // Code 5 is not among the kInfo codes.
  EXPECT_EQ(GetSetJobInfo(first, 5, TRUE, 7, nullptr), 0) << "unknown codes do nothing";
  EXPECT_EQ(EndJob(12345), HENHMETAFILE{});
  DeleteJob(32766);
  DeleteJob(first);
  DeleteDC(dc);
}

TEST_F(JobLibraryTest, NoPrinterMakesNoJob) {
  // An empty "windows"/"device" string and no names: no context, no job.
  WriteProfileString("windows", "device", "");
  // Without names or a context the job depends on the profile's default printer, which must give
  // device, driver and port between commas. The empty string and the one without commas give none,
  // so the ID is 0.
  EXPECT_EQ(CreateJob(0, nullptr, nullptr, nullptr, "T", "", nullptr, HDC{}, nullptr, 0), 0);
  WriteProfileString("windows", "device", "no commas here");
  EXPECT_EQ(CreateJob(0, nullptr, nullptr, nullptr, "T", "", nullptr, HDC{}, nullptr, 0), 0);
  WriteProfileString("windows", "device", "PDF Printer,WINSPOOL,C:\\OUT\\");
  int id = CreateJob(0, nullptr, nullptr, nullptr, "T", "", nullptr, HDC{}, nullptr, 0);
  EXPECT_EQ(id, 32767) << "the default printer string names the printer";
  DeleteJob(id);
}

TEST_F(JobLibraryTest, PageHeadersCarryTitlePageUserAndTimeOnEveryPage) {
  char date[128] = {}, time[128] = {};
  std::time_t pinned = kPinnedEpoch + 3600;
  // gmtime converts no time zone, so the 3600 seconds added above are the whole difference between
  // the pinned epoch and the time the header shows.
  std::tm tm = *std::gmtime(&pinned);
  FormatDateStr(date, &tm, 0);
  FormatTimeStr(time, &tm, 0);
  PrintJob([](ReportJob* job) {
    BeginJobBlock(job, 3, 0, nullptr, nullptr);
    DrawLines(job, "line", 3);
    EndJobBlock(job);
    // The second page holds nothing but its header, which shows that a header does not depend on a
    // block being drawn.
    NewJobPage(job);
  });
  EXPECT_EQ(Pages(), 2);
  std::string text = Text();
  EXPECT_EQ(Count(text, "Lumaro Report"), 2) << text;
  EXPECT_EQ(Count(text, "Page 1"), 1);
  EXPECT_EQ(Count(text, "Page 2"), 1);
  EXPECT_EQ(Count(text, "Pat Tester"), 2);
  EXPECT_EQ(Count(text, time), 2) << time << "\n" << text;
  // The day and month names come with the caller's strings; the numbers do not.
  EXPECT_EQ(Count(text, "14, 2026"), 2) << date << "\n" << text;
  // Without job flag 1 no header is drawn.
  PrintJob([](ReportJob* job) {
    BeginJobBlock(job, 3, 0, nullptr, nullptr);
    DrawLines(job, "line", 3);
    EndJobBlock(job);
  }, 0);
  text = Text();
  EXPECT_EQ(Count(text, "Page 1"), 0) << text;
  EXPECT_EQ(Count(text, "line 3"), 1) << text;
  EXPECT_EQ(PageFilesLeft(), 0);
}

// A JobHeaderCallback whose data is the title text. It passes on DrawJobTitle's answer, since the
// block needs the drawn height from its high 16 bits.
DWORD DrawHeaderLine(ReportJob* job, RECT* rect, void* data) {
  return DrawJobTitle(job, rect, static_cast<const char*>(data), 100);
}

TEST_F(JobLibraryTest, BlocksKeepTogetherOrContinue) {
  struct Case {
    const char* what;
    int lines_left;
    int block_lines;
    WORD flags;
    int pages;
    int continued;       // "(continued next page)" count
    int headers;         // "Heading" count
  };
  // Flags 3 are kBlockFrame and kBlockContinuedNextPage; 8 is kBlockRepeatHeader. The first block
  // asks for 5 lines where 3 are left, so it moves to page 2 as a whole. The others ask for 1,
  // start on page 1 and run over it.
  const Case cases[] = {
      {"a 5-line block with 3 lines left starts on a new page", 3, 5, 0, 2, 0, 1},
      {"flags 1|2 on an overflowing block: continuation text, header once", 3, 1, 3, 2, 1, 1},
      {"flag 8 repeats the header on the next page", 3, 1, 3 | 8, 2, 1, 2},
  };
  for (const Case& c : cases) {
    PrintJob([&](ReportJob* job) {
      FillUntilLinesLeft(job, c.lines_left);
      BeginJobBlock(job, c.block_lines, c.flags, DrawHeaderLine, const_cast<char*>("Heading"));
      // Eight entries are more than any row asks for: the block's line count is what must fit at
      // its start, not a limit on its length.
      DrawLines(job, "entry", 8);
      EndJobBlock(job);
    });
    std::string text = Text();
    EXPECT_EQ(Pages(), c.pages) << c.what;
    EXPECT_EQ(Count(text, "(continued next page)"), c.continued) << c.what << "\n" << text;
    EXPECT_EQ(Count(text, "Heading"), c.headers) << c.what << "\n" << text;
    // Exactly one "entry 8" shows that the last line was neither lost nor drawn twice at the page
    // break.
    EXPECT_EQ(Count(text, "entry 8"), 1) << c.what;
    if (c.block_lines == 5) {
      WordBox heading = FindWord(BboxText(), "Heading", 2);
      EXPECT_GT(heading.y, 0) << c.what << ": the heading is on page 2";
    }
  }
}

// Red pixels of page `page` of the job's PDF, rendered at 72 dpi.
int RedPixels(const ReportTest& t, int page) {
  auto rgb = RenderedRgb(t.Pdf(), page, 72, t.RootPath() + "/page" + std::to_string(page));
  int red = 0;
  // The limits leave room for edge pixels blended by the renderer; each pixel is three bytes, red,
  // green, blue.
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) red += rgb[i] > 200 && rgb[i + 1] < 60 && rgb[i + 2] < 60;
  // A page that could not be rendered gives -1, so a check for 0 red pixels cannot pass on a
  // missing picture.
  return rgb.empty() ? -1 : red;
}

TEST_F(JobLibraryTest, TheLogoIsDrawnOnTheFirstPageOnly) {
  // A red 8 x 4 bitmap of 24 bits, packed: header then rows of 24 bytes.
  HGLOBAL logo = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 40 + 24 * 4);
  auto* bytes = static_cast<uint8_t*>(GlobalLock(logo));
  // Eight pixels of 3 bytes make rows of 24, already a multiple of 4, so the rows need no padding
  // and the 32 pixels lie one after another.
  BITMAPINFOHEADER header{40, 8, 4, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  std::memcpy(bytes, &header, sizeof header);
  // DIB pixels are stored blue, green, red; offset 2 is the red byte.
  for (int i = 0; i < 32; ++i) bytes[40 + i * 3 + 2] = 255;
  GlobalUnlock(logo);
  PrintJob([](ReportJob* job) {
    BeginJobBlock(job, 1, 0, nullptr, nullptr);
    DrawLines(job, "line", 1);
    EndJobBlock(job);
    NewJobPage(job);
  }, kJobPageHeader, "Lumaro Report", logo);
  EXPECT_EQ(Pages(), 2);
  EXPECT_GT(RedPixels(*this, 1), 20) << "the logo on page 1";
  EXPECT_EQ(RedPixels(*this, 2), 0) << "no logo on page 2";
  // The logo stays the test's own and is freed only once the job that draws it has ended.
  GlobalFree(logo);
}

TEST_F(JobLibraryTest, MarginsFromThePaperEdgesShrinkByTheBorder) {
  struct Case {
    const char* what;
    DWORD border_mils;
    int top_margin;  // device units at 300 dpi
  };
  // 635 hundredths of a mm is 75 pixels at 300 dpi, less the border.
  const Case cases[] = {
      {"no border", 0, 75},
      {"a quarter inch border (75 px)", 250, 0},
      {"a half inch border: never negative", 500, 0},
  };
  // Set by the first row and compared with by the later ones, so the row without a border has to
  // stay first.
  double first_header_y = -1;
  for (const Case& c : cases) {
    SetBorder(c.border_mils);
    RECT margins{};
    PrintJob([&](ReportJob* job) {
      // The margins are read inside the body because the job exists only while PrintJob runs.
      margins = Margins(job->id);
      BeginJobBlock(job, 1, 0, nullptr, nullptr);
      DrawLines(job, "body", 1);
      EndJobBlock(job);
    });
    // At 300 dpi a border of 250 mils is 75 pixels and uses up the whole margin; 500 mils are 150
    // pixels, and 75 - 150 is held at 0.
    EXPECT_EQ(margins.top, c.top_margin) << c.what;
    EXPECT_GE(margins.bottom, 0) << c.what;
    WordBox page = FindWord(BboxText(), "Page");
    ASSERT_GT(page.y, 0) << c.what;
    if (c.border_mils <= 250) {
      if (first_header_y < 0) first_header_y = page.y;
      EXPECT_NEAR(page.y, first_header_y, 0.5) << c.what << ": the header starts at the same place on the paper";
    } else {
      // With a margin of 0 and a border of 150 pixels, the header can begin no higher than the
      // border, which is below the 75 pixels of the other rows.
      EXPECT_GT(page.y, first_header_y) << c.what << ": the header starts at the border";
    }
  }
}

TEST_F(JobLibraryTest, AnAbortedJobPrintsNothingAndLeavesNoPageFiles) {
  PrintJob([](ReportJob* job) {
    BeginJobBlock(job, 1, 3, nullptr, nullptr);
    // The first 200 lines are drawn before the abort, so the job already has content when it is
    // cancelled, and still no output may remain.
    DrawLines(job, "entry", 200);
    SetReportAbort(true);
    DrawLines(job, "entry", 100);
    EndJobBlock(job);
  });
  EXPECT_TRUE(OutputFiles().empty());
  EXPECT_EQ(PageFilesLeft(), 0);
  // The abort flag is process-wide; left set, it would reach the jobs of later tests.
  SetReportAbort(false);
}

// The pages of a job are recorded into one "PTJ" file, removed with the job,
// also when the job is deleted with a page still being recorded.
TEST_F(JobLibraryTest, AJobRecordsItsPagesIntoOneFileRemovedWithIt) {
  std::vector<int> during;
  PrintJob([&](ReportJob* job) {
    BeginJobBlock(job, 1, 3, nullptr, nullptr);
    for (int page = 0; page < 3; ++page) {
      DrawLines(job, "entry", 100);
      // Counted while the job is still open: one file each time, although the 300 lines spread
      // over several pages.
      during.push_back(PageFilesLeft());
    }
    EndJobBlock(job);
  });
  EXPECT_GE(Pages(), 2);
  EXPECT_EQ(during, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(PageFilesLeft(), 0);
  HDC dc = CreateDCA("WINSPOOL", kPrinterA, nullptr, nullptr);
  int id = CreateJob(0, kPrinterA, "WINSPOOL", "C:\\OUT\\", "T", "", nullptr, dc, nullptr, 0);
  ReportJob* job = nullptr;
  ASSERT_GE(FindJob(id, &job), 0);
  // Starts a page that is never ended, so DeleteJob has to remove a file still being recorded
  // into.
  NewJobPage(job);
  EXPECT_EQ(PageFilesLeft(), 1);
  DeleteJob(id);
  EXPECT_EQ(PageFilesLeft(), 0) << "deleted with its page still recording";
  DeleteDC(dc);
}

TEST_F(JobLibraryTest, SetupJobColumnsDividesTheBlockIntoListColumns) {
  int width = 0, columns = 0, usable = 0, char_width = 0;
  JobListDescription list{};
  PrintJob([&](ReportJob* job) {
    // Everything after the first TAB is the heading, its own TABs included; only the 90 before it
    // is the count.
    width = SetupJobColumnsText(job, &list, "90\t\tName\tFax Number");
    columns = list.columns;
    char_width = job->cur_char_width;
    // One character width is kept free at either side of the block.
    usable = job->block.right - job->block.left - 2 * char_width;
    EXPECT_EQ(SetupJobColumnsText(job, &list, "0\tx"), usable) << "a count of 0 gives one column";
    EXPECT_EQ(list.columns, 1);
    // What is left over is shared among the columns: 1050 usable pixels at 10 a character hold
    // 1050 / 100 = 10 columns, each 105 wide instead of 100.
    EXPECT_EQ(SetupJobColumnsText(job, &list, "10\tx"), usable / (usable / (10 * char_width)));
  });
  // The list is filled anew by each call, so the heading is that of the last one; the first call's
  // width and columns were saved before it.
  EXPECT_STREQ(list.heading, "x");
  ASSERT_GT(char_width, 0);
  // A block narrower than 90 characters still gets one column.
  EXPECT_EQ(columns, std::max(1, usable / (90 * char_width)));
  EXPECT_EQ(width, usable / columns);
}

}  // namespace
}  // namespace lumaro::test
