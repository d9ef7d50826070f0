// The status window of the device: a modeless dialog of the class
// "QXLStatusDlgClass" with its picture, message text and front-panel
// mirror, its tray icon and menu, and the programs its commands start.
#pragma once

#include <cstdint>
#include <string>

#include "devgate/stat/stat_layout.h"
#include "devgate/stat/stat_model.h"
#include "devgate/devgate_api.h"
#include "platform/windows.h"

namespace devgate {

inline constexpr char kStatClass[] = "QXLStatusDlgClass";
inline constexpr UINT kStatTemplate = 1806;
inline constexpr UINT kStatMenu = 1807;
inline constexpr UINT kStatTrayIcon = 1808, kStatPhotoIcon = 2308;
inline constexpr UINT kStatClassIcon = 1805;
inline constexpr UINT kStatTimer = 100, kStatTimerMs = 400;
// The window's private messages.
inline constexpr UINT kStatMenuClosed = 2024, kStatTrayCallback = 2025, kStatResetDisplay = 2026,
                      kStatShowRequest = 2027, kStatSoftwareEnable = 2028, kStatFirstReply = 2029,
                      kStatLastReply = 2033;
// The buttons, in the order they are placed.
inline constexpr int kStatOk = 9255, kStatAlign = 9256, kStatCancel = 9253, kStatFaxLog = 9257, kStatHelp = 9252,
                     kStatReconnect = 9254;
// The menu's commands.
inline constexpr UINT kCmdDisplayStatus = 37071, kCmdFax = 37072, kCmdCopy = 37073, kCmdScan = 37074,
                      kCmdEmail = 37076, kCmdHelp = 37078, kCmdSettings = 37079, kCmdMyImages = 37080,
                      kCmdStartManager = 37070, kCmdAbout = 37068, kCmdClose = 37069;

// Module message 7: the block and the window; -262 when either fails.
LONG StatCreateWindow(std::uint8_t* record);
// Module message 8.
void StatDestroyWindow(std::uint8_t* record);
// Module messages 5, 6 and 11 for the device's status.
void StatConnection(std::uint8_t* record, bool connected);
void StatValueChanged(std::uint8_t* record, DWORD id, LONG value, const std::string& text);
// The window, null when there is none.
HWND StatWindow();
// The layout the window was given.
const StatLayout& StatWindowLayout();
// The message text the window shows now (the cycled text in cycling mode).
std::string StatShownText();

}  // namespace devgate

extern "C" {
DEVGATE_API INT_PTR CALLBACK StatDialog(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
DEVGATE_API LRESULT CALLBACK StatDlgWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
}
