// The window table: a header and fixed slots in a shared object of the root,
// changed under a named mutex that a process dying while it holds it releases.
#include <unistd.h>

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
#include "platform/user/window.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_table.h"
#include "platform/user/window_table_props.h"

namespace lumaro::user {
namespace {

using lumaro::SharedObjectFile;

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
  std::int64_t order;  // place among its siblings: lower comes first
};

// Siblings' Z order: top-level windows of the topmost band come before the
// rest; within a band, as placed.
bool InZOrder(const Slot& a, const Slot& b) {
  bool a_top = !(a.style & WS_CHILD) && (a.ex_style & WS_EX_TOPMOST);
  bool b_top = !(b.style & WS_CHILD) && (b.ex_style & WS_EX_TOPMOST);
  if (a_top != b_top) return a_top;
  return a.order < b.order;
}

struct Header {
  std::uint32_t magic;
  std::uint32_t slot_count;
  std::uint32_t next_slot;  // where the search for a free slot starts
  std::uint32_t slots_used;  // no slot from here on has held a window (0: not kept, every slot may have)
  std::int64_t next_order;  // a new window comes after every window made before it
  std::uint64_t changes;    // counts every change of a slot, so a process may keep what it read
  std::uint32_t props_used;  // no property record from here on has held a property
};

constexpr std::size_t kHeaderSize = 64;
static_assert(sizeof(Header) <= kHeaderSize);
constexpr std::size_t kPropsOffset = kHeaderSize + sizeof(Slot) * kSlotCount;
constexpr std::size_t kTableSize = kPropsOffset + sizeof(PropRecord) * kPropCount;

// The table of the current root, mapped once per process; a new root (a test
// switching roots) maps that root's table instead. The table lives while a
// process of the root maps it, and starts empty after that.
struct Mapping {
  std::uint64_t switches = 0;  // how often this process took another root's table
  std::string root;
  std::unique_ptr<SharedObjectFile> file;
  HANDLE mutex;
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
PropArea PropsOf(Mapping& m) {
  return PropArea(reinterpret_cast<PropRecord*>(m.base + kPropsOffset), &HeaderOf(m)->props_used);
}

// Every writer counts its change under the table's mutex; readers of other
// processes look at the count without it.
std::uint64_t ChangesOf(Mapping& m) {
  return std::atomic_ref<std::uint64_t>(HeaderOf(m)->changes).load(std::memory_order_acquire);
}
void NoteChange(Mapping& m) {
  std::atomic_ref<std::uint64_t>(HeaderOf(m)->changes).fetch_add(1, std::memory_order_release);
}

// The records of this process's own windows found since the table last
// changed. A window is found several times for every DC and client
// rectangle, and the named mutex costs more than the record; a window of
// this process cannot end without a change of the table while the process
// lives, so only a change makes a kept record stale (a forked child keeps
// none of its parent's). Guarded by the process lock.
class FoundRecords {
 public:
  std::optional<WindowRecord> Lookup(std::uint64_t changes, HWND hwnd) {
    if (changes != changes_ || pid_ != CurrentProcessId()) return std::nullopt;
    for (const WindowRecord& r : kept_)
      if (r.hwnd == hwnd) return r;
    return std::nullopt;
  }
  void Keep(std::uint64_t changes, const WindowRecord& record) {
    if (changes != changes_ || pid_ != CurrentProcessId()) {
      kept_.clear();
      changes_ = changes;
      pid_ = CurrentProcessId();
    }
    if (kept_.size() == kKept) kept_.erase(kept_.begin());
    kept_.push_back(record);
  }
  void Clear() { kept_.clear(); }

 private:
  static constexpr std::size_t kKept = 16;
  std::uint64_t changes_ = 0;
  pid_t pid_ = 0;  // the process the records were found in
  std::vector<WindowRecord> kept_;
};

FoundRecords& Found() {
  static auto* found = new FoundRecords;
  return *found;
}

// The root variable's value, found through its entry in the environment
// where it stood last: getenv walks the whole environment, and the table is
// opened for every lookup. setenv and unsetenv replace or move entries, so
// the entry is taken only while the same one stands at the same place and
// still names the variable; its value is read afresh each time. Called under
// the process lock.
const char* NamedRoot() {
  static char** environment = nullptr;
  static std::size_t place = 0;
  static const char* entry = nullptr;
  static const std::size_t name_length = std::strlen(kRootVariable);
  if (environ && environ == environment && entry && environ[place] == entry &&
      std::strncmp(entry, kRootVariable, name_length) == 0 && entry[name_length] == '=')
    return entry + name_length + 1;
  entry = nullptr;
  environment = environ;
  for (std::size_t i = 0; environ && environ[i]; ++i) {
    if (std::strncmp(environ[i], kRootVariable, name_length) == 0 && environ[i][name_length] == '=') {
      place = i;
      entry = environ[i];
      return entry + name_length + 1;
    }
  }
  return nullptr;
}

bool OpenMapping(Mapping& m) {
  // The root named outright is compared where it stands, without a copy:
  // the table is opened for every lookup.
  if (const char* named = NamedRoot(); m.base && named && *named && m.root == named) return true;
  std::string root = SystemRootDirectory();
  if (m.base && m.root == root) return true;
  Found().Clear();
  auto file = SharedObjectFile::Open("user", "windows", kTableSize, true, [](std::uint8_t* data, std::size_t) {
    auto* header = reinterpret_cast<Header*>(data);
    header->magic = kMagic;
    header->slot_count = kSlotCount;
    header->next_slot = 1;
    header->slots_used = 1;
  });
  if (!file || file->size() < kTableSize) return false;
  HANDLE mutex = CreateMutex(nullptr, FALSE, "lumaro.user.windows");
  if (!mutex) return false;
  if (m.mutex) CloseHandle(m.mutex);
  ++m.switches;
  m.root = root;
  m.file = std::move(file);
  m.mutex = mutex;
  m.base = m.file->data();
  return true;
}

// Holds the table for the calling thread: the process lock guards the mapping,
// the root's named mutex the records against other processes.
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

std::uint32_t HandleValue(std::uint32_t index, std::uint32_t generation) {
  return (generation << 16) | index;
}

bool OwnerAlive(const Slot& s) {
  if (s.pid == CurrentProcessId()) return s.process_start == CurrentProcessStartTime();
  return ProcessStartTime(s.pid) == s.process_start;
}

// Whether slots' owners live, each other process asked of /proc once in a
// pass over the table rather than once per window.
class OwnersAlive {
 public:
  bool operator()(const Slot& s) {
    if (s.pid == CurrentProcessId()) return s.process_start == CurrentProcessStartTime();
    for (const auto& [pid, start] : seen_)
      if (pid == s.pid) return start == s.process_start;
    std::uint64_t start = ProcessStartTime(s.pid);
    seen_.emplace_back(s.pid, start);
    return start == s.process_start;
  }

 private:
  std::vector<std::pair<pid_t, std::uint64_t>> seen_;
};

// The end of the slots a pass over the table need look at.
std::uint32_t SlotsUsed(Mapping& m) {
  std::uint32_t used = HeaderOf(m)->slots_used;
  return used == 0 || used > kSlotCount ? kSlotCount : used;
}

// The slot a handle names while it is in use, live owner or not.
Slot* SlotOfHandle(Mapping& m, std::uint32_t value) {
  std::uint32_t index = value & 0xFFFF;
  std::uint32_t generation = value >> 16;
  if (index == 0 || index >= kSlotCount || generation == 0) return nullptr;
  Slot* s = SlotOf(m, index);
  return s->in_use && s->generation == generation ? s : nullptr;
}

// The slot a handle names while its window lives, else null.
Slot* LiveSlot(Mapping& m, HWND hwnd) {
  Slot* s = SlotOfHandle(m, hwnd.Value());
  return s && OwnerAlive(*s) ? s : nullptr;
}

// Whether a chain of child windows leads from `s` to the window `ancestor`.
bool LiesInside(Mapping& m, const Slot& s, std::uint32_t ancestor) {
  const Slot* cur = &s;
  for (int depth = 0; cur && depth < 64; ++depth) {
    if (!(cur->style & WS_CHILD) || cur->parent == 0) return false;
    if (cur->parent == ancestor) return true;
    cur = SlotOfHandle(m, cur->parent);
  }
  return false;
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
  r.order = s.order;
  return r;
}

void Store(Slot& s, const WindowState& st) {
  s.parent = st.parent.Value();
  s.style = st.style;
  s.ex_style = st.ex_style;
  s.rect[0] = st.rect.left;
  s.rect[1] = st.rect.top;
  s.rect[2] = st.rect.right;
  s.rect[3] = st.rect.bottom;
  CopyText(s.title, kTitleMax, st.title);
}

// Ends the window in slot `index`: its handle and its properties go.
void Release(Mapping& m, std::uint32_t index, Slot& s) {
  PropsOf(m).Forget(HandleValue(index, s.generation));
  s.in_use = 0;
  // The next window in this slot gets a new handle; generation 0 is never used.
  s.generation = (s.generation % 0x7FFF) + 1;
}

}  // namespace

namespace {
std::atomic<void (*)(HWND)> record_hook{nullptr};
}  // namespace

void SetWindowRecordHook(void (*hook)(HWND)) { record_hook = hook; }

HWND WindowTable::Add(const WindowRecord& record, const std::function<void(HWND)>& known_here) {
  TableLock lock;
  if (!lock.ok()) return nullptr;
  Mapping& m = lock.mapping();
  Header* h = HeaderOf(m);
  NoteChange(m);
  for (std::uint32_t n = 0; n < kSlotCount - 1; ++n) {
    std::uint32_t index = 1 + (h->next_slot - 1 + n) % (kSlotCount - 1);
    Slot* s = SlotOf(m, index);
    if (s->in_use && OwnerAlive(*s)) continue;
    if (s->in_use) Release(m, index, *s);  // its owner ended without destroying it
    if (s->generation == 0) s->generation = 1;
    s->in_use = 1;
    s->pid = CurrentProcessId();
    s->tid = gettid();
    s->process_start = CurrentProcessStartTime();
    CopyText(s->class_name, kClassNameMax, record.class_name);
    Store(*s, WindowState{record.parent, record.style, record.ex_style, record.rect, record.title});
    s->order = ++h->next_order;
    h->next_slot = index % (kSlotCount - 1) + 1;
    if (h->slots_used != 0) h->slots_used = std::max(h->slots_used, index + 1);
    HWND hwnd = HWND::FromValue(HandleValue(index, s->generation));
    if (auto hook = record_hook.load()) hook(hwnd);
    known_here(hwnd);
    return hwnd;
  }
  return nullptr;
}

void WindowTable::Remove(HWND hwnd) {
  TableLock lock;
  if (!lock.ok()) return;
  NoteChange(lock.mapping());
  if (Slot* s = LiveSlot(lock.mapping(), hwnd)) Release(lock.mapping(), hwnd.Value() & 0xFFFF, *s);
}

std::optional<WindowRecord> WindowTable::Find(HWND hwnd) {
  {
    std::lock_guard<std::mutex> lock(ProcessLock());
    Mapping& m = CurrentMapping();
    if (!OpenMapping(m)) return std::nullopt;
    if (std::optional<WindowRecord> kept = Found().Lookup(ChangesOf(m), hwnd)) return kept;
  }
  TableLock lock;
  if (!lock.ok()) return std::nullopt;
  Slot* s = LiveSlot(lock.mapping(), hwnd);
  if (!s) return std::nullopt;
  WindowRecord record = RecordOf(hwnd.Value() & 0xFFFF, *s);
  if (s->pid == CurrentProcessId()) Found().Keep(ChangesOf(lock.mapping()), record);
  return record;
}

bool WindowTable::Update(HWND hwnd, const std::function<void(WindowState&)>& change) {
  TableLock lock;
  if (!lock.ok()) return false;
  Slot* s = LiveSlot(lock.mapping(), hwnd);
  if (!s) return false;
  NoteChange(lock.mapping());
  WindowState st{HWND::FromValue(s->parent), s->style, s->ex_style,
                 RECT{s->rect[0], s->rect[1], s->rect[2], s->rect[3]}, TextOf(s->title, kTitleMax + 1)};
  change(st);
  Store(*s, st);
  return true;
}

bool WindowTable::Place(HWND hwnd, const RECT& rect) {
  TableLock lock;
  if (!lock.ok()) return false;
  Mapping& m = lock.mapping();
  Slot* s = LiveSlot(m, hwnd);
  if (!s) return false;
  NoteChange(m);
  std::int64_t dx = std::int64_t{rect.left} - s->rect[0], dy = std::int64_t{rect.top} - s->rect[1];
  s->rect[0] = rect.left;
  s->rect[1] = rect.top;
  s->rect[2] = rect.right;
  s->rect[3] = rect.bottom;
  if (dx == 0 && dy == 0) return true;
  // Rectangles are kept on the screen, and a child's place is fixed in its
  // parent's client area: everything inside moves along.
  for (std::uint32_t index = 1, end = SlotsUsed(m); index < end; ++index) {
    Slot* inner = SlotOf(m, index);
    if (inner == s || !inner->in_use || !LiesInside(m, *inner, hwnd.Value())) continue;
    inner->rect[0] = Coordinate(inner->rect[0] + dx);
    inner->rect[1] = Coordinate(inner->rect[1] + dy);
    inner->rect[2] = Coordinate(inner->rect[2] + dx);
    inner->rect[3] = Coordinate(inner->rect[3] + dy);
  }
  return true;
}

bool WindowTable::PlaceAfter(HWND hwnd, HWND after) {
  TableLock lock;
  if (!lock.ok()) return false;
  Mapping& m = lock.mapping();
  Slot* s = LiveSlot(m, hwnd);
  if (!s) return false;
  NoteChange(m);
  // The siblings in their order, without the window being placed.
  std::vector<Slot*> siblings;
  bool child = (s->style & WS_CHILD) != 0;
  OwnersAlive alive;
  for (std::uint32_t index = 1, end = SlotsUsed(m); index < end; ++index) {
    Slot* other = SlotOf(m, index);
    if (other == s || !other->in_use || (child && other->parent != s->parent) || !alive(*other)) continue;
    if (((other->style & WS_CHILD) != 0) == child) siblings.push_back(other);
  }
  std::stable_sort(siblings.begin(), siblings.end(), [](const Slot* a, const Slot* b) { return InZOrder(*a, *b); });
  auto at = siblings.begin();
  if (after == kPlaceLast) {
    at = siblings.end();
  } else if (after) {
    Slot* mark = LiveSlot(m, after);
    at = std::find(siblings.begin(), siblings.end(), mark);
    if (at == siblings.end()) return false;  // no sibling of the window
    ++at;
  }
  siblings.insert(at, s);
  std::int64_t next = siblings.front()->order;
  for (Slot* sibling : siblings) next = std::min(next, sibling->order);
  for (Slot* sibling : siblings) sibling->order = next++;
  HeaderOf(m)->next_order = std::max(HeaderOf(m)->next_order, next);
  return true;
}

std::vector<WindowRecord> WindowTable::List() {
  std::vector<WindowRecord> out;
  TableLock lock;
  if (!lock.ok()) return out;
  Mapping& m = lock.mapping();
  OwnersAlive alive;
  for (std::uint32_t index = 1, end = SlotsUsed(m); index < end; ++index) {
    Slot* s = SlotOf(m, index);
    if (s->in_use && alive(*s)) out.push_back(RecordOf(index, *s));
  }
  return out;
}

std::optional<WindowTableVersion> WindowTable::Version() {
  std::lock_guard<std::mutex> lock(ProcessLock());
  Mapping& m = CurrentMapping();
  if (!OpenMapping(m)) return std::nullopt;
  return WindowTableVersion{m.switches, ChangesOf(m), CurrentProcessId()};
}

std::vector<HWND> WindowTable::TopLevel() {
  std::vector<std::pair<const Slot*, HWND>> tops;
  TableLock lock;
  if (!lock.ok()) return {};
  Mapping& m = lock.mapping();
  OwnersAlive alive;
  for (std::uint32_t index = 1, end = SlotsUsed(m); index < end; ++index) {
    const Slot* s = SlotOf(m, index);
    if (!s->in_use || (s->style & WS_CHILD) || !alive(*s)) continue;
    tops.emplace_back(s, HWND::FromValue(HandleValue(index, s->generation)));
  }
  std::stable_sort(tops.begin(), tops.end(), [](const auto& a, const auto& b) { return InZOrder(*a.first, *b.first); });
  std::vector<HWND> out;
  out.reserve(tops.size());
  for (const auto& top : tops) out.push_back(top.second);
  return out;
}

std::vector<HWND> WindowTable::Children(HWND parent) {
  std::vector<std::pair<std::int64_t, HWND>> kids;
  TableLock lock;
  if (!lock.ok()) return {};
  Mapping& m = lock.mapping();
  OwnersAlive alive;
  const std::uint32_t wanted = parent.Value();
  for (std::uint32_t index = 1, end = SlotsUsed(m); index < end; ++index) {
    const Slot* s = SlotOf(m, index);
    if (!s->in_use || s->parent != wanted || !(s->style & WS_CHILD) || !alive(*s)) continue;
    kids.emplace_back(s->order, HWND::FromValue(HandleValue(index, s->generation)));
  }
  // Siblings in their Z order: as they were made, unless moved.
  std::stable_sort(kids.begin(), kids.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<HWND> out;
  out.reserve(kids.size());
  for (const auto& kid : kids) out.push_back(kid.second);
  return out;
}

}  // namespace lumaro::user

namespace lumaro::user {

bool WindowTable::SetProp(HWND hwnd, const std::string& name, std::uint32_t value) {
  TableLock lock;
  if (!lock.ok()) return false;
  Mapping& m = lock.mapping();
  if (!LiveSlot(m, hwnd)) return false;
  return PropsOf(m).Set(hwnd.Value(), name, value, [&](std::uint32_t other) {
    return LiveSlot(m, HWND::FromValue(other)) != nullptr;
  });
}

std::optional<std::uint32_t> WindowTable::GetProp(HWND hwnd, const std::string& name) {
  TableLock lock;
  if (!lock.ok() || !LiveSlot(lock.mapping(), hwnd)) return std::nullopt;
  return PropsOf(lock.mapping()).Get(hwnd.Value(), name);
}

std::optional<std::uint32_t> WindowTable::RemoveProp(HWND hwnd, const std::string& name) {
  TableLock lock;
  if (!lock.ok() || !LiveSlot(lock.mapping(), hwnd)) return std::nullopt;
  return PropsOf(lock.mapping()).Remove(hwnd.Value(), name);
}

std::vector<std::pair<std::string, std::uint32_t>> WindowTable::Props(HWND hwnd) {
  TableLock lock;
  if (!lock.ok() || !LiveSlot(lock.mapping(), hwnd)) return {};
  return PropsOf(lock.mapping()).List(hwnd.Value());
}

}  // namespace lumaro::user
