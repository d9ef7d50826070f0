// The older text phone book, read once and converted into the database.
//
// Lines end at LF with an optional CR; at most 99 characters of a line are
// taken and the rest of a longer line is skipped.
//   the number of groups; per group its name and its speed-dial slot (-1 none)
//   the number of persons; per person title, first name, last name, company,
//   fax, voice, slot, notes, then "n:" and each group name followed by ":".
// Counts that are not numbers, or negative, are 0; a file that ends early
// keeps the entries read whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dialcard {

struct LegacyGroup {
  std::string name;
  int slot = -1;
};
struct LegacyPerson {
  std::string title, first, last, company, fax, voice, notes;
  int slot = -1;
  std::vector<std::string> groups;
};
struct LegacyPhoneBook {
  std::vector<LegacyGroup> groups;
  std::vector<LegacyPerson> persons;
};

// The lines of a text, each cut to 99 characters.
std::vector<std::string> LegacyLines(const std::string& text);
// True when the first line starts with a decimal number, as the group count
// of this format does (a database header never does).
bool LooksLikeLegacyText(const std::string& text);
LegacyPhoneBook ParseLegacyPhoneBook(const std::string& text);

// The name the old file moves to: its own extension replaced by ".old", or
// ".old" added when it has none, in the same folder.
std::string LegacyOldName(const std::string& path);

}  // namespace dialcard
