#include "platform/kernel/profile.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/system_root.h"
#include "platform/kernel/error.h"
#include "platform/kernel/file_replace.h"
#include "platform/kernel/ini_document.h"
#include "platform/kernel/paths.h"

namespace lumaro {
namespace {

std::string ProfileHostPath(const char* file) {
  std::string name = file ? file : "win.ini";
  if (name.find_first_of("\\/:") == std::string::npos) name = std::string(kWindowsDirectory) + "\\" + name;
  return HostPathOf(name);
}

// The file's text; a file that cannot be read answers as empty, with the
// reason as the last error (a read has no failure of its own to report).
IniDocument Load(const std::string& host) {
  StoreFileText file = ReadStoreFile(host);
  if (file.outcome == StoreFileText::Outcome::kFailed) SetLastError(file.error);
  return IniDocument(file.text);
}

// Zero-separated entries ended by a second zero; cut to fit as Windows does.
DWORD CopyList(const std::vector<std::string>& names, LPSTR buffer, DWORD size) {
  if (size < 2) {
    if (size == 1) buffer[0] = '\0';
    return 0;
  }
  std::string all;
  for (const auto& n : names) {
    all += n;
    all += '\0';
  }
  if (all.size() + 1 <= size) {
    std::memcpy(buffer, all.data(), all.size());
    buffer[all.size()] = '\0';
    if (all.empty()) buffer[1] = '\0';
    return static_cast<DWORD>(all.empty() ? 0 : all.size());
  }
  std::memcpy(buffer, all.data(), size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

DWORD CopyValue(const std::string& value, LPSTR buffer, DWORD size) {
  DWORD n = static_cast<DWORD>(value.size());
  if (n >= size) n = size - 1;
  std::memcpy(buffer, value.data(), n);
  buffer[n] = '\0';
  return n;
}

std::string TrimTrailing(const char* s) {
  std::string out = s ? s : "";
  while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
  return out;
}

}  // namespace
}  // namespace lumaro

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer, DWORD size,
                              LPCSTR file) {
  using namespace lumaro;
  if (!buffer || size == 0) return 0;
  std::string host = ProfileHostPath(file);
  if (host.empty()) {
    buffer[0] = '\0';
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  IniDocument doc = Load(host);
  if (!section) return CopyList(doc.Sections(), buffer, size);
  if (!key) {
    auto keys = doc.Keys(section);
    return CopyList(keys ? *keys : std::vector<std::string>{}, buffer, size);
  }
  auto value = doc.Value(section, key);
  return CopyValue(value ? *value : TrimTrailing(default_value), buffer, size);
}

DWORD GetPrivateProfileSection(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR file) {
  using namespace lumaro;
  if (!buffer || size == 0) return 0;
  std::string host = ProfileHostPath(file);
  std::vector<std::string> lines;
  if (!host.empty() && section) {
    IniDocument doc = Load(host);
    if (auto keys = doc.Keys(section))
      for (const auto& key : *keys) lines.push_back(key + "=" + doc.Value(section, key).value_or(""));
  }
  return CopyList(lines, buffer, size);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT default_value, LPCSTR file) {
  if (!section || !key) return static_cast<UINT>(default_value);
  char buffer[64];
  if (GetPrivateProfileString(section, key, "\x01", buffer, sizeof buffer, file) == 1 && buffer[0] == '\x01')
    return static_cast<UINT>(default_value);
  return static_cast<UINT>(std::strtol(buffer, nullptr, 10));
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  using namespace lumaro;
  if (!section && !key && !value) return TRUE;  // nothing is cached: the flush has nothing to do
  if (!section) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string host = ProfileHostPath(file);
  if (host.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  FileContentLock lock(host);
  if (!lock.ok()) {
    SetLastError(lock.error());
    return FALSE;
  }
  // Only a missing file starts empty: one that cannot be read is left alone,
  // since rewriting it from nothing would drop every other key.
  StoreFileText stored = ReadStoreFile(host);
  if (stored.outcome == StoreFileText::Outcome::kFailed) {
    SetLastError(stored.error);
    return FALSE;
  }
  bool missing = stored.outcome == StoreFileText::Outcome::kMissing;
  if (missing && (!key || !value)) return TRUE;  // nothing to delete from a missing file
  // A read-only file (no owner write bit) is refused whoever runs, as CreateFile
  // refuses it: replacing it would write through the attribute as the host's root.
  struct stat st{};
  if (!missing && stat(host.c_str(), &st) == 0 && !(st.st_mode & S_IWUSR)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  IniDocument doc(stored.text);
  if (!key) {
    doc.DeleteSection(section);
  } else if (!value) {
    doc.DeleteKey(section, key);
  } else {
    // A line break in a value would make a line of its own.
    std::string v = value;
    if (v.find_first_of("\r\n") != std::string::npos || std::strpbrk(key, "\r\n=") ||
        std::strpbrk(section, "\r\n]")) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    doc.Set(section, key, v);
  }
  if (!ReplaceFileContents(host, doc.Text(), "profile")) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}

DWORD GetProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer, DWORD size) {
  return GetPrivateProfileString(section, key, default_value, buffer, size, "win.ini");
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, INT default_value) {
  return GetPrivateProfileInt(section, key, default_value, "win.ini");
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
  return WritePrivateProfileString(section, key, value, "win.ini");
}
