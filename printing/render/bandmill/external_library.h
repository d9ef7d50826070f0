// The external renderer library of renderer ids above 17, loaded through the
// host and bound through its capability table.
#pragma once

#include <cstdint>

#include "printing/render/bandmill/render_context.h"

namespace bandmill {

// Finds an export of a library that the host loaded. The suite's module table
// is the platform's; until it exposes export lookup no entry is found.
void* LibraryEntry(std::uint32_t library, const char* name);

// 0, -6 when the library cannot be loaded, -1 when it lacks its entries.
std::int16_t OpenExternalRenderer(RenderContext* context);
void ReleaseExternalBrush(RenderContext* context);

}  // namespace bandmill
