// What the dialog manager keeps of each dialog of this process.
#pragma once

#include <memory>

#include "platform/base/handles.h"
#include "platform/base/wintypes.h"

namespace lumaro::dialog {

struct DialogState {
  HFONT font;
  bool owns_font = false;
  int base_x = 4;  // pixels per 4 horizontal dialog units
  int base_y = 8;  // pixels per 8 vertical dialog units
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
  WORD default_id = 0;
  HWND last_focus;
};

std::shared_ptr<DialogState> FindDialogState(HWND dialog);
// Registers the dialog class and the control classes once per process.
void EnsureDialogClasses();
void RegisterControlClasses();

bool IsTabControl(HWND hwnd);
// Moves a tab control's selection `step` tabs on, wrapping round, as the
// user's keys do: the parent hears TCN_SELCHANGING and TCN_SELCHANGE.
void StepTabAsUser(HWND tab, int step);

}  // namespace lumaro::dialog
