#include "scan/twainshim/trace_names.h"

#include <cstdio>

#include "scan/twainshim/twainshim_ids.h"

namespace twainshim {
namespace {

NameTables& Tables() {
  static NameTables tables;  // from attach to detach
  return tables;
}

// Every string of ids first + 0 to first + last that the table holds.
void LoadRange(HMODULE module, int first, unsigned last, std::map<unsigned, std::string>& out) {
  char text[128];
  for (unsigned code = 0; code <= last; ++code)
    if (LoadString(module, static_cast<UINT>(first + code), text, sizeof text) > 0) out[code] = text;
}

}  // namespace

void LoadNameTables(HMODULE module) {
  NameTables& t = Tables();
  t = NameTables{};
  LoadRange(module, kGroupNames, 64, t.groups);
  LoadRange(module, kReturnCodeNames, 99, t.returnCodes);
  LoadRange(module, kLanguageNames, 199, t.languages);
  LoadRange(module, kArgumentNames, 0x03FF, t.arguments);
  LoadRange(module, kMessageNames, 0x09FF, t.messages);
  LoadRange(module, kCountryNames, 1999, t.countries);
}

void FreeNameTables() { Tables() = NameTables{}; }

const NameTables& Names() { return Tables(); }

std::string NameOf(const std::map<unsigned, std::string>& table, unsigned code) {
  auto it = table.find(code);
  if (it != table.end()) return it->second;
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%04X", code);
  return hex;
}

std::string GroupNames(unsigned groups) {
  std::string out;
  for (unsigned bit = 1; bit != 0; bit <<= 1) {
    if (!(groups & bit)) continue;
    if (!out.empty()) out += " | ";
    out += NameOf(Names().groups, bit);
  }
  return out;
}

}  // namespace twainshim
