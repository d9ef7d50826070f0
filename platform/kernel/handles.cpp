#include "platform/kernel/handles.h"

#include <mutex>
#include <vector>

#include "platform/kernel/error.h"
#include "platform/kernel/kernel_object.h"

namespace lumaro {
namespace {

constexpr std::uint32_t kSlotBits = 20;
constexpr std::uint32_t kMaxSlots = (1u << kSlotBits) - 2;
constexpr std::uint32_t kGenerationMask = (1u << (32 - kSlotBits)) - 1;

struct Slot {
  std::shared_ptr<KernelObject> object;
  std::uint32_t generation = 1;
};

struct Table {
  std::mutex lock;
  std::vector<Slot> slots;
  std::vector<std::uint32_t> free;
};

Table& TheTable() {
  static Table* table = new Table;  // never destroyed: handles may be closed during exit
  return *table;
}

bool Decode(HANDLE handle, std::uint32_t& slot, std::uint32_t& generation) {
  std::uint32_t v = handle.Value();
  if (v == 0 || v == 0xFFFFFFFFu) return false;
  slot = (v & ((1u << kSlotBits) - 1)) - 1;
  generation = v >> kSlotBits;
  return true;
}

}  // namespace

DWORD KernelObject::Wait(DWORD) {
  SetLastError(ERROR_INVALID_HANDLE);
  return WAIT_FAILED;
}

HANDLE InsertKernelObject(std::shared_ptr<KernelObject> object) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.lock);
  std::uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    if (t.slots.size() >= kMaxSlots) return nullptr;
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  Slot& s = t.slots[index];
  s.object = std::move(object);
  return HANDLE::FromValue((s.generation << kSlotBits) | (index + 1));
}

std::shared_ptr<KernelObject> LookupKernelObject(HANDLE handle) {
  std::uint32_t index, generation;
  if (!Decode(handle, index, generation)) return nullptr;
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.lock);
  if (index >= t.slots.size() || t.slots[index].generation != generation) return nullptr;
  return t.slots[index].object;
}

bool RemoveKernelObject(HANDLE handle) {
  std::uint32_t index, generation;
  if (!Decode(handle, index, generation)) return false;
  std::shared_ptr<KernelObject> doomed;  // destroyed outside the table's lock
  Table& t = TheTable();
  {
    std::lock_guard<std::mutex> guard(t.lock);
    if (index >= t.slots.size()) return false;
    Slot& s = t.slots[index];
    if (s.generation != generation || !s.object) return false;
    doomed = std::move(s.object);
    s.generation = (s.generation & kGenerationMask) + 1;
    if (s.generation > kGenerationMask) s.generation = 1;
    t.free.push_back(index);
  }
  return true;
}

}  // namespace lumaro

BOOL CloseHandle(HANDLE handle) {
  auto object = lumaro::LookupKernelObject(handle);
  if (!object || object->kind() == lumaro::KernelObjectKind::kGlobalMemory) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  object.reset();
  return lumaro::RemoveKernelObject(handle) ? TRUE : FALSE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD timeout_ms) {
  auto object = lumaro::LookupKernelObject(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  return object->Wait(timeout_ms);
}
