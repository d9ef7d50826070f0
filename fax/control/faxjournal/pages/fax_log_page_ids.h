// The numbers of the fax log's list pages: templates, controls, strings,
// help links and message codes, each named once.
#pragma once

#include "platform/windows.h"

namespace faxjournal {

// Templates.
inline constexpr UINT kPendingTemplate = 3703;
inline constexpr UINT kSentTemplate = 3704;
inline constexpr UINT kReceivedTemplate = 3705;
inline constexpr UINT kUploadTemplate = 3710;

// Controls: the list placeholders and the command buttons.
inline constexpr UINT kReceivedList = 7786;
inline constexpr UINT kSentList = 7787;
inline constexpr UINT kPendingList = 7788;
inline constexpr UINT kPrintLogButton = 7752;
inline constexpr UINT kViewFaxButton = 7758;
inline constexpr UINT kDeleteFaxButton = 7759;
inline constexpr UINT kPrintFaxButton = 7760;
inline constexpr UINT kRescheduleButton = 7761;
inline constexpr UINT kCancelFaxButton = 7762;
inline constexpr UINT kBlockFaxButton = 7773;

// Column headings.
inline constexpr UINT kStrDate = 7751;
inline constexpr UINT kStrName = 7752;
inline constexpr UINT kStrFaxNumber = 7753;
inline constexpr UINT kStrPages = 7754;
inline constexpr UINT kStrStatus = 7755;
inline constexpr UINT kStrDuration = 7838;
inline constexpr UINT kStrStationId = 7839;

// Viewer titles.
inline constexpr UINT kStrReceivedFrom = 7756;
inline constexpr UINT kStrSendTo = 7757;
inline constexpr UINT kStrFaxView = 7758;

// Status texts.
inline constexpr UINT kStrUnknown = 7759;
inline constexpr UINT kStrCompletedColour = 7869;

// Box texts and the caption.
inline constexpr UINT kStrCaption = 7774;
inline constexpr UINT kStrUploadFailed = 7779;
inline constexpr UINT kStrNoDataFile = 7780;
inline constexpr UINT kStrNoStationId = 7781;
inline constexpr UINT kStrBlocked = 7782;
inline constexpr UINT kStrBlockFailed = 7784;
inline constexpr UINT kStrBlockListFull = 7786;
inline constexpr UINT kStrDeleteFailed = 7789;
inline constexpr UINT kStrDeleteEntry = 7790;
inline constexpr UINT kStrDeleteWithData = 7791;
inline constexpr UINT kStrAlreadyBlocked = 7848;
inline constexpr UINT kStrMemoryFull = 7852;

// The report: titles, headings and tab layouts, the status box.
inline constexpr UINT kStrPendingTitle = 7854;
inline constexpr UINT kStrReceivedTitle = 7855;
inline constexpr UINT kStrSentTitle = 7856;
inline constexpr UINT kStrPendingHeading = 7857;
inline constexpr UINT kStrPendingRowTabs = 7858;
inline constexpr UINT kStrPendingHeadingTabs = 7859;
inline constexpr UINT kStrSentHeading = 7860;
inline constexpr UINT kStrSentRowTabs = 7861;
inline constexpr UINT kStrSentHeadingTabs = 7862;
inline constexpr UINT kStrReceivedHeading = 7863;
inline constexpr UINT kStrReceivedRowTabs = 7864;
inline constexpr UINT kStrReceivedHeadingTabs = 7865;
inline constexpr UINT kStrPrintingLog = 7866;
inline constexpr UINT kStrCancelButton = 7867;
inline constexpr UINT kStrProductName = 12757;
inline constexpr WORD kReportStringBase = 12850;
inline constexpr UINT kDayNamesBase = 7800;
inline constexpr UINT kReportLogo = 5702;

// Message codes of the boxes (kind in bits 28-30, help link in the low 16).
inline constexpr DWORD kCodeNoData = 0x910E27DE;
inline constexpr DWORD kCodeUploadFailed = 0x910E18A4;
inline constexpr DWORD kCodeMemoryFull = 0xA10E28A4;
inline constexpr DWORD kCodeDelete = 0x910E18A0;
inline constexpr DWORD kCodeBlockInfo = 0x910E18AC;
inline constexpr DWORD kCodeBlockWarning = 0xA10E18AC;

// Messages: the upload's transfer notices, the log printing box's press.
inline constexpr UINT kUploadNotice = 2024;
inline constexpr UINT kPrintStatusNotice = 1425;

}  // namespace faxjournal
