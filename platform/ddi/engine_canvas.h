// What the Eng* drawing services share (internal to platform): the drawing
// layer's DC state over an engine surface, the brush of a call as that layer
// draws it, and the area a call may touch. Drawing through the memory DC's
// painter gives a surface the pixels a memory DC of its format would get.
#pragma once

#include <memory>
#include <optional>

#include "platform/ddi/engine_surface.h"
#include "platform/ddi/winddi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region.h"

namespace lumaro::ddi {

// A DC state over the surface's pixels: default attributes, no clip.
std::unique_ptr<gdi::DcState> CanvasState(EngineSurface& surface);

// The call's brush as a drawing-layer brush; its hatch and pattern colours go
// into `dc` (background and text colour). False without a usable brush.
bool DrawingBrush(BRUSHOBJ* brush, const ColorFormat& colors, gdi::DcState& dc, gdi::BrushObject* out);
// A solid brush's colour (an engine hatch or pattern gives its main colour).
std::optional<COLORREF> SolidColor(BRUSHOBJ* brush, const ColorFormat& colors);

// `area` cut to the clip and the surface.
gdi::Region VisibleArea(const gdi::Region& area, CLIPOBJ* clip, const EngineSurface& surface);
// The surface's whole area cut to the clip.
gdi::Region ClipArea(CLIPOBJ* clip, const EngineSurface& surface);

// Fills `area` (already cut) with the brush: the mix's foreground code on
// the brush's pixels, a background R2_NOP leaving the gaps of hatches.
bool FillArea(EngineSurface& surface, const gdi::Region& area, BRUSHOBJ* brush, POINTL* brush_origin, MIX mix);

}  // namespace lumaro::ddi
