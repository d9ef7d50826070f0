/*
 * Builds and tears down the drawing state of one page. OpenRenderer assembles that state in a
 * local object, chooses the procedure slots from the renderer id, takes host memory for the image
 * server binding and the brush cache, and copies the result into a host block once every step has
 * succeeded. ReleaseResources undoes a partly built context as well as a finished one, so failed
 * opens and CloseRenderer share it. The colour helpers reduce a colour to one byte according to
 * the kind and palette stored in the context.
 */
#include "printing/render/bandmill/render_context.h"

#include <cstring>
#include <new>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/external_library.h"
#include "printing/render/bandmill/line_dash.h"
#include "printing/render/bandmill/procedure_tables.h"

namespace bandmill {

// Eight rows of eight. OpenRenderer points all three matrix slots here and sets the matrix size to
// 8 by 8, so the length and those sizes must change together.
const std::uint8_t DefaultThresholdMatrix[64] = {
    7,   236, 63,  220, 11,  224, 51,  208,  //
    133, 70,  189, 126, 137, 74,  177, 114,  //
    39,  196, 23,  252, 43,  200, 27,  240,  //
    165, 102, 149, 86,  169, 106, 153, 90,   //
    15,  228, 55,  212, 3,   232, 59,  216,  //
    141, 78,  181, 118, 129, 66,  185, 122,  //
    47,  204, 31,  244, 35,  192, 19,  248,  //
    173, 110, 157, 94,  161, 98,  145, 82,
};

std::uint16_t BrushCacheEntries(std::uint32_t tileBytes, std::uint32_t maskBytes) {
  // Each entry is charged 24 bytes besides its tile and mask. An RGB tile of 32 by 32 needs 24 +
  // 3072 + 128 = 3224 bytes, so 20 entries fit.
  const std::uint32_t per = 24 + tileBytes + maskBytes;
  if (tileBytes > 0xFFFF || per > kBrushCacheBlockBytes) return 0;
  const std::uint32_t n = kBrushCacheBlockBytes / per;
  // The cap matches the size of brushEntries and keeps indices at 254 or below, leaving 0xFF free
  // to end the chain.
  return static_cast<std::uint16_t>(n > kMaxBrushCacheEntries ? kMaxBrushCacheEntries : n);
}

std::uint8_t NearestPaletteIndex(const std::uint8_t* palette, std::uint32_t colour, std::uint8_t nearest) {
  // Red is the low byte of a colour, while palette entries are four bytes with blue first; the
  // fourth byte is not read.
  const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  // Exact mode returns 0 when nothing matches, which the caller cannot tell from a match at entry
  // 0.
  if (!nearest) {
    for (int i = 0; i < 256; ++i) {
      const std::uint8_t* e = palette + 4 * i;
      if (e[2] == r && e[1] == g && e[0] == b) return static_cast<std::uint8_t>(i);
    }
    return 0;
  }
  // One more than the largest possible distance, 3 * 255 * 255 = 195075, so entry 0 is always
  // accepted first.
  std::uint32_t best = 195076;
  std::uint8_t answer = 0;
  for (int i = 0; i < 256; ++i) {
    const std::uint8_t* e = palette + 4 * i;
    std::uint32_t d = static_cast<std::uint32_t>((e[2] - r) * (e[2] - r));
    // The partial sum can only grow, so an entry is dropped as soon as it reaches the best
    // distance. On a tie the lower index stays.
    if (d >= best) continue;
    d += static_cast<std::uint32_t>((e[1] - g) * (e[1] - g));
    if (d >= best) continue;
    d += static_cast<std::uint32_t>((e[0] - b) * (e[0] - b));
    if (d >= best) continue;
    best = d;
    answer = static_cast<std::uint8_t>(i);
    if (d == 0) break;
  }
  return answer;
}

std::uint8_t ColourLevel(const RenderContext* context, std::uint32_t colour) {
  if (context->kind == kMono) return GreyLevel(colour);
  if (context->kind == kIndexed) {
    if (context->palette == nullptr) return static_cast<std::uint8_t>(colour & 0xFF);
    return NearestPaletteIndex(context->palette, colour, context->nearestColour);
  }
  return 0;
}

// The levels are stored, not computed on use, so call this again after changing a colour, the kind
// or the palette.
void DeriveColourLevels(RenderContext* context) {
  context->foregroundLevel = ColourLevel(context, context->foreground);
  context->backgroundLevel = ColourLevel(context, context->background);
}

namespace {

std::uint8_t AtLeastOne(std::uint8_t v) { return v == 0 ? 1 : v; }

// Kinds 0 to 3; -1 for an id that has no built-in renderer.
int BuiltInKind(std::uint32_t id) {
  switch (id) {
    case 0: return kMono;
    case 4: return kPlanes;
    case 10: return kIndexed;
    case 15: return kRGB;
    default: return -1;
  }
}

// Each resource is tested through its own field, so this works at whatever point an open stopped.
void ReleaseResources(RenderContext* c) {
  DropContextDash(c);
  if (c->rendererLibrary != 0) {
    // The brush is released while the library that serves it is still loaded.
    ReleaseExternalBrush(c);
    if (c->callbacks->RBPAFreeLibrary) c->callbacks->RBPAFreeLibrary(c->rendererLibrary);
    c->rendererLibrary = 0;
  }
  if (c->imageServer != nullptr) {
    UnbindImageServer(c->imageServer);
    // The binding was made by placement new in a host block, so it is destroyed by hand before the
    // block is freed.
    c->imageServer->~ImageServerBinding();
    c->memory.UnlockFree(c->imageServerHandle);
    c->imageServer = nullptr;
  }
  if (c->resSynState != nullptr) ResSynDeInitRE(c->resSynState);
  c->resSynState = nullptr;
  if (c->brushCache != nullptr) {
    c->memory.UnlockFree(c->brushCacheHandle);
    c->brushCache = nullptr;
  }
}

}  // namespace

// Writes *where only on success. The context keeps the where and callbacks pointers, and for the
// indexed kind the palette pointer, so all of them must outlive it.
std::int16_t OpenRenderer(ReplayPage* page, RenderContext** where, std::uint32_t rendererId,
                          const void* rendererParameter, void* hostContext, const RBPACALLBACKS* callbacks,
                          const PAGESTUFFtag& d) {
  // Built on the stack and copied at the end; a pointer to c kept by a called function would
  // dangle.
  RenderContext c;
  c.page = page;
  c.ownerSlot = where;
  c.rendererId = rendererId;
  c.hostContext = hostContext;
  c.callbacks = callbacks;
  c.memory = HostMemory{callbacks, hostContext, page};
  c.flags &= ~1u;
  // Landscape exchanges the axes and measures the new x origin from the far edge: a printable
  // height of 3000 and a y origin of 100 give originX 2900.
  if (!d.landscape) {
    c.originX = d.ditherOriginX;
    c.originY = d.ditherOriginY;
    c.scaleX = d.patternScaleX, c.scaleY = d.patternScaleY;
    c.dashScaleX = d.dashScaleX, c.dashScaleY = d.dashScaleY;
  } else {
    c.originX = static_cast<std::uint16_t>(d.printableHeight - d.ditherOriginY);
    c.originY = d.ditherOriginX;
    c.scaleX = d.patternScaleY, c.scaleY = d.patternScaleX;
    c.dashScaleX = d.dashScaleY, c.dashScaleY = d.dashScaleX;
  }
  c.scaleX = AtLeastOne(c.scaleX), c.scaleY = AtLeastOne(c.scaleY);
  c.dashScaleX = AtLeastOne(c.dashScaleX), c.dashScaleY = AtLeastOne(c.dashScaleY);

  void* binding = c.memory.AllocLocked(kMovableZero, sizeof(ImageServerBinding), &c.imageServerHandle);
  // Nothing else is held yet, so this failure alone returns without ReleaseResources.
  if (binding == nullptr) return -2;
  c.imageServer = new (binding) ImageServerBinding();

  if (rendererId > 17) {
    const std::int16_t r = OpenExternalRenderer(&c);
    if (r != 0) {
      ReleaseResources(&c);
      return r;
    }
    // External contexts get no brush cache, and their drawRun, drawGlyph and realiseBrush slots
    // stay null.
    c.kind = kExternal;
    c.drawGlyphs = &DrawGlyphsExternal;
    c.drawLine = &DrawLineExternal;
    c.selectBrush = &SelectExternalBrush;
  } else {
    const int kind = BuiltInKind(rendererId);
    if (kind < 0) {
      ReleaseResources(&c);
      return -1;
    }
    c.kind = static_cast<RendererKind>(kind);
    // Tile sizes follow the description's factors as given, before any
    // exchange for landscape.
    const std::uint8_t fx = AtLeastOne(d.patternScaleX), fy = AtLeastOne(d.patternScaleY);
    c.tileWidth = static_cast<std::uint16_t>(8 * fx);
    c.tileHeight = static_cast<std::uint16_t>(8 * fy);
    const std::uint32_t maskBytes = static_cast<std::uint32_t>(c.tileWidth) * c.tileHeight / 8;
    // Bits per pixel, indexed by RendererKind, so the order must follow the enum. Factors 2 and 3
    // give a 16 by 24 tile with 48 mask bytes, and 1152 tile bytes for RGB.
    static const std::uint32_t kTileFactor[4] = {1, 3, 8, 24};
    const std::uint32_t tileBytes = kTileFactor[kind] * maskBytes;
    // These casts may truncate, but BrushCacheEntries gets the full values and returns 0 for a
    // tile above 0xFFFF, so such a context is never stored.
    c.maskBytes = static_cast<std::uint16_t>(maskBytes);
    c.tileBytes = static_cast<std::uint16_t>(tileBytes);
    for (int i = 0; i < 3; ++i) c.thresholdMatrix[i] = DefaultThresholdMatrix;
    c.matrixWidth = c.matrixHeight = 8;
    // The sizes are kept in single bytes, so the low byte is tested too: 256 would become 0.
    const bool sized = d.matrixWidth != 0 && d.matrixHeight != 0 && (d.matrixWidth & 0xFF) != 0 &&
                       (d.matrixHeight & 0xFF) != 0;
    if (kind == kMono && sized && d.thresholdMatrix[1] != nullptr) {
      c.thresholdMatrix[1] = d.thresholdMatrix[1];
      c.matrixWidth = static_cast<std::uint8_t>(d.matrixWidth);
      c.matrixHeight = static_cast<std::uint8_t>(d.matrixHeight);
    }
    // The three planes share one width and height, so their matrices are replaced together or not
    // at all.
    if (kind == kPlanes && sized && d.thresholdMatrix[0] && d.thresholdMatrix[1] && d.thresholdMatrix[2]) {
      for (int i = 0; i < 3; ++i) c.thresholdMatrix[i] = d.thresholdMatrix[i];
      c.matrixWidth = static_cast<std::uint8_t>(d.matrixWidth);
      c.matrixHeight = static_cast<std::uint8_t>(d.matrixHeight);
    }
    if (kind == kIndexed) {
      c.palette = static_cast<const std::uint8_t*>(rendererParameter);
      c.nearestColour = d.nearestColour;
    }
    c.drawLine = &DrawRunSliceLine;
    c.selectBrush = &SelectCachedBrush;
    c.drawGlyphs = &DrawGlyphRun;
    c.drawRun = kDrawRunProcs[kind];
    c.drawGlyph = kDrawGlyphProcs[kind];
    c.realiseBrush = kRealiseBrushProcs[kind];

    // A tile too large for even one cache entry refuses the page.
    const std::uint16_t entries = BrushCacheEntries(tileBytes, maskBytes);
    if (entries == 0) {
      ReleaseResources(&c);
      return -2;
    }
    c.brushCache = static_cast<std::uint8_t*>(c.memory.AllocLocked(kMovableZero, kBrushCacheBlockBytes,
                                                                   &c.brushCacheHandle));
    if (c.brushCache == nullptr) {
      ReleaseResources(&c);
      return -2;
    }
    c.brushCacheCount = entries;
    // The first 24 bytes per entry are skipped, then tile and mask alternate. With 20 entries of
    // 3200 bytes, storage starts at 480 and ends at 64480, inside the block.
    std::uint8_t* storage = c.brushCache + 24u * entries;
    for (std::uint16_t i = 0; i < entries; ++i) {
      BrushCacheEntry& e = c.brushEntries[i];
      e.tile = storage;
      e.mask = storage + tileBytes;
      storage += tileBytes + maskBytes;
      e.next = static_cast<std::uint16_t>(i + 1 < entries ? i + 1 : 0xFF);
    }
    c.brushCacheHead = 0;
    c.brushCacheFree = 0;
  }
  // External contexts index these tables as well, so they need a row for kind 4.
  c.bitBlt = kBitBltProcs[c.kind];
  c.fillRect = kFillRectProcs[c.kind];
  c.imageServerBlt = &ImageServerBlt;

  std::uint32_t handle = 0;
  auto* stored = static_cast<RenderContext*>(c.memory.AllocLocked(kMovableZero, sizeof(RenderContext), &handle));
  if (stored == nullptr) {
    ReleaseResources(&c);
    return -2;
  }
  // Set before the copy, because CloseRenderer frees the block through the handle stored inside
  // it.
  c.selfHandle = handle;
  // The copy takes over every resource; c then goes out of scope without releasing them.
  new (stored) RenderContext(c);
  *where = stored;
  return 0;
}

std::int16_t CloseRenderer(RenderContext* context) {
  if (context == nullptr) return 0;
  ReleaseResources(context);
  if (context->ownerSlot != nullptr) *context->ownerSlot = nullptr;
  // Both values live in the block about to be freed, so they are copied out first.
  const HostMemory memory = context->memory;
  const std::uint32_t handle = context->selfHandle;
  context->~RenderContext();
  memory.UnlockFree(handle);
  return 0;
}

}  // namespace bandmill
