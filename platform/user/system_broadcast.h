// What the system's own processes broadcast to the programs' windows (the
// spooler's "devices" change when a printer comes or goes).
#pragma once

#include "platform/base/wintypes.h"

namespace lumaro::user {

// Sends WM_SETTINGCHANGE with the section name to every top-level window of
// the root, as a process of the system does: each window's thread takes it
// as a sent message at its next message retrieval (or while it waits for a
// send of its own), with its own copy of the name. Nobody waits for the
// answers, so a window of the caller's thread is never called from inside
// the caller's own call.
void BroadcastSettingChange(const char* section);
// The same for a message without data (WM_SYSCOLORCHANGE), parameters 0.
void BroadcastSystemMessage(UINT msg);

}  // namespace lumaro::user
