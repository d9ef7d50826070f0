// Which string holds the text of a result code. Each module's block of
// codes has a run of texts: the text of code (block base - k) is string
// (first text id + k - 1) while k is within the block's texts. Other codes
// of a block, codes from -256 up and codes below -3328 have the generic
// text, string 9770 "(%d) Unassigned error string". The texts carry
// macros from the table at string 9251 ("SE=Software Error\n", ...).
#pragma once

#include "devgate/devgate.h"

namespace devgate {

inline constexpr UINT kGenericErrorText = 9770;
inline constexpr UINT kErrorMacroTable = 9251;
// The product's macro table of every suite module.
inline constexpr UINT kProductMacroTable = 12832;

UINT ErrorTextId(VdiError code);

}  // namespace devgate
