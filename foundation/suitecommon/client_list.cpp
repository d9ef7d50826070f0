// Named client lists in the carrier's shared area.
#include <string>

#include "foundation/suitecommon/client_list_record.h"
#include "foundation/suitecommon/shared_block.h"
#include "foundation/suitecommon/suitecommon.h"

using suitecommon::ClientListRecord;
using suitecommon::ClientMutexLock;
using suitecommon::LockedBlock;

namespace {

// The largest capacity a block of at most 65535 bytes can hold.
constexpr std::uint16_t kMaxCapacity = (0xFFFF - suitecommon::kListHeaderSize) / suitecommon::kListEntrySize;

// The record of a locked list: its size follows from the capacity it was
// allocated with, which bounds every access.
ClientListRecord RecordOf(std::uint8_t* p) {
  std::uint16_t capacity = lumaro::LoadLE16(p + 2);
  if (capacity > kMaxCapacity) capacity = kMaxCapacity;
  return ClientListRecord(p, suitecommon::ListBlockSize(capacity));
}

// Grows a full list by 5 entries; the block keeps its handle.
bool Grow(ClientList list, std::uint16_t capacity) {
  if (capacity + suitecommon::kListGrowth > kMaxCapacity) return false;
  auto bigger = static_cast<std::uint16_t>(capacity + suitecommon::kListGrowth);
  if (!suitecommon::ReAllocBlock(list, suitecommon::ListBlockSize(bigger))) return false;
  LockedBlock block(list);
  if (!block.data()) return false;
  lumaro::StoreLE16(block.data() + 2, bigger);
  return true;
}

// Runs `f` on the record and the index of entry `id`, under the client
// mutex with the list locked; false when the list holds no such entry.
template <class F>
bool WithEntry(ClientList list, DWORD id, F&& f) {
  ClientMutexLock lock;
  LockedBlock block(list);
  if (!block.data()) return false;
  ClientListRecord rec = RecordOf(block.data());
  int index = FindClientIndex(block.data(), suitecommon::ListBlockSize(rec.capacity()), id);
  if (index < 0) return false;
  f(rec, static_cast<std::size_t>(index));
  return true;
}

}  // namespace

ClientList NewClientList(LPCSTR name) {
  ClientMutexLock lock;
  DWORD list = suitecommon::AllocBlock(suitecommon::ListBlockSize(suitecommon::kListInitialCapacity));
  if (!list) return 0;
  LockedBlock block(list);
  if (!block.data()) {
    suitecommon::FreeBlock(list);
    return 0;
  }
  ClientListRecord(block.data(), suitecommon::ListBlockSize(suitecommon::kListInitialCapacity))
      .Init(name, suitecommon::kListInitialCapacity);
  return list;
}

void DestroyClientList(ClientList list) {
  ClientMutexLock lock;
  for (;;) {
    DWORD last_id = 0;
    {
      LockedBlock block(list);
      if (!block.data()) break;
      ClientListRecord rec = RecordOf(block.data());
      if (rec.count() == 0) break;
      last_id = rec.id(rec.count() - 1);
    }
    RemoveClient(list, last_id);  // the ID is in the list, so one entry goes
  }
  suitecommon::FreeBlock(list);
}

short AddClient(ClientList list, DWORD id, LPCSTR name, DWORD flags) {
  ClientMutexLock lock;
  std::string list_name;
  bool full = false;
  std::uint16_t capacity = 0;
  {
    LockedBlock block(list);
    if (!block.data()) return -1;
    ClientListRecord rec = RecordOf(block.data());
    list_name = rec.name();
    capacity = rec.capacity();
    full = rec.count() >= capacity;
  }
  if (full && !Grow(list, capacity)) return -1;  // a block grows while nobody holds it locked
  DWORD module = 0;
  if (flags & kLoadCompanionModule) {
    module = LoadProdModule(CommonCarrierModule(), list_name.c_str(), 0).Value();
  }
  LockedBlock block(list);
  if (!block.data()) return -1;
  ClientListRecord rec = RecordOf(block.data());
  std::uint16_t index = rec.count();
  if (index >= rec.capacity()) return -1;
  rec.SetEntry(index, id, name, module);
  rec.set_count(static_cast<std::uint16_t>(index + 1));
  return static_cast<short>(index);
}

int RemoveClient(ClientList list, DWORD id) {
  WithEntry(list, id, [](ClientListRecord& rec, std::size_t i) { rec.Erase(i); });
  return 0;
}

void SetClientProcess(ClientList list, DWORD id, DWORD process_id) {
  WithEntry(list, id, [&](ClientListRecord& rec, std::size_t i) { rec.set_process(i, process_id); });
}

DWORD ClientProcess(ClientList list, DWORD id) {
  DWORD process_id = 0;
  WithEntry(list, id, [&](ClientListRecord& rec, std::size_t i) { process_id = rec.process(i); });
  return process_id;
}

int FindClientIndex(const BYTE* list_record, std::size_t size, DWORD id) {
  if (!list_record || size < suitecommon::kListHeaderSize) return -1;
  ClientListRecord rec(const_cast<BYTE*>(list_record), size);
  for (std::size_t i = 0; i < rec.count(); ++i) {
    if (rec.id(i) == id) return static_cast<int>(i);
  }
  return -1;
}

int EnumClients(ClientList list, ClientEnumProc callback, LPARAM user) {
  if (!callback) return 0;
  ClientMutexLock lock;
  LockedBlock block(list);  // held for the whole walk
  if (!block.data()) return 0;
  ClientListRecord rec = RecordOf(block.data());
  int calls = 0;
  for (std::size_t i = 0; i < rec.count(); ++i) {
    ++calls;
    std::string name = rec.entry_name(i);
    if (!callback(rec.id(i), name.c_str(), user)) break;
  }
  return calls;
}

void FreeSharedBlock(DWORD block) { suitecommon::FreeBlock(block); }
