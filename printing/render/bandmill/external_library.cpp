#include "printing/render/bandmill/external_library.h"

#include "printing/render/bandmill/procedure_tables.h"

namespace bandmill {

void* LibraryEntry(std::uint32_t, const char*) { return nullptr; }

std::int16_t OpenExternalRenderer(RenderContext* c) {
  if (c->callbacks->RBPALoadLibrary == nullptr) return -6;
  const std::uint32_t library = c->callbacks->RBPALoadLibrary(c->rendererId);
  if (library == 0) return -6;
  if (LibraryEntry(library, "RPGetCapabilities") == nullptr) {
    if (c->callbacks->RBPAFreeLibrary) c->callbacks->RBPAFreeLibrary(library);
    return -1;
  }
  // Without a capability table of the 24-bit renderer to bind, a library that
  // exports the entry is still refused.
  if (c->callbacks->RBPAFreeLibrary) c->callbacks->RBPAFreeLibrary(library);
  return -1;
}

void ReleaseExternalBrush(RenderContext* c) { c->tile = nullptr; }

// The adapters draw nothing while no external renderer can be bound.
std::uint16_t BitBltExternal(RenderContext*) { return 0; }
std::uint16_t FillRectExternal(RenderContext*, std::uint16_t, std::uint16_t) { return 0; }
std::uint16_t DrawGlyphsExternal(RenderContext*, std::uint8_t) { return 0; }
std::uint16_t DrawLineExternal(RenderContext*) { return 0; }
std::uint16_t SelectBrushExternal(RenderContext*) { return 0; }

}  // namespace bandmill
