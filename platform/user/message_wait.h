// Waiting for kernel objects and for the calling thread's input at once.
// The objects are looked at in their order, so the first signalled one
// answers (an auto-reset event or a mutex is taken as a wait takes it); the
// thread's queue answers when it holds input of the kinds asked for, any
// that waits there, not only what came since the queue was last looked at.
// The time-out runs on the root clock. Waiting for every object at once
// (wait_all) is not offered: it fails with ERROR_INVALID_PARAMETER.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/kernel/handles.h"

inline constexpr DWORD QS_KEY = 0x0001;
inline constexpr DWORD QS_MOUSEMOVE = 0x0002;
inline constexpr DWORD QS_MOUSEBUTTON = 0x0004;
inline constexpr DWORD QS_POSTMESSAGE = 0x0008;
inline constexpr DWORD QS_TIMER = 0x0010;
inline constexpr DWORD QS_PAINT = 0x0020;  // never answers: paints are sent, not queued
inline constexpr DWORD QS_SENDMESSAGE = 0x0040;
inline constexpr DWORD QS_HOTKEY = 0x0080;
inline constexpr DWORD QS_ALLPOSTMESSAGE = 0x0100;
inline constexpr DWORD QS_MOUSE = QS_MOUSEMOVE | QS_MOUSEBUTTON;
inline constexpr DWORD QS_INPUT = QS_MOUSE | QS_KEY;
inline constexpr DWORD QS_ALLEVENTS = QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY;
inline constexpr DWORD QS_ALLINPUT = QS_ALLEVENTS | QS_SENDMESSAGE;

inline constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

// WAIT_OBJECT_0 + i for the first signalled handle (WAIT_ABANDONED_0 + i
// for a mutex whose holder ended), WAIT_OBJECT_0 + count when the queue has
// input, WAIT_TIMEOUT, or WAIT_FAILED (a bad handle, more than
// MAXIMUM_WAIT_OBJECTS - 1 handles, wait_all).
PLATFORM_API DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all, DWORD timeout_ms,
                                             DWORD wake_mask);
