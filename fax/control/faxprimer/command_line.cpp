#include "fax/control/faxprimer/command_line.h"

#include <cctype>
#include <cstdint>

namespace faxprimer {

WizardOptions ParseWizardOptions(const std::string& arguments) {
  std::string text;
  for (char c : arguments)
    if (c != ' ' && c != '\t') text += c;
  WizardOptions options;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '-' && text[i] != '/') continue;
    if (i + 1 >= text.size()) break;
    char letter = text[i + 1];
    std::size_t at = i + 2;
    std::int64_t value = 0;
    bool digits = false, fits = true;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
      value = value * 10 + (text[at] - '0');
      if (value > INT32_MAX) fits = false, value = INT32_MAX;
      digits = true;
      ++at;
    }
    i = at - 1;
    if (!digits || !fits) continue;
    LONG number = static_cast<LONG>(value);
    if (letter == 'd') options.device = number;
    if (letter == 'm') options.model = number;
    if (letter == 'l') options.l_value = number;
  }
  return options;
}

std::string ArgumentsOfCommandLine(const std::string& command_line) {
  std::size_t at = 0;
  while (at < command_line.size() && command_line[at] == ' ') ++at;
  if (at < command_line.size() && command_line[at] == '"') {
    std::size_t end = command_line.find('"', at + 1);
    at = end == std::string::npos ? command_line.size() : end + 1;
  } else {
    while (at < command_line.size() && command_line[at] != ' ') ++at;
  }
  return command_line.substr(at);
}

}  // namespace faxprimer
