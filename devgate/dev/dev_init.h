// The initialization of a newly connected device and its steps: the
// communication test, the firmware check, the waits for an idle device and
// for the front panel, the personalization (factory mode, configuration,
// language strings, demo pages), the clock, the saved management objects
// and the scan map tables.
#pragma once

#include <cstdint>

#include "devgate/devgate.h"

namespace devgate {

inline constexpr VdiError kVdiCommTestFailed = -265;
inline constexpr VdiError kVdiNoPortRecord = -266;
inline constexpr VdiError kVdiFirmwareMismatch = -273;
// The device stayed busy, or would not leave factory mode, within the wait.
inline constexpr VdiError kVdiDeviceBusy = -1297;
// The front panel was not answered: cancelled by the user, or not within the wait.
inline constexpr VdiError kVdiFrontPanelCancelled = -1299;
// How long the initialization waits for the device: to become idle, to
// leave factory mode, to have its front panel answered.
inline constexpr DWORD kVdiDeviceWaitMs = 120000;

// The steps of the device window that the initialization runs: the
// notifications of the watched objects on (the last one's result), the
// watched entries named and read, the window title renewed. The window
// module installs them at load; a step not installed is skipped.
struct VdiInitWindowSteps {
  VdiError (*enable_notifications)(DWORD registration) = nullptr;
  void (*fill_watched)(std::uint8_t* record, DWORD registration) = nullptr;
  void (*renew_title)(std::uint8_t* record) = nullptr;
};
void SetInitWindowSteps(const VdiInitWindowSteps& steps);

// Brings the device on `port` into a known state for `window` (the device
// window, owner of the progress dialog and of the device's registration).
// 0 on success, with the record's initialization result 1; else the first
// failure, which the record's initialization result then holds.
VdiError VdiInitDevice(int device, int port, int modelId, HWND window);

// The communication test of the port (channel 6, 8 passes), repeated while
// the user answers its box with OK; the test channel stays open after a
// pass. 0, -265, or the channel's failure.
VdiError VdiCommTest(int device, int port, int modelId, HWND window);

// Compares the REV field of the device ID with [VDI Settings] "FWRevision"
// of the product INI: 0, -273 for a mismatch (with `show`, the box once per
// device), or the device-ID read's result. The revisions go to the buffers
// (cut to `size`) when given.
VdiError VdiCheckFirmware(LONG device, BOOL show, LPSTR device_revision, LPSTR expected_revision, int size);

// Waits up to `limit_ms` for management object 8 to read 0: 0 when idle,
// -1297 when it stayed busy, or 0 at once when it cannot be read.
VdiError VdiWaitIdle(std::uint8_t* record, DWORD registration, DWORD limit_ms, BOOL progress);

// Waits until bit 0x40 of the configuration status is set, asking the user
// at each failed check: 0, or -1299 when the user cancels or the wait ends.
VdiError VdiWaitFrontPanel(LONG device, DWORD registration);

// Sets the device's clock (object 3) to `time` (seconds since 1970; 0 or a
// value past 0x7FFFFFFF for now), then its 12/24-hour and date order
// settings. Nothing without a registration.
VdiError VdiSetDeviceClock(std::uint8_t* record, DWORD time);

// Factory mode, the counters block, the configuration, the language
// strings and the demo pages.
VdiError VdiPersonalizeDevice(DWORD registration, LONG device, WORD port, WORD model, LONG country);

// Sends the scan map tables of [Scan Map] of the product INI (type 21).
VdiError VdiSendScanMap(std::uint8_t* record);

// Sets each object marked for reset at connection back to 1 from 4 or 5.
void VdiResetObjectsAtConnection(DWORD registration);

// Resets the objects marked for reset at connection and copies the objects
// kept in the cache into [PML Parms].
VdiError VdiSaveObjects(std::uint8_t* record, DWORD registration);

}  // namespace devgate
