// Pages of the process's address space, reserved, committed and protected
// as a whole region at a time (VirtualAlloc, VirtualProtect, VirtualFree).
// A region's base lies on the allocation granularity (64 KB); its pages are
// reserved (no access) or committed with one of the page rights below.
// Generated code is written on read-write pages and run on execute-read ones.
#pragma once

#include <cstddef>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

inline constexpr DWORD MEM_COMMIT = 0x00001000;
inline constexpr DWORD MEM_RESERVE = 0x00002000;
inline constexpr DWORD MEM_DECOMMIT = 0x00004000;
inline constexpr DWORD MEM_RELEASE = 0x00008000;

inline constexpr DWORD PAGE_NOACCESS = 0x01;
inline constexpr DWORD PAGE_READONLY = 0x02;
inline constexpr DWORD PAGE_READWRITE = 0x04;
inline constexpr DWORD PAGE_WRITECOPY = 0x08;
inline constexpr DWORD PAGE_EXECUTE = 0x10;
inline constexpr DWORD PAGE_EXECUTE_READ = 0x20;
inline constexpr DWORD PAGE_EXECUTE_READWRITE = 0x40;
inline constexpr DWORD PAGE_EXECUTE_WRITECOPY = 0x80;

// Without an address: a new region of `size` bytes (rounded up to pages),
// reserved, and committed too with MEM_COMMIT; its pages read as zero.
// With an address inside a region this layer made: MEM_COMMIT commits the
// pages the range touches with `protect` (committed pages keep their bytes).
// Null with the last error set when the call is refused.
PLATFORM_API LPVOID VirtualAlloc(LPVOID address, std::size_t size, DWORD type, DWORD protect);
// The pages the range touches, all committed and in one region, get
// `protect`; *old receives the first page's rights before the change.
PLATFORM_API BOOL VirtualProtect(LPVOID address, std::size_t size, DWORD protect, PDWORD old);
// MEM_RELEASE: the whole region, given its base and a size of 0.
// MEM_DECOMMIT: the pages the range touches go back to reserved and lose
// their bytes; size 0 at the base decommits the whole region.
PLATFORM_API BOOL VirtualFree(LPVOID address, std::size_t size, DWORD type);
