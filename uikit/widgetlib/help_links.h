// The help and web-link service, loaded by the file name the product INI
// gives under "Nebro" for the duration of each call.
#pragma once

#include "platform/windows.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace widgetlib {

HMODULE OwnModule();
void SetOwnModule(HMODULE module);
HMODULE StringModule();
void SetStringModule(HMODULE module);

HMODULE LoadNebroLibrary();
BOOL LaunchNebroHelpLink(HWND window, DWORD device_id, DWORD link_id);
BOOL PreTestNebroHelpLink(DWORD device_id, DWORD link_id);
BOOL LaunchNebroContextHelp(DWORD device_id, const tagNEBROLinkMapEntry* link_map, const HELPINFO* info);

}  // namespace widgetlib
