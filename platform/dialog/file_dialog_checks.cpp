// The file dialog's checks before it shows, its names, and its Help button.
#include <cstring>
#include <string>

#include "platform/dialog/common_dialog_error.h"
#include "platform/dialog/common_dialogs.h"
#include "platform/user/message.h"
#include "platform/user/registered_messages.h"
#include "platform/user/window.h"

namespace lumaro::dialog {

// Checks an OPENFILENAME's owner and then its proposed name, giving 0 or an error code, and sends
// the owner the registered help message. The name test refuses control characters and < > | " but
// passes an empty name, path separators and wildcards.
bool IsValidFileName(const std::string& name) {
  for (unsigned char c : name)
    if (c < 0x20 || c == '<' || c == '>' || c == '|' || c == '"') return false;
  return true;
}

DWORD FileDialogOpenError(const OPENFILENAME& ofn) {
  if (ofn.hwndOwner && !IsWindow(ofn.hwndOwner)) return CDERR_DIALOGFAILURE;
  if (ofn.lpstrFile && ofn.nMaxFile > 0) {
    // strnlen stops at nMaxFile, so a buffer with no terminator is not read past its end.
    std::string proposed(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile));
    if (!IsValidFileName(proposed)) return FNERR_INVALIDFILENAME;
  }
  return 0;
}

void SendFileDialogHelp(const OPENFILENAME& ofn, HWND dialog) {
  if (!ofn.hwndOwner) return;
  const UINT message = RegisterWindowMessage(kHelpMessageName);
  if (message) SendMessage(ofn.hwndOwner, message, dialog.Value(), reinterpret_cast<LPARAM>(&ofn));
}

}  // namespace lumaro::dialog
