// The Obj functions: registrations of named objects, their values, locks and
// traps. A lock or registration of a process that has ended counts for
// nothing (ended_holders.h).
#include <cstring>
#include <string>

#include "foundation/objbus/ended_holders.h"
#include "foundation/objbus/library_state.h"
#include "foundation/objbus/object_record.h"
#include "foundation/objbus/objbus.h"
#include "foundation/objbus/registry_copy.h"
#include "foundation/suitecommon/shared_block.h"
#include "foundation/suitecommon/suitecommon.h"

using objbus::ObjectRecord;
using objbus::RegistrationRecord;
using suitecommon::LockedBlock;

namespace {

// What a registration names, read under the mutex.
struct Target {
  DWORD object = 0;
  HWND window;
  DWORD device_id = 0;
  std::string name;
};

// Goes from the registration's block to the object's block and copies out what callers need, so
// that they can use it after both blocks are unlocked. The fields are set only once both blocks
// are found, so a false answer leaves t as it was.
bool Resolve(ObjRegistration registration, Target& t) {
  LockedBlock reg(registration);
  if (!reg.data()) return false;
  RegistrationRecord r(reg.data());
  LockedBlock obj(r.object());
  if (!obj.data()) return false;
  ObjectRecord o(obj.data());
  t.object = r.object();
  // Zero until a trap is set; ObjSetTrapEventMsg tests for that before it clears an earlier
  // window's traps.
  t.window = HWND::FromValue(r.window());
  t.device_id = o.device_id();
  t.name = o.name();
  return true;
}

// Carries the key into MatchObject and the result back through the enumeration's LPARAM. The name
// is borrowed, so the caller's string must live until the enumeration ends; found stays 0 when
// nothing matches.
struct Search {
  const std::string* name;
  DWORD device_id;
  DWORD found;
};

// Names match without regard to case, so "Level" and "LEVEL" on one device are one object, kept
// under the spelling registered first. The device ID is in the object's record and not in the
// list, so a block is locked only after its name matches.
BOOL MatchObject(DWORD id, LPCSTR name, LPARAM user) {
  auto* s = reinterpret_cast<Search*>(user);
  if (lstrcmpi(name, s->name->c_str()) != 0) return TRUE;
  LockedBlock obj(id);
  if (!obj.data() || ObjectRecord(obj.data()).device_id() != s->device_id) return TRUE;
  s->found = id;
  return FALSE;
}

// A registry write answers false on failure; an empty text or value is
// written as an empty string, which the registry functions count as length 0.
int SetValue(ObjRegistration registration, WORD type, LONG int_value, const void* data, DWORD length, HWND exclude) {
  // Both outlive the inner scope, because the event is fired after the mutex and the block are
  // released.
  Target t;
  DWORD event_value = 0;
  {
    objbus::VatraLock lock;
    if (!Resolve(registration, t)) return -1;
    LockedBlock obj(t.object);
    if (!obj.data()) return -1;
    ObjectRecord o(obj.data());
    // Only another live process's lock refuses the write; the owner may set the value while it
    // holds the lock.
    if (objbus::LockHeldByLiveProcess(o) && o.lock_owner() != GetCurrentProcessId()) return -2;
    // One number serves as the record's value and the event's lparam: the integer itself, or the
    // length. Setting "abc" gives 3, and the integer -1 is kept as 0xFFFFFFFF.
    event_value = type == OBJ_TYPE_INT ? static_cast<DWORD>(int_value) : length;
    o.set_value(type, event_value);
    // The record has no room for text or binary bytes, only their length, so the registry holds
    // the sole copy that ObjGetValue can read back.
    bool written = type == OBJ_TYPE_INT   ? objbus::WriteRegistryInt(t.device_id, t.name, int_value)
                   : type == OBJ_TYPE_STR ? objbus::WriteRegistryStr(t.device_id, t.name, static_cast<const char*>(data))
                                          : objbus::WriteRegistryBin(t.device_id, t.name, data, length);
    if (!written) return -6;  // the record keeps the new type and value
  }
  // Reached only after a successful write, so a refused or failed set posts nothing.
  FireEvent(objbus::EventTableHandle(), t.object, t.device_id, OBJ_EVENT_SET, static_cast<LPARAM>(event_value), exclude);
  return 0;
}

}  // namespace

extern "C" {

// Finds the object or makes it, then adds a registration that points to it. Each failure answers 0
// and takes back the blocks and list entries made so far.
ObjRegistration ObjRegisterObject(LPCSTR name, DWORD device_id) {
  objbus::FollowRoot();
  if (!name) return 0;
  // Cut once, so that the search, the record and the registry use one name.
  std::string cut(name, strnlen(name, objbus::kObjectNameMax));
  // Held from the search to the count, so that two processes registering one new name do not both
  // miss it and make it twice.
  objbus::VatraLock lock;
  Search search{&cut, device_id, 0};
  EnumClients(objbus::LockObjectsList(), MatchObject, reinterpret_cast<LPARAM>(&search));
  DWORD object = search.found;
  bool created = false;
  if (!object) {
    object = suitecommon::AllocBlock(objbus::kObjectRecordSize);
    if (!object) return 0;
    {
      LockedBlock obj(object);
      if (!obj.data()) {
        suitecommon::FreeBlock(object);
        return 0;
      }
      ObjectRecord(obj.data()).Init(object, device_id, cut.c_str());
    }
    // Agrees with the fresh record, which Init leaves as an integer of value 0.
    objbus::WriteRegistryStr(device_id, cut, "0");
    if (AddClient(objbus::LockObjectsList(), object, cut.c_str(), 0) < 0) {
      suitecommon::FreeBlock(object);
      return 0;
    }
    // Tells the failure path below that the object is its own to remove; one found by the search
    // may have other registrations.
    created = true;
  }
  DWORD registration = suitecommon::AllocBlock(objbus::kRegistrationRecordSize);
  LockedBlock reg(registration);
  if (!reg.data() || AddClient(objbus::LockObjectClientsList(), registration, cut.c_str(), 0) < 0) {
    suitecommon::FreeBlock(registration);
    if (created) {
      RemoveClient(objbus::LockObjectsList(), object);
      suitecommon::FreeBlock(object);
    }
    return 0;
  }
  RegistrationRecord(reg.data()).Init(object);
  SetClientProcess(objbus::LockObjectClientsList(), registration, GetCurrentProcessId());
  LockedBlock obj(object);
  ObjectRecord o(obj.data());
  // Counted last, so no failure path has to lower the count again.
  o.set_refs(o.refs() + 1);
  return registration;
}

// Removes the registration and its window's traps, and with the last reference the object itself
// and its registry value.
int ObjUnregisterObject(ObjRegistration registration) {
  objbus::FollowRoot();
  objbus::VatraLock lock;
  Target t;
  if (!Resolve(registration, t)) return -1;
  // Comes before the count is lowered, so that references left by ended processes do not keep the
  // object alive.
  objbus::DropRegistrationsOfEndedProcesses(t.object, registration);
  bool last = false;
  {
    LockedBlock obj(t.object);
    ObjectRecord o(obj.data());
    // Held at 0, since an unsigned count would wrap to 0xFFFFFFFF and the object would never be
    // the last.
    std::uint32_t refs = o.refs() > 0 ? o.refs() - 1 : 0;
    o.set_refs(refs);
    last = refs == 0;
  }
  // Done while the object still exists, so that this window's entries do not go on naming a freed
  // handle.
  ClearClientEvents(objbus::EventTableHandle(), t.device_id, t.object, t.window);
  if (last) {
    objbus::DeleteRegistryValue(t.device_id, t.name);
    // Leaves the list before the block is freed, so a later search cannot meet a stale handle.
    RemoveClient(objbus::LockObjectsList(), t.object);
    suitecommon::FreeBlock(t.object);
  }
  RemoveClient(objbus::LockObjectClientsList(), registration);
  suitecommon::FreeBlock(registration);
  return 0;
}

int ObjSetTrapEventMsg(ObjRegistration registration, WORD filter, HWND window, UINT message, DWORD extra) {
  objbus::FollowRoot();
  objbus::VatraLock lock;
  Target t;
  if (!Resolve(registration, t)) return -1;
  if (t.window && t.window != window) {
    // A registration traps for one window: the old window's traps go.
    ClearClientEvents(objbus::EventTableHandle(), t.device_id, t.object, t.window);
  }
  {
    // The window is remembered because the clearing functions and ObjUnregisterObject take none
    // and must learn here whose traps to remove.
    LockedBlock reg(registration);
    RegistrationRecord(reg.data()).set_window(window.Value());
  }
  return SetTrapEventMsg(objbus::EventTableHandle(), t.device_id, t.object, registration, filter, window, message,
                         extra);
}

// Clears for the window stored in the registration, and answers 0 whatever ClearTrapEvent reports.
int ObjClearTrapEvent(ObjRegistration registration, WORD filter) {
  objbus::FollowRoot();
  objbus::VatraLock lock;
  Target t;
  if (!Resolve(registration, t)) return -1;
  ClearTrapEvent(objbus::EventTableHandle(), t.device_id, t.object, filter, t.window);
  return 0;
}

int ObjClearAllEvents(ObjRegistration registration) {
  objbus::FollowRoot();
  objbus::VatraLock lock;
  Target t;
  if (!Resolve(registration, t)) return -1;
  ClearClientEvents(objbus::EventTableHandle(), t.device_id, t.object, t.window);
  return 0;
}

int ObjSetValueInt(ObjRegistration registration, LONG value, HWND exclude) {
  objbus::FollowRoot();
  return SetValue(registration, OBJ_TYPE_INT, value, nullptr, 0, exclude);
}

int ObjSetValueStr(ObjRegistration registration, LPCSTR text, HWND exclude) {
  objbus::FollowRoot();
  const char* s = text ? text : "";
  return SetValue(registration, OBJ_TYPE_STR, 0, s, static_cast<DWORD>(std::strlen(s)), exclude);
}

int ObjSetValueBin(ObjRegistration registration, LPCVOID data, DWORD length, HWND exclude) {
  objbus::FollowRoot();
  // Null data with length 0 passes and sets an empty binary value.
  if (!data && length > 0) return -1;
  return SetValue(registration, OBJ_TYPE_BIN, 0, data, length, exclude);
}

// Answers the value's length, without a text's terminating zero, or -6 on any failure.
int ObjGetValue(ObjRegistration registration, WORD* type, LPVOID buffer, DWORD size) {
  objbus::FollowRoot();
  objbus::VatraLock lock;
  Target t;
  if (!Resolve(registration, t)) return -6;
  LockedBlock obj(t.object);
  ObjectRecord o(obj.data());
  WORD value_type = o.type();
  // Set before the buffer is checked, so a call with a null buffer still learns the type although
  // it answers -6.
  if (type) *type = value_type;
  // For an integer the record's value is the number itself, not a length, so its size is fixed at
  // 4. The text "abc" has length 3: a 3-byte buffer passes the next test but fails the one for
  // text, which asks for 4.
  DWORD length = value_type == OBJ_TYPE_INT ? 4 : o.value();
  if (!buffer || size < length) return -6;
  if (value_type == OBJ_TYPE_INT) {
    lumaro::StoreLE32(static_cast<std::uint8_t*>(buffer), o.value());
  } else if (value_type == OBJ_TYPE_STR) {
    // The text comes with its terminating zero, so it needs one byte more.
    if (size < length + 1 || !objbus::ReadRegistryStr(t.device_id, t.name, static_cast<char*>(buffer), size)) return -6;
  } else if (!objbus::ReadRegistryBin(t.device_id, t.name, buffer, length)) {
    return -6;
  }
  return static_cast<int>(length);
}

int ObjGetRefs(ObjRegistration registration) {
  objbus::FollowRoot();
  objbus::VatraLock lock;
  Target t;
  if (!Resolve(registration, t)) return -6;
  // Must precede the read, so that the count leaves out processes that have ended.
  objbus::DropRegistrationsOfEndedProcesses(t.object, registration);
  LockedBlock obj(t.object);
  return static_cast<int>(ObjectRecord(obj.data()).refs());
}

int ObjLockObject(ObjRegistration registration, LPCSTR owner, HWND exclude) {
  objbus::FollowRoot();
  Target t;
  DWORD value = 0;
  {
    objbus::VatraLock lock;
    if (!Resolve(registration, t)) return -1;
    LockedBlock obj(t.object);
    ObjectRecord o(obj.data());
    // The lock does not nest: a second call from the owning process also gets -2. A lock left by
    // an ended process is simply overwritten.
    if (objbus::LockHeldByLiveProcess(o)) return -2;
    o.Lock(GetCurrentProcessId(), owner);
    value = o.value();
  }
  FireEvent(objbus::EventTableHandle(), t.object, t.device_id, OBJ_EVENT_LOCK, static_cast<LPARAM>(value), exclude);
  return 0;
}

int ObjUnlockObject(ObjRegistration registration, HWND exclude) {
  objbus::FollowRoot();
  Target t;
  DWORD value = 0;
  {
    objbus::VatraLock lock;
    if (!Resolve(registration, t)) return -1;
    LockedBlock obj(t.object);
    ObjectRecord o(obj.data());
    // An ended owner's lock counts as no lock, so this answers -3; -4 means that another live
    // process holds it.
    if (!objbus::LockHeldByLiveProcess(o)) return -3;
    if (o.lock_owner() != GetCurrentProcessId()) return -4;
    o.Unlock();
    value = o.value();
  }
  FireEvent(objbus::EventTableHandle(), t.object, t.device_id, OBJ_EVENT_UNLOCK, static_cast<LPARAM>(value), exclude);
  return 0;
}

// Either output may be null. Without a live lock they become 0 and an empty text and the answer is
// -3; a bad registration answers -1 and leaves them untouched.
int ObjGetLockInfo(ObjRegistration registration, DWORD* owner_process, LPSTR owner, int size) {
  objbus::FollowRoot();
  objbus::VatraLock lock;
  Target t;
  if (!Resolve(registration, t)) return -1;
  LockedBlock obj(t.object);
  ObjectRecord o(obj.data());
  bool locked = objbus::LockHeldByLiveProcess(o);
  if (owner_process) *owner_process = locked ? o.lock_owner() : 0;
  if (owner && size > 0) {
    std::string text = locked ? o.owner_text() : "";
    // One byte is kept for the terminating zero: with size 5, "operator" becomes "oper".
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(owner, text.data(), n);
    owner[n] = '\0';
  }
  return locked ? 0 : -3;
}

int ObjIsLocked(ObjRegistration registration) {
  objbus::FollowRoot();
  objbus::VatraLock lock;
  Target t;
  // A registration that cannot be resolved looks the same as an unlocked object.
  if (!Resolve(registration, t)) return 0;
  LockedBlock obj(t.object);
  ObjectRecord o(obj.data());
  return objbus::LockHeldByLiveProcess(o) ? 1 : 0;
}

}  // extern "C"
