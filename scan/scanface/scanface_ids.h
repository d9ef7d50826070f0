// The numbers of scanface's resources and controls, named once.
#pragma once

#include "platform/windows.h"

namespace scanface {

// Dialog templates.
inline constexpr UINT kSuiteScanTemplate = 3901;
inline constexpr UINT kTwainScanTemplate = 3953;
inline constexpr UINT kCustomTemplate = 3993;
inline constexpr UINT kOcrOptionsTemplate = 3975;
inline constexpr UINT kWarningTemplate = 4040;
inline constexpr UINT kInfoTemplate = 3980;
inline constexpr UINT kTipTemplate = 4009;
inline constexpr UINT kCopySettingsTemplate = 3996;
inline constexpr UINT kCopyAdjustTemplate = 4007;

// Scan dialog controls.
inline constexpr int kTextRadio = 8252, kPhotoRadio = 8254, kCustomRadio = 8258, kMixedRadio = 8353;
inline constexpr int kTypePicture = 8257, kOcrBox = 8260, kBannerPicture = 8269;
inline constexpr int kDescription = 8273, kSizeText = 8355, kCustomButton = 8351;
inline constexpr int kWhatIsOcrButton = 8338, kSlowScanButton = 8340;
inline constexpr int kWhatIsOcrText = 8342, kSlowScanText = 8343;  // the buttons' captions beside them

// Custom settings controls.
inline constexpr int kResolutionList = 8266, kImageTypeList = 8274, kBrightnessSlider = 8288;
inline constexpr int kHighRadio = 8294, kMediumRadio = 8295, kLowRadio = 8296, kCompressionGroup = 8297;
inline constexpr int kCropPhotoRadio = 8380, kCropMixedRadio = 8381, kNoCropRadio = 8382, kCropGroup = 8384;
inline constexpr int kLightenPicture = 8360, kDarkenPicture = 8359;

// OCR options, the warning, the information dialogs.
inline constexpr int kFirstFormatRadio = 8329;
inline constexpr int kFormatCount = 5;
inline constexpr int kWarningBox = 8409;
inline constexpr int kInfoPicture = 8339, kInfoBox = 8340;

// Copy settings page.
inline constexpr int kCopiesEdit = 8369, kCopiesSpin = 8367, kCopyPhotoRadio = 8378, kCopyMixedRadio = 8406,
                     kCopyBwRadio = 8407, kCollateBox = 8375, kCollateGroup = 8403, kPaperList = 8393,
                     kPaperGroup = 8404, kCopyProductPicture = 8392, kCopyTypePicture = 8385, kCollatePicture = 8395;
// Copy adjustments page.
inline constexpr int kCopyBrightness = 8372, kCopyLighten = 8365, kCopyDarken = 8364, kBestRadio = 8388,
                     kNormalRadio = 8389, kFastRadio = 8390, kQualityGroup = 8387, kQualityInfoButton = 8399,
                     kQualityInfoText = 8405, kPercentEdit = 8373, kPresetList = 8374, kPercentSlider = 8366,
                     kAdjustProductPicture = 8385;

// Bitmaps.
inline constexpr UINT kBmpText = 3944, kBmpCustom = 3946, kBmpPhoto = 3950, kBmpBanner = 3953, kBmpBannerMask = 3965;
inline constexpr UINT kBmpLighten = 3967, kBmpDarken = 3968, kBmpInfoButton = 3979, kBmpTip600 = 3983,
                      kBmpTip1200 = 3984, kBmpWhatIsOcr = 3995, kBmpMixed = 4003;
inline constexpr UINT kBmpProduct = 4008, kBmpProductMask = 4009, kBmpCopyMixed = 4010, kBmpCopyBw = 4012,
                      kBmpCollate = 4013, kBmpNoCollate = 4014, kBmpCollateMask = 4015, kBmpQualityInfo = 4028;
inline constexpr UINT kBmpGreyPhoto = 4035, kBmpGreyMixed = 4036, kBmpGreyCustom = 4037;

// Strings: the Part's numbers first, then ours from 8420.
inline constexpr UINT kStrPhotoSize = 8292, kStrTextSize = 8293, kStrMixedSize = 8294, kStrGreyPhotoSize = 8410,
                      kStrGreyMixedSize = 8311, kStrGreyMixedDescription = 8313;
inline constexpr UINT kStrScanCaption = 8420, kStrPhotoDescription = 8421, kStrGreyPhotoDescription = 8422,
                      kStrTextDescription = 8423, kStrMixedDescription = 8424, kStrCustomDescription = 8425,
                      kStrCurrentSettings = 8426, kStrDotsPerInch = 8427, kStrCropped = 8428;
inline constexpr UINT kStrResolutionNames = 8430;  // 7 names, 75 to 1200 dpi
inline constexpr UINT kStrImageTypeNames = 8440;   // 3: black and white, grey, colour (the description's)
inline constexpr UINT kStrCompressionNames = 8443; // 3: high, medium, low
inline constexpr UINT kStrCustomResolutions = 8450;  // 7 list entries, "(enhanced)" for 600 and 1200
inline constexpr UINT kStrCustomImageTypes = 8460;   // 3 list entries
inline constexpr UINT kStrOcrCaption = 8470;
inline constexpr UINT kStrCopyCaption = 8290, kStrPercentLabel = 8307;
inline constexpr UINT kStrPaperNames[] = {8282, 8308, 8284, 8302, 8283};
inline constexpr UINT kStrPresets = 8480;  // 5 formats, "Actual Size - %d%%" first
inline constexpr UINT kStrStartCopy = 8486;

// Help links.
inline constexpr DWORD kScanHelpLink = 4000, kCustomHelpLink = 4004, kOcrOptionsHelpLink = 4065;
inline constexpr DWORD kWhatIsOcrLink = 9962, kTipLink = 9968, kSlowScanLink = 9978;
inline constexpr DWORD kCopyHelpLink = 3000, kCopyAdjustHelpLink = 3004, kQualityInfoLink = 9960;

}  // namespace scanface
