// twainshim, the TWAIN data source the source manager finds ("twainshim.ds"):
// a redirector that answers the identity from the product INI and forwards
// every other triplet to the real source the INI names.
#pragma once

#include "platform/twain/twain.h"
#include "platform/windows.h"

extern "C" TW_UINT16 DS_Entry(TW_IDENTITY* origin, TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message,
                              TW_MEMREF data);
