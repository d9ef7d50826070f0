// Replay of one band's display list into the band bitmap.
#pragma once

#include <cstdint>

#include "printing/render/bandmill/render_context.h"

namespace bandmill {

// bandRect: left, top, right, bottom (exclusive) in page pixels.
std::uint16_t ReplayBand(RenderContext* context, const BandTarget& band, const std::uint16_t bandRect[4],
                         const std::uint8_t* firstChunk);
std::uint16_t RunBandList(RenderContext* context, const std::uint8_t* chunk);

// Points the context's three cursors at a chunk's streams; false when its
// counts do not add up to its size.
bool LoadChunkStreams(RenderContext* context, const std::uint8_t* chunk);

// RLRenderRPL on a band target: 0, 1 nothing to draw, -3 bad band, -6 failed.
std::int16_t RenderReplayBand(ReplayPage* page, std::uint16_t band, const BandTarget& target,
                              std::uint16_t firstRow, std::uint16_t lastRow);

}  // namespace bandmill
