// The interface of the external (24-bit) renderer library: the entry table
// that its "RPGetCapabilities" export fills, the realised brush that the band
// renderer keeps for it, and the entries' signatures. None of these records
// leaves the process, so they hold native pointers; the sizes the interface
// quotes (25 for the table, 28 for a brush) stay as marks and version tags.
#pragma once

#include <cstdint>

struct QXBITMAP;
struct DRAWMODE;
namespace bandmill {
struct RunSliceLine;
}

inline constexpr std::uint32_t kRPCapabilitiesRecordSize = 25;
// What the brush size query and every realisation answer; a host allocates
// the native RPBRUSH and refuses a library that answers anything else.
inline constexpr std::uint16_t kRPBrushRecordSize = 28;

struct RPMONOPATTERN;

// A realised brush, in memory the caller owns. The pattern block holds
// patternHeight rows, each three planes (red, green, blue) of patternWidth
// bytes; it and the kept one-bit pattern belong to the brush and go back to
// the host's memory when the brush is freed.
struct RPBRUSH {
  std::uint16_t style;        // 0 solid, 2 hatched, 3 pattern; others kept as given
  std::uint32_t colour;       // from the logical brush
  std::uint16_t hatch;        // hatch style, from the logical brush
  std::uint32_t background;   // given at realisation
  std::int16_t originX;
  std::int16_t originY;
  std::int16_t patternWidth;   // 0 without a pattern
  std::int16_t patternHeight;  // 0 without a pattern
  std::uint8_t* pattern;
  RPMONOPATTERN* monoPattern;  // a one-bit pattern brush's bits, kept for recolouring
};

// (host context, brush style record (RBLOGBRUSH) or null, brush or null,
// origin x | y << 16, x factor, y factor, foreground, background) -> 28
// after a realisation and for the size query (both pointers null), 0
// otherwise; with a null brush the RPBRUSH that the record points at is freed.
using RPRealizeBrushProc = std::uint16_t (*)(void* dc, const void* logBrush, void* out, std::uint32_t origin,
                                             std::uint8_t xScale, std::uint8_t yScale, std::uint32_t textColour,
                                             std::uint32_t backColour);
// (host context, band, column, band row, colour, raster operation) -> 0, or
// 1 for an operation outside the pattern/destination family.
using RPPixelProc = std::uint16_t (*)(void* dc, QXBITMAP* band, std::int16_t x, std::int16_t y,
                                      std::uint32_t colour, std::uint32_t rop);
// (host context, band, line with band-relative rows, 0, dash phase, raster
// operation, colour) -> 0.
using RPDrawLineProc = std::uint16_t (*)(void* dc, QXBITMAP* band, const bandmill::RunSliceLine* line,
                                         std::uint32_t unused, std::uint32_t dashPhase, std::uint32_t rop,
                                         std::uint32_t colour);
// (host context, band, span count, spans of three 16-bit values (row, first
// column, end column), brush, two unused values, raster operation) -> 0.
using RPFillScanRowsProc = std::uint16_t (*)(void* dc, QXBITMAP* band, std::uint16_t count,
                                             const std::uint16_t* spans, const RPBRUSH* brush, std::uint32_t,
                                             std::uint32_t, std::uint32_t rop);
// (host context, band, column, band row, width, height, source or null,
// ternary raster operation, brush or null, drawing mode, source colours,
// colour table (blue, green, red) or null, first-bit offset) -> 0 done or
// nothing to draw, 1 failure.
using RPBitBltProc = std::uint16_t (*)(void* dc, QXBITMAP* band, std::int16_t x, std::int16_t y,
                                       std::uint16_t width, std::uint16_t height, const QXBITMAP* source,
                                       std::uint8_t rop, RPBRUSH* brush, const DRAWMODE* mode,
                                       std::uint16_t colours, const std::uint8_t* colourTable,
                                       std::uint16_t bitOffset);
using RPStretchDIBitsProc = std::uint16_t (*)();

struct RPCAPABILITIES {
  std::uint8_t flags;
  RPRealizeBrushProc RPRealizeBrush;
  RPPixelProc RPPixel;
  RPDrawLineProc RPDrawLine;
  RPFillScanRowsProc RPFillScanRows;
  RPBitBltProc RPBitBlt;
  RPStretchDIBitsProc RPStretchDIBits;
};

using RPGetCapabilitiesProc = RPCAPABILITIES* (*)(RPCAPABILITIES* table);
