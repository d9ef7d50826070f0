// The recently used programs of Copy To, kept in the product INI's
// [COPYTO.MRUApp]: "MRULIST" holds up to five of the letters "A" to "E",
// the most recent first, and "APP<letter>" the program path of each.
#pragma once

#include <string>
#include <vector>

namespace docscope {

// The letter a program is recorded under and the "MRULIST" that follows.
struct MruChoice {
  char letter = 'A';
  std::string list;
};

// The usable letters of a stored "MRULIST": only "A" to "E", each once, at
// most five; anything else in the value is ignored.
std::string CleanMruList(const std::string& stored);

// Where a program goes: `found_letter` is the letter whose "APP" value
// already holds its path (0 when none does); otherwise the first letter not
// in the list, or, with all five in use, the least recently used one. The
// new list is the letter followed by the old list without it.
MruChoice ChooseMruLetter(const std::string& stored_list, char found_letter);

// Records `program_path` as the most recently used program in `ini`:
// "MRULIST" rewritten, and "APP<letter>" written when the path was new.
void RecordMostRecentlyUsed(const std::string& ini, const std::string& program_path);

// The "APP<letter>" values in "MRULIST" order, empty ones left out.
std::vector<std::string> MostRecentlyUsedPrograms(const std::string& ini);

}  // namespace docscope
