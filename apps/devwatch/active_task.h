// The device's shared object "ActiveTask": one bit per running task of this
// program, changed under the object's lock with the task's owner text.
#pragma once

#include "foundation/objbus/objbus.h"

namespace devwatch {

inline constexpr LONG kTaskScanForCaller = 0x02;
inline constexpr LONG kTaskDeviceCopy = 0x04;
inline constexpr LONG kTaskFaxScan = 0x80;
inline constexpr char kOwnerScan[] = "vdix Scan";
inline constexpr char kOwnerDeviceCopy[] = "PC Assisted Copy";

class ActiveTask {
 public:
  ActiveTask() = default;
  ~ActiveTask() { Unregister(); }
  ActiveTask(const ActiveTask&) = delete;
  ActiveTask& operator=(const ActiveTask&) = delete;

  void Register(DWORD device_id) {
    if (!registration_) registration_ = ObjRegisterObject("ActiveTask", device_id);
  }
  void Unregister() {
    if (registration_) ObjUnregisterObject(registration_);
    registration_ = 0;
  }
  void Set(LONG bit, const char* owner) { Change(bit, true, owner); }
  void Clear(LONG bit, const char* owner) { Change(bit, false, owner); }

 private:
  void Change(LONG bit, bool on, const char* owner) {
    if (!registration_) return;
    ObjLockObject(registration_, owner, nullptr);
    LONG value = 0;
    WORD type = 0;
    ObjGetValue(registration_, &type, &value, sizeof value);
    ObjSetValueInt(registration_, on ? (value | bit) : (value & ~bit), nullptr);
    ObjUnlockObject(registration_, nullptr);
  }
  ObjRegistration registration_ = 0;
};

}  // namespace devwatch
