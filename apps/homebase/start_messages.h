// The numbers of the messages the hidden start window takes, fixed because
// every program of the suite posts them, and the names they go by here.
#pragma once

#include "platform/windows.h"

namespace homebase {

inline constexpr char kStartClass[] = "QXLStartClass05";
inline constexpr char kStartTitle[] = "QXLStartWindow";

// From the window itself and the shared objects' traps.
inline constexpr UINT kMsgDestroyOnce = 2025;
inline constexpr UINT kMsgShutdownTrap = 2026;     // lParam: new value of "ShutdownRequest"
inline constexpr UINT kMsgDeviceConnectTrap = 2027;  // lParam: 1 connected, 2 disconnected
inline constexpr UINT kMsgRequestShutdown = 2028;
inline constexpr UINT kMsgSoftwareEnableTrap = 2029;  // lParam: new bit set
inline constexpr UINT kMsgCopyUploadDone = 2030;
inline constexpr UINT kMsgCopyDownloadDone = 2031;
inline constexpr UINT kMsgManagement = 2032;
inline constexpr UINT kMsgAutoPromptOnDemand = 2033;
inline constexpr UINT kMsgInitialise = 2034;

// Requests of other programs: wParam the requester's window, lParam the
// message it wants back (reply.h).
inline constexpr UINT kReqFeederFax = 3024;
inline constexpr UINT kReqQuickNoteFax = 3025;
inline constexpr UINT kReqCopy = 3026;
inline constexpr UINT kReqProbe = 3027;
inline constexpr UINT kReqScanToViewer = 3028;
inline constexpr UINT kMsgScanDialogEnded = 3029;
inline constexpr UINT kReqAbout = 3030;
inline constexpr UINT kMsgCloseAutoPrompt = 3031;
inline constexpr UINT kMsgMinimiseAutoPrompt = 3032;
inline constexpr UINT kMsgViewerReady = 3033;
inline constexpr UINT kMsgCancelHandOver = 3034;
inline constexpr UINT kMsgHandOverNow = 3035;
inline constexpr UINT kReqScanToMail = 3036;
inline constexpr UINT kMsgPanelScan = 3037;
inline constexpr UINT kReqDeviceScanNoBusyTest = 3038;
inline constexpr UINT kReqDeviceScan = 3039;
inline constexpr UINT kMsgFaxError = 3040;  // lParam: the status code

// The auto-prompt window's own messages that the start window sends it.
inline constexpr UINT kAutoPromptSetOnDemand = 3031;  // wParam 1
inline constexpr UINT kAutoPromptDestroy = 3026;

// The scan hand-off's timers.
inline constexpr UINT_PTR kScanTimerFirst = 150;
inline constexpr UINT_PTR kScanTimerSecond = 151;

}  // namespace homebase
