// A three-way choice shown as three radio buttons (outline none, thin,
// thick; fill none, white, black): value 0, 1 or 2 by the button.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/wintypes.h"

namespace docscope::dlg {

struct RadioChoice {
  int ids[3];
};

inline constexpr RadioChoice kOutlineChoice{{7043, 7044, 7045}};
inline constexpr RadioChoice kFillChoice{{7076, 7077, 7078}};

// Checks the button of `value`; a value outside 0 to 2 checks none.
void ShowChoice(HWND dialog, const RadioChoice& choice, int value);
// The checked button's value; with none checked `value` keeps its own.
void TakeChoice(HWND dialog, const RadioChoice& choice, int& value);
// Checks `id` and clears the other buttons of its group, for buttons that
// do not check themselves.
void CheckOnly(HWND dialog, const RadioChoice& choice, int id);

}  // namespace docscope::dlg
