// dialcard's icons: the list's person and group pictures and the big icon
// every dialog of the library carries.
#pragma once

#include "platform/windows.h"

namespace dialcard {

inline constexpr UINT kIconPerson = 3004;
inline constexpr UINT kIconGroup = 3005;
inline constexpr UINT kIconBig = 3097;

// The library's icon `id` at size x size from its resource module (the
// program's own when the library's code is built into a program); null
// when there is none. The caller destroys it.
HICON LoadPbIcon(UINT id, int size);
// The big icon, loaded once and kept for the process.
HICON BigIcon();
// Gives a dialog the big icon.
void SetBigIcon(HWND dialog);

}  // namespace dialcard
