// The numbers of the wizard's resources: page templates, controls, texts and
// pictures, each named once.
#pragma once

#include "platform/windows.h"

namespace faxprimer {

// Page templates, the cancel question and the end of the chain.
inline constexpr UINT kPageIntro = 2805;
inline constexpr UINT kPageFinish = 2809;
inline constexpr UINT kPageName = 2808;
inline constexpr UINT kPageLine = 2810;
inline constexpr UINT kPageFaxNumber = 2811;
inline constexpr UINT kPagePhoneNumber = 2812;
inline constexpr UINT kPageSharedNumber = 2813;
inline constexpr UINT kPageAnswering = 2814;
inline constexpr UINT kPageModem = 2815;
inline constexpr UINT kPageTestPage = 2817;
inline constexpr UINT kPageMatch = 2818;
inline constexpr UINT kCancelQuestion = 2820;
inline constexpr UINT kPageOutsideLine = 2821;
inline constexpr UINT kEndOfWizard = 0;

// Controls every page has.
inline constexpr int kBackButton = 5543;
inline constexpr int kNextButton = 5544;
inline constexpr int kPictureFrame = 5545;
inline constexpr int kHelpButton = 5546;

// The pages' own controls.
inline constexpr int kNameEdit = 5506;
inline constexpr int kCompanyEdit = 5507;
inline constexpr int kOutsideLineYes = 5548;
inline constexpr int kSeparateLineYes = 5519;
inline constexpr int kFaxNumberEdit = 5521;
inline constexpr int kPhoneNumberEdit = 5522;
inline constexpr int kSharedNumberEdit = 5516;
inline constexpr int kAnsweringQuestion = 5526;
inline constexpr int kAnsweringYes = 5509;
inline constexpr int kAnsweringYesText = 5547;
inline constexpr int kModemYes = 5531;
inline constexpr int kPrintTestPage = 5538;
inline constexpr int kViewReadMe = 5537;
inline constexpr int kMatchSeparate = 5530;
inline constexpr int kViewSummary = 5547;

// Texts.
inline constexpr UINT kStrAnsweringQuestion = 5501;
inline constexpr UINT kStrAnsweringYes = 5502;
inline constexpr UINT kStrBlankFax = 5513;
inline constexpr UINT kStrBlankFaxCaption = 5514;
inline constexpr UINT kStrBlankShared = 5515;
inline constexpr UINT kStrBlankSharedCaption = 5516;
inline constexpr UINT kStrSingle = 5519;
inline constexpr UINT kStrDouble = 5520;
inline constexpr UINT kStrTriple = 5521;
inline constexpr UINT kStrNotSpecified = 5522;
inline constexpr UINT kStrCommsCaption = 5523;
inline constexpr UINT kStrCommsText = 5524;
inline constexpr UINT kStrDoubleAndTriple = 5525;
inline constexpr UINT kStrReinsertCd = 5526;
inline constexpr UINT kStrReinsertCdCaption = 5527;
inline constexpr UINT kWizardMacroTable = 5600;
inline constexpr UINT kProductMacroTable = 12832;
inline constexpr UINT kDateNames = 12784;
inline constexpr WORD kMacroFlags = 0x3C00;

// Pictures; 2833 also gives the wizard palette.
inline constexpr UINT kPictureTestPage = 2826;
inline constexpr UINT kPictureName = 2827;
inline constexpr UINT kPictureLine = 2828;
inline constexpr UINT kPictureNumber = 2829;
inline constexpr UINT kPicturePhone = 2830;
inline constexpr UINT kPictureModem = 2831;
inline constexpr UINT kPictureDevice = 2833;

// Frame window messages: run the wizard; the ShutdownRequest trap.
inline constexpr UINT kRunWizardMessage = 2024;
inline constexpr UINT kShutdownMessage = 2025;

}  // namespace faxprimer
