#include "platform/kernel/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/base/system_root.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/error.h"
#include "platform/kernel/file_replace.h"
#include "platform/kernel/registry_tree.h"
#include "platform/kernel/root_files.h"

namespace lumaro {
namespace {

struct OpenKey {
  std::string hive;  // "HKLM" or "HKCU"
  std::vector<std::string> path;
};

// The parsed file of a hive, kept while the file is unchanged: the same file
// (inode, size, time stamp) with the same change count. A missing file is
// cached as an empty tree until the file appears.
struct CachedHive {
  bool missing = false;
  ino_t inode = 0;
  timespec mtime{};
  off_t size = -1;
  std::uint64_t change = 0;
  std::unique_ptr<RegistryKey> root;

  bool SameFile(const struct stat& st) const {
    return !missing && st.st_ino == inode && st.st_size == size && st.st_mtim.tv_sec == mtime.tv_sec &&
           st.st_mtim.tv_nsec == mtime.tv_nsec;
  }
  void Remember(const struct stat& st, std::uint64_t count) {
    missing = false;
    inode = st.st_ino;
    size = st.st_size;
    mtime = st.st_mtim;
    change = count;
  }
};

struct RegistryState {
  std::mutex lock;
  std::map<std::uint32_t, OpenKey> keys;
  std::uint32_t next = 0x100;
  std::map<std::string, CachedHive> hives;  // by host path
  int failing_queries = 0;
};

RegistryState& State() {
  static auto* state = new RegistryState;
  return *state;
}

// The hive's file; reads take the path as it is, and only a write makes its
// folder.
std::string HivePath(const std::string& hive) { return SystemRootDirectory() + "/registry/" + hive + ".reg"; }

// Closes a descriptor on every path out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

// The hive's tree, read again when its file has changed (caller holds the
// lock). Null, with *error set, when the file is there but cannot be read (no
// free descriptor, an I/O error): nothing is cached then, since answering
// from, or writing, a tree that lacks the file's keys would lose them.
RegistryKey* LoadHive(RegistryState& s, const std::string& hive, LONG* error) {
  std::string path = HivePath(hive);
  CachedHive& c = s.hives[path];
  Descriptor file{open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) {
    if (errno != ENOENT && errno != ENOTDIR) {
      *error = static_cast<LONG>(FileErrorOf(errno));
      s.hives.erase(path);
      return nullptr;
    }
    if (!c.root || !c.missing) {
      c = CachedHive{};
      c.missing = true;
      c.root = ParseRegistryFile(std::string());
    }
    return c.root.get();
  }
  // Held shared while read: a writer rewrites this file only once it has
  // become the spare and no reader holds it (ExchangeFileContents).
  while (flock(file.fd, LOCK_SH) != 0 && errno == EINTR) {
  }
  struct stat st;
  if (fstat(file.fd, &st) != 0) {
    *error = static_cast<LONG>(FileErrorOf(errno));
    s.hives.erase(path);
    return nullptr;
  }
  if (c.root && c.SameFile(st)) {
    char head[64];
    ssize_t n = pread(file.fd, head, sizeof head, 0);
    if (n >= 0 && RegistryFileChange(std::string_view(head, static_cast<std::size_t>(n))) == c.change)
      return c.root.get();
  }
  std::string text;
  char buf[65536];
  for (;;) {
    ssize_t n = pread(file.fd, buf, sizeof buf, static_cast<off_t>(text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = static_cast<LONG>(FileErrorOf(errno));
      s.hives.erase(path);
      return nullptr;
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  c.root = ParseRegistryFile(text);
  c.Remember(st, RegistryFileChange(text));
  return c.root.get();
}

// Writes the tree back with the next change count (caller holds the hive's
// file lock, so the count it read is the latest).
bool SaveHive(RegistryState& s, const std::string& hive) {
  std::string path = HivePath(hive);
  CachedHive& c = s.hives[path];
  std::uint64_t change = c.change + 1;
  RootFilePath(SystemRootDirectory(), "registry/" + hive + ".reg");
  if (!ExchangeFileContents(path, FormatRegistryFile(*c.root, change), "registry")) return false;
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    c.Remember(st, change);
  } else {
    s.hives.erase(path);
  }
  return true;
}

// The key a handle names, or false for a handle that is not open.
bool Resolve(RegistryState& s, HKEY key, OpenKey& out) {
  switch (key.Value()) {
    case 0x80000000u:
      out = {"HKLM", {"Software", "Classes"}};
      return true;
    case 0x80000001u:
      out = {"HKCU", {}};
      return true;
    case 0x80000002u:
      out = {"HKLM", {}};
      return true;
    default: {
      auto it = s.keys.find(key.Value());
      if (it == s.keys.end()) return false;
      out = it->second;
      return true;
    }
  }
}

RegistryKey* Walk(RegistryKey& root, const std::vector<std::string>& path) {
  RegistryKey* k = &root;
  for (const auto& name : path) {
    k = k->Find(name);
    if (!k) return nullptr;
  }
  return k;
}

HKEY NewHandle(RegistryState& s, OpenKey key) {
  while (s.keys.count(s.next) || s.next < 0x100 || s.next >= 0x80000000u) s.next = s.next < 0x100 ? 0x100 : s.next + 1;
  std::uint32_t v = s.next++;
  s.keys[v] = std::move(key);
  return HKEY::FromValue(v);
}

// A write: under the hive's file lock, on the latest contents.
template <class F>
LONG Modify(HKEY key, F change) {
  RegistryState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  OpenKey open;
  if (!Resolve(s, key, open)) return ERROR_INVALID_HANDLE;
  FileContentLock file_lock(HivePath(open.hive));
  if (!file_lock.ok()) return static_cast<LONG>(file_lock.error());
  LONG error = ERROR_SUCCESS;
  RegistryKey* root = LoadHive(s, open.hive, &error);
  if (!root) return error;
  bool changed = false;
  LONG rc = change(s, open, *root, changed);
  if (rc == ERROR_SUCCESS && changed && !SaveHive(s, open.hive)) {
    s.hives.erase(HivePath(open.hive));  // the tree in memory no longer matches the file
    return ERROR_CANTWRITE;
  }
  if (rc != ERROR_SUCCESS && changed) s.hives.erase(HivePath(open.hive));
  return rc;
}

template <class F>
LONG Read(HKEY key, F look) {
  RegistryState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  OpenKey open;
  if (!Resolve(s, key, open)) return ERROR_INVALID_HANDLE;
  LONG error = ERROR_SUCCESS;
  RegistryKey* root = LoadHive(s, open.hive, &error);
  if (!root) return error;
  RegistryKey* k = Walk(*root, open.path);
  if (!k) return ERROR_KEY_DELETED;
  return look(s, *k);
}

LONG CopyName(const std::string& name, LPSTR buffer, DWORD size) {
  if (!buffer || name.size() + 1 > size) return ERROR_MORE_DATA;
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  return ERROR_SUCCESS;
}

}  // namespace

void FailRegistryQueries(int count) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().failing_queries = count;
}

}  // namespace lumaro

using lumaro::OpenKey;
using lumaro::RegistryKey;
using lumaro::RegistryState;

LONG RegCreateKeyEx(HKEY key, LPCSTR subkey, DWORD, LPSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES, PHKEY result,
                    LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  bool predefined = key.Value() >= 0x80000000u;
  return lumaro::Modify(key, [&](RegistryState& s, OpenKey& open, RegistryKey& root, bool& changed) -> LONG {
    bool any_new = false;
    RegistryKey* k = &root;
    if (predefined) {
      // A predefined key's own path (HKEY_CLASSES_ROOT's) is made as needed.
      for (const auto& name : open.path) {
        bool created;
        k = k->FindOrAdd(name, created);
        any_new = any_new || created;
      }
    } else {
      k = lumaro::Walk(root, open.path);
    }
    if (!k) return ERROR_KEY_DELETED;
    for (const auto& name : lumaro::SplitKeyPath(subkey ? subkey : "")) {
      bool created;
      k = k->FindOrAdd(name, created);
      any_new = any_new || created;
      open.path.push_back(k->name);
    }
    changed = any_new;
    if (disposition) *disposition = any_new ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = lumaro::NewHandle(s, open);
    return ERROR_SUCCESS;
  });
}

LONG RegOpenKeyEx(HKEY key, LPCSTR subkey, DWORD, REGSAM, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  RegistryState& s = lumaro::State();
  std::lock_guard<std::mutex> guard(s.lock);
  OpenKey open;
  if (!lumaro::Resolve(s, key, open)) return ERROR_INVALID_HANDLE;
  LONG error = ERROR_SUCCESS;
  RegistryKey* root = lumaro::LoadHive(s, open.hive, &error);
  if (!root) return error;
  RegistryKey* k = lumaro::Walk(*root, open.path);
  if (!k) return key.Value() >= 0x80000000u ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
  for (const auto& name : lumaro::SplitKeyPath(subkey ? subkey : "")) {
    k = k->Find(name);
    if (!k) return ERROR_FILE_NOT_FOUND;
    open.path.push_back(k->name);
  }
  *result = lumaro::NewHandle(s, open);
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  if (key.Value() >= 0x80000000u) return ERROR_SUCCESS;
  RegistryState& s = lumaro::State();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.keys.erase(key.Value()) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueEx(HKEY key, LPCSTR value_name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD data_size) {
  if (data && !data_size) return ERROR_INVALID_PARAMETER;
  return lumaro::Read(key, [&](RegistryState& s, RegistryKey& k) -> LONG {
    if (s.failing_queries > 0) {
      --s.failing_queries;
      return ERROR_INVALID_PARAMETER;
    }
    lumaro::RegistryValue* v = k.FindValue(value_name ? value_name : "");
    if (!v) return ERROR_FILE_NOT_FOUND;
    if (type) *type = v->type;
    if (!data_size) return ERROR_SUCCESS;
    DWORD needed = static_cast<DWORD>(v->data.size());
    if (!data) {
      *data_size = needed;
      return ERROR_SUCCESS;
    }
    if (*data_size < needed) {
      *data_size = needed;
      return ERROR_MORE_DATA;
    }
    std::memcpy(data, v->data.data(), needed);
    *data_size = needed;
    return ERROR_SUCCESS;
  });
}

LONG RegSetValueEx(HKEY key, LPCSTR value_name, DWORD, DWORD type, const BYTE* data, DWORD data_size) {
  if (!data && data_size) return ERROR_INVALID_PARAMETER;
  return lumaro::Modify(key, [&](RegistryState&, OpenKey& open, RegistryKey& root, bool& changed) -> LONG {
    RegistryKey* k = lumaro::Walk(root, open.path);
    if (!k) return ERROR_KEY_DELETED;
    std::string bytes(reinterpret_cast<const char*>(data), data ? data_size : 0);
    std::string name = value_name ? value_name : "";
    if (lumaro::RegistryValue* v = k->FindValue(name)) {
      v->type = type;
      v->data = bytes;
    } else {
      k->values.push_back({name, type, bytes});
    }
    changed = true;
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteValue(HKEY key, LPCSTR value_name) {
  return lumaro::Modify(key, [&](RegistryState&, OpenKey& open, RegistryKey& root, bool& changed) -> LONG {
    RegistryKey* k = lumaro::Walk(root, open.path);
    if (!k) return ERROR_KEY_DELETED;
    std::string name = value_name ? value_name : "";
    for (auto it = k->values.begin(); it != k->values.end(); ++it) {
      if (lumaro::CompareNoCase(it->name.c_str(), name.c_str()) == 0) {
        k->values.erase(it);
        changed = true;
        return ERROR_SUCCESS;
      }
    }
    return ERROR_FILE_NOT_FOUND;
  });
}

LONG RegDeleteKey(HKEY key, LPCSTR subkey) {
  if (!subkey || lumaro::SplitKeyPath(subkey).empty()) return ERROR_INVALID_PARAMETER;
  return lumaro::Modify(key, [&](RegistryState&, OpenKey& open, RegistryKey& root, bool& changed) -> LONG {
    auto path = lumaro::SplitKeyPath(subkey);
    std::string last = path.back();
    path.pop_back();
    RegistryKey* parent = lumaro::Walk(root, open.path);
    if (parent) parent = lumaro::Walk(*parent, path);
    if (!parent) return ERROR_FILE_NOT_FOUND;
    RegistryKey* doomed = parent->Find(last);
    if (!doomed) return ERROR_FILE_NOT_FOUND;
    if (!doomed->subkeys.empty()) return ERROR_ACCESS_DENIED;
    parent->Remove(last);
    changed = true;
    return ERROR_SUCCESS;
  });
}

LONG RegEnumKey(HKEY key, DWORD index, LPSTR name, DWORD name_size) {
  return lumaro::Read(key, [&](RegistryState&, RegistryKey& k) -> LONG {
    if (index >= k.subkeys.size()) return ERROR_NO_MORE_ITEMS;
    return lumaro::CopyName(k.subkeys[index]->name, name, name_size);
  });
}

LONG RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD name_size, LPDWORD, LPSTR key_class,
                  LPDWORD class_size, PFILETIME last_write) {
  if (!name_size) return ERROR_INVALID_PARAMETER;
  return lumaro::Read(key, [&](RegistryState&, RegistryKey& k) -> LONG {
    if (index >= k.subkeys.size()) return ERROR_NO_MORE_ITEMS;
    const std::string& n = k.subkeys[index]->name;
    LONG rc = lumaro::CopyName(n, name, *name_size);
    if (rc != ERROR_SUCCESS) return rc;
    *name_size = static_cast<DWORD>(n.size());
    if (key_class && class_size && *class_size) key_class[0] = '\0';
    if (class_size) *class_size = 0;
    if (last_write) *last_write = FILETIME{0, 0};
    return ERROR_SUCCESS;
  });
}

LONG RegEnumValue(HKEY key, DWORD index, LPSTR name, LPDWORD name_size, LPDWORD, LPDWORD type, LPBYTE data,
                  LPDWORD data_size) {
  if (!name_size || (data && !data_size)) return ERROR_INVALID_PARAMETER;
  return lumaro::Read(key, [&](RegistryState&, RegistryKey& k) -> LONG {
    if (index >= k.values.size()) return ERROR_NO_MORE_ITEMS;
    const lumaro::RegistryValue& v = k.values[index];
    LONG rc = lumaro::CopyName(v.name, name, *name_size);
    if (rc != ERROR_SUCCESS) return rc;
    *name_size = static_cast<DWORD>(v.name.size());
    if (type) *type = v.type;
    if (data_size) {
      DWORD needed = static_cast<DWORD>(v.data.size());
      if (data && *data_size < needed) {
        *data_size = needed;
        return ERROR_MORE_DATA;
      }
      if (data) std::memcpy(data, v.data.data(), needed);
      *data_size = needed;
    }
    return ERROR_SUCCESS;
  });
}
