// What the status window needs of the rest of the library: the device
// record and its state block, the resource module and its strings, the
// counters upload, the pen identifiers, the cancelling of tasks, the
// manager program's window, and the programs and libraries it starts.
// The library answers them in stat_host.cpp; the window's tests stand in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devgate/stat/stat_state.h"
#include "platform/windows.h"

namespace devgate {

// The record of the device the window serves, or null.
std::uint8_t* StatDeviceRecord();
// The state block of the record: made (false when it cannot be), locked
// for one message, unlocked, freed.
bool StatAllocBlock(std::uint8_t* record);
StatState* StatLockBlock(std::uint8_t* record);
void StatUnlockBlock(std::uint8_t* record);
void StatFreeBlock(std::uint8_t* record);

HMODULE StatResourceModule();
// A resource string, macro-expanded and cut to `limit`; a text expanded.
std::string StatString(UINT id, std::size_t limit = 255);
std::string StatExpand(const std::string& text);
// The product INI's "StatusCycleMessages"; the cache file's integers and
// their writing.
LONG StatProductInt(const std::uint8_t* record, LPCSTR section, LPCSTR key, LONG default_value);
LONG StatCacheInt(const std::uint8_t* record, LPCSTR section, LPCSTR key, LONG default_value);
void StatWriteCacheInt(const std::uint8_t* record, LPCSTR section, LPCSTR key, LONG value);

// The synchronous counters upload: the record's bytes, false on failure.
bool StatUploadCounters(const std::uint8_t* record, std::vector<std::uint8_t>& bytes);
// The decoded pen identifier of object 116 or 118, 0 when it cannot be read.
DWORD StatDecodedPen(const std::uint8_t* record, DWORD index);
// Cancels the device's tasks of `kind` (1 print, 2 scan, 4 copy); 0 done.
LONG StatCancelTasks(const std::uint8_t* record, WORD kind);
// The device manager program's window (keyboard messages of a modeless
// dialog go through it), null without one.
HWND StatManagerWindow();
// Starts the program of a "Winexec" key of the product INI (WinExec's result).
UINT StatExecByKey(LPCSTR key, LPCSTR arguments);
// Expands the macros of the menu's item texts.
void StatExpandMenu(HMENU menu);
// Opens help link `link`; FALSE when the service is not there.
BOOL StatOpenHelpLink(DWORD link, DWORD device, HWND owner);

}  // namespace devgate
