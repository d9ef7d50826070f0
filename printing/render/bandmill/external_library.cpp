#include "printing/render/bandmill/external_library.h"

#include "platform/kernel/modules.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/procedure_tables.h"

namespace bandmill {

void* LibraryEntry(std::uint32_t library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(HMODULE::FromValue(library), name));
}

std::int16_t OpenExternalRenderer(RenderContext* c) {
  if (c->callbacks->RBPALoadLibrary == nullptr) return -6;
  const std::uint32_t library = c->callbacks->RBPALoadLibrary(c->rendererId);
  if (library == 0) return -6;
  auto free = [&] {
    if (c->callbacks->RBPAFreeLibrary) c->callbacks->RBPAFreeLibrary(library);
  };
  auto get = reinterpret_cast<RPGetCapabilitiesProc>(LibraryEntry(library, "RPGetCapabilities"));
  if (get == nullptr) {
    free();
    return -1;
  }
  get(&c->capabilities);
  if (c->capabilities.RPRealizeBrush == nullptr) {
    free();
    return -1;
  }
  const std::uint16_t size = c->capabilities.RPRealizeBrush(c->hostContext, nullptr, nullptr, 0, 0, 0, 0, 0);
  c->tileBytes = size;
  c->brushCache = static_cast<std::uint8_t*>(c->memory.AllocLocked(kMovableZero, size ? size : 1, &c->brushCacheHandle));
  if (c->brushCache == nullptr) {
    free();
    return -2;
  }
  c->brushCacheCount = 1;
  c->maskBytes = 0;
  c->rendererLibrary = library;
  return 0;
}

void ReleaseExternalBrush(RenderContext* c) {
  if (c->tile != nullptr && c->capabilities.RPRealizeBrush != nullptr) {
    c->capabilities.RPRealizeBrush(c->hostContext, c->tile, nullptr, 0, 0, 0, 0, 0);
  }
  c->tile = nullptr;
}

// The adapters of the external renderer draw nothing yet.
std::uint16_t BitBltExternal(RenderContext*) { return 0; }
std::uint16_t FillRectExternal(RenderContext*, std::uint16_t, std::uint16_t) { return 0; }
std::uint16_t DrawGlyphsExternal(RenderContext*, std::uint8_t) { return 0; }
std::uint16_t DrawLineExternal(RenderContext*) { return 0; }
std::uint16_t SelectBrushExternal(RenderContext*) { return 0; }

}  // namespace bandmill
