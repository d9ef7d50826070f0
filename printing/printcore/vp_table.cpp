/*
 * Keeps ten printer slots in two halves that share an index: a named memory section that other
 * processes can read, and a pointer array private to this process. The table calls hold the named
 * mutex for their whole body and decode an entry before judging it. Registering fills both halves
 * of a free slot and removing clears both. Field updates go straight to the shared bytes, so they
 * also reach printers of other processes, while finding an object is limited to this one.
 */
#include "printing/printcore/vp_table.h"

#include <cstring>

#include "platform/base/byte_order.h"
#include "platform/windows.h"
#include "printing/common/cs_mutex.h"
#include "printing/common/cs_strings.h"

namespace printcore_internal {
namespace {

// The version word takes the first 4 bytes, so entry 0 starts at byte 4.
constexpr std::uint32_t kHeader = 4;
// 4 + 10 * 796 = 7964 bytes.
constexpr std::uint32_t kSectionSize = kHeader + kVPTableSlots * kVPEntrySize;

// The printers of this process, by slot.
VirtualPrinter* g_local[kVPTableSlots] = {};

// The static initializer runs once per process, so a failed mapping stays null and is not tried
// again. Windows fills a new section with zeros, so its slots start out free; when the name exists
// already, the same memory is opened.
std::uint8_t* Section() {
  static std::uint8_t* view = [] {
    HANDLE mapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSectionSize, "QXLVPTable05");
    if (mapping == nullptr) return static_cast<std::uint8_t*>(nullptr);
    return static_cast<std::uint8_t*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, kSectionSize));
  }();
  return view;
}

// Slot 2 starts at 4 + 2 * 796 = 1596. There is no null check, so callers must have seen Held()
// return true.
std::uint8_t* Entry(int slot) { return Section() + kHeader + slot * kVPEntrySize; }

// A process runs while a handle opened on it is not yet signalled.
bool Alive(std::uint32_t pid) {
  HANDLE process = pid != 0 ? OpenProcess(SYNCHRONIZE, FALSE, pid) : nullptr;
  if (process == nullptr) return false;
  // The zero timeout makes this a poll: a process handle becomes signalled when the process ends,
  // and until then the wait reports a timeout at once.
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

// Scope guard for the table. Held() needs both the mutex and the mapping, and asks for the mapping
// only once the mutex is taken, so callers test it before they touch an entry.
class TableLock {
 public:
  TableLock() : mutex_("ppi") { held_ = mutex_.Aquire() == 0; }
  ~TableLock() {
    if (held_) mutex_.Release();
  }
  bool Held() const { return held_ && Section() != nullptr; }

 private:
  CSMutex mutex_;
  bool held_;
};

// Frees the entries of processes that have ended.
void Sweep() {
  // The caller must hold the lock. Zeroing an entry clears its in-use word, which is what makes
  // the slot free again.
  for (int s = 0; s < kVPTableSlots; ++s) {
    VPEntry e;
    ReadVPEntry(Entry(s), &e);
    if (e.inUse != 0 && !Alive(e.pid)) std::memset(Entry(s), 0, kVPEntrySize);
  }
}

// A null name matches any printer on the port, as TablePortBusy needs. The in-use test comes first
// so that a zeroed slot does not match an empty port.
bool Matches(const VPEntry& e, const char16_t* port, const char16_t* name) {
  return e.inUse != 0 && CSiStrcmpi(e.port, port) == 0 && (name == nullptr || CSiStrcmpi(e.name, name) == 0);
}

int SlotOf(VirtualPrinter* printer) {
  std::uint32_t pid = static_cast<std::uint32_t>(GetCurrentProcessId());
  for (int s = 0; s < kVPTableSlots; ++s) {
    // The pointer alone does not prove ownership: the shared entry must also be in use and carry
    // this process's id.
    if (g_local[s] != printer) continue;
    VPEntry e;
    ReadVPEntry(Entry(s), &e);
    if (e.inUse != 0 && e.pid == pid) return s;
  }
  return -1;
}

}  // namespace

// Fixed offsets keep the layout independent of how a compiler pads the struct. Port ends at 24 + 2
// * 128 = 280 and name at 280 + 2 * 258 = 796, the entry size.
void WriteVPEntry(const VPEntry& e, std::uint8_t* b) {
  lumaro::StoreLE32(b + 0, e.inUse);
  lumaro::StoreLE32(b + 4, e.pid);
  lumaro::StoreLE32(b + 8, e.busy);
  lumaro::StoreLE32(b + 12, static_cast<std::uint32_t>(e.cancelState));
  lumaro::StoreLE32(b + 16, static_cast<std::uint32_t>(e.driverMode));
  lumaro::StoreLE32(b + 20, static_cast<std::uint32_t>(e.alignState));
  for (int i = 0; i < 128; ++i) lumaro::StoreLE16(b + 24 + 2 * i, e.port[i]);
  for (int i = 0; i < 258; ++i) lumaro::StoreLE16(b + 280 + 2 * i, e.name[i]);
}

void ReadVPEntry(const std::uint8_t* b, VPEntry* e) {
  e->inUse = lumaro::LoadLE32(b + 0);
  e->pid = lumaro::LoadLE32(b + 4);
  e->busy = lumaro::LoadLE32(b + 8);
  e->cancelState = static_cast<std::int32_t>(lumaro::LoadLE32(b + 12));
  e->driverMode = static_cast<std::int32_t>(lumaro::LoadLE32(b + 16));
  e->alignState = static_cast<std::int32_t>(lumaro::LoadLE32(b + 20));
  for (int i = 0; i < 128; ++i) e->port[i] = lumaro::LoadLE16(b + 24 + 2 * i);
  for (int i = 0; i < 258; ++i) e->name[i] = lumaro::LoadLE16(b + 280 + 2 * i);
  e->port[127] = 0;  // a foreign entry is read terminated
  e->name[257] = 0;
}

std::int32_t TableRegister(VirtualPrinter* printer, const char16_t* port, const char16_t* name) {
  TableLock lock;
  if (!lock.Held() || port == nullptr || name == nullptr) return -904;
  // Leaves room for the terminator: at most 127 units of port and 257 of name.
  if (CSiStrlen(port) >= 128 || CSiStrlen(name) >= 258) return -904;
  Sweep();
  for (int s = 0; s < kVPTableSlots; ++s) {
    VPEntry e;
    ReadVPEntry(Entry(s), &e);
    if (e.inUse != 0) continue;
    // Value initialization starts busy, cancel state, driver mode and align state at 0 and clears
    // the text behind both terminators.
    VPEntry fresh{};
    fresh.inUse = 1;
    fresh.pid = static_cast<std::uint32_t>(GetCurrentProcessId());
    CSiStrcpy(fresh.port, port);
    CSiStrcpy(fresh.name, name);
    WriteVPEntry(fresh, Entry(s));
    g_local[s] = printer;
    return s;
  }
  return -904;
}

// Unregisters without deleting the object. A second call for the same printer finds no slot and
// returns false, so DeleteVirtualPrinter may call it for a printer that has already left the
// table.
bool TableRemove(VirtualPrinter* printer) {
  TableLock lock;
  if (!lock.Held() || printer == nullptr) return false;
  int s = SlotOf(printer);
  if (s < 0) return false;
  std::memset(Entry(s), 0, kVPEntrySize);
  g_local[s] = nullptr;
  return true;
}

VirtualPrinter* TableFind(const char16_t* port, const char16_t* name) {
  TableLock lock;
  if (!lock.Held() || port == nullptr || name == nullptr) return nullptr;
  std::uint32_t pid = static_cast<std::uint32_t>(GetCurrentProcessId());
  for (int s = 0; s < kVPTableSlots; ++s) {
    VPEntry e;
    ReadVPEntry(Entry(s), &e);
    // The process id is checked because a pointer is meaningful only in the process that stored
    // it.
    if (e.pid == pid && g_local[s] != nullptr && Matches(e, port, name)) return g_local[s];
  }
  return nullptr;
}

namespace {
bool SetField(int slot, VPField field, std::int32_t value) {
  // The VPField values are byte offsets within an entry, so one 32-bit store changes the field and
  // leaves its neighbours alone.
  lumaro::StoreLE32(Entry(slot) + static_cast<int>(field), static_cast<std::uint32_t>(value));
  return true;
}
}  // namespace

bool TableSetField(const char16_t* port, const char16_t* name, VPField field, std::int32_t value) {
  TableLock lock;
  if (!lock.Held() || port == nullptr) return false;
  bool found = false;
  for (int s = 0; s < kVPTableSlots; ++s) {
    VPEntry e;
    ReadVPEntry(Entry(s), &e);
    // The scan goes on after a match, so all entries with this port and name get the value.
    if (Matches(e, port, name)) found = SetField(s, field, value);
  }
  return found;
}

bool TableSetFieldOf(VirtualPrinter* printer, VPField field, std::int32_t value) {
  TableLock lock;
  if (!lock.Held()) return false;
  int s = SlotOf(printer);
  return s >= 0 && SetField(s, field, value);
}

std::int32_t TablePortBusy(const char16_t* port) {
  TableLock lock;
  if (!lock.Held()) return -1;
  for (int s = 0; s < kVPTableSlots; ++s) {
    VPEntry e;
    ReadVPEntry(Entry(s), &e);
    // There is no sweep here, so a busy mark left by an ended process is ruled out by asking
    // whether its owner still runs.
    if (Matches(e, port, nullptr) && e.busy != 0 && Alive(e.pid)) return 1;
  }
  return 0;
}

std::int32_t TableCount() {
  TableLock lock;
  if (!lock.Held()) return 0;
  Sweep();
  std::int32_t n = 0;
  // The in-use word is the first in the entry, so the rest need not be decoded.
  for (int s = 0; s < kVPTableSlots; ++s) n += lumaro::LoadLE32(Entry(s)) != 0 ? 1 : 0;
  return n;
}

}  // namespace printcore_internal
