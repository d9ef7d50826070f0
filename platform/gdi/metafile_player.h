// Playing a loaded metafile (internal to platform; PlayEnhMetaFile's work).
#pragma once

#include "platform/gdi/metafile_records.h"

namespace lumaro::gdi::emf {

// Draws the records onto `hdc` with the frame mapped onto `rect`; the DC's
// state is as before afterwards. FALSE when the DC cannot be drawn on.
BOOL PlayMetafile(HDC hdc, const Metafile& metafile, const RECT& rect);

}  // namespace lumaro::gdi::emf
