// The trace's names of groups, data argument types, messages, return codes,
// TWAIN languages and countries, read from the redirector's string table at
// attach; the settings dialog lists the languages and countries.
#pragma once

#include <map>
#include <string>

#include "platform/windows.h"

namespace twainshim {

struct NameTables {
  std::map<unsigned, std::string> groups, arguments, messages, returnCodes, languages, countries;
};

void LoadNameTables(HMODULE module);
void FreeNameTables();
const NameTables& Names();

// The table's name of the code, or "0x%04X" of it when it has none.
std::string NameOf(const std::map<unsigned, std::string>& table, unsigned code);
// The set bits of a group mask as names joined by " | ".
std::string GroupNames(unsigned groups);

}  // namespace twainshim
