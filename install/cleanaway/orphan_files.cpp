// Deleting the leftover files and their directories.
#include "install/cleanaway/orphan_files.h"

#include <strings.h>

#include <cstring>

#include "install/cleanaway/path_checks.h"
#include "install/cleanaway/uninst_log.h"
#include "install/cleanaway/uninst_state.h"
#include "platform/kernel/directories.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/error.h"
#include "platform/kernel/registry.h"

namespace cleanaway {
namespace {

// Deletes leftover files by two routes: shortcuts whose paths are stored in the registry, and the
// fixed groups of OrphanTable. DeleteAllOrphanFiles runs the shortcuts first, then takes each
// group's files before its directories, since RemoveDirectory accepts only empty ones. Groups
// under the install directory depend on the verdict in the shared state, which must be set
// beforehand; the shortcuts do not. A file or directory that will not go does not stop the pass.
constexpr const char* kShortcutKey = "SOFTWARE\\Corvatek\\Lumaro Series A\\Install";

// An empty name stands for the base itself. DeleteShortcuts passes a whole path that way, and the
// last group of the table uses it to remove the install directory.
std::string Joined(const std::string& base, const std::string& name) {
  return name.empty() ? base : base + "\\" + name;
}

// Values are read into a buffer that always ends in a zero, whatever the
// value claims: a multi-string gives its first string, any other its bytes
// up to their first zero.
bool ReadShortcutValue(HKEY key, const char* name, bool any_type, std::string* out) {
  char buffer[MAX_PATH + 1] = {};
  // One byte less than the buffer is offered, which keeps the final zero. A longer value makes the
  // query fail, and that shortcut is skipped.
  DWORD type = 0, size = MAX_PATH;
  if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
    return false;
  if (!any_type && type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ) return false;
  out->assign(buffer, strnlen(buffer, MAX_PATH));
  return !out->empty();
}

void DeleteShortcuts() {
  HKEY key;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kShortcutKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  struct Value {
    const char* name;
    bool any_type;
  };
  for (const Value& v : {Value{"DesktopLoc", false}, Value{"ProgFoldLoc", false}, Value{"StartupLoc", true}}) {
    std::string path;
    if (!ReadShortcutValue(key, v.name, v.any_type, &path)) continue;
    if (!DeletableShortcutPath(path)) {
      WriteUninstLog(Format("Shortcut path refused: %s", path.c_str()));
      continue;
    }
    DeleteOrphanFile(path, "");
  }
  RegCloseKey(key);
}

std::string BaseDir(OrphanBase base) {
  const UninstState& s = State();
  switch (base) {
    case OrphanBase::kDriverDir: return PrinterDriverDir();
    case OrphanBase::kBin: return s.install_dir + "\\Bin";
    case OrphanBase::kData: return s.install_dir + "\\Data";
    case OrphanBase::kFaxLog: return s.install_dir + "\\Faxes\\Log";
    case OrphanBase::kWindows: return WindowsDir();
    case OrphanBase::kSystem: return SystemDir();
    case OrphanBase::kWin40: return SystemDir() + "\\SPOOL\\DRIVERS\\WIN40";
    case OrphanBase::kWin40Zero: return SystemDir() + "\\SPOOL\\DRIVERS\\WIN40\\0";
    case OrphanBase::kTwain: return WindowsDir() + "\\Twain_32\\qxlm_84";
    case OrphanBase::kInstall: return s.install_dir;
  }
  return {};
}

bool InInstallDir(OrphanBase base) {
  return base == OrphanBase::kBin || base == OrphanBase::kData || base == OrphanBase::kFaxLog ||
         base == OrphanBase::kInstall;
}

}  // namespace

bool DeletableShortcutPath(const std::string& path) {
  // Eight is the length of the shortest path with a one-letter name: C:\a.lnk has 8 characters,
  // while C:\.lnk has 7 and is refused.
  if (!PlainAbsolutePath(path) || path.size() < 8) return false;
  const std::string ext = path.substr(path.size() - 4);
  return strcasecmp(ext.c_str(), ".lnk") == 0 || strcasecmp(ext.c_str(), ".pif") == 0;
}

void DeleteOrphanFile(const std::string& base, const std::string& name) {
  const std::string path = Joined(base, name);
  // A directory is no leftover file, whatever its name.
  const DWORD attributes = GetFileAttributes(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  // DeleteFile refuses read-only files, so the attributes are reset first. This call also fails
  // for a missing file, which ends the method without a log line.
  if (!SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_NORMAL)) return;
  if (!DeleteFile(path.c_str())) WriteUninstLog(Format("Unable to remove file: %s", path.c_str()));
}

void RemoveOrphanDir(const std::string& base, const std::string& name) {
  const std::string path = Joined(base, name);
  if (RemoveDirectory(path.c_str()))
    WriteUninstLog(Format("Sucessfully removed directory %s", path.c_str()));
  else
    WriteUninstLog(Format("ERROR removing directory %s", path.c_str()));
}

std::string PrinterDriverDir() {
  return SystemDir() + (State().minor_version != 0 ? "\\spool\\drivers\\w32x86\\3" : "\\spool\\drivers\\w32x86\\2");
}

void DeleteAllOrphanFiles() {
  WriteUninstLog("Entering DeleteAllOrphanFiles");
  DeleteShortcuts();
  const UninstState& s = State();
  for (const OrphanGroup& group : OrphanTable()) {
    if (InInstallDir(group.base) && !s.install_dir_usable) continue;
    const std::string base = BaseDir(group.base);
    for (const char* file : group.files) DeleteOrphanFile(base, file);
    // Of the groups outside the install directory, only the kTwain one lists directories. Another
    // such group with dirs_after would build them from install_dir without the check above.
    const std::string dir_base = group.base == OrphanBase::kTwain ? WindowsDir() : s.install_dir;
    // The order within dirs_after counts: Faxes\Log and Faxes\Q go before Faxes. Twain_32 stays as
    // long as it holds anything else.
    for (const char* dir : group.dirs_after) RemoveOrphanDir(dir_base, dir);
  }
  WriteUninstLog("Exiting DeleteAllOrphanFiles");
}

}  // namespace cleanaway
