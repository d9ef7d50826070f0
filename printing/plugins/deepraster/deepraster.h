// deepraster.dll: the band renderer's external renderer of colour pages at
// 8 bits per channel. It draws into the colour band of the host's device
// context (three 8-bit planes, red, green, blue), with its memory from the
// context's collection. The band renderer loads it by file name and reaches
// the entries through RPGetCapabilities; the records are in
// rp_capabilities.h.
#pragma once

#include <cstdint>

#include "platform/base/export.h"
#include "printing/render/bandmill/rp_capabilities.h"

#ifdef DEEPRASTER_EXPORTS
#define DEEPRASTER_API LUMARO_EXPORT
#else
#define DEEPRASTER_API
#endif

extern "C" {
// Fills the table (flags 0, the six entries) and returns it.
DEEPRASTER_API RPCAPABILITIES* RPGetCapabilities(RPCAPABILITIES* table);
// The size query (both pointers null) and a realisation answer 28; freeing
// (out null) answers 0, as does a realisation without a style record or
// host context.
DEEPRASTER_API std::uint16_t RPRealizeBrush(void* dc, const void* logBrush, void* out, std::uint32_t origin,
                                            std::uint8_t xScale, std::uint8_t yScale, std::uint32_t textColour,
                                            std::uint32_t backColour);
DEEPRASTER_API std::uint16_t RPPixel(void* dc, QXBITMAP* band, std::int16_t x, std::int16_t y, std::uint32_t colour,
                                     std::uint32_t rop);
DEEPRASTER_API std::uint16_t RPDrawLine(void* dc, QXBITMAP* band, const bandmill::RunSliceLine* line,
                                        std::uint32_t unused, std::uint32_t dashPhase, std::uint32_t rop,
                                        std::uint32_t colour);
DEEPRASTER_API std::uint16_t RPFillScanRows(void* dc, QXBITMAP* band, std::uint16_t count,
                                            const std::uint16_t* spans, const RPBRUSH* brush, std::uint32_t,
                                            std::uint32_t, std::uint32_t rop);
DEEPRASTER_API std::uint16_t RPBitBlt(void* dc, QXBITMAP* band, std::int16_t x, std::int16_t y, std::uint16_t width,
                                      std::uint16_t height, const QXBITMAP* source, std::uint8_t rop, RPBRUSH* brush,
                                      const DRAWMODE* mode, std::uint16_t colours, const std::uint8_t* colourTable,
                                      std::uint16_t bitOffset);
// Stretched bitmaps are prepared by the band renderer: always 1.
DEEPRASTER_API std::uint16_t RPStretchDIBits();
}
