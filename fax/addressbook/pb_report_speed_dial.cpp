// The speed-dial summary (persons, then groups with their members) and the
// speed-dial quick reference (numbers running down the columns).
#include <algorithm>
#include <cstdio>

#include "fax/addressbook/pb_messages.h"
#include "fax/addressbook/pb_report_layout.h"

namespace dialcard {

namespace {

// Prints the speed-dial table in two forms, both walking the slots in ascending order and printing
// the slot's index as its number. The summary counts persons and groups first, then gives each
// kind that occurs a block of its own; PrintGroup asks GroupLinesHere how much of a group may stay
// on the page. The quick reference packs the used slots into columns read downwards and rules
// lines between them. Their loops test the abort flag, yet an opened block is closed even after a
// cancel.
std::string Number(int slot) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", slot);
  return text;
}

std::string PersonName(const PersonEntry* person) {
  if (!person->DisplayName().empty()) return person->DisplayName();
  if (!person->Company().empty()) return person->Company();
  return person->Fax();
}

// Lines of the current font the block holds before it must break: the
// room left less the continuation line and frame the list block reserves.
int LinesBeforeBreak(ReportJob* job) {
  // With a line of 50, a line_height of 50 and 1000 of room, (1000 - 50 - 25) / 50 gives 18 lines.
  // A font without height gives 0, which avoids dividing by zero.
  int line = job->cur_char_height + job->cur_leading;
  if (line <= 0) return 0;
  return std::max(0, (GetJobSpaceLeft(job) - line - job->line_height / 2) / line);
}

void PrintGroup(ReportJob* job, HLOCAL tabs, int slot, const GroupEntry* group, bool last_group, int* last_y) {
  int members = static_cast<int>(group->MemberCount());
  int here = GroupLinesHere(members, LinesBeforeBreak(job));
  if (here == 0) {
    BreakJobPage(job);
    *last_y = 0;
    // On the fresh page nothing is held back, so the split in the loop below stays off.
    here = members + 2;
  }
  int line = 0, total = members + 2;
  // Holds total by reference: when a split adds two lines, the last group's final line, the one
  // taken with -1, moves along with it.
  auto take = [&] {
    ++line;
    return TakeLine(job, last_y, line == total && last_group ? -1 : 1);
  };
  take();  // the blank line
  DrawLine(job, tabs, take(), TabLine({Number(slot), group->Name()}));
  for (const PersonEntry* member : group->Members()) {
    // Ten members with 8 lines left: total is 12 and here is 8, so the blank line, the name and 6
    // members stay. The next page repeats the blank line and the name before the other 4, which
    // makes 14 lines; setting here to total allows no second split.
    if (line == here && here < total) {
      BreakJobPage(job);
      *last_y = 0;
      take();
      DrawLine(job, tabs, take(), TabLine({Number(slot), group->Name() + "  " + ReportLibraryString(kContinued)}));
      total += 2;
      here = total;
    }
    // The member's name under the group's name and its fax number under
    // the fax heading; its own speed dial in the number column.
    DrawLine(job, tabs, take(), TabLine({member->SlotText(), "", PersonName(member), member->Fax()}));
  }
}

}  // namespace

int GroupLinesHere(int members, int lines_left) {
  int h = members + 2;
  if (lines_left >= h) return h;
  if (lines_left < 5) return 0;
  // Fewer than 3 lines would go on: a small group moves whole, a larger
  // one leaves 3 for the next page.
  if (h - lines_left < 3) return members < 7 ? 0 : members - 1;
  return lines_left;
}

void PrintSpeedDialSummary(ReportJob* job, const SpeedDialTable& speed_dial) {
  // Counted ahead because the gap after the persons and the mark on the last group depend on the
  // number of groups.
  int persons = 0, groups = 0;
  for (const PhoneBookEntry* entry : speed_dial) {
    if (entry && entry->Kind() == kKindPerson) ++persons;
    if (entry && entry->Kind() == kKindGroup) ++groups;
  }
  PrintTitleBlock(job, PbString(kStrSpeedDialTitle));
  int last_y = 0;
  if (persons) {
    ReportList list(job, PbString(kStrIndividualsTitle), kStrIndividualBodyTabs, kStrIndividualHeadTabs, 10);
    SetupJobColumns(job, &list.list, kStrIndividualHeading);
    BeginJobBlock(job, 10, kListBlockFlags, DrawListBlockHeader, &list.list);
    TakeLine(job, &last_y);
    for (int slot = 0; slot < kSpeedDialSlots && !ReportAborted(); ++slot) {
      const PhoneBookEntry* entry = speed_dial[slot];
      if (!entry || entry->Kind() != kKindPerson) continue;
      const auto* person = static_cast<const PersonEntry*>(entry);
      DrawLine(job, list.body_tabs, TakeLine(job, &last_y), TabLine({Number(slot), PersonName(person), person->Fax()}));
    }
    if (groups) TakeLine(job, &last_y);
    EndJobBlock(job);
  }
  if (groups && !ReportAborted()) {
    ReportList list(job, PbString(kStrGroupsTitle), kStrGroupBodyTabs, kStrGroupHeadTabs, 10);
    SetupJobColumns(job, &list.list, kStrGroupHeading);
    BeginJobBlock(job, 10, kListBlockFlags, DrawListBlockHeader, &list.list);
    last_y = 0;
    int seen = 0;
    for (int slot = 0; slot < kSpeedDialSlots && !ReportAborted(); ++slot) {
      const PhoneBookEntry* entry = speed_dial[slot];
      if (!entry || entry->Kind() != kKindGroup) continue;
      PrintGroup(job, list.body_tabs, slot, static_cast<const GroupEntry*>(entry), ++seen == groups, &last_y);
    }
    EndJobBlock(job);
  }
}

void PrintQuickReference(ReportJob* job, const SpeedDialTable& speed_dial) {
  // Unused slots are left out here, so they leave no holes in the columns.
  std::vector<int> slots;
  for (int slot = 0; slot < kSpeedDialSlots; ++slot)
    if (speed_dial[slot]) slots.push_back(slot);
  if (slots.empty()) return;
  ReportList list(job, PbString(kStrQuickRefTitle), kStrQuickRefBodyTabs, kStrQuickRefHeadTabs, 8);
  int width = SetupJobColumns(job, &list.list, kStrQuickRefHeading);
  // Read after SetupJobColumns has filled the description; at least 1, as it divides below.
  int columns = std::max(list.list.columns, 1);
  int count = static_cast<int>(slots.size());
  // Rounded up: 23 entries in 4 columns make 6 rows. Row 2 of column 1 is then index 8, and the
  // last cell, index 23, stays empty.
  int rows = (count + columns - 1) / columns;
  BeginJobBlock(job, 1, kListBlockFlags, DrawListBlockHeader, &list.list);
  int body_top = job->block.top + job->block_used;
  int last_y = 0;
  for (int row = 0; row < rows && !ReportAborted(); ++row) {
    int y = TakeLine(job, &last_y);
    // The rules between the columns start at the first row, below the heading.
    if (row == 0) body_top = y;
    for (int column = 0; column < columns; ++column) {
      int index = column * rows + row;
      if (index >= count) continue;
      const PhoneBookEntry* entry = speed_dial[slots[index]];
      SelectJobFont(job, entry->Kind() == kKindGroup ? list.list.heading_font : list.list.body_font);
      int left = job->block.left + job->cur_char_width + column * width;
      // Ends one and a half characters before the next column, so a long name cannot run into it.
      RECT clip{left, y, left + width - job->cur_char_width * 3 / 2, job->block.bottom};
      std::string text = TabLine({Number(slots[index]), entry->DisplayName()});
      DrawTabTextEx(list.body_tabs, job->recording, left, y, text.c_str(), static_cast<int>(text.size()), &clip);
    }
    // TakeLine measures the current font, so a group's heading font must not stay selected for the
    // next row.
    SelectJobFont(job, list.list.body_font);
  }
  if (columns > 1 && job->recording) {
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(job->recording, pen);
    int bottom = job->block.top + job->block_used;
    // With 2 entries in 4 columns a single rule is drawn, as the other columns are empty.
    for (int k = 1; k < columns && k < count; ++k) {
      int x = job->block.left + k * width;
      MoveToEx(job->recording, x, body_top, nullptr);
      LineTo(job->recording, x, bottom);
    }
    // A pen still selected into a device context cannot be deleted, so the old one goes back
    // first.
    SelectObject(job->recording, old);
    DeleteObject(pen);
  }
  EndJobBlock(job);
}

}  // namespace dialcard
