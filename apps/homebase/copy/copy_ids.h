// The numbers of the copy through the PC: its messages, its boxes, its
// strings and the device library's statuses it tells apart.
#pragma once

#include "platform/windows.h"

namespace homebase {

// The copy's request and the transfers' done messages (wParam the event
// set, lParam the final status).
inline constexpr UINT kCopyRequest = 3026;
inline constexpr UINT kUploadDone = 2030;
inline constexpr UINT kDownloadDone = 2031;
// Only the end of a transfer is reported, with this wParam.
inline constexpr WORD kTransferEndEvents = 1024;

// Boxes.
inline constexpr int kBoxCopyRunning = 200;
inline constexpr int kBoxDeviceBusy = 201;
inline constexpr int kBoxFeederEmpty = 202;  // class 2
inline constexpr int kBoxTransferFailed = 203;
inline constexpr int kBoxDisconnected = 204;

// Strings.
inline constexpr UINT kStrCopyRunning = 10751;
inline constexpr UINT kStrCannotCopy = 10752;
inline constexpr UINT kStrDeviceBusy = 10753;
inline constexpr UINT kStrLoadDocument = 10754;
inline constexpr UINT kStrNotLoaded = 10755;
inline constexpr UINT kStrCheckConnection = 10756;
inline constexpr UINT kStrInternalError = 10757;
inline constexpr UINT kStrDisconnected = 10760;
inline constexpr UINT kStrTemporaryFile = 10838;

// Statuses: the device is busy; a transfer stopped before its end; the
// temporary file could not be made (in the low 16 bits).
inline constexpr LONG kStatusDeviceBusy = -780;
inline constexpr LONG kStatusStoppedEarly = -1935;
inline constexpr LONG kStatusTemporaryFile = -267;

// The management object whose first byte's bit 0x40 says the device takes
// no PC copy now, and its size.
inline constexpr DWORD kCopyBlockObject = 99;
inline constexpr BYTE kNoPcCopyBit = 0x40;
// Copy defaults of the device: items of vdiDevGetInfo.
inline constexpr WORD kInfoDeviceNumber = 10;
inline constexpr WORD kInfoDefaultCopies = 18;
inline constexpr WORD kInfoDefaultCollate = 19;

// DisplayCopyUI's answer for Cancel.
inline constexpr LONG kCopyDialogCancelled = 2;

}  // namespace homebase
