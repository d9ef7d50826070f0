// The numbers of the scan road: the image view's scan messages, the
// notices it asks the scanning library for, and the texts it shows.
#pragma once

#include "platform/windows.h"

namespace docscope {

inline constexpr UINT kMsgScanDialogClosed = WM_USER + 2;  // 1026: code 1 start, 2 Cancel
inline constexpr UINT kMsgScanNotify = WM_USER + 3;        // 1027: 16 new page, 8 and 4 end, 128 cancelled
inline constexpr UINT kMsgStartAcquisition = WM_USER + 6;  // 1030: the view starts its acquisition
// Notify options of the acquisition: every notice but the dialog's.
inline constexpr WORD kScanNotifyOptions = 252;
// The scan settings' copy-data kind, and the bytes it carries.
inline constexpr ULONG_PTR kCopyDataScanSettings = 1;
inline constexpr DWORD kScanSettingsBytes = 40;
// The word posted to a -w requester when the scan cannot start.
inline constexpr WPARAM kHandedOverStartFailed = 4;
// The end notices handled as the acquisition's end.
inline constexpr WPARAM kScanEndedOther = 4;

inline constexpr UINT kIdsEmailImageName = 7601;  // "email"
inline constexpr UINT kIdsEmailTypes = 7602;

// The product registry values of the slow-scan measure (section Env).
inline constexpr const char* kSlowScanThreshold = "SlowScanThreshold";
inline constexpr const char* kSlowScan = "SlowScan";
inline constexpr DWORD kDefaultSlowScanMs = 30000;

}  // namespace docscope
