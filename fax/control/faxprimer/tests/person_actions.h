// A person's actions on the wizard's dialogs, for the tests and the demo:
// clicks, typing into edits, the answers of the suite message box.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fax/control/faxprimer/resource_ids.h"
#include "platform/dialog/scripted_input.h"
#include "platform/windows.h"

namespace faxprimer::test {

using Action = std::function<void(HWND)>;

inline Action Next() { return [](HWND d) { lumaro::dialog::ClickDlgItem(d, kNextButton); }; }
inline Action Back() { return [](HWND d) { lumaro::dialog::ClickDlgItem(d, kBackButton); }; }
inline Action Cancel() { return [](HWND d) { lumaro::dialog::ClickDlgItem(d, IDCANCEL); }; }
// The cancel question's buttons.
inline Action Yes() { return [](HWND d) { lumaro::dialog::ClickDlgItem(d, IDOK); }; }
inline Action No() { return [](HWND d) { lumaro::dialog::ClickDlgItem(d, IDCANCEL); }; }
inline Action Click(int id) { return [id](HWND d) { lumaro::dialog::ClickDlgItem(d, id); }; }
// The suite message box's answer, as Enter or Escape gives it.
inline Action BoxAnswer(int answer) {
  return [answer](HWND d) { PostMessage(d, WM_COMMAND, static_cast<WPARAM>(answer), 0); };
}
// Replaces an edit's text by typing, as a person selects all and types.
inline Action Type(int id, std::string text) {
  return [id, text](HWND d) {
    HWND edit = GetDlgItem(d, id);
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 0, -1);
    lumaro::dialog::PressKey(VK_DELETE);
    lumaro::dialog::TypeText(text);
  };
}
// Several actions on one dialog, in order.
inline Action Then(std::vector<Action> actions) {
  return [actions](HWND d) {
    for (const Action& a : actions) a(d);
  };
}

}  // namespace faxprimer::test
