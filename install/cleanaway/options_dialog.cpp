// The options dialog over the dialog manager: four check boxes, all set at
// start, read back when the user goes on.
#include "install/cleanaway/options_dialog.h"

#include "install/cleanaway/resource_ids.h"
#include "platform/dialog/controls.h"
#include "platform/dialog/dialog.h"
#include "platform/kernel/message_box.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/resources.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace cleanaway {
namespace {

// Shows a modal dialog of four check boxes and copies their states into the object that opened it.
// DoModal passes its own address as the creation parameter, OptionsProc stores that in the
// dialog's window data, and ReadChoices writes through it when IDOK arrives. Cancelling leaves the
// members as they were.
constexpr int kChoiceIds[] = {kRemoveDocumentsId, kRemoveFaxImagesId, kRemoveCoverPagesId, kRemovePhoneBookId};

void ReadChoices(HWND dialog, CUninstOptionsDialog* options) {
  options->remove_docs = IsDlgButtonChecked(dialog, kRemoveDocumentsId) == BST_CHECKED;
  options->remove_faxes = IsDlgButtonChecked(dialog, kRemoveFaxImagesId) == BST_CHECKED;
  options->remove_cover_pages = IsDlgButtonChecked(dialog, kRemoveCoverPagesId) == BST_CHECKED;
  options->remove_phone_book = IsDlgButtonChecked(dialog, kRemovePhoneBookId) == BST_CHECKED;
}

INT_PTR CALLBACK OptionsProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      // Must be stored before a command is handled, since IDOK takes the object's address back
      // from here.
      SetWindowLongPtr(dialog, DWLP_USER, lparam);
      for (int id : kChoiceIds) CheckDlgButton(dialog, id, BST_CHECKED);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      if (id == IDOK) {
        ReadChoices(dialog, reinterpret_cast<CUninstOptionsDialog*>(GetWindowLongPtr(dialog, DWLP_USER)));
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

}  // namespace

INT_PTR CUninstOptionsDialog::DoModal() {
  // The template is looked up in this library; a null module would mean the engine's executable
  // instead. The call returns only when the dialog has ended or failed to open, so the object
  // outlives its use by OptionsProc.
  return DialogBoxParam(GetModuleHandle("cleanaway.dll"), MAKEINTRESOURCE(kOptionsDialogId), HWND(), OptionsProc,
                        reinterpret_cast<LPARAM>(this));
}

}  // namespace cleanaway
