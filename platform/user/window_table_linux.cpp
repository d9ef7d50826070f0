// The window table file: a header and fixed slots, mapped shared by every
// process of the root. Changes are made under an exclusive file lock, which the
// kernel drops with a process that dies holding it.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "platform/base/system_root.h"
#include "platform/user/window_table.h"

namespace lumaro::user {
namespace {

constexpr std::uint32_t kMagic = 0x4C57544Eu;  // "NTWL"
constexpr std::uint32_t kSlotCount = 4096;      // slot 0 is never used

struct Slot {
  std::uint32_t generation;
  std::uint32_t in_use;
  std::int32_t pid;
  std::int32_t tid;
  std::uint64_t process_start;
  std::uint32_t parent;
  std::uint32_t style;
  std::uint32_t ex_style;
  std::int32_t rect[4];
  char class_name[kClassNameMax + 1];
  char title[kTitleMax + 1];
};

struct Header {
  std::uint32_t magic;
  std::uint32_t slot_count;
  std::uint32_t next_slot;  // where the search for a free slot starts
};

constexpr std::size_t kHeaderSize = 64;
static_assert(sizeof(Header) <= kHeaderSize);
constexpr std::size_t kFileSize = kHeaderSize + sizeof(Slot) * kSlotCount;

// One mapping per process, for the root it was opened under; a new root (a
// test switching roots) maps that root's table instead.
struct Mapping {
  std::string root;
  int fd = -1;
  unsigned char* base = nullptr;
};

std::mutex& ProcessLock() {
  static auto* mu = new std::mutex;
  return *mu;
}

Mapping& CurrentMapping() {
  static auto* m = new Mapping;
  return *m;
}

Header* HeaderOf(Mapping& m) { return reinterpret_cast<Header*>(m.base); }
Slot* SlotOf(Mapping& m, std::uint32_t index) {
  return reinterpret_cast<Slot*>(m.base + kHeaderSize) + index;
}

bool OpenMapping(Mapping& m) {
  std::string root = SystemRootDirectory();
  if (m.base && m.root == root) return true;
  if (m.base) {
    munmap(m.base, kFileSize);
    close(m.fd);
    m.base = nullptr;
    m.fd = -1;
  }
  std::error_code ec;
  std::filesystem::create_directories(root + "/user", ec);
  int fd = open((root + "/user/windows").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  flock(fd, LOCK_EX);
  struct stat st{};
  if (fstat(fd, &st) != 0 || (static_cast<std::size_t>(st.st_size) < kFileSize && ftruncate(fd, kFileSize) != 0)) {
    flock(fd, LOCK_UN);
    close(fd);
    return false;
  }
  void* base = mmap(nullptr, kFileSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (base == MAP_FAILED) {
    flock(fd, LOCK_UN);
    close(fd);
    return false;
  }
  auto* header = static_cast<Header*>(base);
  if (header->magic != kMagic || header->slot_count != kSlotCount) {
    std::memset(base, 0, kFileSize);
    header->magic = kMagic;
    header->slot_count = kSlotCount;
    header->next_slot = 1;
  }
  flock(fd, LOCK_UN);
  m.root = root;
  m.fd = fd;
  m.base = static_cast<unsigned char*>(base);
  return true;
}

// Holds the table for the calling thread: the process lock against this
// process's other threads, the file lock against other processes.
class TableLock {
 public:
  TableLock() : lock_(ProcessLock()) {
    ok_ = OpenMapping(CurrentMapping());
    if (ok_) flock(CurrentMapping().fd, LOCK_EX);
  }
  ~TableLock() {
    if (ok_) flock(CurrentMapping().fd, LOCK_UN);
  }
  bool ok() const { return ok_; }
  Mapping& mapping() { return CurrentMapping(); }

 private:
  std::lock_guard<std::mutex> lock_;
  bool ok_ = false;
};

std::uint32_t HandleValue(std::uint32_t index, std::uint32_t generation) {
  return (generation << 16) | index;
}

bool OwnerAlive(const Slot& s) {
  if (s.pid == getpid()) return s.process_start == CurrentProcessStartTime();
  return ProcessStartTime(s.pid) == s.process_start;
}

// The slot a handle names while its window lives, else null.
Slot* LiveSlot(Mapping& m, HWND hwnd) {
  std::uint32_t value = hwnd.Value();
  std::uint32_t index = value & 0xFFFF;
  std::uint32_t generation = value >> 16;
  if (index == 0 || index >= kSlotCount || generation == 0) return nullptr;
  Slot* s = SlotOf(m, index);
  if (!s->in_use || s->generation != generation || !OwnerAlive(*s)) return nullptr;
  return s;
}

void CopyText(char* dst, std::size_t cap, const std::string& src) {
  std::size_t n = std::min(src.size(), cap);
  std::memcpy(dst, src.data(), n);
  dst[n] = '\0';
}

std::string TextOf(const char* field, std::size_t cap) { return std::string(field, strnlen(field, cap)); }

WindowRecord RecordOf(std::uint32_t index, const Slot& s) {
  WindowRecord r;
  r.hwnd = HWND::FromValue(HandleValue(index, s.generation));
  r.pid = s.pid;
  r.tid = s.tid;
  r.process_start = s.process_start;
  r.parent = HWND::FromValue(s.parent);
  r.style = s.style;
  r.ex_style = s.ex_style;
  r.rect = RECT{s.rect[0], s.rect[1], s.rect[2], s.rect[3]};
  r.class_name = TextOf(s.class_name, kClassNameMax + 1);
  r.title = TextOf(s.title, kTitleMax + 1);
  return r;
}

void Release(Slot& s) {
  s.in_use = 0;
  // The next window in this slot gets a new handle; generation 0 is never used.
  s.generation = (s.generation % 0x7FFF) + 1;
}

}  // namespace

HWND WindowTable::Add(const WindowRecord& record) {
  TableLock lock;
  if (!lock.ok()) return nullptr;
  Mapping& m = lock.mapping();
  Header* h = HeaderOf(m);
  for (std::uint32_t n = 0; n < kSlotCount - 1; ++n) {
    std::uint32_t index = 1 + (h->next_slot - 1 + n) % (kSlotCount - 1);
    Slot* s = SlotOf(m, index);
    if (s->in_use && OwnerAlive(*s)) continue;
    if (s->in_use) Release(*s);  // its owner ended without destroying it
    if (s->generation == 0) s->generation = 1;
    s->in_use = 1;
    s->pid = getpid();
    s->tid = gettid();
    s->process_start = CurrentProcessStartTime();
    s->parent = record.parent.Value();
    s->style = record.style;
    s->ex_style = record.ex_style;
    s->rect[0] = record.rect.left;
    s->rect[1] = record.rect.top;
    s->rect[2] = record.rect.right;
    s->rect[3] = record.rect.bottom;
    CopyText(s->class_name, kClassNameMax, record.class_name);
    CopyText(s->title, kTitleMax, record.title);
    h->next_slot = index % (kSlotCount - 1) + 1;
    return HWND::FromValue(HandleValue(index, s->generation));
  }
  return nullptr;
}

void WindowTable::Remove(HWND hwnd) {
  TableLock lock;
  if (!lock.ok()) return;
  if (Slot* s = LiveSlot(lock.mapping(), hwnd)) Release(*s);
}

std::optional<WindowRecord> WindowTable::Find(HWND hwnd) {
  TableLock lock;
  if (!lock.ok()) return std::nullopt;
  Slot* s = LiveSlot(lock.mapping(), hwnd);
  if (!s) return std::nullopt;
  return RecordOf(hwnd.Value() & 0xFFFF, *s);
}

bool WindowTable::Update(HWND hwnd, const std::function<void(WindowState&)>& change) {
  TableLock lock;
  if (!lock.ok()) return false;
  Slot* s = LiveSlot(lock.mapping(), hwnd);
  if (!s) return false;
  WindowState st{HWND::FromValue(s->parent), s->style, s->ex_style,
                 RECT{s->rect[0], s->rect[1], s->rect[2], s->rect[3]}, TextOf(s->title, kTitleMax + 1)};
  change(st);
  s->parent = st.parent.Value();
  s->style = st.style;
  s->ex_style = st.ex_style;
  s->rect[0] = st.rect.left;
  s->rect[1] = st.rect.top;
  s->rect[2] = st.rect.right;
  s->rect[3] = st.rect.bottom;
  CopyText(s->title, kTitleMax, st.title);
  return true;
}

std::vector<WindowRecord> WindowTable::List() {
  std::vector<WindowRecord> out;
  TableLock lock;
  if (!lock.ok()) return out;
  Mapping& m = lock.mapping();
  for (std::uint32_t index = 1; index < kSlotCount; ++index) {
    Slot* s = SlotOf(m, index);
    if (s->in_use && OwnerAlive(*s)) out.push_back(RecordOf(index, *s));
  }
  return out;
}

}  // namespace lumaro::user
