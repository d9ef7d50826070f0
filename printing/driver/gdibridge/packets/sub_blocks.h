// The senders that turn the engine's objects into sub-blocks of a call:
// surfaces, clip regions, paths with their clipped lines, line attributes;
// the brush reduced to a packet's brush type and value; and the text area
// cut out of the 1-bit text surface for engine-rendered text. Each sender
// takes the count of the call's packets that follow it and returns 0 or a
// negative status (-3 and -16 are also reported to the user-mode side as
// error packets). Memory of the senders is freed on every path.
#pragma once

#include <cstdint>
#include <memory>

#include "printing/driver/gdibridge/kernel_mode/devdata.h"

namespace gdibridge {

// The surface header (bits, palette or 16-bit layout code, colour order) and
// its bits in chunks of 262144 bytes; in text-bitmap mode the device's two
// text colours as the palette and the bits as one chunk.
int SendSurfObj(DEVDATA* pdev, SURFOBJ* surface, XLATEOBJ* xlate, std::uint16_t remaining);
// A rectangle clip as its bounds; a complex one in batches of 20 rectangles,
// only the last batch carrying `remaining`; nothing for a trivial one.
int SendClipObj(DEVDATA* pdev, CLIPOBJ* clip, std::uint16_t remaining);
// The path's clipped lines; a path of Bézier curves only is aborted instead
// and 1 returned, so the entry hands the call back to the engine.
int SendPathObj(DEVDATA* pdev, PATHOBJ* path, CLIPOBJ* clip, SURFOBJ* surface, LINEATTRS* line,
                std::uint16_t remaining);
int SendLineAttr(DEVDATA* pdev, LINEATTRS* line, std::uint16_t remaining);

// Always 0. No brush: BRUSH_NONE; a solid one: its colour; a pattern: its
// realisation's brush number (realised now when it has none yet), else none.
int SetBrushParms(BRUSHOBJ* brush, std::uint32_t* type, std::uint32_t* value);

// A surface of the driver's own: the cut-out of the text area, owning its bits.
struct CutOutSurface {
  SURFOBJ so{};
  std::unique_ptr<BYTE[]> bits;
};
// The string's area of the bottom-up 1-bit text surface, in whole 32-bit
// columns, as a bottom-up surface of its own; the new source point is the
// string's offset in its first column. 0, -3, or -16 for an area outside the
// source.
int ModifySurfObj(DEVDATA* pdev, SURFOBJ* source, CutOutSurface* result, const RECTL* target,
                  const POINTL* sourcePoint, POINTL* newSourcePoint);

// Whether a line of the path starts elsewhere than the previous one ended.
BOOL IsPathDisconnected(PATHOBJ* path, CLIPOBJ* clip, SURFOBJ* surface, LINEATTRS* line);

}  // namespace gdibridge
