// The cover sheet of the send-fax tests: DoModal answers as scripted and
// stores the scripted texts; CreateCoverPage keeps the fields it was given
// and answers as scripted.
#pragma once

#include <string>
#include <vector>

#include "fax/addressbook/cover_sheet.h"

namespace dialcard::test {

struct RecordedCoverSheet {
  int answer = IDOK;  // DoModal's
  std::string file_name = "C:\\Lumaro\\Covers\\Basic.cvr", subject, note;  // stored on IDOK
  int sheets_made = 0;
  int dialogs_run = 0;
  DWORD page_result = 0;  // CreateCoverPage's
  std::vector<std::vector<std::string>> pages;  // the text fields of each call
  std::vector<std::uint32_t> page_times;
  std::vector<CVFILETYPE> page_types;
  std::vector<int> page_colours;
  static RecordedCoverSheet& Get();
  static void Reset() { Get() = RecordedCoverSheet(); }
};

}  // namespace dialcard::test
