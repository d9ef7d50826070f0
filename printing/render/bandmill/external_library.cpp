// The external renderer's set-up, its brush selection and the descriptors
// its adapters hand it.
#include "printing/render/bandmill/external_library.h"

#include "platform/base/byte_order.h"
#include "platform/kernel/modules.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/object_cache.h"
#include "printing/render/bandmill/procedure_tables.h"

namespace bandmill {

void* LibraryEntry(std::uint32_t library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(HMODULE::FromValue(library), name));
}

std::int16_t OpenExternalRenderer(RenderContext* c) {
  if (c->callbacks->RBPALoadLibrary == nullptr) return -6;
  const std::uint32_t library = c->callbacks->RBPALoadLibrary(c->rendererId);
  if (library == 0) return -6;
  auto refuse = [&](std::int16_t result) {
    if (c->callbacks->RBPAFreeLibrary) c->callbacks->RBPAFreeLibrary(library);
    c->capabilities = RPCAPABILITIES{};
    return result;
  };
  auto get = reinterpret_cast<RPGetCapabilitiesProc>(LibraryEntry(library, "RPGetCapabilities"));
  if (get == nullptr) return refuse(-1);
  get(&c->capabilities);
  // The adapters call the pixel and blit entries without looking: a library
  // without them is refused here rather than called through null.
  const RPCAPABILITIES& caps = c->capabilities;
  if (caps.RPRealizeBrush == nullptr || caps.RPPixel == nullptr || caps.RPBitBlt == nullptr) return refuse(-1);
  // The size query answers the brush record's version: only the native
  // RPBRUSH is allocated, so a library that wants anything else is refused.
  if (caps.RPRealizeBrush(c->hostContext, nullptr, nullptr, 0, 0, 0, 0, 0) != kRPBrushRecordSize) return refuse(-1);
  c->tileBytes = kRPBrushRecordSize;
  c->brushCache = static_cast<std::uint8_t*>(c->memory.AllocLocked(kMovableZero, sizeof(RPBRUSH), &c->brushCacheHandle));
  if (c->brushCache == nullptr) return refuse(-2);
  *reinterpret_cast<RPBRUSH*>(c->brushCache) = RPBRUSH{};
  c->brushCacheCount = 1;
  c->maskBytes = 0;
  c->rendererLibrary = library;
  c->drawGlyph = &DrawGlyphExternal;
  return 0;
}

// The brush buffer is the only place the library realises into, and the band
// reset forgets `tile`: the buffer itself says what is left to free (a freed
// or never realised brush has nothing).
void ReleaseExternalBrush(RenderContext* c) {
  if (c->brushCache != nullptr && c->capabilities.RPRealizeBrush != nullptr) {
    c->capabilities.RPRealizeBrush(c->hostContext, c->brushCache, nullptr, 0, 0, 0, 0, 0);
  }
  c->tile = nullptr;
}

QXBITMAP ExternalBandDescriptor(const RenderContext* c) {
  QXBITMAP b{};
  b.bmWidth = c->band.width;
  b.bmHeight = c->band.height;
  b.bmWidthBytes = c->band.widthBytes;
  b.bmPlanes = c->band.planes;
  b.bmBitsPixel = c->band.bitsPerPixel;
  b.bmBits = c->band.bits;
  b.bmPlaneSize = static_cast<std::uint32_t>(c->band.widthBytes) * c->band.height;
  b.bmDevice = c->hostContext;
  return b;
}

DRAWMODE ExternalDrawMode(const RenderContext* c) {
  DRAWMODE m{};
  m.bkMode = static_cast<std::int16_t>(c->backgroundMode);
  m.bkColor = m.LbkColor = c->background;
  m.TextColor = m.LTextColor = c->foreground;
  return m;
}

std::uint16_t SelectExternalBrush(RenderContext* c) {
  ReleaseExternalBrush(c);
  if (c->brush == nullptr || c->brushCache == nullptr) return 0;
  auto* tile = reinterpret_cast<RPBRUSH*>(c->brushCache);
  RBLOGBRUSH style{};
  style.logical.lbStyle = lumaro::LoadLE16(c->brush + kBrushStyleOffset);
  style.logical.lbColor = lumaro::LoadLE32(c->brush + kBrushColourOffset);
  style.logical.lbHatch = lumaro::LoadLE16(c->brush + kBrushHatchOffset);
  // A pattern brush's colour field names its bitmap object; the library gets
  // a description of the bitmap instead, and draws one-bit patterns in the
  // current colours.
  constexpr std::uint16_t kPatternStyle = 3;
  QXBITMAP pattern{};
  std::uint32_t fetched = 0;
  if (style.logical.lbStyle == kPatternStyle) {
    const bool direct = (c->flags & 1) != 0;
    const std::uint32_t id = style.logical.lbColor;
    const std::uint8_t* object = direct ? c->directPattern : FetchObject(c->page, id);
    if (!direct && object != nullptr) fetched = id;
    BitmapView view;
    if (object != nullptr && ReadBitmapView(object, &view) && view.bitOffset % 8 == 0) {
      pattern.bmWidth = view.width, pattern.bmHeight = view.rows, pattern.bmWidthBytes = view.rowBytes;
      pattern.bmPlanes = view.planes, pattern.bmBitsPixel = view.bitsPerPixel;
      pattern.bmBits = const_cast<std::uint8_t*>(view.pixels) + view.bitOffset * view.bitsPerPixel / 8;
      pattern.bmPlaneSize = static_cast<std::uint32_t>(view.rowBytes) * view.rows;
      style.pattern = &pattern;
    }
    style.logical.lbColor = c->foreground;
  }
  const std::uint32_t origin = static_cast<std::uint32_t>(c->originX) |
                               static_cast<std::uint32_t>(static_cast<std::uint16_t>(c->bandRect[1] + c->originY)) << 16;
  c->capabilities.RPRealizeBrush(c->hostContext, &style, tile, origin, c->scaleX, c->scaleY, c->foreground,
                                 c->background);
  if (fetched != 0) ReleaseObject(c->page, fetched);
  c->tile = c->brushCache;
  return 0;
}

}  // namespace bandmill
