// Starting programs. A program gets both its arguments, split by the Windows
// rules, and the raw command line (GetCommandLine), which no shell ever sees.
// Names resolve through the root's program directory; documents opened with
// ShellExecute go to the program their extension names in HKEY_CLASSES_ROOT.
#pragma once

#include <string>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/kernel/handles.h"

// The show states (SW_...) belong to the window layer; a program's show
// state is not passed on here.
inline constexpr UINT SE_ERR_NOASSOC = 31;

struct STARTUPINFO {
  DWORD cb;
  LPSTR lpReserved;
  LPSTR lpDesktop;
  LPSTR lpTitle;
  DWORD dwX, dwY, dwXSize, dwYSize, dwXCountChars, dwYCountChars, dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  LPBYTE lpReserved2;
  HANDLE hStdInput, hStdOutput, hStdError;
};
using LPSTARTUPINFO = STARTUPINFO*;
// wShowWindow is taken (and logged as the start's "show") when this is set.
inline constexpr DWORD STARTF_USESHOWWINDOW = 0x1;

struct PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

// The process handle is signalled when the program ends; hThread is null.
PLATFORM_API BOOL CreateProcess(LPCSTR application, LPSTR command_line, LPSECURITY_ATTRIBUTES process_attributes,
                                LPSECURITY_ATTRIBUTES thread_attributes, BOOL inherit, DWORD flags, LPVOID environment,
                                LPCSTR current_directory, LPSTARTUPINFO startup, LPPROCESS_INFORMATION info);
// Above 31 on success; else 0 (no resources), 2 (not found), 3 (no such
// path) or 11 (not a program).
PLATFORM_API UINT WinExec(LPCSTR command_line, UINT show);
// Above 32 on success; else 2 (not found), 31 (no program for the document).
PLATFORM_API HINSTANCE ShellExecute(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                                    LPCSTR directory, INT show);
// A program killed by signal N ends with 128 + N.
PLATFORM_API BOOL GetExitCodeProcess(HANDLE process, LPDWORD exit_code);
PLATFORM_API LPSTR GetCommandLine();

namespace lumaro {
// Splits a command line as the Windows C runtime does: blanks separate,
// quotes group, 2n backslashes before a quote give n and open or close, 2n+1
// give n and a quote character; other backslashes stand as they are.
PLATFORM_API std::vector<std::string> SplitCommandLine(const std::string& command_line);
}  // namespace lumaro
