// The features page's controls, icons and messages (templates 139 and 131).
#pragma once

namespace features_controls {

inline constexpr int kPortraitRadio = 380;  // orientation group: portrait, landscape
inline constexpr int kLandscapeRadio = 381;
inline constexpr int kCopiesEdit = 312;
inline constexpr int kCopiesSpin = 313;
inline constexpr int kCopiesLabel = 311;
inline constexpr int kOrderedCheck = 310;
inline constexpr int kMirrorCheck = 328;
inline constexpr int kAuxCheck = 353;
inline constexpr int kDuplexNoneRadio = 573;  // duplex group: none, book, tablet
inline constexpr int kDuplexBookRadio = 574;
inline constexpr int kDuplexTabletRadio = 575;
inline constexpr int kDuplexLabel = 572;
inline constexpr int kPagesEdit = 314;
inline constexpr int kPagesSpin = 315;
inline constexpr int kPagesLabel = 1011;
inline constexpr int kBordersCheck = 1001;  // layout option 4
inline constexpr int kPosterNoneRadio = 1002;  // poster group: none, 2 x 2, 3 x 3, 4 x 4
inline constexpr int kPoster2Radio = 1003;
inline constexpr int kPoster3Radio = 1004;
inline constexpr int kPoster4Radio = 1005;
inline constexpr int kPosterLabel = 1006;
inline constexpr int kPosterIcon = 1007;
inline constexpr int kDuplexIcon = 1008;
inline constexpr int kPagesIcon = 1009;
inline constexpr int kOrientationIcon = 1010;
inline constexpr int kPortraitLabel = 401;
inline constexpr int kLandscapeLabel = 403;
inline constexpr int kDefaultsButton = 247;

// Icons of the resource module.
inline constexpr int kDuplexNoneIcon = 660;
inline constexpr int kDuplexBookIcon = 661;
inline constexpr int kDuplexTabletIcon = 662;
inline constexpr int kPortraitIcon = 609;  // also "no poster" and "one page per sheet"
inline constexpr int kLandscapeIcon = 610;
inline constexpr int kPortraitMirroredIcon = 102;
inline constexpr int kLandscapeMirroredIcon = 101;
inline constexpr int kPoster2Icon = 1529;
inline constexpr int kPoster3Icon = 1530;
inline constexpr int kPoster4Icon = 1531;
inline constexpr int kTwoPagesIcon = 1528;
inline constexpr int kFourPagesIcon = 1526;

// Messages the page posts to itself; their parameters carry nothing.
inline constexpr unsigned kUpdatePagesIcon = 1124;
inline constexpr unsigned kUpdateOrientationIcon = 1125;
inline constexpr unsigned kUpdateEnableState = 1126;

// Strings: the default number text, the conflict message.
inline constexpr unsigned kOneString = 834;
inline constexpr unsigned kConflictCaption = 1871;
inline constexpr unsigned kConflictText = 1872;

// The printer with two-sided printing, posters and pages per sheet.
inline constexpr unsigned kFullFeaturesPrinter = 37;
inline constexpr unsigned kFullFeaturesTemplate = 139;
inline constexpr unsigned kFeaturesTemplate = 131;

}  // namespace features_controls
