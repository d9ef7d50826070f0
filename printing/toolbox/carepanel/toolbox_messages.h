// The toolbox's window messages (WM_USER based) and command numbers; 1031
// (status ended) is the status server's kMsgStatusEnded.
#pragma once

#include <cstdint>

namespace carepanel {

inline constexpr unsigned kMsgShow = 1032;
inline constexpr unsigned kMsgClose = 1036;
inline constexpr unsigned kMsgStartPage = 1040;
inline constexpr unsigned kMsgWatchJob = 1041;
inline constexpr unsigned kMsgChangePrinter = 1042;
inline constexpr unsigned kMsgDuplexPrompt = 1043;
inline constexpr unsigned kMsgCommState = 1049;
inline constexpr unsigned kNotifyBase = 1054;  // the status server's notifications to the page on top
inline constexpr unsigned kMsgError = 1054;
inline constexpr unsigned kMsgRefresh = 1057;
inline constexpr unsigned kMsgStatusEndedToMain = 1058;
inline constexpr unsigned kMsgInkChanged = 1060;
inline constexpr unsigned kMsgWarning = 1061;

inline constexpr unsigned kCmdAbout = 1302;      // system menu
inline constexpr unsigned kStringAboutItem = 707;
inline constexpr unsigned kStringTitleBase = 2048;  // + model

inline constexpr const char* kFreeIoMessage = "TboxFreeIOMessage";
inline constexpr std::uint32_t kRequestFromLink = 12;  // lParam of 1040 from a page's P link

}  // namespace carepanel
