// setupfix: finishes an installation that had to wait for the system. Waits
// for the port driver's service and the product's printer, makes the
// printer the default, moves the start-up shortcut into place and opens it,
// and deletes one registry value. Shows nothing and always ends with 0.
#include "install/setupfix/fixup_steps.h"
#include "install/setupfix/setupfix_options.h"
#include "platform/kernel/processes.h"

int main() {
  using namespace setupfix;
  SetupfixOptions options;
  const char* line = GetCommandLine();
  std::vector<std::string> tokens = TokenizeCommandLine(line ? line : "");
  if (!tokens.empty()) tokens.erase(tokens.begin());  // the program's own name
  ApplyOptions(tokens, options);
  if (!options.reg.empty()) {
    if (const std::optional<std::string> more = ReadRegistryCommandLine(options.reg))
      ApplyOptions(TokenizeCommandLine(*more), options);
  }
  WaitForService(options.service);
  if (!options.printer.empty()) MakeDefaultPrinter(WaitForPrinter(options.printer));
  MoveAndOpenShortcut(options.from, options.to);
  if (!options.delete_value.empty()) DeleteNamedValue(options.delete_value);
  return 0;
}
