// Named shared memory: file mappings backed by the paging file, which here is a
// file below the root. A new section is zero-filled; it lives while a live
// process maps it or holds a handle to it, and the first process to open it
// after that starts it afresh. A view keeps its section alive after the
// section's handle is closed.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/virtual_memory.h"  // the page rights

inline constexpr DWORD FILE_MAP_COPY = 0x0001;
inline constexpr DWORD FILE_MAP_WRITE = 0x0002;
inline constexpr DWORD FILE_MAP_READ = 0x0004;
inline constexpr DWORD FILE_MAP_ALL_ACCESS = 0x000F001F;

// Sections backed by the paging file (file == INVALID_HANDLE_VALUE), or by a
// user file opened with read access (and write access for PAGE_READWRITE):
// size 0 maps the whole file, a larger size grows it. A user file's section
// keeps the file open, and so its share mode, while the section or a view
// lives; its name is ignored.
PLATFORM_API HANDLE CreateFileMapping(HANDLE file, LPSECURITY_ATTRIBUTES attributes, DWORD protect,
                                      DWORD size_high, DWORD size_low, LPCSTR name);
PLATFORM_API HANDLE OpenFileMapping(DWORD access, BOOL inherit, LPCSTR name);
PLATFORM_API LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offset_high, DWORD offset_low,
                                  std::size_t bytes);
PLATFORM_API BOOL UnmapViewOfFile(LPCVOID view);

namespace lumaro {
// The size of the section behind a handle (0 when it is not one).
PLATFORM_API std::size_t FileMappingSize(HANDLE mapping);
}  // namespace lumaro
