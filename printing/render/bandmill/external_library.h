// The external renderer library of renderer ids above 17, loaded through the
// host and bound through its capability table, and what its adapters share.
#pragma once

#include <cstdint>

#include "printing/printcore/qxbitmap.h"
#include "printing/render/bandmill/bandmill.h"
#include "printing/render/bandmill/render_context.h"

namespace bandmill {

// Finds an export of a library that the host loaded.
void* LibraryEntry(std::uint32_t library, const char* name);

// 0; -6 when the library cannot be loaded; -1 when it lacks the brush
// realisation, the pixel or the blit entry, or its brush is not the 28-byte
// RPBRUSH; -2 when host memory is refused.
std::int16_t OpenExternalRenderer(RenderContext* context);
// Frees the brush last realised into the context's brush buffer.
void ReleaseExternalBrush(RenderContext* context);

// The context's band as the library takes it.
QXBITMAP ExternalBandDescriptor(const RenderContext* context);
// The drawing mode of blits and fills: the context's background mode and
// colours, in both the short and the long colour fields.
DRAWMODE ExternalDrawMode(const RenderContext* context);

// Draws the visible part of a glyph through the library's blit (the glyph
// drawer slot of the external kind).
std::uint16_t DrawGlyphExternal(RenderContext* context, struct BlitCursor* cursor, const std::uint8_t* bits,
                                std::uint16_t bitOffset, std::uint16_t rowBytes, std::uint16_t width,
                                std::uint16_t height);

// Cuts a line record to the pixels on rows top to bottom - 1 and makes its
// rows relative to top; false when none of its pixels lies there.
bool ClipRunSliceLine(std::int32_t top, std::int32_t bottom, RunSliceLine* line);
// Draws a band-relative line pixel by pixel through the library's pixel
// entry, with the pen's dashes; `wide` tells a line longer across than down,
// which picks the dash scale.
std::uint16_t DrawLineByPixels(RenderContext* context, const RunSliceLine& line, bool wide);

}  // namespace bandmill
