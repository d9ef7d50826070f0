// The command-line tokeniser and the option table.
#include "install/setupfix/setupfix_options.h"

#include <strings.h>

namespace setupfix {
namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

struct OptionWord {
  const char* word;
  std::string SetupfixOptions::*field;
};

constexpr OptionWord kOptionTable[] = {
    {"from", &SetupfixOptions::from},       {"to", &SetupfixOptions::to},
    {"service", &SetupfixOptions::service}, {"printer", &SetupfixOptions::printer},
    {"reg", &SetupfixOptions::reg},         {"delete", &SetupfixOptions::delete_value},
};

const OptionWord* FindOption(const std::string& token) {
  if (token.size() < 2 || token[0] != '-') return nullptr;
  for (const OptionWord& option : kOptionTable)
    if (strcasecmp(token.c_str() + 1, option.word) == 0) return &option;
  return nullptr;
}

}  // namespace

std::vector<std::string> TokenizeCommandLine(const std::string& line) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsWhite(line[i])) ++i;
    if (i == line.size()) break;
    std::string token;
    bool quoted = false;
    for (; i < line.size() && (quoted || !IsWhite(line[i])); ++i) {
      if (line[i] == '"')
        quoted = !quoted;
      else
        token += line[i];
    }
    tokens.push_back(token);
  }
  return tokens;
}

void ApplyOptions(const std::vector<std::string>& tokens, SetupfixOptions& options) {
  for (std::size_t i = 0; i < tokens.size(); i += 2) {
    const OptionWord* option = FindOption(tokens[i]);
    if (!option) return;
    if (i + 1 >= tokens.size()) return;
    // Too long for its field: not taken, never cut down to another path.
    if (tokens[i + 1].size() <= kMaxOption) options.*(option->field) = tokens[i + 1];
  }
}

}  // namespace setupfix
