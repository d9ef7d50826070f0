#include "foundation/objbus/library_state.h"

#include "foundation/objbus/objbus.h"
#include "foundation/suitecommon/suitecommon.h"
#include <string>

#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"
#include "platform/blockmem/blockmem.h"

namespace objbus {
namespace {

constexpr DWORD kAreaSize = 0x10000;
constexpr DWORD kAreaFlags = 0xC10002;
constexpr std::size_t kSectionSize = 16;

// Per process; constant-initialised, since the library attaches while it loads.
DWORD area = 0;
HANDLE mutex;
HANDLE section;
std::uint8_t* cells = nullptr;

HINSTANCE attached_instance;

// The root the process's state belongs to (function-local: the library
// attaches while it loads, before other statics are made).
std::string& AttachedRoot() {
  static std::string root;
  return root;
}

DWORD Cell(std::size_t offset) { return cells ? lumaro::LoadLE32(cells + offset) : 0; }
void SetCell(std::size_t offset, DWORD value) {
  if (cells) lumaro::StoreLE32(cells + offset, value);
}

}  // namespace

VatraLock::VatraLock() {
  if (!mutex) return;
  DWORD rc = WaitForSingleObject(mutex, 5000);
  owned_ = rc == WAIT_OBJECT_0 || rc == WAIT_ABANDONED;
}

VatraLock::~VatraLock() {
  if (owned_) ReleaseMutex(mutex);
}

void FollowRoot() {
  static bool moving = false;  // detaching and attaching call the exports too
  if (moving || AttachedRoot() == lumaro::SystemRootDirectory()) return;
  moving = true;
  DetachProcess();
  AttachProcess(attached_instance);
  moving = false;
}

DWORD EventTableHandle() { return Cell(4); }
DWORD LockObjectsList() { return Cell(8); }
DWORD LockObjectClientsList() { return Cell(12); }

void AttachProcess(HINSTANCE instance) {
  attached_instance = instance;
  AttachedRoot() = lumaro::SystemRootDirectory();
  area = memCreateSharedArea(kAreaSize, "QXLMVATRA", kAreaFlags, nullptr);
  SetCommonCarrier(instance, area);
  mutex = CreateMutex(nullptr, FALSE, "qxVatraMutex");
  section = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSectionSize, "objbus.shared");
  if (section) cells = static_cast<std::uint8_t*>(MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, kSectionSize));
  // The count, and the lists and table made with the first process, change
  // together under the mutex, so two processes attaching at once cannot lose
  // a count or make the lists twice.
  VatraLock lock;
  SetCell(0, Cell(0) + 1);
  if (!Cell(8)) SetCell(8, NewClientList("LockObjects"));
  if (!Cell(12)) SetCell(12, NewClientList("LockObjectClients"));
  if (!Cell(4)) SetCell(4, NewEventTable(5));
}

void DetachProcess() {
  {
    VatraLock lock;
    DWORD count = Cell(0);
    SetCell(0, count > 0 ? count - 1 : 0);
    if (count <= 1) {
      if (DWORD list = Cell(8)) DestroyClientList(list);
      if (DWORD list = Cell(12)) DestroyClientList(list);
      if (DWORD table = Cell(4)) DestroyEventTable(table);
      SetCell(4, 0);
      SetCell(8, 0);
      SetCell(12, 0);
    }
  }
  if (cells) UnmapViewOfFile(cells);
  if (section) CloseHandle(section);
  cells = nullptr;
  section = nullptr;
  ReleaseCommonCarrier();
  std::string().swap(AttachedRoot());  // its memory must not outlive an unloaded library
  memReleaseSharedArea(area);
  area = 0;
  if (mutex) CloseHandle(mutex);
  mutex = nullptr;
}

}  // namespace objbus
