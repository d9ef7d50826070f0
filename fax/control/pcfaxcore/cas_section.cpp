/*
 * Holds this process's handles to the shared index area, the mutex and the mapped section, and
 * gives typed access to the section's bytes. AttachProcess sets all of them up, and CasLock first
 * moves them to a changed system root and then takes the mutex. The accessors do no locking of
 * their own, so calls that read and then write must run under a CasLock. Without a mapped view,
 * reads give zero or default values and writes are dropped.
 */
#include "fax/control/pcfaxcore/cas_section.h"

#include <cstring>

#include "fax/control/pcfaxcore/queue_load.h"
#include "platform/base/system_root.h"
#include "platform/blockmem/blockmem.h"

namespace pcfaxcore {
namespace {

constexpr DWORD kAreaSize = 65536;
constexpr DWORD kAreaFlags = 0x10002;
constexpr DWORD kMutexWait = 5000;

constexpr std::size_t kLoadCount = 0;
constexpr std::size_t kHeads = 4;
constexpr std::size_t kNextHandle = 16;
constexpr std::size_t kLookFree = 18;
constexpr std::size_t kReported = 20;
constexpr std::size_t kCurrent = 24;
constexpr std::size_t kStarted = 25;
constexpr std::size_t kAbort = 26;
constexpr std::size_t kCurrentHandle = 28;
constexpr std::size_t kPicker = 32;
constexpr std::size_t kHeaderCopy = 36;
constexpr std::size_t kRecordCopy = kHeaderCopy + kControlHeaderSize;
constexpr std::size_t kExternal = kRecordCopy + kFileRecordSize;
// 36 + 383 + 128 + 256 = 803: a record size that changes stops the build here, before processes
// could disagree on the layout.
static_assert(kExternal + kExternalDataSize == kSectionSize);

// Per process; constant-initialised, since the library attaches while it loads.
DWORD area = 0;
HANDLE mutex;
HANDLE section;
std::uint8_t* cells = nullptr;
HINSTANCE attached_instance;
unsigned generation = 0;

// A function-local static is built at the first call, so the string is usable whatever the order
// of static initialisation.
std::string& AttachedRoot() {
  static std::string root;
  return root;
}

// A process that changes roots (a test between its cases) leaves the old
// root's queue and attaches to the new root's.
void FollowRoot() {
  static bool moving = false;
  // The moving flag stops a nested call from starting a second move. The instance handle outlives
  // DetachProcess, which does not clear it, so it can be passed on to the new attach.
  if (moving || AttachedRoot() == lumaro::SystemRootDirectory()) return;
  moving = true;
  DetachProcess();
  AttachProcess(attached_instance);
  moving = false;
}

WORD Get16(std::size_t at) { return cells ? lumaro::LoadLE16(cells + at) : 0; }
DWORD Get32(std::size_t at) { return cells ? lumaro::LoadLE32(cells + at) : 0; }
void Put16(std::size_t at, WORD v) {
  if (cells) lumaro::StoreLE16(cells + at, v);
}
void Put32(std::size_t at, DWORD v) {
  if (cells) lumaro::StoreLE32(cells + at, v);
}

// Sets the two fields whose starting value is not zero: no current handle, and 1 as the first
// handle to give out.
void WriteInitialImage(std::uint8_t* view) {
  std::memset(view, 0, kSectionSize);
  lumaro::StoreLE32(view + kCurrentHandle, 0xFFFFFFFFu);
  lumaro::StoreLE16(view + kNextHandle, 1);
}

}  // namespace

void AttachProcess(HINSTANCE instance) {
  attached_instance = instance;
  ++generation;
  AttachedRoot() = lumaro::SystemRootDirectory();
  area = memCreateSharedArea(kAreaSize, "QXLMCAS", kAreaFlags, nullptr);
  mutex = CreateMutex(nullptr, FALSE, "qxCASMutex");
  // The first mapper writes the image under the mutex, so a second process
  // attaching at once never sees a half-written one.
  DWORD waited = mutex ? WaitForSingleObject(mutex, kMutexWait) : WAIT_FAILED;
  // An abandoned mutex is owned by the waiter just like a signalled one, so it has to be released
  // too.
  bool owned = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
  section = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSectionSize, "pcfaxcore.CASMGR0");
  // An existing mapping also yields a valid handle; only the last error tells the two cases apart,
  // so no other call may come between. Writing the image over an existing section would wipe the
  // queue heads other processes use.
  bool fresh = section && GetLastError() != ERROR_ALREADY_EXISTS;
  if (section) cells = static_cast<std::uint8_t*>(MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, kSectionSize));
  if (cells && fresh) WriteInitialImage(cells);
  if (owned) ReleaseMutex(mutex);
}

// Clearing cells and mutex makes the accessors fall back to their empty results and a later
// CasLock fail, rather than use a closed handle or an unmapped address.
void DetachProcess() {
  if (cells) UnmapViewOfFile(cells);
  if (section) CloseHandle(section);
  cells = nullptr;
  section = nullptr;
  std::string().swap(AttachedRoot());  // its memory must not outlive an unloaded library
  memReleaseSharedArea(area);
  area = 0;
  if (mutex) CloseHandle(mutex);
  mutex = nullptr;
}

unsigned AttachGeneration() { return generation; }

DWORD IndexArea() { return area; }

DWORD LoadCount() { return Get32(kLoadCount); }
void SetLoadCount(DWORD count) { Put32(kLoadCount, count); }
// Heads are four bytes apart, so queue 2 is read at 4 + 8 = 12. A queue number above 2 reads as
// not loaded, and setting its head does nothing.
DWORD QueueHead(DWORD queue) { return queue < 3 ? Get32(kHeads + 4 * queue) : 0; }
void SetQueueHead(DWORD queue, DWORD head) {
  if (queue < 3) Put32(kHeads + 4 * queue, head);
}
WORD NextHandle() { return Get16(kNextHandle); }
void SetNextHandle(WORD handle) { Put16(kNextHandle, handle); }
WORD LookFreeCount() { return Get16(kLookFree); }
void SetLookFreeCount(WORD count) { Put16(kLookFree, count); }
DWORD ReportedCount() { return Get32(kReported); }
void SetReportedCount(DWORD count) { Put32(kReported, count); }

// Copies field by field, so the mutex must be held or the flags and the two records could come
// from different events.
SendEvent CurrentEvent() {
  SendEvent e;
  if (!cells) return e;
  e.current = cells[kCurrent] != 0;
  e.started = cells[kStarted] != 0;
  e.abort = cells[kAbort] != 0;
  e.handle = Get32(kCurrentHandle);
  e.process = Get32(kPicker);
  std::memcpy(e.header.bytes.data(), cells + kHeaderCopy, kControlHeaderSize);
  std::memcpy(e.record.bytes.data(), cells + kRecordCopy, kFileRecordSize);
  return e;
}

void SetCurrentEvent(const SendEvent& e) {
  if (!cells) return;
  cells[kCurrent] = e.current;
  cells[kStarted] = e.started;
  cells[kAbort] = e.abort;
  Put32(kCurrentHandle, e.handle);
  Put32(kPicker, e.process);
  std::memcpy(cells + kHeaderCopy, e.header.bytes.data(), kControlHeaderSize);
  std::memcpy(cells + kRecordCopy, e.record.bytes.data(), kFileRecordSize);
}

// The abort byte and the header and record copies keep their contents until SetCurrentEvent
// replaces them, so check current before relying on them.
void EndCurrentEvent() {
  if (!cells) return;
  cells[kCurrent] = 0;
  cells[kStarted] = 0;
  Put32(kCurrentHandle, 0xFFFFFFFFu);
  Put32(kPicker, 0);
}

StoredRecord<kExternalDataSize> ExternalData() {
  StoredRecord<kExternalDataSize> block;
  if (cells) std::memcpy(block.bytes.data(), cells + kExternal, kExternalDataSize);
  return block;
}

void SetExternalData(const StoredRecord<kExternalDataSize>& block) {
  if (cells) std::memcpy(cells + kExternal, block.bytes.data(), kExternalDataSize);
}

std::string QueueDirectory() { return ExternalData().Text(2, 68); }

CasLock::CasLock() {
  // Comes before the wait because it may close the mutex and open another; waiting first would
  // leave the lock on a closed handle.
  FollowRoot();
  if (!mutex || !cells) return;
  DWORD rc = WaitForSingleObject(mutex, kMutexWait);
  owned_ = rc == WAIT_OBJECT_0 || rc == WAIT_ABANDONED;
  // Runs while the mutex is held, so no other holder sees the index half rebuilt. With a load
  // count of zero the rebuild is left out.
  if (rc == WAIT_ABANDONED && LoadCount() > 0) RebuildIndex();
}

CasLock::~CasLock() {
  // After a timed-out wait the mutex belongs to another thread, so it is released only if this
  // object got it.
  if (owned_) ReleaseMutex(mutex);
}

}  // namespace pcfaxcore
