// The numbers of the property, value and underlay dialogs: templates, their
// controls, help links and strings, each named once.
#pragma once

#include "platform/base/wintypes.h"

namespace docscope::dlg {

// Templates.
inline constexpr UINT kIddValue = 3402;
inline constexpr UINT kIddListChoice = 3403;
inline constexpr UINT kIddTwoValue = 3404;
inline constexpr UINT kIddFloatValue = 3406;
inline constexpr UINT kIddNumberOfColors = 3407;
inline constexpr UINT kIddUnderlay = 3408;
inline constexpr UINT kIddBitmapLocation = 3423;
inline constexpr UINT kIddTextEntry = 3424;
inline constexpr UINT kIddRectProperties = 3432;
inline constexpr UINT kIddBitmapProperties = 3433;
inline constexpr UINT kIddTextProperties = 3434;
inline constexpr UINT kIddHighlightProperties = 3435;
inline constexpr UINT kIddCoverTextProperties = 3438;
inline constexpr UINT kIddLineProperties = 3439;

// Controls.
inline constexpr int kHelpButton = 9;
inline constexpr int kValueEdit = 7000;
inline constexpr int kValueBar = 7001;
inline constexpr int kValueLabel = 7002;
inline constexpr int kChoiceList = 7003;
inline constexpr int kSecondEdit = 7009;
inline constexpr int kCheckBox = 7012;
inline constexpr int kSecondBar = 7016;
inline constexpr int kComboBox = 7018;       // also the underlay's pattern box
inline constexpr int kComboLabel = 7021;     // also the second label, and the dithering group
inline constexpr int kItalic = 7013;
inline constexpr int kBold = 7017;
inline constexpr int kSizeBox = 7022;
inline constexpr int kDepth1 = 7027;         // also the underlay's "&Tile"
inline constexpr int kDepth4 = 7029;         // also the underlay's "&Stretch"
inline constexpr int kDepth8 = 7030;
inline constexpr int kDepth16 = 7031;
inline constexpr int kDepth24 = 7032;
inline constexpr int kDepth32 = 7033;
inline constexpr int kDitherNone = 7034;
inline constexpr int kDitherPhotos = 7035;
inline constexpr int kDitherGraphics = 7062;
inline constexpr int kTile = 7027;
inline constexpr int kStretch = 7029;
inline constexpr int kBrowse = 7039;
inline constexpr int kPathEdit = 7040;
inline constexpr int kTextEdit = 7041;
inline constexpr int kOutlineNone = 7043;
inline constexpr int kOutlineThin = 7044;
inline constexpr int kOutlineThick = 7045;
inline constexpr int kUnderline = 7051;
inline constexpr int kFaceBox = 7052;
inline constexpr int kSample = 7069;
inline constexpr int kBlue = 7071;
inline constexpr int kGreen = 7072;
inline constexpr int kMagenta = 7073;
inline constexpr int kYellow = 7074;
inline constexpr int kFillNone = 7076;
inline constexpr int kFillWhite = 7077;
inline constexpr int kFillBlack = 7078;
inline constexpr int kWidthList = 7079;

// Help links: the dialogs' own (all share 7004) and the Help buttons' topics.
inline constexpr DWORD kDialogHelpLink = 7004;
inline constexpr DWORD kRectHelpTopic = 7039;
inline constexpr DWORD kBitmapHelpTopic = 7036;
inline constexpr DWORD kTextEntryHelpTopic = 7320;
inline constexpr DWORD kTextPropertiesHelpTopic = 7032;
inline constexpr DWORD kHighlightHelpTopic = 7034;
inline constexpr DWORD kLineHelpTopic = 7038;

// Strings.
inline constexpr UINT kIdsAmount = 7461;
inline constexpr UINT kIdsEnterTextHere = 7462;
inline constexpr UINT kIdsZoom = 7560;

}  // namespace docscope::dlg
