// The device window's watched values: the shared objects of the device
// (registered in the window's process, one registration each) and the
// management objects whose change reports arrive at the window.
#include "devgate/dev/dev_watch_objects.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "devgate/dev/dev_config_sync.h"
#include "devgate/dev/dev_record.h"
#include "devgate/dev/dev_window.h"
#include "devgate/frame/frame_modules.h"
#include "devgate/frame/frame_state.h"
#include "devgate/pml/pml_access.h"
#include "devgate/pml/pml_cache.h"
#include "devgate/pml/pml_table.h"
#include "foundation/objbus/objbus.h"
#include "platform/base/byte_order.h"
#include "platform/device/mgmtio.h"

namespace devgate {
namespace {

constexpr WORD kStringValueCapacity = 130;
constexpr DWORD kReportCapacity = 264;

// This process's registrations of the shared objects, by position.
DWORD* Registrations() {
  static DWORD registrations[kSharedObjectCount] = {};
  return registrations;
}

void BroadcastEntry(std::uint8_t* record, int position, WORD id, DWORD mask) {
  VdiValueChange change{};
  change.record = record;
  std::memcpy(change.entry, record + kDeviceWatchedObjects + kWatchedEntrySize * static_cast<std::size_t>(position),
              kWatchedEntrySize);
  lumaro::StoreLE16(change.entry, id);
  VdiBroadcast(mask, kMsgValueChanged, reinterpret_cast<ULONG_PTR>(&change));
}

// The name of an object in a section of "PIDS_%d.INI", else `fallback`.
std::string NameFromPids(const std::string& pids, const char* section, WORD id, const char* fallback) {
  char key[16];
  std::snprintf(key, sizeof key, "%u", static_cast<unsigned>(id));
  char name[kWatchedNameSize] = "";
  if (!pids.empty()) GetPrivateProfileString(section, key, "", name, sizeof name, pids.c_str());
  return name[0] ? std::string(name) : std::string(fallback);
}

int WatchedPosition(WORD index) {
  for (int i = 0; i < kWatchedIndexCount; ++i)
    if (kWatchedIndexes[i] == index) return i;
  return -1;
}

std::string CurrentName(const std::uint8_t* record, int position) {
  WatchedObject old;
  ReadWatchedObject(SharedArea(), record, position, old);
  return old.name;
}

}  // namespace

void VdiRegisterSharedObjects(HWND window, std::uint8_t* record) {
  const auto device = lumaro::LoadLE32(record + kDeviceNumber);
  const std::string pids = VdiPidsFile(record);
  DWORD* registrations = Registrations();
  for (int i = 0; i < kSharedObjectCount; ++i) {
    if (!registrations[i]) registrations[i] = ObjRegisterObject(kSharedObjectNames[i], device);
    if (registrations[i])
      ObjSetTrapEventMsg(registrations[i], OBJ_EVENT_ALL, window, kMsgSharedObjectTrap, static_cast<DWORD>(i));
    WatchedObject entry;
    entry.index = kSharedObjectIds[i];
    entry.name = NameFromPids(pids, "ELL Object Names", kSharedObjectIds[i], kSharedObjectNames[i]);
    StoreWatchedObject(SharedArea(), record, kWatchedSharedFirst + i, entry);
    BroadcastEntry(record, kWatchedSharedFirst + i, kSharedObjectIds[i], kValueChangeMask);
  }
}

void VdiUnregisterSharedObjects() {
  DWORD* registrations = Registrations();
  for (int i = 0; i < kSharedObjectCount; ++i) {
    if (registrations[i]) ObjUnregisterObject(registrations[i]);
    registrations[i] = 0;
  }
}

DWORD VdiSharedObject(WORD id) {
  for (int i = 0; i < kSharedObjectCount; ++i)
    if (kSharedObjectIds[i] == id) return Registrations()[i];
  return 0;
}

void VdiOnSharedObjectTrap(std::uint8_t* record, DWORD registration) {
  const DWORD* registrations = Registrations();
  const DWORD* found = std::find(registrations, registrations + kSharedObjectCount, registration);
  if (!registration || found == registrations + kSharedObjectCount) return;
  const int i = static_cast<int>(found - registrations);
  BYTE bytes[4] = {};
  WORD type = 0;
  ObjGetValue(registration, &type, bytes, sizeof bytes);
  WatchedObject entry;
  entry.index = kSharedObjectIds[i];
  entry.name = CurrentName(record, kWatchedSharedFirst + i);
  std::memcpy(&entry.value, bytes, sizeof entry.value);
  StoreWatchedObject(SharedArea(), record, kWatchedSharedFirst + i, entry);
  BroadcastEntry(record, kWatchedSharedFirst + i, entry.index, kValueChangeMask);
}

VdiError VdiUpdateWatched(std::uint8_t* record, DWORD registration, int position, BYTE type, const BYTE* data,
                          DWORD length) {
  if (position < 0 || position >= kWatchedIndexCount) return kVdiBadParameter;
  const WORD index = kWatchedIndexes[position];
  WatchedObject entry;
  entry.index = index;
  entry.name = CurrentName(record, position);
  VdiError result = 0;
  if (type == kPmlTypeEnumeration || type == kPmlTypeInteger || type == kPmlTypeCollection) {
    DWORD value = 0;
    result = PmlGetInt(registration, index, &value);
    entry.value = static_cast<LONG>(value);
  } else if (type == kPmlTypeString && data && length > 2) {
    entry.data.assign(data + 2, data + length);
  } else if (type == kPmlTypeString) {
    char text[kStringValueCapacity + 1] = "";
    result = PmlGetString(registration, index, text, sizeof text);
    if (result >= 0) entry.data.assign(text, text + strnlen(text, sizeof text));
  } else if (type == kPmlTypeBinary && data && length > 0) {
    entry.data.assign(data, data + length);
  } else if (type == kPmlTypeBinary) {
    BYTE bytes[kReportCapacity] = {};
    const PmlObjectEntry* table_entry = PmlEntry(index);
    if (!table_entry || table_entry->size > sizeof bytes) {
      result = kVdiPmlBadType;
    } else {
      result = PmlGetBinary(registration, index, bytes);
      if (result >= 0) entry.data.assign(bytes, bytes + table_entry->size);
    }
  }
  if (entry.data.size() > kWatchedDataLimit) entry.data.resize(kWatchedDataLimit);
  if (result < 0) {
    entry.value = 0;
    entry.data.clear();
    StoreWatchedObject(SharedArea(), record, position, entry);
    return result;
  }
  if (entry.data.empty())
    PmlCacheWrite(record, index, &entry.value, sizeof entry.value);
  else
    PmlCacheWrite(record, index, entry.data.data(), static_cast<DWORD>(entry.data.size()));
  StoreWatchedObject(SharedArea(), record, position, entry);
  BroadcastEntry(record, position, index, kWatchedValueChangeMask);
  return 0;
}

VdiError VdiReadNotifications(std::uint8_t* record) {
  const DWORD registration = lumaro::LoadLE32(record + kDeviceRegistration);
  if (!registration) return 0;
  for (;;) {
    WORD tag = 0;
    BYTE value[kReportCapacity] = {};
    DWORD length = 0;
    BYTE type = 0;
    LONG r = PMLReadTrap(registration, &tag, value, sizeof value, &length, &type);
    if (r < 0) return PmlResult(r);
    if (r == 0) return 0;
    const int position = WatchedPosition(tag);
    if (position >= 0) VdiUpdateWatched(record, registration, position, type, value, std::min<DWORD>(length, sizeof value));
  }
}

VdiError VdiEnableWatchedNotifications(DWORD registration) {
  VdiError result = 0;
  for (WORD index : kWatchedIndexes) result = PmlEnableNotify(registration, index, index);
  return result;
}

VdiError VdiDisableWatchedNotifications(DWORD registration) {
  for (WORD index : kWatchedIndexes)
    if (VdiError r = PmlDisableNotify(registration, index); r < 0) return r;
  return 0;
}

void VdiFillWatchedEntries(std::uint8_t* record, DWORD registration) {
  const std::string pids = VdiPidsFile(record);
  for (int i = 0; i < kWatchedIndexCount; ++i) {
    const WORD index = kWatchedIndexes[i];
    char fallback[16];
    std::snprintf(fallback, sizeof fallback, "%u", static_cast<unsigned>(index));
    WatchedObject named;
    named.index = index;
    named.name = NameFromPids(pids, "PML Object Names", index, fallback);
    StoreWatchedObject(SharedArea(), record, i, named);
    const PmlObjectEntry* e = PmlEntry(index);
    VdiUpdateWatched(record, registration, i, e ? e->type : 0, nullptr, 0);
  }
}

}  // namespace devgate
