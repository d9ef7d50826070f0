// The device window (class "vdiDevWnd05"): the hidden window of the manager
// program that connects, watches and reconnects the device. Its states, its
// timers and messages, the shared objects of the device it registers, and
// the watched values it keeps in the device record.
#pragma once

#include <cstdint>

#include "devgate/devgate.h"

namespace devgate {

inline constexpr const char* kDevWindowClass = "vdiDevWnd05";

// Device-window states (record offset 84).
inline constexpr LONG kWindowConnecting = 1;  // the reconnect timer found the device
inline constexpr LONG kWindowConnected = 2;
inline constexpr LONG kWindowOffline = 3;     // no retry, or being reconnected after a resume
inline constexpr LONG kWindowRetrying = 5;    // off line, the reconnect timer runs
inline constexpr LONG kWindowSuspended = 6;

// Timers.
inline constexpr UINT_PTR kProgressTimer = 1;
inline constexpr UINT_PTR kReconnectTimer = 2;
inline constexpr UINT kReconnectPeriodMs = 6000;

// Messages the window takes.
inline constexpr UINT kMsgChannelNotify = 1134;     // chanio's, on the test channel
inline constexpr UINT kMsgObjectNotify = 1135;      // mgmtio's, on the device's registration
inline constexpr UINT kMsgProgressNotify = 1137;    // from the configuration progress dialog
inline constexpr UINT kMsgReconnectPort = 1224;     // wParam the port; answers the reconnection's result
inline constexpr UINT kMsgDisconnect = 1225;
inline constexpr UINT kMsgSharedObjectTrap = 1227;  // wParam the shared object's registration
inline constexpr WORD kChannelLinkLost = 259;

inline constexpr VdiError kVdiNoDeviceWindow = -1286;

// Module message 0: the class, in every process, and the window's steps
// of the initialization (the watched objects, the title).
void VdiRegisterDeviceWindowClass();
void VdiInstallInitSteps();
// Module message 3 (the manager program): the window, unless one exists,
// then the search for the device. -1286 when the window cannot be made.
VdiError VdiStartDeviceWindow();
// Module message 4: the window goes (or, without one, the device is
// disconnected), and the table's slot is cleared.
void VdiStopDeviceWindow();
// Module message 2: the library leaves the process (unloaded, or following
// another root) while its window may live on; the window is made inert and
// destroyed.
void VdiDropDeviceWindow();

// The device window of the record (null without one, or when it is gone).
HWND VdiDeviceWindow(const std::uint8_t* record);
// Whether that window belongs to this process.
bool VdiDeviceWindowIsOurs(const std::uint8_t* record);

// Module messages 5 and 6 of the Dev module.
void VdiOnConnected(std::uint8_t* record);
void VdiOnDisconnected(std::uint8_t* record);

// "%s model %d on LPT%d (%s)" with the model string, derivative, port + 1
// and the connection state's word.
void VdiRenewWindowTitle(const std::uint8_t* record);
// WM_PAINT: the diagnostic view.
void PaintDiagnostics(HWND hwnd, const std::uint8_t* record);
// Repaints the diagnostic view when the window shows.
void VdiRepaintWhenVisible(const std::uint8_t* record);

}  // namespace devgate
