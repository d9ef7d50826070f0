// The device's shared objects as the UI manager and the status window use
// them: by id (1000 to 1014), read as 32-bit values, set with an exclude
// window, and changed in place under the object's lock so that two
// processes changing bits of one object never lose each other's change.
#pragma once

#include <functional>

#include "platform/windows.h"

namespace devgate {

inline constexpr WORD kObjActiveUI = 1000;
inline constexpr WORD kObjActiveTask = 1001;
inline constexpr WORD kObjActivePrintPage = 1002;
inline constexpr WORD kObjADFState = 1003;
inline constexpr WORD kObjUITrigger = 1004;
inline constexpr WORD kObjDeviceConnect = 1005;
inline constexpr WORD kObjSendFaxState = 1006;
inline constexpr WORD kObjReceiveFaxState = 1007;
inline constexpr WORD kObjShutdownRequest = 1008;
inline constexpr WORD kObjSoftwareEnable = 1009;
inline constexpr WORD kObjCancelActiveTasks = 1011;
inline constexpr WORD kObjScanPageStatus = 1012;
inline constexpr WORD kObjFaxPageStatus = 1013;
inline constexpr WORD kObjCopyPageStatus = 1014;

// The fixed name of a shared object id; null for an id without one.
LPCSTR SharedObjectName(WORD id);

// What the rules need of a device's shared objects.
class DeviceObjects {
 public:
  virtual ~DeviceObjects() = default;
  // False when the object cannot be read; `value` is then left alone.
  virtual bool Read(WORD id, LONG& value) = 0;
  virtual void Write(WORD id, LONG value, HWND exclude = HWND()) = 0;
  // Reads the object, lets `change` alter the value (answering whether to
  // write it back) and writes it, all under the object's lock. False when
  // the object cannot be read (nothing is changed).
  virtual bool Update(WORD id, const std::function<bool(LONG&)>& change, HWND exclude = HWND()) = 0;
  // Reads with a default.
  LONG ReadOr(WORD id, LONG default_value) {
    LONG v = default_value;
    return Read(id, v) ? v : default_value;
  }
};

// The shared objects of device `device` through the shared-object library:
// each access registers the object by its name for the device and
// unregisters it afterwards (the device window keeps every object
// registered while the device is served).
class SharedDeviceObjects : public DeviceObjects {
 public:
  explicit SharedDeviceObjects(DWORD device) : device_(device) {}
  bool Read(WORD id, LONG& value) override;
  void Write(WORD id, LONG value, HWND exclude = HWND()) override;
  bool Update(WORD id, const std::function<bool(LONG&)>& change, HWND exclude = HWND()) override;

 private:
  DWORD device_;
};

}  // namespace devgate
