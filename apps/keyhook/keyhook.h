// keyhook: a hook on every sent message of the root that makes one chosen
// window paste or close a dialog when a chosen message reaches it. The
// image viewer installs it for its Copy To; one stored hook serves both.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

#ifdef KEYHOOK_EXPORTS
#define KEYHOOK_API LUMARO_EXPORT
#else
#define KEYHOOK_API
#endif

// TRUE when the hook is set (or, while one is stored, kept); stores the
// target window and the message that makes it restore, come forward and
// press Ctrl+V.
KEYHOOK_API BOOL WINAPI InstallPasteHook(HWND target, UINT message);
// The same, storing the message that makes the target's thread press Esc.
KEYHOOK_API BOOL WINAPI InstallEscHook(HWND target, UINT message);
// FALSE when no hook is stored; else removes it, clears the stored handle
// and answers the removal's result.
KEYHOOK_API BOOL WINAPI UninstallPasteHook();
KEYHOOK_API BOOL WINAPI UninstallEscHook();
