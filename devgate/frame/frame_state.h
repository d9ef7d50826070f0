// What the library keeps per process: its module, its resource module, its
// view of the shared area "devgate" and of its shared sections, and whether
// the process start has run. Attach and detach come from the module's entry
// point; a module linked at start-up is attached as it loads and is never
// detached at the process's end, so nothing shared depends on the detach.
#pragma once

#include "platform/windows.h"

namespace devgate {

void AttachProcess(HINSTANCE instance);
void DetachProcess();

// A process that changes roots (a test between its cases) leaves the old
// root's shared state and attaches to the new root's; the exports that
// reach shared state call this first.
void FollowRoot();

// Once per process, by the first registration or vdiInitialize: the debug
// settings of the port's device model, the date and time settings and the
// library's version.
void RunProcessStart(DWORD port);
bool ProcessStarted();
void ClearProcessStarted();

HINSTANCE LibraryInstance();
// The module of the library's strings, menus and dialogs ("DevInfc", or the
// library itself).
HMODULE ResourceModule();
void SetResourceModule(HMODULE module);
// The blockmem area "devgate" (0 before attach).
DWORD SharedArea();

}  // namespace devgate
