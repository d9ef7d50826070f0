// Finding windows of any process of the root by their place: the children of
// a window, or the top-level windows, one after another by class and title,
// and the top-level windows of one thread.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/user/window.h"

// The first window after `child_after` (from the first when null) among the
// children of `parent` in their order, or among the top-level windows (owned
// ones too) when `parent` is null, whose class and title are the ones given
// (regardless of case; null matches any). Null when there is none, or when
// `child_after` is no such window.
PLATFORM_API HWND FindWindowEx(HWND parent, HWND child_after, LPCSTR class_name, LPCSTR window_name);

// Calls `proc` for each top-level window (owned ones too) that the thread
// made, in their order (as they were made, unless moved), until it answers
// FALSE. FALSE when it did so, or when the thread has no such window.
PLATFORM_API BOOL EnumThreadWindows(DWORD thread_id, WNDENUMPROC proc, LPARAM lparam);
