// CommDlgExtendedError's code of this thread, set by each common dialog
// (internal).
#pragma once

#include <string>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/dialog/common_dialogs.h"

namespace lumaro::dialog {
// The file dialog as a window of its own driven by a person's steps (file_dialog_script.cpp).
BOOL RunScriptedFileDialog(LPOPENFILENAME ofn, bool save, const std::vector<FileDialogStep>& steps);
void SetExtendedError(DWORD error);
// Sets `error` and answers FALSE, as a failed dialog does.
BOOL FailDialog(DWORD error);
// What stops a file dialog before it shows (file_dialog_checks.cpp):
// CDERR_DIALOGFAILURE, FNERR_INVALIDFILENAME, or 0 when it may open.
DWORD FileDialogOpenError(const OPENFILENAME& ofn);
// False for a name that holds a character no file name may hold.
bool IsValidFileName(const std::string& name);
// The Help button pressed: kHelpMessageName sent to the owner.
void SendFileDialogHelp(const OPENFILENAME& ofn, HWND dialog);
}  // namespace lumaro::dialog
