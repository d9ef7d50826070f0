// Solid fills of the device-font text entry: the opaque rectangle, the
// background of the text box, and underline and strike-out bars.
#pragma once

#include <cstdint>

#include "printing/render/bandmill/bandmill.h"
#include "printing/render/bandmill/text_clip.h"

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

}  // namespace bandmill
