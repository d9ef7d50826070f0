// The numbers of the fax log program's resources and messages: templates,
// controls, texts, the icon, help links and message codes, each named once
// (the list pages' in their own header, included here).
#pragma once

#include "fax/control/faxjournal/pages/fax_log_page_ids.h"
#include "platform/windows.h"

namespace faxjournal {

// The sheet's icon group, also drawn when it is minimised.
inline constexpr UINT kIconFaxLog = 3700;

// The pages' templates after the list pages' (their header names those).
inline constexpr UINT kSettingsTemplate = 3706;
inline constexpr UINT kBlockedTemplate = 3711;

// Help links of the sheet and its pages.
inline constexpr DWORD kPendingHelp = 6300;
inline constexpr DWORD kSentHelp = 6304;
inline constexpr DWORD kReceivedHelp = 6308;
inline constexpr DWORD kSettingsHelp = 6312;
inline constexpr DWORD kBlockedHelp = 6316;
inline constexpr DWORD kSheetHelp = 6304;

// The settings page: report printing radios, their explanation, the button
// that has the device print its log, and the hidden receive group.
inline constexpr int kReportOff = 7764;
inline constexpr int kReportSendError = 7765;
inline constexpr int kReportReceiveError = 7766;
inline constexpr int kReportAnyError = 7767;
inline constexpr int kReportAfterSend = 7768;
inline constexpr int kReportEveryFax = 7769;
inline constexpr int kReceiveToPrinter = 7771;
inline constexpr int kReceiveToPC = 7772;
inline constexpr int kPrintDeviceLog = 7780;
inline constexpr int kReceiveExplanation = 7783;
inline constexpr int kReportExplanation = 7784;
inline constexpr int kReceiveGroup = 7785;

// The blocked numbers page.
inline constexpr int kBlockedList = 7778;
inline constexpr int kRemoveBlocked = 7779;

// Texts.
inline constexpr UINT kStrSheetCaption = 7773;  // "$ProdFullName$ Fax Log"
inline constexpr UINT kStrSettingsCaption = 7775;
inline constexpr UINT kStrNewFaxes = 7792;
inline constexpr UINT kStrNotResponding = 7793;
inline constexpr UINT kStrNoReport = 7796;
inline constexpr UINT kStrReportAfterSend = 7797;
inline constexpr UINT kStrReportAnyError = 7798;
inline constexpr UINT kStrReportEveryFax = 7799;
inline constexpr UINT kStrToPrinter = 7840;
inline constexpr UINT kStrToPC = 7841;
inline constexpr UINT kStrBlank = 7842;
inline constexpr UINT kStrReportSendError = 7843;
inline constexpr UINT kStrReportReceiveError = 7844;
inline constexpr UINT kStrClose = 7847;

// Messages the sheet gets from its shared objects' traps (lParam: the new
// value), and the settings page from its management-object registration.
inline constexpr UINT kLogChangedMessage = 2024;
inline constexpr UINT kNewFaxMessage = 2025;
inline constexpr UINT kShutdownMessage = 2026;
inline constexpr UINT kDeviceObjectMessage = 2024;

// FaxLogChanged's bits: which view's log changed.
inline constexpr LPARAM kPendingChanged = 0x1;
inline constexpr LPARAM kSentChanged = 0x10;
inline constexpr LPARAM kReceivedChanged = 0x100;

// Suite message codes: severity in bits 28-30, help link in the low 16 bits.
inline constexpr DWORD kNewFaxBox = 0x910E18A4;       // information, link 6308
inline constexpr DWORD kNotRespondingBox = 0x910E271A;  // information, link 10010
inline constexpr DWORD kNotConnectedBox = 0xA10E271A;   // warning, link 10010

}  // namespace faxjournal
