// The numbers of the service program's resources (maintpanel.rc): its
// dialogs, pages, strings and controls.
#pragma once

namespace maintpanel {

// Dialogs and pages.
inline constexpr unsigned kPasswordDialog = 129;
inline constexpr unsigned kAlignmentDialog = 133;
inline constexpr unsigned kGeneralPage = 107;
inline constexpr unsigned kParametersPage = 130;
inline constexpr unsigned kResetsPage = 131;
inline constexpr unsigned kTestsPage = 132;
inline constexpr unsigned kWarningIcon = 131;

// Strings.
inline constexpr unsigned kSheetCaption = 1;
inline constexpr unsigned kPortPassedText = 2;
inline constexpr unsigned kPortFailedText = 3;
inline constexpr unsigned kPortPassedTitle = 4;
inline constexpr unsigned kPortFailedTitle = 5;
inline constexpr unsigned kErrorTitle = 6;
inline constexpr unsigned kConnectionFailedTitle = 7;
inline constexpr unsigned kOfflineTitle = 8;
inline constexpr unsigned kOfflineText = 9;
inline constexpr unsigned kResetTitle = 10;
inline constexpr unsigned kPartialResetText = 11;
inline constexpr unsigned kSemiFullResetText = 12;
inline constexpr unsigned kOutOfMemoryText = 13;

// Password dialog.
inline constexpr int kPasswordEdit = 1000;
inline constexpr int kPasswordOk = 1002;

// General page.
inline constexpr int kCleanButton = 1010;
inline constexpr int kAlignButton = 1011;
inline constexpr int kVerticalTofButton = 1013;  // hidden
inline constexpr int kBoardRevision = 1014;
inline constexpr int kServiceIdField = 1015;
inline constexpr int kFirmwareVersion = 1017;
inline constexpr int kSoftwareVersion = 1018;

// Parameters page.
inline constexpr int kParameterNumber = 1003;
inline constexpr int kCurrentValue = 1004;
inline constexpr int kGetButton = 1005;
inline constexpr int kSetButton = 1006;
inline constexpr int kNewValue = 1011;
inline constexpr int kParameterReport = 1012;

// Resets page.
inline constexpr int kSemiFullReset = 1007;
inline constexpr int kPartialReset = 1008;

// Tests/Reports page.
inline constexpr int kSelfTest = 1013;
inline constexpr int kFaxLogReport = 1015;
inline constexpr int kCountersReport = 1016;
inline constexpr int kCableTestButton = 1017;  // hidden
inline constexpr int kIoTest = 1018;
inline constexpr int kExtendedBox = 1019;
inline constexpr int kTarskButton = 1020;
inline constexpr int kLastAssert = 1065;
inline constexpr int kFaxTraceReport = 1066;
inline constexpr int kLastAssertLabel = 1067;
inline constexpr int kFaxTraceLabel = 1068;
inline constexpr int kFaxLogLabel = 1069;

// Dialog 133.
inline constexpr int kPrintTestPage = 1010;
inline constexpr int kVerticalReset = 1011;
inline constexpr int kVerticalSet = 1012;
inline constexpr int kTofReset = 1013;
inline constexpr int kTofSet = 1014;
inline constexpr int kFirstTofChoice = 1030;  // 1030-1042
inline constexpr int kFirstVerticalChoice = 1044;  // 1044-1056

}  // namespace maintpanel
