// markup's string IDs for the cover pages (markup.rc).
#pragma once

#include "platform/base/wintypes.h"

namespace markup {

inline constexpr UINT kStrDefaultCover = 6508;     // "profess"
inline constexpr UINT kStrBitmapMissing = 6515;
inline constexpr UINT kStrBitmapCopyBack = 6516;
inline constexpr UINT kStrBitmapHeadline = 6517;
// The product's macro table, carried by every suite module.
inline constexpr UINT kCoverMacroTable = 12832;

}  // namespace markup
