// What the printer forms of the drawing calls share (internal to platform):
// the DC's clip on the page, its brush and mix as the engine takes them, and
// handing an engine-level call to the DC's device.
#pragma once

#include <memory>

#include "platform/ddi/page_ops.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/printer_dc.h"

namespace lumaro::gdi {

// The page (device pixels) of a printer DC's device.
RECT PageRect(const ddi::EngineDevice& device);
// The DC's clip region cut to the page, in device coordinates.
Region PageClip(const DcState& dc, const ddi::EngineDevice& device);
// A brush as the page shows it, with the DC's colours it depends on (a
// hatch's background, a one-bit pattern's text and background colours).
ddi::BrushSpec SpecOf(const DcState& dc, const BrushObject* brush);
ddi::BrushSpec SolidSpec(COLORREF color);
// A fill's mix: the DC's binary code, and R2_NOP behind a hatch in the
// transparent background mode.
MIX FillMix(const DcState& dc, const ddi::BrushSpec& brush, int rop2);
// Gives the call to the device, after an ExtTextOut's opaque rectangle
// still waiting for its run.
void Submit(DcState& dc, ddi::EngineDevice& device, std::unique_ptr<ddi::Operation> operation);
// A rectangle as a path figure (its corners in drawing order).
ddi::PathShape::Figure RectFigure(const RECT& r);
ddi::PathShape::Figure PointsFigure(const POINT* points, int count, bool closed);

}  // namespace lumaro::gdi
