// The exported entries: each finds the colour band and the memory collection
// of the host's device context and hands them to the drawing code.
#include <exception>

#include "printing/driver/gdibridge/user_mode/device_context.h"
#include "printing/plugins/deepraster/brush_realise.h"
#include "printing/plugins/deepraster/deepraster.h"
#include "printing/plugins/deepraster/rop_blit.h"
#include "printing/plugins/deepraster/simple_entries.h"
#include "printing/printcore/bitmap_obj.h"

namespace {

using gdibridge::DeviceContext;

// An unchecked cast: the host must pass its own DeviceContext. Null stays null, and the callers
// test for it.
const DeviceContext* Context(const void* dc) { return static_cast<const DeviceContext*>(dc); }

// The band through the bitmap object's inline header: the library calls no
// function of the printer object library.
const QXBITMAP* ColourBand(const void* dc) {
  // A missing context or band gives null, which is handed on for the drawing code to refuse;
  // BlitBand answers it with 1.
  const DeviceContext* context = Context(dc);
  return context != nullptr && context->colorBand != nullptr ? context->colorBand->GetHeader() : nullptr;
}

CSMemCollection* Memory(const void* dc) { return dc != nullptr ? Context(dc)->memory : nullptr; }

}  // namespace

extern "C" {

// The table stays the caller's; the returned pointer is the one passed in.
RPCAPABILITIES* RPGetCapabilities(RPCAPABILITIES* table) {
  if (table == nullptr) return nullptr;
  table->flags = 0;
  table->RPRealizeBrush = &RPRealizeBrush;
  table->RPPixel = &RPPixel;
  table->RPDrawLine = &RPDrawLine;
  table->RPFillScanRows = &RPFillScanRows;
  table->RPBitBlt = &RPBitBlt;
  table->RPStretchDIBits = &RPStretchDIBits;
  return table;
}

// Three calls in one, told apart by the null pointers: both null asks for the size, only `out`
// null frees, and `out` set realises. The text colour is not used here: a one-bit pattern starts
// with its set bits in the brush's own colour until a blit recolours it.
std::uint16_t RPRealizeBrush(void* dc, const void* logBrush, void* out, std::uint32_t origin, std::uint8_t xScale,
                             std::uint8_t yScale, std::uint32_t, std::uint32_t backColour) {
  // Must precede the test of `out` alone, or a size query would reach FreeBrush with a null brush.
  if (out == nullptr && logBrush == nullptr) return kRPBrushRecordSize;
  try {
    if (out == nullptr) {
      // The record is the brush being freed.
      if (CSMemCollection* memory = Memory(dc)) {
        // In this call logBrush points to an RPBRUSH, not an RBLOGBRUSH, and FreeBrush writes to
        // it, hence the const_cast.
        deepraster::FreeBrush(memory, static_cast<RPBRUSH*>(const_cast<void*>(logBrush)));
      }
      return 0;
    }
    return deepraster::RealiseBrush(Memory(dc), static_cast<const RBLOGBRUSH*>(logBrush), static_cast<RPBRUSH*>(out),
                                    origin, xScale, yScale, backColour);
  } catch (const std::exception&) {
    return 0;
  }
}

// The band argument is ignored; the pixel goes into the context's own colour band.
std::uint16_t RPPixel(void* dc, QXBITMAP*, std::int16_t x, std::int16_t y, std::uint32_t colour, std::uint32_t rop) {
  return deepraster::DrawBandPixel(ColourBand(dc), x, y, colour, rop);
}

std::uint16_t RPDrawLine(void* dc, QXBITMAP*, const bandmill::RunSliceLine* line, std::uint32_t, std::uint32_t,
                         std::uint32_t rop, std::uint32_t colour) {
  if (line == nullptr) return 0;
  // The line is passed by reference, so null has to be turned away above. The dash phase is not
  // passed on.
  return deepraster::DrawBandLine(ColourBand(dc), *line, rop, colour);
}

std::uint16_t RPFillScanRows(void* dc, QXBITMAP*, std::uint16_t count, const std::uint16_t* spans,
                             const RPBRUSH* brush, std::uint32_t, std::uint32_t, std::uint32_t rop) {
  return deepraster::FillBandSpans(ColourBand(dc), count, spans, brush, rop);
}

std::uint16_t RPBitBlt(void* dc, QXBITMAP* band, std::int16_t x, std::int16_t y, std::uint16_t width,
                       std::uint16_t height, const QXBITMAP* source, std::uint8_t rop, RPBRUSH* brush,
                       const DRAWMODE* mode, std::uint16_t colours, const std::uint8_t* colourTable,
                       std::uint16_t bitOffset) {
  deepraster::BlitRequest request;
  request.x = x, request.y = y, request.width = width, request.height = height;
  request.source = source, request.rop = rop, request.brush = brush, request.mode = mode;
  request.colours = colours, request.colourTable = colourTable, request.bitOffset = bitOffset;
  try {
    // Unlike the other drawing entries, this one hands on the band argument too, as the
    // destination: BlitBand writes into the context's band but draws nothing and answers 1 if the
    // two differ in size.
    return deepraster::BlitBand(Memory(dc), ColourBand(dc), band, request);
  } catch (const std::exception&) {
    // The same answer as BlitBand's own refusals. Its work rows and mutex have been released by
    // destructors by the time this is reached.
    return 1;
  }
}

std::uint16_t RPStretchDIBits() { return 1; }

}  // extern "C"
