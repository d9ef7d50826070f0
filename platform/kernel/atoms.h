// The process's local atom table: strings kept by a 16-bit number, compared
// without regard to case and counted, so that each AddAtom needs its own
// DeleteAtom. String atoms are numbered from 0xC000; a number below 0xC000
// (MAKEINTATOM, or the text "#n") is an integer atom that is never stored.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

#define MAKEINTATOM(i) (reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTATOMW(i) (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))

// 0 when the text is empty, longer than 255 characters or the table is full.
PLATFORM_API ATOM AddAtom(LPCSTR text);
PLATFORM_API ATOM AddAtomW(LPCWSTR text);
// 0 when no such atom exists.
PLATFORM_API ATOM FindAtom(LPCSTR text);
PLATFORM_API ATOM FindAtomW(LPCWSTR text);
// Lowers the atom's count and removes it at 0; answers 0 on success, the atom
// itself when there is no such atom (as Windows does).
PLATFORM_API ATOM DeleteAtom(ATOM atom);
// The atom's text (cut to size - 1); its length, 0 when there is no such atom.
PLATFORM_API UINT GetAtomNameW(ATOM atom, LPWSTR buffer, int size);
