/*
 * Moves a value of 0 to 2 between a dialog's member and its three radio buttons: the value is the
 * checked button's place in the choice's id array.
 */
#include "viewer/docscope/dialogs/radio_choice.h"

#include "platform/windows.h"

namespace docscope::dlg {

void ShowChoice(HWND dialog, const RadioChoice& choice, int value) {
  for (int i = 0; i < 3; ++i) CheckDlgButton(dialog, choice.ids[i], i == value ? BST_CHECKED : BST_UNCHECKED);
}

void TakeChoice(HWND dialog, const RadioChoice& choice, int& value) {
  for (int i = 0; i < 3; ++i) {
    if (IsDlgButtonChecked(dialog, choice.ids[i]) == BST_CHECKED) value = i;
  }
}

void CheckOnly(HWND dialog, const RadioChoice& choice, int id) {
  for (int i : choice.ids) CheckDlgButton(dialog, i, i == id ? BST_CHECKED : BST_UNCHECKED);
}

}  // namespace docscope::dlg
