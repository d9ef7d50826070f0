// The two link launchers: linkexec, the printing system's link launcher in
// the printer driver directory, and helplaunch, the help-link launcher in
// the program directory. Their paths are quoted (the program directory's
// name holds a blank), and a command line over its limit is refused rather
// than started cut short.
#include <cstdio>
#include <string>

#include "platform/base/system_root.h"
#include "platform/windows.h"
#include "printing/common/cs_process.h"
#include "printing/common/cs_strings.h"
#include "printing/ui/alertmon/alertmon.h"

namespace {

constexpr std::size_t kLinkexecLimit = 167;
constexpr std::size_t kHelplaunchLimit = 127;
constexpr std::int32_t kStartFailed = -2803;

std::int32_t Start(const std::string& command_line, std::size_t limit, std::int32_t show) {
  if (command_line.size() > limit) return kStartFailed;
  std::u16string wide(command_line.begin(), command_line.end());
  return CSCreateProcess(wide.c_str(), show, 0);
}

}  // namespace

std::int32_t MonDoGorselLink(char16_t component, std::uint32_t link, std::uint16_t model) {
  char16_t directory[MAX_PATH] = {};
  CSGetPrinterDriverDirectory(directory);
  char narrow[MAX_PATH] = {};
  CSiChar2Char(narrow, directory);
  char letter[2] = {static_cast<char>(component < 0x80 ? component : u'?'), 0};
  char line[512];
  std::snprintf(line, sizeof line, "\"%s\\linkexec.EXE\" %s%d %d", narrow, letter, static_cast<int>(link),
                static_cast<int>(model));
  return Start(line, kLinkexecLimit, 1);
}

std::int32_t MonDoNebroLink(std::uint32_t device, std::uint32_t link, HWND window) {
  char line[512];
  std::snprintf(line, sizeof line, "\"%s\\helplaunch.EXE\" -d%lu -l%lu -w%u", lumaro::kProgramDirectory,
                static_cast<unsigned long>(device), static_cast<unsigned long>(link), window.Value());
  return Start(line, kHelplaunchLimit, 0);
}
