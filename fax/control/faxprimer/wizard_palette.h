// The wizard palette: the colour table of one of the program's bitmaps.
#pragma once

#include "platform/windows.h"

namespace faxprimer {

// A palette of the bitmap's colours; null when the bitmap has no table.
HPALETTE LoadWizardPalette(HMODULE module, UINT bitmap_id);

}  // namespace faxprimer
