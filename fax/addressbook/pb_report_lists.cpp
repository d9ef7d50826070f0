// The detail list and the summary list of the phone book's entries.
#include <algorithm>

#include "fax/addressbook/pb_report_layout.h"

namespace dialcard {

namespace {

// Draws the phone book's entries as two tabbed lists through the report library. Both printing
// functions build a ReportList, set up its columns, open a list block, draw the entries and close
// the block, in that order; the ReportList has to outlive the block, whose header is drawn from
// it. Long text is wrapped to its column first, so that an entry's height is known before its
// first line is drawn and a page break can come ahead of it.
struct PersonFields {
  std::string fax, voice, company, notes;
};
// A group has none of these columns: it gives four empty strings and still gets its lines in both
// lists, with those cells blank.
PersonFields FieldsOf(const PhoneBookEntry* entry) {
  if (entry->Kind() != kKindPerson) return {};
  const auto* person = static_cast<const PersonEntry*>(entry);
  return PersonFields{person->Fax(), person->Voice(), person->Company(), person->Notes()};
}

}  // namespace

void PrintDetailList(ReportJob* job, const std::vector<PhoneBookEntry*>& entries) {
  if (entries.empty()) return;
  ReportList list(job, "", kStrDetailBodyTabs, kStrDetailHeadTabs, 10);
  SetupJobColumns(job, &list.list, kStrDetailHeading);
  BeginJobBlock(job, 10, kListBlockFlags, DrawListBlockHeader, &list.list);
  int last_y = 0;
  for (PhoneBookEntry* entry : entries) {
    // Leaving the loop, not the function, lets EndJobBlock close the block of a cancelled report
    // too.
    if (ReportAborted()) break;
    PersonFields fields = FieldsOf(entry);
    // The notes column: what the block leaves after the label column, at
    // least one average character however narrow the page.
    int notes_width = std::max<int>(job->block.right - job->block.left - GetTabColumnsWidth(list.body_tabs, job->info, 2),
                                    std::max<int>(job->cur_char_width, 1));
    std::vector<std::string> notes = WrapText(job->info, fields.notes, notes_width);
    int needed = static_cast<int>(notes.size()) + 5;
    int lines_per_page = (job->page_height - job->margin_bottom - job->margin_top) / std::max(job->line_height, int16_t{1});
    // An entry moves to the next page only if a page can hold it. Three lines of notes need 8, so
    // with 6 left and 50 a page it moves; 60 lines of notes need 65, so it starts here and runs
    // over.
    if (needed > GetJobLinesLeft(job) && needed <= lines_per_page) BreakJobPage(job);
    const std::pair<const char*, std::string> lines[] = {{"Name", entry->DisplayName()},
                                                         {"Fax Number", fields.fax},
                                                         {"Voice Number", fields.voice},
                                                         {"Company Name", fields.company}};
    for (const auto& [label, value] : lines)
      DrawLine(job, list.body_tabs, TakeLine(job, &last_y), TabLine({std::string(label) + ":", value}));
    for (std::size_t i = 0; i < notes.size(); ++i)
      DrawLine(job, list.body_tabs, TakeLine(job, &last_y), TabLine({i == 0 ? "Notes:" : "", notes[i]}));
  }
  EndJobBlock(job);
}

void PrintSummaryList(ReportJob* job, const std::vector<PhoneBookEntry*>& entries) {
  if (entries.empty()) return;
  ReportList list(job, "", kStrSummaryBodyTabs, kStrSummaryHeadTabs, 10);
  SetupJobColumns(job, &list.list, kStrSummaryHeading);
  BeginJobBlock(job, 10, kListBlockFlags, DrawListBlockHeader, &list.list);
  int last_y = 0;
  TakeLine(job, &last_y);
  // The widths run from the first column on, so a single column is the difference of two of them.
  int column2 = GetTabColumnsWidth(list.body_tabs, job->info, 2) - GetTabColumnsWidth(list.body_tabs, job->info, 1);
  int column3_end = GetTabColumnsWidth(list.body_tabs, job->info, 3);
  int column4 = GetTabColumnsWidth(list.body_tabs, job->info, 4) - column3_end;
  for (PhoneBookEntry* entry : entries) {
    if (ReportAborted()) break;
    PersonFields fields = FieldsOf(entry);
    auto name = WrapText(job->info, entry->DisplayName(), std::max(column2, 1));
    auto company = WrapText(job->info, fields.company, std::max(column4, 1));
    int needed = static_cast<int>(std::max(name.size(), company.size()));
    // The taller of the two wrapped cells sets the height: 2 lines of name and 3 of company need
    // 3, and the page breaks unless 4 are left.
    if (needed + 1 > GetJobLinesLeft(job)) BreakJobPage(job);
    for (int i = 0; i < needed; ++i) {
      int y = TakeLine(job, &last_y);
      std::string n = i < static_cast<int>(name.size()) ? name[i] : "";
      std::string c = i < static_cast<int>(company.size()) ? company[i] : "";
      DrawLine(job, list.body_tabs, y, TabLine({n, "", c, ""}));
      if (i == 0) {
        // The fax number is not wrapped. It is drawn by itself so that the clip, which ends with
        // the third column, cuts it before the company without touching the other cells.
        int left = job->block.left + job->cur_char_width;
        RECT clip{left, y, left + column3_end, job->block.bottom};
        DrawLine(job, list.body_tabs, y, TabLine({"", fields.fax, "", ""}), &clip);
        DrawLine(job, list.body_tabs, y, TabLine({"", "", "", entry->SlotText()}));
      }
    }
  }
  EndJobBlock(job);
}

}  // namespace dialcard
