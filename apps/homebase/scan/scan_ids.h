// The scan hand-off's boxes and strings (homebase.rc).
#pragma once

#include "platform/windows.h"

namespace homebase {

inline constexpr int kBoxScanRunning = 300;
inline constexpr int kBoxScanNotNow = 301;
inline constexpr int kBoxViewerNeverCame = 302;
inline constexpr DWORD kCodeNotCommunicating = 0x9113271A;
inline constexpr DWORD kCodeNoEmailApplication = 0x900A0000;

inline constexpr UINT kStrScanRunning = 10758;
inline constexpr UINT kStrNoEmailApplication = 10821;

}  // namespace homebase
