// The Help buttons with topics of their own: the topic opened through the
// link service for the suite's default device.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/base/handles.h"

namespace docscope::dlg {

// FALSE when the link service or its entry is missing (then Help does nothing).
BOOL OpenHelpTopic(HWND dialog, DWORD link_id);

}  // namespace docscope::dlg
