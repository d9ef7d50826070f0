// The source manager's log below the root ("twain/dsm.log"): one line per
// call, written when the call returns, so a request a source makes from
// inside an application's call stands before that call's line.
//
//   <origin Id> -> <destination Id, 0 the manager> <group> <argument> <message> <return code> state <n>
//
// The state is the manager's view of the application's session after the
// call (the standard's states 1 to 7; 3 once the manager is open).
#pragma once

#include "platform/twain/twain.h"

namespace lumaro::twain {

void LogCall(TW_UINT32 origin, TW_UINT32 destination, TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message,
             TW_UINT16 result, int state);

}  // namespace lumaro::twain
