// The process status module "psapi.dll", which programs load by file name
// from their own directory and call through GetProcAddress: the types of its
// exports. It lists the processes of the root and each one's modules, over
// the same records as Toolhelp (platform/kernel/toolhelp.h).
//
//   EnumProcesses(ids, bytes, needed): the IDs of the root's processes, as
//     many as fit in `bytes`; `needed` gets the bytes written. TRUE.
//   EnumProcessModules(process, modules, bytes, needed): the modules of a
//     process opened with OpenProcess (or GetCurrentProcess), its program
//     first; `needed` gets the bytes all of them take. A module's handle is
//     its place in that list (the program is 1), meaningful only to
//     GetModuleFileNameExA of the same process.
//   GetModuleFileNameExA(process, module, buffer, size): the module's
//     Windows path (the program's for a null module), cut to fit with its
//     terminator; the characters copied, 0 on failure.
//
// FALSE (or 0) with ERROR_INVALID_PARAMETER for missing buffers or a process
// that has ended, ERROR_INVALID_HANDLE for a handle of no process.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/kernel/handles.h"

using LPENUMPROCESSES = BOOL(WINAPI*)(DWORD* process_ids, DWORD bytes, DWORD* bytes_needed);
using LPENUMPROCESSMODULES = BOOL(WINAPI*)(HANDLE process, HMODULE* modules, DWORD bytes, DWORD* bytes_needed);
using LPGETMODULEFILENAMEEXA = DWORD(WINAPI*)(HANDLE process, HMODULE module, LPSTR file_name, DWORD size);
