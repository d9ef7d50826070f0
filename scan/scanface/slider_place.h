// A slider made in the place of a hidden static of a dialog: the static's
// rectangle, its control ID and its place in the Tab order.
#pragma once

#include "platform/framework/afxwin.h"

namespace scanface {

// False when the dialog has no such static or the slider cannot be made.
bool MakeSliderInPlace(CWnd* dialog, int id, CSliderCtrl& slider);

}  // namespace scanface
