// The setup page's control, string and command IDs, and the flags of the
// capability lists' descriptors it reads.
#pragma once

#include <cstdint>

namespace setup_controls {

inline constexpr int kPaperSizeCombo = 436;
inline constexpr int kPaperSizeLabel = 570;
inline constexpr int kPaperTypeCombo = 305;
inline constexpr int kPaperTypeLabel = 571;
inline constexpr int kPaperTypeList = 1002;
inline constexpr int kMediaMenuButton = 1003;
inline constexpr int kSourceCombo = 437;
inline constexpr int kSourceLabel = 572;
inline constexpr int kCutSheetRadio = 383;
inline constexpr int kCutSheetLabel = 406;
inline constexpr int kBannerRadio = 382;
inline constexpr int kBannerLabel = 405;
inline constexpr int kQuality0Radio = 351;  // the group's first: quality 0, 1, 2 follow as 351, 350, 352
inline constexpr int kQuality1Radio = 350;
inline constexpr int kQuality2Radio = 352;
inline constexpr int kQuality0Label = 371;
inline constexpr int kQuality1Label = 370;
inline constexpr int kQuality2Label = 372;
inline constexpr int kPortraitRadio = 380;
inline constexpr int kLandscapeRadio = 381;
inline constexpr int kPortraitLabel = 401;
inline constexpr int kLandscapeLabel = 403;
inline constexpr int kViewGrowButton = 2000;
inline constexpr int kPicturePlace = 601;
inline constexpr int kDefaultsButton = 247;

// The printer's pictures and masks.
inline constexpr unsigned kSetupOnlyPicture = 965;
inline constexpr unsigned kSetupOnlyMask = 966;
inline constexpr unsigned kGroupBPicture = 967;
inline constexpr unsigned kGroupBMask = 968;

// The one-line list box of the paper type (messages of the system's list box).
inline constexpr unsigned kListAddString = 0x0180;
inline constexpr unsigned kListResetContent = 0x0184;

inline constexpr unsigned kFirstMediaCommand = 4000;  // 4000 + media ID
inline constexpr unsigned kLastMediaCommand = 0xFFFF;
inline constexpr unsigned kMediaCommandBase = 4000;

inline constexpr unsigned kConflictCaption = 1873;
inline constexpr unsigned kConflictText = 1874;
inline constexpr unsigned kViewGrowString = 2531;
inline constexpr unsigned kMediaGroupTitleBase = 496;  // + media ID / 16

inline constexpr int kLetterPaper = 1;
inline constexpr int kA4Paper = 9;
inline constexpr std::uint16_t kBannerMedia = 65;

// Paper size descriptors' user-interface flags.
inline constexpr std::uint16_t kPaperBannerOneSided = 0x0001;
inline constexpr std::uint16_t kPaperCustomSize = 0x0002;
inline constexpr std::uint16_t kPaperOneSidedOnly = 0x0008;
inline constexpr std::uint16_t kPaperPagesPerSheetAllowed = 0x0010;
inline constexpr std::uint16_t kPaperPosterAllowed = 0x0020;
inline constexpr std::uint16_t kPaperViewGrowSource = 0x0040;
inline constexpr std::uint16_t kPaperHidden = 0x4000;

// Media descriptors' user-interface flags.
inline constexpr std::uint8_t kMediaQuality0 = 0x01;
inline constexpr std::uint8_t kMediaQuality1 = 0x02;
inline constexpr std::uint8_t kMediaQuality2 = 0x04;
inline constexpr std::uint8_t kMediaTwoSided = 0x08;
inline constexpr std::uint8_t kMediaBanner = 0x10;
inline constexpr std::uint8_t kMediaMirrored = 0x20;

}  // namespace setup_controls
