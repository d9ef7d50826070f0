// Writing the uninstall log: opened, appended to and closed for each line,
// so a line written survives whatever the next step does.
#include "install/cleanaway/uninst_log.h"

#include <cstdarg>
#include <cstdio>

#include "install/cleanaway/uninst_state.h"
#include "platform/kernel/files.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/paths.h"

namespace cleanaway {

std::string LogPath() { return SystemDir() + "\\qxuninstal05.txt"; }

void WriteUninstLog(const std::string& text) {
  HANDLE file = CreateFile(LogPath().c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  SetFilePointer(file, 0, nullptr, FILE_END);
  const std::string line = text + "\r\n";
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
}

void WriteUninstError(const std::string& text, DWORD error) {
  WriteUninstLog(Format("%s - (0x%02x)", text.c_str(), static_cast<unsigned>(error)));
}

std::string Format(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

}  // namespace cleanaway
