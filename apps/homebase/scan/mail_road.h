// What the scan to e-mail asks before the viewer starts: the tip dialog
// about mail clients with its help link, and whether a mail client exists.
#pragma once

#include "platform/windows.h"

namespace homebase {

// The tip "EmailClientConfigured" (picture 4978, owned by the requester);
// unless it was not shown, help link 9964 for the default device.
void RunEmailTip(HINSTANCE resources, HWND requester);

// A MAPI client, or the online service's mail when the product INI enables
// it and its client is installed.
bool EmailApplicationAvailable();

}  // namespace homebase
