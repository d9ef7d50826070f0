// One output row: background outside the row's span, the row loop of the
// context's pixel size and filter inside it.
#pragma once

#include "platform/base/wintypes.h"
#include "viewer/docscope/rotate_context.h"

namespace docscope::rotate_detail {

// Writes columns left..right of output row `row` (memory rows) to `out`.
void ProduceRow(const RotateContext& ctx, int row, int left, int right, BYTE* out);

// Whether the bilinear loops take their products from the table when it is
// ready (by default they compute them, which is faster).
void TakeProductsFromTable(bool fromTable);

}  // namespace docscope::rotate_detail
