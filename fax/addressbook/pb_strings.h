// String IDs of the library's resource script.
#pragma once

namespace dialcard {

inline constexpr unsigned kStrSlotFormat = 6001;          // "%02d"
inline constexpr unsigned kStrGroupColumn = 6121;         // "(group)"
inline constexpr unsigned kStrMembersLostText = 6321;
inline constexpr unsigned kStrMembersLostCaption = 6322;
inline constexpr unsigned kStrCorruptCaption = 6340;
inline constexpr unsigned kStrCorruptText = 6341;
inline constexpr unsigned kStrCorruptUnknown = 6342;
inline constexpr unsigned kStrDatabaseFileError = 6358;
inline constexpr unsigned kStrFileCauseFirst = 6359;      // cause 1; cause n is 6358 + n
inline constexpr unsigned kStrPathSuffix = 6373;
inline constexpr unsigned kStrRecordType = 6374;
inline constexpr unsigned kStrOutOfMemoryCaption = 6377;
inline constexpr unsigned kStrOutOfMemoryText = 6378;
inline constexpr unsigned kStrSoftwareError = 6392;
inline constexpr unsigned kStrNoCrossRef = 6393;

}  // namespace dialcard
