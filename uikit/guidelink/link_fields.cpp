#include "uikit/guidelink/link_fields.h"

namespace guidelink {

LinkField ReadLinkField(const std::string& record, int number, const MacroLookup& lookup) {
  LinkField field;
  std::size_t i = 0;
  // Pass over the fields before the wanted one, minding escaped commas.
  for (int n = 1; n < number; ++n) {
    while (i < record.size() && record[i] != ',') i += record[i] == '\\' ? 2 : 1;
    if (i >= record.size()) return field;
    ++i;
  }
  if (number < 1) return field;
  while (i < record.size() && (record[i] == ' ' || record[i] == '\t')) ++i;
  auto append = [&field](const std::string& text) {
    std::size_t room = kFieldMax - field.text.size();
    if (text.size() > room) field.cut = true;
    field.text.append(text, 0, room);
  };
  while (i < record.size() && record[i] != ',') {
    char c = record[i++];
    if (c == '\\') {
      if (i < record.size()) append(std::string(1, record[i++]));
      continue;
    }
    if (c != '%') {
      append(std::string(1, c));
      continue;
    }
    std::string name;
    while (i < record.size() && record[i] != '%' && record[i] != ',') {
      if (record[i] == '\\' && i + 1 < record.size()) ++i;
      if (name.size() < kMacroNameMax) name += record[i];
      ++i;
    }
    bool closed = i < record.size() && record[i] == '%';
    if (closed) ++i;
    std::string value = lookup ? lookup(name) : std::string();
    append(value.empty() ? kMacroError : value);
    if (!closed) break;
  }
  return field;
}

}  // namespace guidelink
