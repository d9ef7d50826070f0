// markup's string IDs for the cover pages (markup.rc).
#pragma once

#include "platform/base/wintypes.h"

namespace markup {

inline constexpr UINT kStrDefaultCover = 6508;     // "profess"
inline constexpr UINT kStrSubjectTooLong = 6509;
inline constexpr UINT kStrMessageTooLong = 6510;
inline constexpr UINT kStrBothTooLong = 6511;
inline constexpr UINT kStrCoverDataHeadline = 6512;
inline constexpr UINT kStrEditButton = 6513;
inline constexpr UINT kStrContinueButton = 6514;
inline constexpr UINT kStrBitmapMissing = 6515;
inline constexpr UINT kStrBitmapCopyBack = 6516;
inline constexpr UINT kStrBitmapHeadline = 6517;
// The product's macro table, carried by every suite module.
inline constexpr UINT kCoverMacroTable = 12832;

}  // namespace markup
