// Splitting a command line by the Windows C runtime's rules.
#include "platform/kernel/processes.h"

namespace lumaro {

std::vector<std::string> SplitCommandLine(const std::string& line) {
  std::vector<std::string> args;
  std::size_t i = 0;
  const std::size_t n = line.size();
  for (;;) {
    while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= n) break;
    std::string arg;
    // Starts afresh for each argument; a quote left open runs to the end of the line.
    bool quoted = false;
    while (i < n && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
      if (line[i] == '\\') {
        std::size_t slashes = 0;
        while (i < n && line[i] == '\\') {
          ++slashes;
          ++i;
        }
        if (i < n && line[i] == '"') {
          // Before a quote, two backslashes make one. An odd one left over makes the quote
          // literal: three give \". After an even number the quote is not consumed, so the next
          // pass toggles `quoted`.
          arg.append(slashes / 2, '\\');
          if (slashes % 2) {
            arg += '"';
            ++i;
          }
        } else {
          // Elsewhere backslashes stay as they are, as in C:\dir.
          arg.append(slashes, '\\');
        }
      } else if (line[i] == '"') {
        if (quoted && i + 1 < n && line[i + 1] == '"') {
          arg += '"';  // a doubled quote inside quotes is one quote
          i += 2;
          continue;
        }
        quoted = !quoted;
        ++i;
      } else {
        arg += line[i++];
      }
    }
    // Added even when empty, so "" is an argument.
    args.push_back(arg);
  }
  return args;
}

}  // namespace lumaro
