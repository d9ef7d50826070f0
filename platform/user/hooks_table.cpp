// The hook table: a header and fixed slots in a shared object of the root
// ("user/hooks"), changed under a named mutex that a holder dying releases.
// It lives while a process of the root maps it, and starts empty after that.
#include "platform/user/hooks_table.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/base/system_root.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/shared_object_file.h"
#include "platform/user/window_table.h"

namespace lumaro::user {
namespace {

constexpr std::uint32_t kMagic = 0x4B4F4F48u;  // "HOOK"
constexpr std::uint32_t kSlotCount = 64;
constexpr std::size_t kModuleMax = MAX_PATH - 1;

struct Slot {
  std::uint32_t handle;  // 0: free
  std::int32_t type;
  std::int32_t pid;
  std::int32_t reserved;
  std::uint64_t process_start;
  std::uint64_t offset;
  std::int64_t order;
  char module[kModuleMax + 1];
};

struct Header {
  std::uint32_t magic;
  std::uint32_t next_handle;  // handles are never reused while the table lives
  std::int64_t next_order;
  std::uint64_t changes;
};

constexpr std::size_t kHeaderSize = 64;
static_assert(sizeof(Header) <= kHeaderSize);
constexpr std::size_t kTableSize = kHeaderSize + sizeof(Slot) * kSlotCount;

struct Mapping {
  std::uint64_t switches = 0;
  std::string root;
  std::unique_ptr<SharedObjectFile> file;
  HANDLE mutex;
  unsigned char* base = nullptr;
};

std::mutex& ProcessLock() {
  static auto* mu = new std::mutex;
  return *mu;
}

// Lives as long as the process: sends are served until its last moment.
Mapping& CurrentMapping() {
  static auto* m = new Mapping;
  return *m;
}

Header* HeaderOf(Mapping& m) { return reinterpret_cast<Header*>(m.base); }
Slot* SlotOf(Mapping& m, std::uint32_t index) { return reinterpret_cast<Slot*>(m.base + kHeaderSize) + index; }

bool OpenMapping(Mapping& m) {
  if (const char* named = std::getenv(kRootVariable); m.base && named && *named && m.root == named) return true;
  std::string root = SystemRootDirectory();
  if (m.base && m.root == root) return true;
  auto file = SharedObjectFile::Open("user", "hooks", kTableSize, true, [](std::uint8_t* data, std::size_t) {
    auto* header = reinterpret_cast<Header*>(data);
    header->magic = kMagic;
    header->next_handle = 1;
    header->next_order = 1;
  });
  if (!file || file->size() < kTableSize || reinterpret_cast<Header*>(file->data())->magic != kMagic) return false;
  HANDLE mutex = CreateMutex(nullptr, FALSE, "lumaro.user.hooks");
  if (!mutex) return false;
  if (m.mutex) CloseHandle(m.mutex);
  ++m.switches;
  m.root = root;
  m.file = std::move(file);
  m.mutex = mutex;
  m.base = m.file->data();
  return true;
}

void NoteChange(Mapping& m) {
  std::atomic_ref<std::uint64_t>(HeaderOf(m)->changes).fetch_add(1, std::memory_order_release);
}

class TableLock {
 public:
  TableLock() : lock_(ProcessLock()) {
    ok_ = OpenMapping(CurrentMapping());
    if (ok_) WaitForSingleObject(CurrentMapping().mutex, INFINITE);  // abandoned still means ours
  }
  ~TableLock() {
    if (ok_) ReleaseMutex(CurrentMapping().mutex);
  }
  bool ok() const { return ok_; }
  Mapping& mapping() { return CurrentMapping(); }

 private:
  std::lock_guard<std::mutex> lock_;
  bool ok_ = false;
};

bool OwnerAlive(const Slot& s) {
  if (s.pid == CurrentProcessId()) return s.process_start == CurrentProcessStartTime();
  return ProcessStartTime(s.pid) == s.process_start;
}

void Free(Slot& s) { std::memset(&s, 0, sizeof s); }

}  // namespace

HHOOK HookTable::Add(int type, const std::string& module, std::uint64_t offset) {
  if (module.size() > kModuleMax) return nullptr;
  TableLock lock;
  if (!lock.ok()) return nullptr;
  Mapping& m = lock.mapping();
  Header* h = HeaderOf(m);
  for (std::uint32_t i = 0; i < kSlotCount; ++i) {
    Slot& s = *SlotOf(m, i);
    if (s.handle != 0 && OwnerAlive(s)) continue;
    Free(s);
    if (h->next_handle == 0) h->next_handle = 1;
    s.handle = h->next_handle++;
    s.type = type;
    s.pid = CurrentProcessId();
    s.process_start = CurrentProcessStartTime();
    s.offset = offset;
    s.order = h->next_order++;
    std::memcpy(s.module, module.c_str(), module.size() + 1);
    NoteChange(m);
    return HHOOK::FromValue(s.handle);
  }
  return nullptr;
}

bool HookTable::Remove(HHOOK hook) {
  if (!hook) return false;
  TableLock lock;
  if (!lock.ok()) return false;
  Mapping& m = lock.mapping();
  for (std::uint32_t i = 0; i < kSlotCount; ++i) {
    Slot& s = *SlotOf(m, i);
    if (s.handle != hook.Value()) continue;
    bool alive = OwnerAlive(s);
    Free(s);
    NoteChange(m);
    return alive;
  }
  return false;
}

std::vector<HookRecord> HookTable::List() {
  std::vector<HookRecord> out;
  TableLock lock;
  if (!lock.ok()) return out;
  Mapping& m = lock.mapping();
  bool dropped = false;
  for (std::uint32_t i = 0; i < kSlotCount; ++i) {
    Slot& s = *SlotOf(m, i);
    if (s.handle == 0) continue;
    if (!OwnerAlive(s)) {
      Free(s);
      dropped = true;
      continue;
    }
    HookRecord r;
    r.handle = HHOOK::FromValue(s.handle);
    r.type = s.type;
    r.pid = s.pid;
    r.process_start = s.process_start;
    r.module.assign(s.module, strnlen(s.module, kModuleMax + 1));
    r.offset = s.offset;
    r.order = s.order;
    out.push_back(std::move(r));
  }
  if (dropped) NoteChange(m);
  std::sort(out.begin(), out.end(), [](const HookRecord& a, const HookRecord& b) { return a.order > b.order; });
  return out;
}

HookTableVersion HookTable::Version() {
  Mapping& m = CurrentMapping();
  if (const char* named = std::getenv(kRootVariable); !(m.base && named && *named && m.root == named)) {
    std::lock_guard<std::mutex> lock(ProcessLock());
    if (!OpenMapping(m)) return HookTableVersion{};
  }
  return HookTableVersion{m.switches,
                          std::atomic_ref<std::uint64_t>(HeaderOf(m)->changes).load(std::memory_order_acquire)};
}

void HookTable::DropProcess(pid_t pid, std::uint64_t start) {
  TableLock lock;
  if (!lock.ok()) return;
  Mapping& m = lock.mapping();
  bool dropped = false;
  for (std::uint32_t i = 0; i < kSlotCount; ++i) {
    Slot& s = *SlotOf(m, i);
    if (s.handle == 0 || s.pid != pid || s.process_start != start) continue;
    Free(s);
    dropped = true;
  }
  if (dropped) NoteChange(m);
}

}  // namespace lumaro::user
