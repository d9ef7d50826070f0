// Solid fills of the device-font text entry: the opaque rectangle, the
// background of the text box, and underline and strike-out bars.
#pragma once

#include <cstdint>

#include "printing/render/bandmill/bandmill.h"
#include "printing/render/bandmill/text_clip.h"
#include "printing/render/bandmill/text_geometry.h"

namespace bandmill {

// A solid brush of the colour realised on the page; false when it cannot be.
bool RealiseSolidBrush(RBPAGEHANDLE* handle, void* device, std::uint32_t colour, RBPHYSBRUSH* brush);
void FreeSolidBrush(RBPAGEHANDLE* handle, void* device, RBPHYSBRUSH* brush);

// Fills the part of `rect` inside `clip` with the brush (copy pen, opaque).
// True when recorded or nothing is visible.
bool FillTextRectangle(RBPAGEHANDLE* handle, void* device, const TextRect& rect, const TextRect& clip,
                       RBPHYSBRUSH* brush);

// A bar turned with the text: the four corners as an alternate-fill polygon
// clipped to `clip`.
bool DrawRotatedBar(RBPAGEHANDLE* handle, void* device, const QXPOINT corners[4], const TextRect& clip,
                    RBPHYSBRUSH* brush);

// The band of the text from `along0` to `along1` along its baseline and from
// `down0` to `down1` below the reference point (text units), turned with the
// text: a rectangle upright or turned by quarter turns, else a rotated bar.
bool FillAlongText(RBPAGEHANDLE* handle, void* device, const TextGeometry& geometry, std::int32_t along0,
                   std::int32_t along1, std::int32_t down0, std::int32_t down1, const TextRect& clip,
                   RBPHYSBRUSH* brush);

}  // namespace bandmill
