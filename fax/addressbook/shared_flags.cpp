// The locked read-modify-write of a shared flag word.
#include "fax/addressbook/shared_flags.h"

namespace dialcard {
namespace {

constexpr DWORD kLockWaitMs = 5000;
constexpr char kLockOwner[] = "dialcard send fax";


bool LockWithin(ObjRegistration handle, HWND exclude) {
  DWORD start = GetTickCount();
  for (;;) {
    if (ObjLockObject(handle, kLockOwner, exclude) >= 0) return true;
    if (GetTickCount() - start >= kLockWaitMs) return false;
    Sleep(1);
  }
}

}  // namespace

bool SharedFlags::Register(LPCSTR name, DWORD device) {
  Release();
  handle_ = ObjRegisterObject(name, device);
  return handle_ != 0;
}

void SharedFlags::Release() {
  if (handle_) ObjUnregisterObject(handle_);
  handle_ = 0;
}

void SharedFlags::Change(LONG set, LONG clear, HWND exclude) {
  if (!handle_) return;
  bool locked = LockWithin(handle_, exclude);
  WORD type = 0;
  LONG value = 0;
  if (ObjGetValue(handle_, &type, &value, sizeof value) >= 0 && type == OBJ_TYPE_INT)
    ObjSetValueInt(handle_, (value | set) & ~clear, exclude);
  if (locked) ObjUnlockObject(handle_, exclude);
}

}  // namespace dialcard
