// The UI manager's rules that keep the device's shared objects in step with
// what the device reports: connection and disconnection, and the change of
// a shared or management object (module messages 5, 6 and 11). They run in
// the process of the device window, once per change.
#pragma once

#include "devgate/uim/uim_objects.h"

namespace devgate {

// "ActiveTask" bits.
inline constexpr LONG kTaskCopying = 0x04;
inline constexpr LONG kTaskBusy = 0x08;
inline constexpr LONG kTaskReceivingFax = 0x10;
inline constexpr LONG kTaskDeviceActivity = 0x100;
inline constexpr LONG kTaskSendingFax = 0x200;
inline constexpr LONG kTaskDrying = 0x400;
// The tasks that keep a copy (and, on a one-path device, a scan) from starting.
inline constexpr LONG kTasksBlockingCopy = 0x1EF;
// The tasks that keep a scan from starting on a device with two paper paths.
inline constexpr LONG kTasksBlockingDualPathScan = 0x86;
// "ActiveUI" bits.
inline constexpr LONG kUiUp = 0x01;
inline constexpr LONG kUiWantsForeground = 0x02;
inline constexpr LONG kUiCopyUp = 0x10;
inline constexpr LONG kUiMarker = 0x8000;
// "ADFState" values.
inline constexpr LONG kAdfUnknown = 0;
inline constexpr LONG kAdfEmpty = 1;
inline constexpr LONG kAdfLoaded = 2;
inline constexpr LONG kAdfLoadedBusy = 3;
// "UITrigger" values.
inline constexpr LONG kTriggerPrompt = 1;
inline constexpr LONG kTriggerTaken = 2;
inline constexpr LONG kTriggerForeground = 3;
// "DeviceConnect" values.
inline constexpr LONG kDeviceConnected = 1;
inline constexpr LONG kDeviceDisconnected = 2;

// What the rules know of the device besides its objects.
struct UimDevice {
  bool dual_path = false;  // the product customization "DualPathDevice"
  HWND device_window;      // kept from the "ActiveUI" write-back it makes
};

void UimDeviceConnected(DeviceObjects& objects);
void UimDeviceDisconnected(DeviceObjects& objects);
// `id`: a shared object's id (1000 to 1014) or a management object's table
// index; `value` its new value.
void UimValueChanged(DeviceObjects& objects, const UimDevice& device, DWORD id, LONG value);

}  // namespace devgate
