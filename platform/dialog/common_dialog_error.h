// CommDlgExtendedError's code of this thread, set by each common dialog
// (internal).
#pragma once

#include <vector>

#include "platform/base/wintypes.h"
#include "platform/dialog/common_dialogs.h"

namespace lumaro::dialog {
// The file dialog as a window of its own driven by a person's steps (file_dialog_script.cpp).
BOOL RunScriptedFileDialog(LPOPENFILENAME ofn, bool save, const std::vector<FileDialogStep>& steps);
void SetExtendedError(DWORD error);
// Sets `error` and answers FALSE, as a failed dialog does.
BOOL FailDialog(DWORD error);
}  // namespace lumaro::dialog
