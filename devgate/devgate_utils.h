// The device interface library's utilities, which its modules share and the
// suite's programs use with the same behaviour: launching programs by their
// product INI key, loading modules, numbered page files, byte and text copies,
// placing windows, posting without duplicates, menus and dialogs, the
// library's own client list, and dates and times in the user's regional
// settings.
#pragma once

#include <ctime>

#include "devgate/devgate_api.h"
#include "foundation/suitecommon/suitecommon.h"
#include "platform/windows.h"

// Page files: "CL" + class digit + "PG" + three-digit page + "." + extension
// in a page directory. Classes 1 to 6: 1 one page per directory, numbered by
// the directory path ("C:\Images\Scan.12"), 2 print-to-fax pages,
// 3 fax scan pages, 4 received fax pages, 5 copy pages, 6 raw fax data.
inline constexpr int kMaxPageFiles = 999;

// PostMessageWait's answers.
inline constexpr int kPostQueuedAlready = 1;
inline constexpr int kPostDone = 0;
inline constexpr int kPostTimedOut = -1;
inline constexpr int kPostWindowGone = -2;

// The first string of the day and month names (Sunday first, then the short
// day names, the month names from January and the short month names).
inline constexpr UINT kIntlNamesBase = 12784;
// FormatTimeStr's flags.
inline constexpr UINT kTime24Hour = 1;
inline constexpr UINT kTimeNoSeconds = 4;
// FormatDateStr's flags.
inline constexpr UINT kDateShort = 1;
inline constexpr UINT kDateNoDayName = 2;

extern "C" {

// Programs and modules.
// The launch result of WinExec (above 31 is success), 3 when no command line
// could be built.
DEVGATE_API UINT WinExecByKey(LPCSTR key, LPCSTR arguments, UINT show);
// "<debugger>" "<program>"  <arguments>: the debugger of section "Debug
// Winexec" when the key's value there is nonzero, the program of section
// "Winexec" ("*" at its start stands for the system directory). FALSE when
// the key has no program or the line does not fit.
DEVGATE_API BOOL BuildWinexecCmdLine(LPSTR buffer, int size, LPCSTR key, LPCSTR arguments);
DEVGATE_API BOOL GetProdIniFileName(LPSTR buffer, int size);
DEVGATE_API HMODULE LoadLibraryInGivenDir(LPCSTR directory, LPCSTR path);
DEVGATE_API FARPROC GetModuleProc(LPCSTR path, LPCSTR name, HMODULE* module);
DEVGATE_API int FreeProdModule(HMODULE module, LPCSTR key, HMODULE default_module);
DEVGATE_API void SetResModule(HMODULE module);
DEVGATE_API HWND CreateDialogFromModule(HINSTANCE instance, HMODULE template_module, LPCSTR name, HWND owner,
                                        DLGPROC proc, LPARAM param);
DEVGATE_API HWND FindWindowByClass(LPCSTR class_name);
DEVGATE_API UINT GetFileVersionFixedInfo(HGLOBAL version_block, VS_FIXEDFILEINFO* out);

// Directories and page files. Buffers of page names hold MAX_PATH characters.
DEVGATE_API int CheckDirectory(LPCSTR path, BOOL create);
// Never follows a link out of the tree, and refuses a drive's root.
DEVGATE_API BOOL DeleteDirTree(LPCSTR path);
// The directory part in a buffer of the calling thread, until its next call.
DEVGATE_API LPSTR SplitPageDirSpec(LPCSTR page_dir, int* number);
DEVGATE_API BOOL CreatePageDir(LPCSTR page_dir);
DEVGATE_API BOOL DeletePageDir(LPCSTR page_dir);
DEVGATE_API int CountPageFiles(LPCSTR page_dir, int page_class);
DEVGATE_API int CreatePageFile(LPCSTR page_dir, int page_class, LPCSTR extension);
DEVGATE_API int DeletePageFiles(LPCSTR page_dir, int page_class);
DEVGATE_API int GetPageFileName(LPCSTR page_dir, int page_class, int page, LPSTR buffer, int size);
DEVGATE_API LPSTR PageFileNamePattern(LPSTR out, int page_class, int page, LPCSTR extension);

// Bytes and texts.
DEVGATE_API void ReverseBytes(LPBYTE bytes, int count);
DEVGATE_API void CopyCountedStr(LPCSTR source, LPSTR destination, int count);
DEVGATE_API void ReplaceDbcsChars(LPCSTR source, LPSTR destination, int count);

// Windows, dialogs, menus and messages.
DEVGATE_API void SetDlgItemEnable(HWND dialog, int id, BOOL enable);
DEVGATE_API void GetWorkArea(LPRECT area);
DEVGATE_API void KeepInsideRect(LPRECT rect, LPCRECT bounds);
// Flags: 0x10 left, 0x20 centred, 0x40 right; 1 top, 2 centred, 4 bottom;
// 0x100 (without 0x200) within the parent rather than the work area.
DEVGATE_API BOOL PositionWindow(HWND hwnd, UINT flags);
// Match flags: 0x10 any message of the number; with 0x1, 0x2, 0x4, 0x8 also
// the low and high words of lParam and of wParam equal.
DEVGATE_API BOOL HasQueuedMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, UINT match);
DEVGATE_API int PostMessageWait(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, DWORD timeout_ms, UINT match);
DEVGATE_API void PumpMessagesFor(DWORD milliseconds);
// Macro values come from the global strings and the library's macro tables
// `table1` and `table2`; `module` is the caller's resource module.
DEVGATE_API int ExpandMenuMacros(HMENU menu, HMODULE module, UINT table1, UINT table2, WORD flags);

// The library's client list.
DEVGATE_API SHORT AddClientNoBlock(ClientList list, DWORD id, LPCSTR name);
DEVGATE_API DWORD AllocSharedAreaBlock(WORD size);
DEVGATE_API void FreeSharedAreaBlock(DWORD block);
DEVGATE_API int GetClientName(ClientList list, DWORD id, LPSTR buffer, WORD size);
DEVGATE_API int CallClientYield(ClientList list, DWORD id);

// Dates and times from the regional settings (section "intl" of the user's
// profile) and the names of `module`'s strings from `base`. The buffers
// hold at least 64 characters.
DEVGATE_API void InitIntlDateTime(HMODULE module, UINT base);
DEVGATE_API LPSTR FormatTimeStr(LPSTR buffer, const std::tm* time, UINT flags);
DEVGATE_API LPSTR FormatDateStr(LPSTR buffer, const std::tm* time, UINT flags);
DEVGATE_API void InitIntlDateTimeStd(HMODULE module, UINT base);
DEVGATE_API LPSTR FormatTimeStrStd(LPSTR buffer, const std::tm* time, UINT flags);
DEVGATE_API LPSTR FormatDateStrStd(LPSTR buffer, const std::tm* time, UINT flags);
// A date picture's letters are "M", "d" and "y"; a run of one is an element.
DEVGATE_API LPCSTR SkipPictureLetters(LPCSTR picture);
DEVGATE_API LPCSTR FindPictureLetter(LPCSTR picture);

}  // extern "C"
