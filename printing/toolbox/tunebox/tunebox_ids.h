// The resource and control numbers of the configuration tool (tuneres.dll).
#pragma once

namespace tunebox {

inline constexpr unsigned kWarningTemplate = 120;
inline constexpr unsigned kMainTemplate = 121;
inline constexpr unsigned kRestartTemplate = 122;
inline constexpr unsigned kErrorText = 577;
inline constexpr unsigned kErrorCaption = 579;
inline constexpr int kBannerBitmap = 101;
inline constexpr int kIcon = 102;

inline constexpr int kHelpButton = 53;
inline constexpr int kDefaultsButton = 247;
inline constexpr int kBannerControl = 250;
inline constexpr int kPortRedirection = 234;
inline constexpr int kLargeMemory = 246;
inline constexpr int kImageSharpening = 248;
inline constexpr int kThunking = 4000;
// The black treatment's radio buttons: automatic (2), composite (0), pure black (1).
inline constexpr int kBlackAutomatic = 253;
inline constexpr int kBlackComposite = 254;
inline constexpr int kBlackPure = 255;

inline constexpr const char* kHelpFile = "tunebox.HLP";
inline constexpr const char* kInstanceMutex = "Is_HackerMenu_Running";

}  // namespace tunebox
