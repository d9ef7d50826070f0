// The device's shared objects through the shared-object library, with the
// locked read-modify-write.
#include "devgate/uim/uim_objects.h"

#include "devgate/dev/dev_watch_objects.h"
#include "foundation/objbus/objbus.h"

namespace devgate {
namespace {

// A lock refused while another process holds it is asked again until this
// bound; the suite's waits on a shared object's lock end after it.
constexpr DWORD kLockWaitMs = 5000;
constexpr char kLockOwner[] = "devgate UI manager";

// A registration of one object for the length of one access.
class Registration {
 public:
  Registration(WORD id, DWORD device) {
    if (LPCSTR name = SharedObjectName(id)) handle_ = ObjRegisterObject(name, device);
  }
  ~Registration() {
    if (handle_) ObjUnregisterObject(handle_);
  }
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;
  ObjRegistration handle() const { return handle_; }

 private:
  ObjRegistration handle_ = 0;
};

bool ReadRegistered(ObjRegistration handle, LONG& value) {
  WORD type = 0;
  LONG v = 0;
  if (!handle || ObjGetValue(handle, &type, &v, sizeof v) < 0) return false;
  value = v;
  return true;
}

// Takes the object's lock, asking again while another holder has it.
bool LockWithin(ObjRegistration handle, HWND exclude) {
  DWORD start = GetTickCount();
  for (;;) {
    if (ObjLockObject(handle, kLockOwner, exclude) >= 0) return true;
    if (GetTickCount() - start >= kLockWaitMs) return false;
    Sleep(1);
  }
}

}  // namespace

LPCSTR SharedObjectName(WORD id) {
  for (int i = 0; i < kSharedObjectCount; ++i)
    if (kSharedObjectIds[i] == id) return kSharedObjectNames[i];
  return nullptr;
}

bool SharedDeviceObjects::Read(WORD id, LONG& value) {
  Registration r(id, device_);
  return ReadRegistered(r.handle(), value);
}

void SharedDeviceObjects::Write(WORD id, LONG value, HWND exclude) {
  Registration r(id, device_);
  if (r.handle()) ObjSetValueInt(r.handle(), value, exclude);
}

bool SharedDeviceObjects::Update(WORD id, const std::function<bool(LONG&)>& change, HWND exclude) {
  Registration r(id, device_);
  if (!r.handle()) return false;
  // Without the lock (a holder that never lets go) the change still runs
  // rather than being dropped: the bound only keeps a dead holder from
  // stopping the device's rules.
  bool locked = LockWithin(r.handle(), exclude);
  LONG value = 0;
  bool readable = ReadRegistered(r.handle(), value);
  if (readable && change(value)) ObjSetValueInt(r.handle(), value, exclude);
  if (locked) ObjUnlockObject(r.handle(), exclude);
  return readable;
}

}  // namespace devgate
