// Class names and titles compare without regard to case, as window lookups do.
#pragma once

#include <cctype>
#include <string>

namespace lumaro::user {

inline std::string FoldClassName(const std::string& name) {
  std::string out = name;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

inline bool SameName(const std::string& a, const std::string& b) { return FoldClassName(a) == FoldClassName(b); }

}  // namespace lumaro::user
