// The numbers of homebase's strings and icon in homebase.rc.
#pragma once

#include "platform/windows.h"

namespace homebase {

inline constexpr UINT kIconStartWindow = 4920;

inline constexpr UINT kStrCannotCopy = 10752;
inline constexpr UINT kStrCheckConnection = 10756;
inline constexpr UINT kStrCannotScan = 10759;
inline constexpr UINT kStrFaxInProgress = 10761;
inline constexpr UINT kStrCannotFax = 10762;
inline constexpr UINT kStrScanNotNow = 10803;
inline constexpr UINT kStrTempFileError = 10838;
inline constexpr UINT kStrFaxingError = 10839;
inline constexpr UINT kStrPcNotCommunicating = 10840;

// Box numbers of the message codes.
inline constexpr int kBoxFaxInProgress = 100;
inline constexpr int kBoxFaxError = 101;

}  // namespace homebase
