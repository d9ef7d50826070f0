// Brush realisation: solid, hatched and pattern brushes into the caller's
// RPBRUSH, their pattern memory taken from and given back to the host's
// memory collection.
#pragma once

#include <cstdint>

#include "printing/render/bandmill/bandmill.h"
#include "printing/render/bandmill/rp_capabilities.h"

class CSMemCollection;

namespace deepraster {

// 28 after a realisation, 0 without a style record or memory collection.
// A hatch, or a pattern bitmap, that cannot be drawn leaves a brush without
// a pattern, which draws in its colour.
std::uint16_t RealiseBrush(CSMemCollection* memory, const RBLOGBRUSH* style, RPBRUSH* out, std::uint32_t origin,
                           std::uint8_t xScale, std::uint8_t yScale, std::uint32_t backColour);
// Gives the brush's pattern memory back and clears its pattern and size.
void FreeBrush(CSMemCollection* memory, RPBRUSH* brush);

}  // namespace deepraster
