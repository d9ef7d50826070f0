// The ink ordering program's resource numbers.
#pragma once

namespace inkorder {

// Low Ink Level Advisory.
inline constexpr int kAdvisoryDialog = 4706;
inline constexpr int kAdviceText = 10264;
inline constexpr int kBlackGroup = 10252;
inline constexpr int kBlackPicture = 10253;  // shows bitmap 4700
inline constexpr int kBlackPartLabel = 10259;
inline constexpr int kBlackPartNumbers = 10254;
inline constexpr int kOrderingInfoButton = 10260;
inline constexpr int kAdvisoryOrderButton = 10262;

// Ordering Information.
inline constexpr int kOrderingDialog = 4704;
inline constexpr int kOrderingOrderButton = 10261;
inline constexpr int kSuppliesTourButton = 10275;

// Web Access Provider choice.
inline constexpr int kChoiceDialog = 4702;
inline constexpr int kChoiceText = 10250;
inline constexpr int kUseOnlineServiceBox = 10251;

inline constexpr int kCartridgeBitmap = 4700;

// Strings.
inline constexpr int kStrOnlineServiceFailed = 10268;  // "... (%s) DIDN'T OPEN."
inline constexpr int kStrBrowserFailed = 10271;
inline constexpr int kStrOrderAddress = 10272;

}  // namespace inkorder
