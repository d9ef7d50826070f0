// The send-fax dialogs' messages: captions, string IDs of the texts, and
// their style words.
#pragma once

#include "platform/windows.h"

namespace dialcard {

inline constexpr char kSendFaxSource[] = "SendFax1";
inline constexpr char kColorSendFaxSource[] = "SendFax2";

inline constexpr char kCapSendFaxFailed[] = "Send Fax Failed";
inline constexpr char kCapNoRecipients[] = "No Recipients For Fax";
inline constexpr char kCapFaxNumberRequired[] = "Fax Number Required";
inline constexpr char kCapDuplicateRecipient[] = "Duplicate Recipient";
inline constexpr char kCapRequiredFieldsMissing[] = "Required Fields Missing";
inline constexpr char kCapCommunicationError[] = "Communication Error";
inline constexpr char kCapLoadDocumentTray[] = "Load Document Tray";
inline constexpr char kCapDocumentUnavailable[] = "Document Unavailable";
inline constexpr char kCapEmptyFax[] = "Empty Fax?";

enum : UINT {
  kStrAddToList = 6131, kStrInclude = 6132, kStrDiscard = 6133,
  kStrPendingTyped = 6251, kStrPendingOne = 6252, kStrPendingMany = 6253,
  kStrAskTyped = 6254, kStrAskOne = 6255, kStrAskMany = 6256,
  kStrNoRecipients = 6346, kStrLoadTray = 6352, kStrSystemFileError = 6354,
  kStrEmptyFax = 6376, kStrDocumentUnavailable = 6380, kStrDuplicateRecipient = 6382,
  kStrConfirmRecipients = 6383, kStrConfirmText = 6384, kStrFaxNumberModified = 6388, kStrFaxNumberTyped = 6389,
  kStrCommunicationError = 6399, kStrPcFaxResolutionCaption = 6407, kStrPcFaxResolution = 6408,
  kStrColorFaxResolutionCaption = 6411, kStrColorFaxResolution = 6412, kStrSendFaxFailed = 6414,
};

inline constexpr DWORD kStyleSendFaxFailed = 0xC1012752;
inline constexpr DWORD kStyleSendFaxStop = 0xB1011770;
inline constexpr DWORD kStyleConfirmRecipients = 0x81011774;
inline constexpr DWORD kStyleDuplicateRecipient = 0xA1011774;
inline constexpr DWORD kStyleCommunication = 0xA101271A;
inline constexpr DWORD kStyleTray = 0xA0010000;
inline constexpr DWORD kStyleResolution = 0x91011770;

// Button sets of the suite message box.
inline constexpr DWORD kButtonsOK = 0;
inline constexpr DWORD kButtonsOKCancel = 1;
inline constexpr DWORD kButtonsRetryCancel = 5;

}  // namespace dialcard
