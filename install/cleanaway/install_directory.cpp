// Finding and checking the install directory.
#include "install/cleanaway/install_directory.h"

#include "install/cleanaway/path_checks.h"
#include "install/cleanaway/uninst_log.h"
#include "install/cleanaway/uninst_state.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/processes.h"

namespace cleanaway {
namespace {

// Turns what the engine passes in into the install directory and decides whether paths may be
// built from it. SetUpInstallDir drives the rest: it takes the directory from the command line or
// the text, checks it, and leaves both the directory and the verdict in the shared state. The
// state also keeps the last accepted directory, so the verdict can outlast the file that proved
// it.
constexpr std::size_t kMaxDir = 260;

std::string Limited(std::string dir) {
  // The cut comes before the stripping, so a cut that lands just after a backslash still leaves
  // none at the end.
  if (dir.size() > kMaxDir) dir.resize(kMaxDir);
  while (!dir.empty() && dir.back() == '\\') dir.pop_back();
  return dir;
}

}  // namespace

std::string InstallDirFromCommandLine(const std::string& command_line) {
  const std::size_t at = command_line.find("-c");
  if (at == std::string::npos) return {};
  std::string text = command_line.substr(at + 2);
  if (!text.empty() && text.front() == '"') text.erase(0, 1);
  if (!text.empty() && text.back() == '"') text.pop_back();
  const std::size_t slash = text.rfind('\\');
  if (slash == std::string::npos) return {};
  return Limited(text.substr(0, slash + 1));
}

std::string InstallDirFromText(const std::string& text) { return Limited(text); }

std::string DetermineInstallDir(DWORD value1, DWORD value2, LPCSTR text) {
  std::string dir;
  if (value1 != 0 || value2 != 0) {
    const char* line = GetCommandLine();
    dir = InstallDirFromCommandLine(line ? line : "");
    WriteUninstLog(Format("Target Directory: %s (Detected from command line)", dir.c_str()));
  } else {
    dir = InstallDirFromText(text ? text : "");
    WriteUninstLog(Format("Target Directory: %s (Detected from abort function parameter)", dir.c_str()));
  }
  return dir;
}

bool UsableInstallDir(const std::string& dir) {
  if (!PlainAbsolutePath(dir)) return false;
  const DWORD attributes = GetFileAttributes(dir.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  const DWORD info = GetFileAttributes((dir + "\\Data\\InstInfo.ini").c_str());
  return info != INVALID_FILE_ATTRIBUTES && !(info & FILE_ATTRIBUTE_DIRECTORY);
}

void SetUpInstallDir(DWORD value1, DWORD value2, LPCSTR text) {
  UninstState& state = State();
  state.install_dir = DetermineInstallDir(value1, value2, text);
  const DWORD attributes = GetFileAttributes(state.install_dir.c_str());
  // InstInfo.ini is itself in the orphan table, so a later call may find it gone. The same
  // directory, compared letter for letter, is then accepted as long as it still exists.
  const bool validated_before = !state.validated_dir.empty() && state.install_dir == state.validated_dir &&
                                attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  state.install_dir_usable = validated_before || UsableInstallDir(state.install_dir);
  if (state.install_dir_usable) state.validated_dir = state.install_dir;
  if (!state.install_dir_usable)
    WriteUninstLog(Format("Install directory not valid, product files left alone: %s", state.install_dir.c_str()));
}

}  // namespace cleanaway
