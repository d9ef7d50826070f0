// The numbers of faxflow's dialogs, controls and strings.
#pragma once

namespace faxflow {

inline constexpr int kDlgBlockedNumber = 5300;
inline constexpr int kDlgReceivedNotRetrieved = 5301;
inline constexpr int kDlgReceivedNotViewed = 5302;
inline constexpr int kDlgColourRefused = 5303;
inline constexpr int kCtlContinue = 11750;
inline constexpr int kCtlBlockedNumber = 11752;

// Strings are numbered apart from controls: 11750 and 11752 are each both a control and a string.
// LoadString finds a string by its number, so the resources must carry the same one.
inline constexpr unsigned kStrFrom = 11750;
inline constexpr unsigned kStrTo = 11751;
inline constexpr unsigned kStrPreviewTitle = 11752;
inline constexpr unsigned kStrPrinterName = 11753;
inline constexpr unsigned kStrTrayScanFailed = 11754;

}  // namespace faxflow
