// The directories and names of log_paths.h.
#include "fax/control/faxflow/logs/log_paths.h"

#include "foundation/modelbase/modelbase.h"

namespace faxflow {
namespace {

constexpr WORD kDirFlags = 0x3C00;

std::string RegisteredDirectory(const char* value) {
  LONG model = GetRegDefaultModelID(nullptr, 0);
  char dir[MAX_PATH] = "";
  if (GetRegStringEx(kRegModelEnv, model, value, dir, sizeof dir, kDirFlags) <= 0) return "";
  std::string path = dir;
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

}  // namespace

LONG FaxLogDirectory(std::string& out) {
  std::string path = RegisteredDirectory("FaxLogDir");
  if (path.empty()) return kFCLogNoDirectory;
  // Every folder along the way, from the one below the drive on.
  for (std::size_t at = path.find('\\', 3); ; at = path.find('\\', at + 1)) {
    CreateDirectory(path.substr(0, at).c_str(), nullptr);
    if (at == std::string::npos) break;
  }
  DWORD attributes = GetFileAttributes(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return kFCLogNoDirectory;
  out = path + "\\";
  return 0;
}

bool PlainImageName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("\\/:") == std::string::npos;
}

std::string ImageJobStem(const std::string& name) { return name.substr(0, name.find('.')); }

}  // namespace faxflow
