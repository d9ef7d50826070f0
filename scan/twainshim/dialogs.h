// The redirector's two dialogs: locate (template 1900: the real source's
// file and entry, browse, settings) and the identity settings (1901). Each
// works on a copy of the locate record; OK writes the product INI and hands
// the copy back, Cancel leaves both alone.
#pragma once

#include "scan/twainshim/source_locate.h"

namespace twainshim {

// IDOK, IDCANCEL, or -1 when the dialog could not be shown.
INT_PTR RunLocateDialog(LocateRecord& record, HWND owner);
INT_PTR RunSettingsDialog(LocateRecord& record, HWND owner);

}  // namespace twainshim

extern "C" INT_PTR CALLBACK LocateDSDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
extern "C" INT_PTR CALLBACK SettingsDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
