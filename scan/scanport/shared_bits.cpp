// The bits are changed under the object's lock, as devgate's device window
// and UI manager change the same objects: a read and write-back without it
// loses a bit another process set in between.
#include "scan/scanport/shared_bits.h"

#include "foundation/objbus/objbus.h"

namespace scanport {
namespace {

constexpr WORD kIntegerValue = 1;
// A holder that never lets go keeps the change waiting this long, then the
// change is made without the lock rather than dropped.
constexpr DWORD kLockWaitMs = 5000;
constexpr char kLockOwner[] = "scanport";

bool ReadInteger(ObjRegistration handle, LONG& value) {
  WORD type = 0;
  LONG v = 0;
  if (!handle || ObjGetValue(handle, &type, &v, sizeof v) < 0 || type != kIntegerValue) return false;
  value = v;
  return true;
}

bool LockWithin(ObjRegistration handle) {
  DWORD start = GetTickCount();
  for (;;) {
    if (ObjLockObject(handle, kLockOwner, HWND()) >= 0) return true;
    if (GetTickCount() - start >= kLockWaitMs) return false;
    Sleep(1);
  }
}

void ChangeBit(ObjRegistration handle, LONG bit, bool set) {
  if (!handle) return;
  bool locked = LockWithin(handle);
  LONG value = 0;
  if (ReadInteger(handle, value)) ObjSetValueInt(handle, set ? (value | bit) : (value & ~bit), HWND());
  if (locked) ObjUnlockObject(handle, HWND());
}

void SetBit(DWORD& registration, LPCSTR name, DWORD device, LONG bit) {
  if (!registration) registration = ObjRegisterObject(name, device);
  ChangeBit(registration, bit, true);
}

void ClearBit(DWORD& registration, LPCSTR name, DWORD device, LONG bit) {
  if (!registration) registration = ObjRegisterObject(name, device);
  ChangeBit(registration, bit, false);
  if (registration) ObjUnregisterObject(registration);
  registration = 0;
}

}  // namespace

void SetUiBit(ScanClient& client) { SetBit(client.activeUiRegistration, "ActiveUI", client.deviceNumber, kActiveUiScan); }
void ClearUiBit(ScanClient& client) {
  ClearBit(client.activeUiRegistration, "ActiveUI", client.deviceNumber, kActiveUiScan);
}
void SetTaskBit(ScanClient& client) {
  SetBit(client.activeTaskRegistration, "ActiveTask", client.deviceNumber, kActiveTaskScan);
}
void ClearTaskBit(ScanClient& client) {
  ClearBit(client.activeTaskRegistration, "ActiveTask", client.deviceNumber, kActiveTaskScan);
}

LONG ReadFeederState(const ScanClient& client) {
  ObjRegistration handle = ObjRegisterObject("ADFState", client.deviceNumber);
  LONG value = 0;
  bool read = ReadInteger(handle, value);
  if (handle) ObjUnregisterObject(handle);
  return read ? value : kFeederStateUnknown;
}

}  // namespace scanport
