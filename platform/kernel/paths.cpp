#include "platform/kernel/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "platform/base/system_root.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/error.h"

namespace lumaro {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }
bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char UpperDrive(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::mutex& CurrentDirectoryLock() {
  static std::mutex* lock = new std::mutex;
  return *lock;
}
std::string& CurrentDirectoryValue() {
  static std::string* value = new std::string;
  return *value;
}

// The process starts in its host working directory when that lies on a drive
// of the root, else in the program directory.
std::string CurrentDirectory() {
  std::lock_guard<std::mutex> guard(CurrentDirectoryLock());
  std::string& cwd = CurrentDirectoryValue();
  if (cwd.empty()) {
    char host[4096];
    std::string mapped = getcwd(host, sizeof host) ? WindowsPathOf(host) : std::string();
    cwd = mapped.empty() ? std::string(kProgramDirectory) : mapped;
  }
  return cwd;
}

std::vector<std::string> Components(const std::string& path, std::size_t from) {
  std::vector<std::string> parts;
  std::string part;
  for (std::size_t i = from; i <= path.size(); ++i) {
    if (i == path.size() || IsSeparator(path[i])) {
      if (part == "..") {
        if (!parts.empty()) parts.pop_back();
      } else if (!part.empty() && part != ".") {
        parts.push_back(part);
      }
      part.clear();
    } else {
      part += path[i];
    }
  }
  return parts;
}

// The entry of `dir` whose name matches `name` regardless of case, or `name`.
std::string FindEntry(const std::string& dir, const std::string& name, bool& exists) {
  struct stat st;
  std::string exact = dir + "/" + name;
  if (lstat(exact.c_str(), &st) == 0) {
    exists = true;
    return name;
  }
  exists = false;
  DIR* d = opendir(dir.c_str());
  if (!d) return name;
  std::string found = name;
  while (dirent* e = readdir(d)) {
    if (CompareNoCase(e->d_name, name.c_str()) == 0) {
      found = e->d_name;
      exists = true;
      break;
    }
  }
  closedir(d);
  return found;
}

}  // namespace

std::string FullWindowsPath(const std::string& windows_path) {
  const std::string& p = windows_path;
  if (p.size() >= 2 && IsSeparator(p[0]) && IsSeparator(p[1])) return {};
  char drive;
  std::string base;  // components the relative part is taken from
  std::size_t rest;
  if (p.size() >= 2 && p[1] == ':' && IsDriveLetter(p[0])) {
    drive = UpperDrive(p[0]);
    rest = 2;
    if (p.size() > 2 && IsSeparator(p[2])) {
      base.clear();
    } else {
      std::string cwd = CurrentDirectory();
      base = (UpperDrive(cwd[0]) == drive) ? cwd.substr(2) : std::string();
    }
  } else {
    std::string cwd = CurrentDirectory();
    drive = UpperDrive(cwd[0]);
    rest = 0;
    base = (!p.empty() && IsSeparator(p[0])) ? std::string() : cwd.substr(2);
  }
  std::vector<std::string> parts = Components(base + "\\" + p.substr(rest), 0);
  std::string out(1, drive);
  out += ":";
  for (const auto& part : parts) out += "\\" + part;
  if (parts.empty()) out += "\\";
  return out;
}

std::string HostPathOf(const std::string& windows_path) {
  std::string full = FullWindowsPath(windows_path);
  if (full.empty()) return {};
  std::string host = SystemRootDirectory() + "/" + static_cast<char>(full[0] - 'A' + 'a');
  bool exists = true;
  for (const auto& part : Components(full, 2)) {
    if (exists) {
      host += "/" + FindEntry(host, part, exists);
    } else {
      host += "/" + part;
    }
  }
  return host;
}

std::string WindowsPathOf(const std::string& host_path) {
  std::string root = SystemRootDirectory();
  if (host_path.size() < root.size() + 2 || host_path.compare(0, root.size(), root) != 0 ||
      host_path[root.size()] != '/')
    return {};
  std::size_t drive_at = root.size() + 1;
  char drive = host_path[drive_at];
  if (!IsDriveLetter(drive) || (host_path.size() > drive_at + 1 && host_path[drive_at + 1] != '/')) return {};
  std::string out(1, UpperDrive(drive));
  out += ":";
  auto parts = Components(host_path, drive_at + 1);
  for (const auto& part : parts) out += "\\" + part;
  if (parts.empty()) out += "\\";
  return out;
}

DWORD CopyPathResult(const std::string& text, LPSTR buffer, DWORD size) {
  if (!buffer || size <= text.size()) return static_cast<DWORD>(text.size() + 1);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

}  // namespace lumaro

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
  return lumaro::CopyPathResult(lumaro::kWindowsDirectory, buffer, size);
}

UINT GetSystemDirectory(LPSTR buffer, UINT size) {
  return lumaro::CopyPathResult(lumaro::kSystemDirectory, buffer, size);
}

DWORD GetShortPathName(LPCSTR long_path, LPSTR buffer, DWORD size) {
  if (!long_path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return lumaro::CopyPathResult(long_path, buffer, size);
}

DWORD GetFileAttributes(LPCSTR path) {
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  std::string host = lumaro::HostPathOf(path);
  struct stat st;
  if (host.empty() || stat(host.c_str(), &st) != 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes;
}

DWORD GetCurrentDirectory(DWORD size, LPSTR buffer) {
  return lumaro::CopyPathResult(lumaro::CurrentDirectory(), buffer, size);
}

BOOL SetCurrentDirectory(LPCSTR path) {
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string full = lumaro::FullWindowsPath(path);
  struct stat st;
  std::string host = lumaro::HostPathOf(path);
  if (full.empty() || stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  // Keep the case the directory has on disk, as Windows does.
  std::string on_disk = lumaro::WindowsPathOf(host);
  lumaro::CurrentDirectory();
  std::lock_guard<std::mutex> guard(lumaro::CurrentDirectoryLock());
  lumaro::CurrentDirectoryValue() = on_disk.empty() ? full : on_disk;
  return TRUE;
}

int _getdrive() { return lumaro::CurrentDirectory()[0] - 'A' + 1; }
