// The driver-signing notice's resource numbers.
#pragma once

namespace errlaunch {

inline constexpr int kNoticeDialog = 105;
inline constexpr int kNoticePicture = 129;  // bitmap: the system's warning screen
inline constexpr int kNoticeText = 1000;    // the warning to come
inline constexpr int kNoticeChoice = 1001;  // what to choose then
inline constexpr int kHelpButton = 103;     // does nothing
inline constexpr int kNextButton = 104;     // closes the notice

}  // namespace errlaunch
