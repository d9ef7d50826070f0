// The file pickers' common part: the filter list, the folder remembered in
// the product INI, the open-file dialog and the boxes of its errors.
#pragma once

#include <initializer_list>
#include <string>

#include "devgate/devgate.h"
#include "platform/windows.h"

namespace propdeck {

// What tells the two pickers apart.
struct PickerKind {
  const char* folder_key;  // of "Software Settings" in the product INI
  UINT title;
  DWORD flags;
  LPOFNHOOKPROC hook;
  UINT error_title;  // for a name the dialog found invalid
};

// The 520-byte filter block: each string resource (description, pattern,
// ...) followed by its terminator, and one more at the end.
std::string FilterList(std::initializer_list<UINT> strings);

// Runs the picker: true with the chosen path and where its file name starts;
// false when cancelled, without a product INI, or after the dialog's error
// was shown.
bool RunPicker(HWND owner, VdiClient client, const PickerKind& kind, const std::string& filters, std::string* path,
               WORD* name_offset);

// The text both pickers give a start result of 0 (no memory), 2 (no such
// file), 3 (no such path), 5 (access denied) or 8 (not enough memory);
// empty for another result.
std::string StartErrorText(UINT result);

// The suite's OK box of an error: the error's low 16 bits in its style.
void ShowPickerError(HWND owner, DWORD error, UINT title, UINT text);
void ShowPickerError(HWND owner, DWORD error, UINT title, const std::string& text);

}  // namespace propdeck
