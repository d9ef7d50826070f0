// The queue of held-back rows of an in-place rotation: how many rows it
// needs, and the loop that produces the window's rows through it.
#pragma once

#include <cstddef>

#include "platform/base/wintypes.h"
#include "viewer/docscope/rotate_context.h"

namespace docscope::rotate_detail {

// An output window in memory rows, inclusive.
struct Window {
  int top = 0, left = 0, bottom = -1, right = -1;
  int rows() const { return bottom - top + 1; }
  int columns() const { return right - left + 1; }
};

// `planned` raised, where the rows the window actually reads need more, to the
// fewest rows that keep every write below the source bytes still to be read;
// at most every row of the window. `sourceRowLength` and `outputRowLength`
// are padded as the layout pads them.
int RaiseQueueRows(const RotateContext& ctx, const Window& window, int sourceRowLength, int outputRowLength,
                   int planned);

// Produces the window's rows and writes them from `output` on, each
// `outputRowLength` bytes (zero padding after the pixels). With `queue`, rows
// are held back `queueRows` at a time in `queue` (queueRows rows of
// outputRowLength bytes); in place without a queue, each row goes through
// `rowBuffer` first.
void WriteRows(const RotateContext& ctx, const Window& window, int outputRowLength, BYTE* output, BYTE* queue,
               int queueRows, BYTE* rowBuffer);

}  // namespace docscope::rotate_detail
