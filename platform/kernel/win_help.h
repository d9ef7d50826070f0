// The help viewer: a help request starts the program the extension table
// names for ".hlp" files (see shell_associations.h) with the help file, and
// every request, also one that starts nothing, goes to the launch log with
// its file, command and data. Help files are never read: their contents
// cannot be shown here.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

inline constexpr UINT HELP_CONTEXT = 0x0001;
inline constexpr UINT HELP_QUIT = 0x0002;
inline constexpr UINT HELP_INDEX = 0x0003;
inline constexpr UINT HELP_CONTENTS = 0x0003;
inline constexpr UINT HELP_HELPONHELP = 0x0004;
inline constexpr UINT HELP_SETINDEX = 0x0005;
inline constexpr UINT HELP_CONTEXTPOPUP = 0x0008;
inline constexpr UINT HELP_FORCEFILE = 0x0009;
// Data: a zero-ended array of 32-bit (control, context) pairs.
inline constexpr UINT HELP_CONTEXTMENU = 0x000A;
inline constexpr UINT HELP_FINDER = 0x000B;
inline constexpr UINT HELP_KEY = 0x0101;
inline constexpr UINT HELP_COMMAND = 0x0102;
inline constexpr UINT HELP_PARTIALKEY = 0x0105;

// `help_file` may end in ">window". TRUE when the viewer started (HELP_QUIT
// starts nothing and answers TRUE; HELP_CONTEXTMENU's record carries its
// pairs as "pairs", "control:context" joined by commas); FALSE when no viewer is named or it
// cannot start.
PLATFORM_API BOOL WinHelp(HWND window, LPCSTR help_file, UINT command, ULONG_PTR data);
