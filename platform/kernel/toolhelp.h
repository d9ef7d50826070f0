// Toolhelp: snapshots of the root's processes, their threads and a process's
// modules (CreateToolhelp32Snapshot, Process32First/Next, Thread32First/Next,
// Module32First/Next); a snapshot is closed with CloseHandle.
//
// Programs find these by name in the kernel module (GetModuleHandle
// ("KERNEL32") and GetProcAddress), which offers them only where the system
// as it reports itself has them: Windows 9x, and NT 5.0 and later
// (lumaro::SetReportedVersion), never NT 4.0. The calls themselves answer on
// any version.
//
// szExeFile holds the program's whole Windows path, as on Windows 9x. A
// module's hModule is its place in the snapshot's list (the program is 1),
// not the handle its process knows it by; modBaseAddr is null.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/kernel/error.h"
#include "platform/kernel/handles.h"

inline constexpr DWORD TH32CS_SNAPHEAPLIST = 0x1;
inline constexpr DWORD TH32CS_SNAPPROCESS = 0x2;
inline constexpr DWORD TH32CS_SNAPTHREAD = 0x4;
inline constexpr DWORD TH32CS_SNAPMODULE = 0x8;
inline constexpr DWORD TH32CS_SNAPALL = 0xF;
inline constexpr DWORD TH32CS_INHERIT = 0x80000000u;
inline constexpr int MAX_MODULE_NAME32 = 255;
// A record whose dwSize is too small for it.
inline constexpr DWORD ERROR_BAD_LENGTH = 24;

struct PROCESSENTRY32 {
  DWORD dwSize;
  DWORD cntUsage;
  DWORD th32ProcessID;
  ULONG_PTR th32DefaultHeapID;
  DWORD th32ModuleID;
  DWORD cntThreads;
  DWORD th32ParentProcessID;  // 0 when no process of the root started it
  LONG pcPriClassBase;
  DWORD dwFlags;
  CHAR szExeFile[MAX_PATH];
};
using LPPROCESSENTRY32 = PROCESSENTRY32*;

struct THREADENTRY32 {
  DWORD dwSize;
  DWORD cntUsage;
  DWORD th32ThreadID;
  DWORD th32OwnerProcessID;
  LONG tpBasePri;
  LONG tpDeltaPri;
  DWORD dwFlags;
};
using LPTHREADENTRY32 = THREADENTRY32*;

struct MODULEENTRY32 {
  DWORD dwSize;
  DWORD th32ModuleID;
  DWORD th32ProcessID;
  DWORD GlblcntUsage;
  DWORD ProccntUsage;
  BYTE* modBaseAddr;
  DWORD modBaseSize;
  HMODULE hModule;
  CHAR szModule[MAX_MODULE_NAME32 + 1];
  CHAR szExePath[MAX_PATH];
};
using LPMODULEENTRY32 = MODULEENTRY32*;

// Processes and threads are those of the whole root; modules those of
// `process_id` (0: the caller). INVALID_HANDLE_VALUE with
// ERROR_INVALID_PARAMETER when modules are asked of no live process of the root.
PLATFORM_API HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD process_id);
// FALSE with ERROR_BAD_LENGTH when dwSize is smaller than the record, with
// ERROR_NO_MORE_FILES past the last entry or when the snapshot holds none of
// the kind, with ERROR_INVALID_HANDLE for no snapshot.
PLATFORM_API BOOL Process32First(HANDLE snapshot, LPPROCESSENTRY32 entry);
PLATFORM_API BOOL Process32Next(HANDLE snapshot, LPPROCESSENTRY32 entry);
PLATFORM_API BOOL Thread32First(HANDLE snapshot, LPTHREADENTRY32 entry);
PLATFORM_API BOOL Thread32Next(HANDLE snapshot, LPTHREADENTRY32 entry);
PLATFORM_API BOOL Module32First(HANDLE snapshot, LPMODULEENTRY32 entry);
PLATFORM_API BOOL Module32Next(HANDLE snapshot, LPMODULEENTRY32 entry);
