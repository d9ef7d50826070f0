#include "uikit/guidelink/link_programs.h"

#include <vector>

namespace guidelink {

std::string QuotedProgram(const std::string& program) {
  if (!program.empty() && program.front() == '"') return program;
  return "\"" + program + "\"";
}

std::string DirectoryPart(const std::string& path) {
  std::string unquoted = path;
  if (unquoted.size() >= 2 && unquoted.front() == '"' && unquoted.back() == '"')
    unquoted = unquoted.substr(1, unquoted.size() - 2);
  std::size_t cut = unquoted.find_last_of('\\');
  if (cut == std::string::npos) return {};
  if (cut == 2 && unquoted[1] == ':') return unquoted.substr(0, 3);
  return unquoted.substr(0, cut);
}

std::string DirectoryWithoutDrive(const std::string& path) {
  std::string dir = DirectoryPart(path);
  if (dir.size() >= 2 && dir[1] == ':') dir = dir.substr(2);
  return dir;
}

bool StartLinkProgram(const std::string& program, const std::string& command_line, bool wait) {
  if (command_line.size() > kCommandLineMax) return false;
  // The program's own directory: an argument holding a path says nothing of it.
  std::string directory = DirectoryPart(program);
  if (!directory.empty()) {
    char short_path[MAX_PATH] = "";
    DWORD n = GetShortPathName(directory.c_str(), short_path, sizeof short_path);
    if (n > 0 && n < sizeof short_path) directory = short_path;
    if (directory.size() > 3 && directory.back() == '\\') directory.pop_back();
  }
  std::vector<char> line(command_line.begin(), command_line.end());
  line.push_back('\0');
  STARTUPINFO startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     directory.empty() ? nullptr : directory.c_str(), &startup, &info))
    return false;
  if (wait) WaitForSingleObject(info.hProcess, kWaitMilliseconds);
  CloseHandle(info.hProcess);
  if (info.hThread) CloseHandle(info.hThread);
  return true;
}

}  // namespace guidelink
