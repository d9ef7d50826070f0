// The table's layout, one record per string atom 0xC000 + i, 260 bytes each:
// u16 count (0 a free slot), u8 length, 255 bytes of text, 2 bytes unused;
// read and written only under the mutex.
#include "platform/kernel/global_atoms.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"
#include "platform/kernel/error.h"
#include "platform/kernel/file_mapping.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/mutex.h"

namespace lumaro {
namespace {

// Divides the atoms in two: lower values are integer atoms that stand for themselves, values from
// here on are a slot index plus this base. Atom 0xC005 is slot 5, whose record starts at byte
// 1300.
constexpr ATOM kFirstStringAtom = 0xC000;
// The most the one length byte of a record can express.
constexpr std::size_t kMaxAtomLength = 255;
constexpr std::size_t kSlotCount = 4096;
constexpr std::size_t kSlotSize = 260;
constexpr std::size_t kCountAt = 0, kLengthAt = 2, kTextAt = 3;
constexpr DWORD kTableSize = kSlotCount * kSlotSize;
constexpr char kTableName[] = "kernel.GlobalAtomTable";
constexpr char kMutexName[] = "kernel.GlobalAtomTable.Lock";
constexpr DWORD kLockWaitMs = 10000;

// This process's view of the current root's table.
struct TableView {
  // Serialises the threads of this process and guards the fields below; the named mutex does the
  // same between processes.
  std::mutex lock;
  std::string root;
  HANDLE mapping = nullptr;
  HANDLE mutex = nullptr;
  std::uint8_t* bytes = nullptr;
};

TableView& View() {
  // Never deleted, so a call made while static objects are being destroyed still finds its lock.
  static auto* view = new TableView;  // lives as long as the process
  return *view;
}

// The caller holds the view's lock. The pointer and handles are nulled because LockedTable takes a
// null pointer as the sign to open the table again.
void Close(TableView& v) {
  if (v.bytes) UnmapViewOfFile(v.bytes);
  if (v.mapping) CloseHandle(v.mapping);
  if (v.mutex) CloseHandle(v.mutex);
  v.bytes = nullptr;
  v.mapping = v.mutex = nullptr;
}

// The table locked across processes for the object's life; bytes() null
// when it cannot be had.
class LockedTable {
 public:
  // Takes the process lock first, as the shared view may be replaced here, and the named mutex
  // second. The destructor body releases the mutex before guard_ is destroyed, so the two are
  // given up in reverse order.
  LockedTable() : guard_(View().lock) {
    TableView& v = View();
    std::string root = SystemRootDirectory();
    // Reopens when the root has changed since the last call, or when no view is mapped, so a
    // failed mapping is tried again by the next call.
    if (v.root != root || !v.bytes) {
      Close(v);
      v.root = root;
      v.mutex = CreateMutex(nullptr, FALSE, kMutexName);
      v.mapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kTableSize, kTableName);
      if (v.mapping) v.bytes = static_cast<std::uint8_t*>(MapViewOfFile(v.mapping, FILE_MAP_ALL_ACCESS, 0, 0, kTableSize));
    }
    if (!v.bytes || !v.mutex) return;
    DWORD wait = WaitForSingleObject(v.mutex, kLockWaitMs);
    // An abandoned wait still grants ownership: the last owner ended without releasing the mutex.
    // After a timeout or failure bytes_ stays null, which also keeps the destructor from releasing
    // a mutex this thread does not own.
    if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) return;
    bytes_ = v.bytes;
  }
  ~LockedTable() {
    if (bytes_) ReleaseMutex(View().mutex);
  }
  std::uint8_t* bytes() const { return bytes_; }
  // Does no checking: bytes() must be non-null and i below kSlotCount before the result is read.
  std::uint8_t* Slot(std::size_t i) const { return bytes_ + i * kSlotSize; }

 private:
  std::lock_guard<std::mutex> guard_;
  std::uint8_t* bytes_ = nullptr;
};

// A pointer whose value fits in 16 bits carries an atom instead of an address, so this must be
// asked before the text is read.
bool IsIntegerPointer(const void* p) { return (reinterpret_cast<ULONG_PTR>(p) >> 16) == 0; }

// "#123" names integer atom 123; 0 when the text is no such name.
ATOM IntegerAtomOf(const std::string& text) {
  // "#49151" gives 0xBFFF, the highest integer atom. "#49152" and "#12a" give 0, and the callers
  // go on to treat them as ordinary text. The limit is tested after each digit, so a long number
  // cannot overflow.
  if (text.size() < 2 || text[0] != '#') return 0;
  unsigned value = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
    if (value >= kFirstStringAtom) return 0;
  }
  return static_cast<ATOM>(value);
}

bool SameText(const std::uint8_t* slot, const std::string& text) {
  if (slot[kLengthAt] != text.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (std::toupper(slot[kTextAt + i]) != std::toupper(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

// The slot of the text, or kSlotCount.
std::size_t FindSlot(const LockedTable& t, const std::string& text) {
  // Looks at all slots, since a deleted atom leaves a gap with used slots after it.
  for (std::size_t i = 0; i < kSlotCount; ++i) {
    const std::uint8_t* s = t.Slot(i);
    if (LoadLE16(s + kCountAt) != 0 && SameText(s, text)) return i;
  }
  return kSlotCount;
}

}  // namespace
}  // namespace lumaro

ATOM GlobalAddAtom(LPCSTR text) {
  using namespace lumaro;
  if (!text) return 0;
  if (IsIntegerPointer(text)) return static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(text));
  std::string s(text);
  if (ATOM n = IntegerAtomOf(s)) return n;
  if (s.empty() || s.size() > kMaxAtomLength) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Held to the end of the function, so search and insertion are one step; otherwise two processes
  // could both miss the text and store it twice.
  LockedTable t;
  if (!t.bytes()) return 0;
  std::size_t i = FindSlot(t, s);
  if (i < kSlotCount) {
    std::uint8_t* slot = t.Slot(i);
    WORD count = LoadLE16(slot + kCountAt);
    // A full count stays at 65535: one more would wrap to 0 and mark the slot free.
    if (count == 0xFFFF) return static_cast<ATOM>(kFirstStringAtom + i);
    StoreLE16(slot + kCountAt, static_cast<WORD>(count + 1));
    return static_cast<ATOM>(kFirstStringAtom + i);
  }
  for (i = 0; i < kSlotCount; ++i) {
    std::uint8_t* slot = t.Slot(i);
    if (LoadLE16(slot + kCountAt) != 0) continue;
    StoreLE16(slot + kCountAt, 1);
    slot[kLengthAt] = static_cast<std::uint8_t>(s.size());
    std::memcpy(slot + kTextAt, s.data(), s.size());
    return static_cast<ATOM>(kFirstStringAtom + i);
  }
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return 0;
}

ATOM GlobalFindAtom(LPCSTR text) {
  using namespace lumaro;
  if (!text) return 0;
  if (IsIntegerPointer(text)) return static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(text));
  std::string s(text);
  if (ATOM n = IntegerAtomOf(s)) return n;
  LockedTable t;
  std::size_t i = t.bytes() ? FindSlot(t, s) : kSlotCount;
  if (i < kSlotCount) return static_cast<ATOM>(kFirstStringAtom + i);
  SetLastError(ERROR_FILE_NOT_FOUND);
  return 0;
}

ATOM GlobalDeleteAtom(ATOM atom) {
  using namespace lumaro;
  if (atom < kFirstStringAtom) return 0;
  std::size_t i = atom - kFirstStringAtom;
  LockedTable t;
  // The index can reach 16383 while the table has 4096 slots, so the range is tested before the
  // slot is read: atom 0xD000 gives 4096 and is refused.
  if (!t.bytes() || i >= kSlotCount || LoadLE16(t.Slot(i) + kCountAt) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return atom;
  }
  std::uint8_t* slot = t.Slot(i);
  WORD count = static_cast<WORD>(LoadLE16(slot + kCountAt) - 1);
  StoreLE16(slot + kCountAt, count);
  // The slot is free from here on, and a later add may give the same atom value to another text.
  if (count == 0) std::memset(slot, 0, kSlotSize);
  return 0;
}

UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size) {
  using namespace lumaro;
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  std::string text;
  if (atom < kFirstStringAtom) {
    if (atom == 0) return 0;
    text = "#" + std::to_string(atom);
  } else {
    std::size_t i = atom - kFirstStringAtom;
    LockedTable t;
    if (!t.bytes() || i >= kSlotCount || LoadLE16(t.Slot(i) + kCountAt) == 0) return 0;
    text.assign(reinterpret_cast<const char*>(t.Slot(i) + kTextAt), t.Slot(i)[kLengthAt]);
  }
  // Leaves room for the terminator: "Hello" with a size of 4 becomes "Hel" and returns 3.
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<UINT>(n);
}
