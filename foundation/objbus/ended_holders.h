// Holders that have ended: a lock whose owning process is gone, and the
// registrations of processes that are gone. A program killed before it
// unlocked or unregistered would otherwise hold its lock for good and count
// among an object's references for good; as with the platform's robust
// mutexes, an owner that is gone holds nothing. Called under the library's
// mutex.
#pragma once

#include "foundation/objbus/object_record.h"
#include "foundation/objbus/objbus.h"

namespace objbus {

// True when a process of that ID ran and has ended; 0 and this process never
// have. A later process given the same ID counts as the old one.
bool ProcessEnded(DWORD process_id);

// True when `o` is locked by a process that still runs. A lock left by an
// ended process is released on the way, quietly: no unlock event is fired,
// the next locker's lock event tells the watchers.
bool LockHeldByLiveProcess(ObjectRecord& o);

// Frees the registrations of `object` made by ended processes, `keep` aside
// (the caller's own): their list entries and blocks go, and the reference
// count falls by as many. Their traps stay in the event table, where firing
// passes over windows that no longer exist.
void DropRegistrationsOfEndedProcesses(DWORD object, ObjRegistration keep);

}  // namespace objbus
