// Tab tables: specs parsed into bounded tables, widths scaled by a
// context's digit width, and column text placed by them (word positions
// from poppler).
#include <string>
#include <vector>

#include "fax/reportjob/tab_table.h"
#include "fax/reportjob/tab_text.h"
#include "fax/reportjob/tests/report_fixture.h"

namespace lumaro::test {
namespace {

struct Entries {
  int count = -1;
  std::vector<std::pair<int, int>> entries;  // width, alignment of 1..count
};
Entries Read(HLOCAL handle) {
  Entries out;
  auto* table = static_cast<TabTable*>(LocalLock(handle));
  if (!table) return out;
  out.count = table->count;
  for (int n = 1; n <= table->count; ++n) out.entries.emplace_back(table->entries[n].width, table->entries[n].alignment);
  EXPECT_EQ(table->entries[0].width, 0);
  EXPECT_GE(LocalSize(handle), offsetof(TabTable, entries) + sizeof(TabEntry) * (table->count + 1u));
  LocalUnlock(handle);
  return out;
}

TEST(TabSpecTest, SpecsGiveTheirEntriesAndBadOnesStayInsideTheTable) {
  using E = std::vector<std::pair<int, int>>;
  struct Case {
    const char* what;
    std::string layout;
    bool escape;
    int count;
    E entries;  // checked when not empty
  };
  const Case cases[] = {
      {"the summary layout", "L0\tL32\tL24\tL32", false, 4, E{{0, 0}, {128, 0}, {96, 0}, {128, 0}}},
      {"centred and left", "C7\tL10\tL40", false, 3, E{{28, 2}, {40, 0}, {160, 0}}},
      {"decimal and right, a fraction", "D2.5,R3", false, 2, E{{10, 3}, {12, 1}}},
      {"escaped tabs", "L1\\tL2", true, 2, E{{4, 0}, {8, 0}}},
      {"nothing", "", false, 1, E{{0, 0}}},
      {"only separators", "\t\t\t", false, 4, E{{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
      {"300 commas", std::string(300, ','), false, 301, E{}},
      {"a letter without a number", "Lx", false, 1, E{{0, 0}}},
      {"a negative width", "C-5", false, 1, E{{0, 2}}},
      {"a huge width is held at 32767", "L99999", false, 1, E{{32767, 0}}},
  };
  for (const Case& c : cases) {
    HLOCAL table = ParseTabSpec(c.layout.c_str(), c.escape);
    Entries got = Read(table);
    EXPECT_EQ(got.count, c.count) << c.what;
    if (!c.entries.empty()) {
      EXPECT_EQ(got.entries, c.entries) << c.what;
    }
    FreeTabTable(table);
  }
}

TEST(TabSpecTest, SetTabStopChecksItsColumn) {
  HLOCAL table = NewTabTable(2, HDC{});
  EXPECT_EQ(SetTabStop(table, 2, 40, kAlignRight), 2);
  EXPECT_EQ(SetTabStop(table, 0, 40, 0), -1);
  EXPECT_EQ(SetTabStop(table, 3, 40, 0), -1);
  EXPECT_EQ(Read(table).entries, (std::vector<std::pair<int, int>>{{0, 0}, {40, 1}}));
  FreeTabTable(table);
  EXPECT_EQ(SetTabStop(HLOCAL{}, 1, 1, 0), -1);
  EXPECT_EQ(GetTabColumnsWidth(HLOCAL{}, HDC{}, 0), 0);
}

using TabTextTest = ReportTest;

TEST_F(TabTextTest, ScaledWidthsAreDigitWidthsInDeviceUnits) {
  HDC ic = CreateICA("WINSPOOL", kPrinterA, nullptr, nullptr);
  ASSERT_TRUE(ic);
  HFONT font = CreateFontA(-42, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
  SelectObject(ic, font);
  int digit = LOWORD(GetDigitWidth(ic));
  ASSERT_GT(digit, 0);
  HLOCAL table = ParseTabSpec("L0\tL32\tL24\tL32", FALSE);
  EXPECT_EQ(GetTabColumnsWidth(table, ic, 2), 32 * digit);
  ScaleTabStops(table, ic);
  Entries scaled = Read(table);
  EXPECT_EQ(scaled.entries[1].first, -(digit * 128 / 4));
  EXPECT_EQ(scaled.entries[3].first, -(digit * 128 / 4));
  EXPECT_EQ(GetTabColumnsWidth(table, ic, 4), 88 * digit);
  EXPECT_EQ(GetTabColumnsWidth(table, ic, 5), 0) << "past the count";
  FreeTabTable(table);
  DeleteDC(ic);
  DeleteObject(font);
}

TEST_F(TabTextTest, DecimalColumnsSplitAtThePointAndATrailingTabDrawsNothing) {
  int column_x = 0, dpi = 300, whole_width = 0, fraction_width = 0;
  PrintJob([&](ReportJob* job) {
    HFONT font = CreateFontA(-42, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
    SelectJobFont(job, font);
    HLOCAL table = ParseTabSpec("C7\tD10\tL40", FALSE);
    SetTabTableDC(table, job->info);
    ScaleTabStops(table, job->info);
    int x = job->block.left + 100, y = AllocJobLines(job, 1);
    std::string line = "\tAmount\t123.45";
    DrawTabText(table, job->recording, x, y, line.c_str(), static_cast<int>(line.size()));
    column_x = x + GetTabColumnsWidth(table, job->info, 2);
    SIZE size{};
    GetTextExtentPoint32A(job->info, "123", 3, &size);
    whole_width = size.cx;
    GetTextExtentPoint32A(job->info, ".45", 3, &size);
    fraction_width = size.cx;
    std::string tail = "\tTrailing\t";
    DrawTabText(table, job->recording, x, AllocJobLines(job, 1), tail.c_str(), static_cast<int>(tail.size()));
    FreeTabTable(table);
    SelectJobFont(job, job->default_font);
    DeleteObject(font);
  }, 0);
  // poppler reads the two abutting pieces as one word: it starts where
  // "123" ends at the column start, and runs on by ".45".
  std::string bbox = BboxText();
  WordBox number = FindWord(bbox, "123.45");
  ASSERT_GT(number.x, 0) << bbox;
  // Points from the paper's edge: the printable area starts a quarter inch in.
  double column_pt = (column_x + 75) * 72.0 / dpi;
  EXPECT_NEAR(number.x, column_pt - whole_width * 72.0 / dpi, 1.0) << "123 ends at the column start";
  EXPECT_NEAR(number.right, column_pt + fraction_width * 72.0 / dpi, 1.0) << ".45 starts there";
  EXPECT_EQ(Count(Text(), "Trailing"), 1);
}

}  // namespace
}  // namespace lumaro::test
