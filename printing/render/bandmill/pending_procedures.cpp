// Procedures whose drawing is not part of this library yet: bitmap blits,
// single glyphs and image-server pieces. Each reports success
// without drawing, so the rest of a band still renders.
#include "printing/render/bandmill/procedure_tables.h"

namespace bandmill {
namespace {

std::uint16_t NotDrawn(RenderContext*) { return 0; }
std::uint16_t GlyphNotDrawn(RenderContext*, std::int32_t, std::int32_t, const std::uint8_t*, std::uint16_t,
                            std::uint16_t, std::uint16_t, std::uint16_t) {
  return 0;
}

}  // namespace

const ContextProc kBitBltProcs[5] = {&NotDrawn, &NotDrawn, &NotDrawn, &NotDrawn, &BitBltExternal};
const GlyphProc kDrawGlyphProcs[4] = {&GlyphNotDrawn, &GlyphNotDrawn, &GlyphNotDrawn, &GlyphNotDrawn};
std::uint16_t ImageServerFetch(RenderContext*) { return 0; }

}  // namespace bandmill
