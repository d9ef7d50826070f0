// The global atom table every process of the root shares: the local
// table's rules (case-insensitive in the 8-bit text, counted, string atoms
// from 0xC000, integer atoms never stored), kept in a named shared area
// under a named mutex, so an atom outlives the process that added it while
// any process of the root has the table open.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

// 0 when the text is empty, longer than 255 characters or the table is full.
PLATFORM_API ATOM GlobalAddAtom(LPCSTR text);
// 0 when no such atom exists.
PLATFORM_API ATOM GlobalFindAtom(LPCSTR text);
// Lowers the count and removes the atom at 0; answers 0 on success, the
// atom itself when there is no such atom.
PLATFORM_API ATOM GlobalDeleteAtom(ATOM atom);
// The text (cut to size - 1); its length, 0 when there is no such atom.
PLATFORM_API UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);
