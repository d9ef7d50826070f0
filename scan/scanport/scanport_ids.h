// The numbers of scanport's resources, each named once.
#pragma once

#include "platform/windows.h"

namespace scanport {

// Texts of the boxes and status dialogs.
inline constexpr UINT kStrScanFailure = 8720;        // caption
inline constexpr UINT kStrDisconnected = 8721;
inline constexpr UINT kStrInsertDocument = 8722;
inline constexpr UINT kStrScannerNotLoaded = 8723;   // caption
inline constexpr UINT kStrDeviceBusy = 8724;
inline constexpr UINT kStrOcrFailed = 8725;
inline constexpr UINT kStrFailToOcr = 8726;          // caption
inline constexpr UINT kStrCannotStart = 8727;
inline constexpr UINT kStrNoImageDirectory = 8728;
inline constexpr UINT kStrCalibrating = 8729;        // caption
inline constexpr UINT kStrPleaseWait = 8730;
inline constexpr UINT kStrNoDiskSpace = 8731;
inline constexpr UINT kStrCannotComplete = 8732;
inline constexpr UINT kStrProcessing = 8733;
inline constexpr UINT kStrCannotCrop = 8734;
inline constexpr UINT kStrDetails = 8735;            // the error dialog's second button
inline constexpr UINT kStrOneBlank = 8736;           // caption of the wait dialog
inline constexpr UINT kStrTwoBlanks = 8737;          // caption of the details box
inline constexpr UINT kStrOk = 8775;
inline constexpr UINT kStrProductName = 8779;

// The wait picture and its mask.
inline constexpr UINT kBmpWait = 4107;
inline constexpr UINT kBmpWaitMask = 4108;

}  // namespace scanport
