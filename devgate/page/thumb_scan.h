// Scan thumbnails by area averaging: every `factor` rows of `factor`
// pixels become one thumbnail pixel, 8-bit grey (or 24-bit colour for
// colour scans) at 75 dots per inch.
#pragma once

#include "devgate/devgate.h"

namespace devgate {

struct UpDnSession;

// The reduction factor for a target width (the session's thumbnail size
// above 32): 1-bit scans take a multiple of 8 from 8 to 32, others round.
DWORD ScanThumbFactor(DWORD pixels, WORD bits, DWORD target);

// Adds one scanned row (`bits` 1, 4, 8 or 24 per pixel; colour rows in
// B, G, R order) of a page scanned at `vertical_dpi`. 1 when it completed a
// thumbnail row (also copied into the session's peek row), 0 when not, -262
// when the bitmap cannot be had.
VdiError AddScanThumbRow(UpDnSession& s, const UpDnRowDesc& row, WORD bits, DWORD vertical_dpi);

}  // namespace devgate
