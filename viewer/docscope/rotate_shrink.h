// Mode 3's shrink: the clip window made smaller about its centre until the
// output fits the source's unpadded bytes.
#pragma once

#include <cstddef>

#include "viewer/docscope/row_queue.h"

namespace docscope::rotate_detail {

void ShrinkToFit(Window& window, int bytesPerPixel, bool bottomUp, std::size_t sourceBytes);

}  // namespace docscope::rotate_detail
