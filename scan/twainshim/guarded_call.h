// A call of the real source's entry under the exception guard: an exception
// shows the warning box "Exception Raised"; OK makes the call a failure,
// Cancel passes the exception on to the caller. Only C++ exceptions are
// caught: a fault in the real source (a signal here) ends the process.
#pragma once

#include "platform/twain/twain.h"

namespace twainshim {

TW_UINT16 GuardedEntryCall(DSENTRYPROC entry, const char* entry_name, TW_IDENTITY* origin, TW_UINT32 group,
                           TW_UINT16 argument, TW_UINT16 message, TW_MEMREF data);

}  // namespace twainshim
