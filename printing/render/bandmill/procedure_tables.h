// The per-kind procedure tables that the renderer set-up copies into a
// context, and the procedures shared by every kind.
#pragma once

#include "printing/render/bandmill/render_context.h"

namespace bandmill {

// Indexed by renderer kind; the fifth entry is the external adapter.
extern const ContextProc kBitBltProcs[5];
extern const FillProc kFillRectProcs[5];
extern const ContextProc kRealiseBrushProcs[4];
extern const GlyphProc kDrawGlyphProcs[4];
extern const RunProc kDrawRunProcs[4];

std::uint16_t SelectCachedBrush(RenderContext* context);
std::uint16_t DrawGlyphRun(RenderContext* context, std::uint8_t opcode);
// The line walker of the built-in kinds: draws the context's `line` with the
// pen style, the dash phase and the raster operation, through `drawRun`.
std::uint16_t DrawRunSliceLine(RenderContext* context);
// Draws the selected stretch piece: binds the image server, doubles a
// resolution-synthesis piece, fetches a proxy, scales, and blits.
std::uint16_t ImageServerBlt(RenderContext* context);
std::uint16_t FillScanList(RenderContext* context);

// External renderer adapters.
std::uint16_t BitBltExternal(RenderContext* context);
std::uint16_t FillRectExternal(RenderContext* context, std::uint16_t width, std::uint16_t height);
std::uint16_t DrawGlyphsExternal(RenderContext* context, std::uint8_t opcode);
std::uint16_t DrawLineExternal(RenderContext* context);
std::uint16_t SelectExternalBrush(RenderContext* context);

}  // namespace bandmill
