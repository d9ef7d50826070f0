// The text a control asks its owner for when it needs it (a list view's
// LVN_GETDISPINFO, a tooltip's TTN_NEEDTEXT), shared by the controls'
// headers so that any of them can be included with any other.
#pragma once

#include "platform/base/wintypes.h"

inline LPSTR const LPSTR_TEXTCALLBACK = reinterpret_cast<LPSTR>(static_cast<INT_PTR>(-1));
