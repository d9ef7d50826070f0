// The colour corrector's output stage (cc_output.cpp), for its page calls.
#pragma once

#include <vector>

#include "devgate/page/cc_corrector.h"

namespace devgate {

void CcSetupSharpener(CcSharpener& s, int level, LONG out_rows);
// Releases one scaled row through sharpening and conversion, writing what
// comes out at `out` + `at` (advanced) within `space`.
VdiError CcRelease(ColorCorrector& c, std::vector<BYTE>& row, BYTE* out, DWORD space, DWORD& at);
// Releases the row the sharpening still holds.
VdiError CcFlush(ColorCorrector& c, BYTE* out, DWORD space, DWORD& at);

}  // namespace devgate
