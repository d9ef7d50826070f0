// Wildcard patterns of file searches, matched as Windows matches them: "*" any
// run, "?" any one character, letters regardless of case. A run of "?" just
// before a dot or the end may also match fewer characters, down to none (so
// "CL?PG???.*" finds "CL1PG01.pcx" as Windows does), a pattern ending in
// ".*" or "." also matches a name without an extension.
#include <string>
#include <vector>

#include "platform/kernel/codepage.h"
#include "platform/kernel/directories.h"

namespace lumaro {
namespace {

class PatternMatcher {
 public:
  PatternMatcher(const std::string& pattern, const std::string& name)
      : p_(pattern), n_(name), memo_((pattern.size() + 1) * (name.size() + 1), kUnknown) {}

  bool Match(std::size_t i, std::size_t j) {
    char& seen = memo_[i * (n_.size() + 1) + j];
    if (seen == kUnknown) seen = Compute(i, j) ? kYes : kNo;
    return seen == kYes;
  }

 private:
  static constexpr char kUnknown = 0, kYes = 1, kNo = 2;

  // Whether the "?" at i belongs to a run that reaches a dot or the end.
  bool QuestionRunEndsAtDot(std::size_t i) const {
    while (i < p_.size() && p_[i] == '?') ++i;
    return i == p_.size() || p_[i] == '.';
  }

  bool Compute(std::size_t i, std::size_t j) {
    if (i == p_.size()) return j == n_.size();
    char c = p_[i];
    if (c == '*') {
      for (std::size_t k = j; k <= n_.size(); ++k)
        if (Match(i + 1, k)) return true;
      return false;
    }
    if (c == '?') {
      if (j < n_.size() && Match(i + 1, j + 1)) return true;
      return QuestionRunEndsAtDot(i) && (j == n_.size() || n_[j] == '.') && Match(i + 1, j);
    }
    if (c == '.' && j == n_.size()) {
      // "name.*" and "name." also match "name".
      std::string rest = p_.substr(i);
      if (rest == "." || rest == ".*") return true;
    }
    return j < n_.size() && UpperChar(c) == UpperChar(n_[j]) && Match(i + 1, j + 1);
  }

  const std::string& p_;
  const std::string& n_;
  std::vector<char> memo_;
};

}  // namespace

bool MatchesFilePattern(const std::string& pattern, const std::string& name) {
  if (pattern == "*.*" || pattern == "*") return true;
  PatternMatcher matcher(pattern, name);
  return matcher.Match(0, 0);
}

}  // namespace lumaro
