// Movable global memory: blocks reached through a handle of the process and
// locked to a pointer while in use. The handle survives a reallocation; the
// pointer may not.
#pragma once

#include <cstddef>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_NOCOMPACT = 0x0010;
inline constexpr UINT GMEM_NODISCARD = 0x0020;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GMEM_MODIFY = 0x0080;
inline constexpr UINT GMEM_DISCARDABLE = 0x0100;
inline constexpr UINT GMEM_SHARE = 0x2000;
inline constexpr UINT GMEM_DDESHARE = 0x2000;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
inline constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

PLATFORM_API HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
PLATFORM_API HGLOBAL GlobalReAlloc(HGLOBAL memory, std::size_t bytes, UINT flags);
PLATFORM_API LPVOID GlobalLock(HGLOBAL memory);
PLATFORM_API BOOL GlobalUnlock(HGLOBAL memory);
PLATFORM_API std::size_t GlobalSize(HGLOBAL memory);
PLATFORM_API HGLOBAL GlobalFree(HGLOBAL memory);

// The local heap: the global memory functions under their local names (one
// heap per process either way). A block's pointer comes from LocalLock.
inline constexpr UINT LMEM_FIXED = 0x0000;
inline constexpr UINT LMEM_MOVEABLE = 0x0002;
inline constexpr UINT LMEM_ZEROINIT = 0x0040;
inline constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;
PLATFORM_API HLOCAL LocalAlloc(UINT flags, std::size_t bytes);
PLATFORM_API LPVOID LocalLock(HLOCAL memory);
PLATFORM_API BOOL LocalUnlock(HLOCAL memory);
PLATFORM_API std::size_t LocalSize(HLOCAL memory);
// Null when freed; the handle when it is not a block of this process.
PLATFORM_API HLOCAL LocalFree(HLOCAL memory);
