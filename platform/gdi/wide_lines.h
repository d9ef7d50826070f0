// The area a wide pen covers along connected lines. A pen wider than one
// pixel is a geometric pen with round ends and round joins, as CreatePen
// makes it: each line is a band of the pen's width centred on it, ended by
// half discs that reach past both of its points, and the bands are filled
// as one polygon set by the winding rule, so that every covered pixel is
// drawn once (under R2_XORPEN each is inverted once). The memory DC's pens
// and the printer DC's wide lines both draw this area.
#pragma once

#include <cstddef>

#include "platform/gdi/region.h"

namespace lumaro::gdi {

// Lines through `points` (bitmap coordinates), back to the first when
// `closed`; only rows [rows_from, rows_to) are made. Lines of no length
// cover nothing.
Region WideLineArea(const POINT* points, size_t count, bool closed, int width, int rows_from, int rows_to);

}  // namespace lumaro::gdi
