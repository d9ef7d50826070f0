// The colour dialog's painting (internal): a swatch in a sunken edge, the
// selected one framed, and the current colour's box.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "platform/paint/child_windows.h"

namespace lumaro::dialog {

void DrawColorSwatch(const DRAWITEMSTRUCT& d, COLORREF colour, bool selected);
void DrawColorPreview(const DRAWITEMSTRUCT& d, COLORREF colour);

}  // namespace lumaro::dialog
