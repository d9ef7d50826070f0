// The send-fax dialogs' templates, controls, commands, bitmaps and shared
// flag bits.
#pragma once

#include "platform/windows.h"

namespace dialcard {

inline constexpr UINT kSendFaxTemplate = 3021;
inline constexpr UINT kColorSendFaxTemplate = 3100;
inline constexpr UINT kMoreFaxMenu = 3104;

enum : UINT {
  kSfTitleLabel = 6020, kSfTitle = 6023, kSfFirstLabel = 6021, kSfFirst = 6022, kSfLastLabel = 6024, kSfLast = 6026,
  kSfFaxLabel = 6195, kSfFax = 6111, kSfVoiceLabel = 6196, kSfVoice = 6124, kSfCompanyLabel = 6025,
  kSfCompany = 6027, kSfAddToBook = 6113, kSfClearEntry = 6115, kSfCreateList = 6139, kSfRecipientBox = 6135,
  kSfRecipients = 6138, kSfAddToList = 6161, kSfRemoveName = 6136, kSfCover = 6144, kSfCoverEdit = 6141,
  kSfPaper = 6146, kSfSendNow = 6147, kSfSendLater = 6148, kSfPreview = 6149,
  // The colour dialog's.
  kSfStandardBlack = 6229, kSfFineBlack = 6230, kSfPhotoBlack = 6231, kSfStandardColor = 6232,
  kSfFineColor = 6233, kSf300Black = 6234, kSfTips = 6235, kSfColorFaxing = 6237, kSfMoreFax = 6238,
  kSfResolutionImage = 6239,
};

enum : UINT { kCmdFaxLog = 35772, kCmdPhoneBook = 35773, kCmdSendSettings = 35774, kCmdReceiveSettings = 35775 };

// A button's double click (BN_DOUBLECLICKED), which check boxes and radio
// buttons of the older style send.
inline constexpr WORD kButtonDoubleClicked = 5;

// Resolutions: the radio buttons' places in the group.
enum : int {
  kResStandardBlack = 0, kResFineBlack = 1, kResStandardColor = 2, kResFineColor = 3, kRes300Black = 4,
  kResPhotoBlack = 5,
};

// Send types.
enum : int { kSendNone = 0, kSendNow = 1, kSendLater = 2, kSendPreview = 3 };

// "ActiveUI": a send-fax dialog is open; "ActiveTask": a fax is being made
// from the document tray.
inline constexpr LONG kActiveUISendFax = 0x04;
inline constexpr LONG kActiveTaskTrayFax = 0x80;

}  // namespace dialcard
