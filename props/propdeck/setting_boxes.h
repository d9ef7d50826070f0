// The boxes of the settings pages: a setting that could not be read
// (Retry or Cancel), a device parameter that could not be changed, and the
// plain OK boxes of the leave-page checks. Texts are string resources of
// the library with their macros expanded.
#pragma once

#include <string>

#include "platform/windows.h"

namespace propdeck {

// A string resource of the library, macros expanded.
std::string LoadText(UINT id);
// printf with one argument filled into a string resource.
std::string FormatText(UINT id, const char* argument);
std::string FormatText(UINT id, int value);
std::string FormatText(UINT id, int first, int second);

// "Could not get setting": TRUE when the user asks to read again. A box
// that cannot be shown counts as Cancel.
BOOL AskRetryRead(HWND owner, DWORD device, LONG result, UINT name_id);
// "Could not change setting": TRUE when the user asks to write again.
BOOL AskRetryChange(HWND owner, DWORD device, LONG result, UINT name_id);
// An OK box with a title and a text (both already filled).
void ShowStop(HWND owner, DWORD device, const std::string& title, const std::string& text);

// Reads device parameter `number` into *value, asking to retry on
// failure; FALSE when the user gave up (the value is then untouched).
BOOL ReadParameter(HWND owner, DWORD client, int number, UINT name_id, WORD* value);
// Writes device parameter `number` until it takes or the user gives up.
void WriteParameter(HWND owner, DWORD client, int number, DWORD value, UINT name_id);

// A device parameter a page shows as a check box (1 on, 0 off): on until
// read; written when it was never read or has changed.
struct ParameterFlag {
  int number;
  UINT name_id;
  bool on = true;
  bool read_value = true;
  bool was_read = false;
  void Read(HWND owner, DWORD client);
  void Write(HWND owner, DWORD client) const;
};

}  // namespace propdeck
