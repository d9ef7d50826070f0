#include "platform/kernel/registry.h"
#include "platform/kernel/registry_volatile.h"
#include "platform/kernel/registry_read_batch.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
  bool is_volatile = false;  // a key of the hive's volatile store
};

// The parsed file of a store, kept while the file is unchanged: the same file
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

// A hive is two stores. Its keys live in "<hive>.reg", written durably. Keys
// created volatile (run-time data, which Windows keeps in memory) live in
// "<hive>.volatile.reg", written without waiting for the disk: a power cut
// may lose them, a crash of a writer never tears them. There a volatile key
// sits at its full path; the persistent keys above it appear only as place
// holders, which hold no values and are never answered from.
std::string StoreName(const std::string& hive, bool is_volatile) {
  return hive + (is_volatile ? ".volatile.reg" : ".reg");
}

// The store's file; reads take the path as it is, and only a write makes its
// folder.
std::string StorePath(const std::string& hive, bool is_volatile) {
  return SystemRootDirectory() + "/registry/" + StoreName(hive, is_volatile);
}

// Closes a descriptor on every path out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

// The stores checked by this thread's read batch, while one lives.
struct BatchState {
  int depth = 0;
  std::vector<std::string> checked;
};
thread_local BatchState batch;

// The store's tree, read again when its file has changed (caller holds the
// lock); inside a read batch a store checked already answers as it was, but
// never for a write (`for_write`). Null, with *error set, when the file is there but cannot be read (no
// free descriptor, an I/O error): nothing is cached then, since answering
// from, or writing, a tree that lacks the file's keys would lose them.
RegistryKey* LoadStore(RegistryState& s, const std::string& path, LONG* error, bool for_write) {
  CachedHive& c = s.hives[path];
  bool batched = batch.depth > 0 && !for_write;
  if (batched && c.root && std::find(batch.checked.begin(), batch.checked.end(), path) != batch.checked.end())
    return c.root.get();
  if (batched) batch.checked.push_back(path);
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

// Both trees of a hive as read under the call.
struct Hive {
  RegistryKey* persistent = nullptr;
  RegistryKey* volatile_keys = nullptr;

  RegistryKey& TreeOf(const OpenKey& k) const { return k.is_volatile ? *volatile_keys : *persistent; }
};

bool LoadHive(RegistryState& s, const std::string& hive, Hive& out, LONG* error, bool for_write = false) {
  out.persistent = LoadStore(s, StorePath(hive, false), error, for_write);
  if (!out.persistent) return false;
  out.volatile_keys = LoadStore(s, StorePath(hive, true), error, for_write);
  return out.volatile_keys != nullptr;
}

// Writes a store's tree back with the next change count (caller holds the
// store's file lock, so the count it read is the latest).
bool SaveStore(RegistryState& s, const std::string& hive, bool is_volatile) {
  std::string path = StorePath(hive, is_volatile);
  CachedHive& c = s.hives[path];
  std::uint64_t change = c.change + 1;
  RootFilePath(SystemRootDirectory(), "registry/" + StoreName(hive, is_volatile));
  if (!ExchangeFileContents(path, FormatRegistryFile(*c.root, change), is_volatile ? "volatile-registry" : "registry",
                            !is_volatile))
    return false;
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

// The key below `k` (the key `at` names) called `name`, with `at` moved onto
// it: a persistent key's own subkey first, else a volatile key at that path.
RegistryKey* Descend(const Hive& h, OpenKey& at, RegistryKey* k, const std::string& name) {
  RegistryKey* child = k->Find(name);
  if (!child && !at.is_volatile) {
    RegistryKey* holder = Walk(*h.volatile_keys, at.path);
    child = holder ? holder->Find(name) : nullptr;
    if (child) at.is_volatile = true;
  }
  if (child) at.path.push_back(child->name);
  return child;
}

// The volatile store's node at a persistent key's path, place holders made
// as needed.
RegistryKey* PlaceIn(RegistryKey& volatile_keys, const std::vector<std::string>& path) {
  RegistryKey* k = &volatile_keys;
  for (const auto& name : path) {
    bool created;
    k = k->FindOrAdd(name, created);
  }
  return k;
}

// The names of a key's subkeys in order: a persistent key's own and the
// volatile keys below it.
std::vector<const std::string*> SubkeyNames(const Hive& h, const OpenKey& open, RegistryKey& k) {
  std::vector<const std::string*> names;
  for (const auto& sub : k.subkeys) names.push_back(&sub->name);
  RegistryKey* holder = open.is_volatile ? nullptr : Walk(*h.volatile_keys, open.path);
  if (!holder || holder->subkeys.empty()) return names;
  for (const auto& sub : holder->subkeys)
    if (!k.Find(sub->name)) names.push_back(&sub->name);
  NoCaseRules rules;
  std::sort(names.begin(), names.end(),
            [&](const std::string* a, const std::string* b) { return rules.Compare(a->c_str(), b->c_str()) < 0; });
  return names;
}

// Which stores a write changed.
struct Changes {
  bool persistent = false;
  bool volatile_keys = false;

  void Mark(bool is_volatile) { (is_volatile ? volatile_keys : persistent) = true; }
};

// A write: under both stores' file locks (persistent first), on the latest
// contents; only the stores it changed are written.
template <class F>
LONG Modify(HKEY key, F change) {
  RegistryState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  OpenKey open;
  if (!Resolve(s, key, open)) return ERROR_INVALID_HANDLE;
  FileContentLock persistent_lock(StorePath(open.hive, false));
  if (!persistent_lock.ok()) return static_cast<LONG>(persistent_lock.error());
  FileContentLock volatile_lock(StorePath(open.hive, true));
  if (!volatile_lock.ok()) return static_cast<LONG>(volatile_lock.error());
  LONG error = ERROR_SUCCESS;
  Hive h;
  if (!LoadHive(s, open.hive, h, &error, true)) return error;
  Changes changed;
  LONG rc = change(s, open, h, changed);
  for (bool is_volatile : {false, true}) {
    if (!(is_volatile ? changed.volatile_keys : changed.persistent)) continue;
    if (rc != ERROR_SUCCESS) {
      s.hives.erase(StorePath(open.hive, is_volatile));
    } else if (!SaveStore(s, open.hive, is_volatile)) {
      s.hives.erase(StorePath(open.hive, is_volatile));  // the tree in memory no longer matches the file
      rc = ERROR_CANTWRITE;
    }
  }
  return rc;
}

template <class F>
LONG Read(HKEY key, F look) {
  RegistryState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  OpenKey open;
  if (!Resolve(s, key, open)) return ERROR_INVALID_HANDLE;
  LONG error = ERROR_SUCCESS;
  Hive h;
  if (!LoadHive(s, open.hive, h, &error)) return error;
  RegistryKey* k = Walk(h.TreeOf(open), open.path);
  if (!k) return ERROR_KEY_DELETED;
  return look(s, open, h, *k);
}

LONG CopyName(const std::string& name, LPSTR buffer, DWORD size) {
  if (!buffer || name.size() + 1 > size) return ERROR_MORE_DATA;
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  return ERROR_SUCCESS;
}

}  // namespace

RegistryReadBatch::RegistryReadBatch() { ++batch.depth; }

RegistryReadBatch::~RegistryReadBatch() {
  if (--batch.depth == 0) batch.checked.clear();
}

void FailRegistryQueries(int count) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().failing_queries = count;
}

}  // namespace lumaro

using lumaro::Changes;
using lumaro::Hive;
using lumaro::OpenKey;
using lumaro::RegistryKey;
using lumaro::RegistryState;

LONG RegCreateKeyEx(HKEY key, LPCSTR subkey, DWORD, LPSTR, DWORD options, REGSAM, LPSECURITY_ATTRIBUTES,
                    PHKEY result, LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  bool predefined = key.Value() >= 0x80000000u;
  bool make_volatile = (options & REG_OPTION_VOLATILE) != 0;
  return lumaro::Modify(key, [&](RegistryState& s, OpenKey& open, Hive& h, Changes& changed) -> LONG {
    bool any_new = false;
    RegistryKey* k = &h.TreeOf(open);
    if (predefined) {
      // A predefined key's own path (HKEY_CLASSES_ROOT's) is made as needed.
      for (const auto& name : open.path) {
        bool created;
        k = k->FindOrAdd(name, created);
        any_new = any_new || created;
      }
      changed.persistent = any_new;
    } else {
      k = lumaro::Walk(*k, open.path);
    }
    if (!k) return ERROR_KEY_DELETED;
    for (const auto& name : lumaro::SplitKeyPath(subkey ? subkey : "")) {
      if (RegistryKey* next = lumaro::Descend(h, open, k, name)) {
        k = next;
        continue;
      }
      // A new key is volatile when asked, and below a volatile key always.
      RegistryKey* parent = k;
      if (make_volatile && !open.is_volatile) parent = lumaro::PlaceIn(*h.volatile_keys, open.path);
      open.is_volatile = open.is_volatile || make_volatile;
      bool created;
      k = parent->FindOrAdd(name, created);
      changed.Mark(open.is_volatile);
      any_new = true;
      open.path.push_back(k->name);
    }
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
  Hive h;
  if (!lumaro::LoadHive(s, open.hive, h, &error)) return error;
  RegistryKey* k = lumaro::Walk(h.TreeOf(open), open.path);
  if (!k) return key.Value() >= 0x80000000u ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
  for (const auto& name : lumaro::SplitKeyPath(subkey ? subkey : "")) {
    k = lumaro::Descend(h, open, k, name);
    if (!k) return ERROR_FILE_NOT_FOUND;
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
  return lumaro::Read(key, [&](RegistryState& s, const OpenKey&, const Hive&, RegistryKey& k) -> LONG {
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
  return lumaro::Modify(key, [&](RegistryState&, OpenKey& open, Hive& h, Changes& changed) -> LONG {
    RegistryKey* k = lumaro::Walk(h.TreeOf(open), open.path);
    if (!k) return ERROR_KEY_DELETED;
    std::string bytes(reinterpret_cast<const char*>(data), data ? data_size : 0);
    std::string name = value_name ? value_name : "";
    if (lumaro::RegistryValue* v = k->FindValue(name)) {
      v->type = type;
      v->data = bytes;
    } else {
      k->values.push_back({name, type, bytes});
    }
    changed.Mark(open.is_volatile);
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteValue(HKEY key, LPCSTR value_name) {
  return lumaro::Modify(key, [&](RegistryState&, OpenKey& open, Hive& h, Changes& changed) -> LONG {
    RegistryKey* k = lumaro::Walk(h.TreeOf(open), open.path);
    if (!k) return ERROR_KEY_DELETED;
    std::string name = value_name ? value_name : "";
    for (auto it = k->values.begin(); it != k->values.end(); ++it) {
      if (lumaro::CompareNoCase(it->name.c_str(), name.c_str()) == 0) {
        k->values.erase(it);
        changed.Mark(open.is_volatile);
        return ERROR_SUCCESS;
      }
    }
    return ERROR_FILE_NOT_FOUND;
  });
}

LONG RegDeleteKey(HKEY key, LPCSTR subkey) {
  if (!subkey || lumaro::SplitKeyPath(subkey).empty()) return ERROR_INVALID_PARAMETER;
  return lumaro::Modify(key, [&](RegistryState&, OpenKey& open, Hive& h, Changes& changed) -> LONG {
    auto path = lumaro::SplitKeyPath(subkey);
    std::string last = path.back();
    path.pop_back();
    RegistryKey* parent = lumaro::Walk(h.TreeOf(open), open.path);
    for (const auto& name : path) {
      if (!parent) break;
      parent = lumaro::Descend(h, open, parent, name);
    }
    if (!parent) return ERROR_FILE_NOT_FOUND;
    OpenKey doomed_at = open;
    RegistryKey* doomed = lumaro::Descend(h, doomed_at, parent, last);
    if (!doomed) return ERROR_FILE_NOT_FOUND;
    if (!lumaro::SubkeyNames(h, doomed_at, *doomed).empty()) return ERROR_ACCESS_DENIED;
    // The parent's node in the volatile store: itself, or its place holder.
    RegistryKey* volatile_parent = lumaro::Walk(*h.volatile_keys, open.path);
    if (doomed_at.is_volatile) {
      volatile_parent->Remove(last);
      changed.volatile_keys = true;
    } else {
      parent->Remove(last);
      changed.persistent = true;
      // A place holder of volatile keys that were below it goes with it.
      if (volatile_parent && volatile_parent->Remove(last)) changed.volatile_keys = true;
    }
    return ERROR_SUCCESS;
  });
}

LONG RegEnumKey(HKEY key, DWORD index, LPSTR name, DWORD name_size) {
  return lumaro::Read(key, [&](RegistryState&, const OpenKey& open, const Hive& h, RegistryKey& k) -> LONG {
    auto names = lumaro::SubkeyNames(h, open, k);
    if (index >= names.size()) return ERROR_NO_MORE_ITEMS;
    return lumaro::CopyName(*names[index], name, name_size);
  });
}

LONG RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD name_size, LPDWORD, LPSTR key_class,
                  LPDWORD class_size, PFILETIME last_write) {
  if (!name_size) return ERROR_INVALID_PARAMETER;
  return lumaro::Read(key, [&](RegistryState&, const OpenKey& open, const Hive& h, RegistryKey& k) -> LONG {
    auto names = lumaro::SubkeyNames(h, open, k);
    if (index >= names.size()) return ERROR_NO_MORE_ITEMS;
    const std::string& n = *names[index];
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
  return lumaro::Read(key, [&](RegistryState&, const OpenKey&, const Hive&, RegistryKey& k) -> LONG {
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
