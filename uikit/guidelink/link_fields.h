// A link record's fields: comma-separated, numbered from 1; blanks and tabs
// before a field skipped, those inside and after it kept; a backslash takes
// the next character as it stands; %name% replaced by the macro's value, or
// "MACRO_ERROR" when it is empty; a field that is not there is empty.
#pragma once

#include <functional>
#include <string>

namespace guidelink {

inline constexpr std::size_t kFieldMax = 1299;      // characters of a field
inline constexpr std::size_t kMacroNameMax = 259;   // characters of a macro name
inline constexpr const char* kMacroError = "MACRO_ERROR";

// The value of a macro name, empty when it has none.
using MacroLookup = std::function<std::string(const std::string& name)>;

struct LinkField {
  std::string text;
  bool cut = false;  // longer than kFieldMax: cut to it
};

// An unterminated %name runs to the end of its field.
LinkField ReadLinkField(const std::string& record, int number, const MacroLookup& lookup);

}  // namespace guidelink
