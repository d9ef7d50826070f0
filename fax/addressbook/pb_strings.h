// String IDs of the library's resource script.
#pragma once

namespace dialcard {

// Names the numbers under which texts are looked up in the resource script, so each value has to
// match its entry there. The report strings in pb_report_layout.h use numbers lying between these,
// such as 6134 and 6221, so a new ID must be free in both headers.
inline constexpr unsigned kStrSlotFormat = 6001;          // "%02d"
inline constexpr unsigned kStrSlotInUse = 6002;           // "%02d in use"
inline constexpr unsigned kStrSlotAssignedTo = 6004;
inline constexpr unsigned kStrSlotNone = 6006;            // "none"
inline constexpr unsigned kStrGroupColumn = 6121;         // "(group)"
// These four run in another order than the menu commands in pb_reports.h, where 35768 is the quick
// reference, so no fixed offset leads from a command to its text.
inline constexpr unsigned kStrPrintDetailList = 6166;
inline constexpr unsigned kStrPrintSummaryList = 6167;
inline constexpr unsigned kStrPrintQuickReference = 6168;
inline constexpr unsigned kStrPrintSpeedDialSummary = 6169;
inline constexpr unsigned kStrTitles = 6201;              // the built-in titles, comma-separated
inline constexpr unsigned kStrDuplicateCaption = 6308;
inline constexpr unsigned kStrDuplicateText = 6309;
inline constexpr unsigned kStrSlotRangeText = 6319;
inline constexpr unsigned kStrSlotRangeCaption = 6320;
inline constexpr unsigned kStrMembersLostText = 6321;
inline constexpr unsigned kStrMembersLostCaption = 6322;
inline constexpr unsigned kStrCorruptCaption = 6340;
inline constexpr unsigned kStrCorruptText = 6341;
inline constexpr unsigned kStrCorruptUnknown = 6342;
inline constexpr unsigned kStrPastCaption = 6347;
inline constexpr unsigned kStrPastText = 6348;
inline constexpr unsigned kStrDatabaseFileError = 6358;
// Cause 14 gives 6372, the last free number; cause 15 would give 6373, which is kStrPathSuffix.
inline constexpr unsigned kStrFileCauseFirst = 6359;      // cause 1; cause n is 6358 + n
inline constexpr unsigned kStrPathSuffix = 6373;
inline constexpr unsigned kStrRecordType = 6374;
inline constexpr unsigned kStrOutOfMemoryCaption = 6377;
inline constexpr unsigned kStrOutOfMemoryText = 6378;
inline constexpr unsigned kStrSlotUsedCaption = 6385;
inline constexpr unsigned kStrSlotUsedText = 6386;
inline constexpr unsigned kStrTimeRangeCaption = 6390;
inline constexpr unsigned kStrTimeRangeText = 6391;
inline constexpr unsigned kStrSoftwareError = 6392;
inline constexpr unsigned kStrNoCrossRef = 6393;
inline constexpr unsigned kStrAddFailed = 6394;
inline constexpr unsigned kStrQuoteCaption = 6396;
inline constexpr unsigned kStrQuoteText = 6397;

}  // namespace dialcard
