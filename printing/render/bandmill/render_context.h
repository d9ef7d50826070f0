// The state through which one replay page (or one direct page) draws: pixel
// format, dither set-up, realised-brush cache, the band's drawing state and the
// procedure slots of its renderer kind.
#pragma once

#include <cstdint>
#include <memory>

#include "printing/plugins/upscaleutil/upscaleutil.h"
#include "printing/render/bandmill/bandmill.h"
#include "printing/render/bandmill/host_memory.h"
#include "printing/render/bandmill/image_server.h"
#include "printing/render/bandmill/object_cache.h"
#include "printing/render/bandmill/rp_capabilities.h"
#include "printing/render/bandmill/run_slice.h"

namespace bandmill {

// The band bitmap as the procedures see it.
struct BandTarget {
  std::uint8_t* bits = nullptr;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint16_t widthBytes = 0;
  std::uint8_t planes = 0;
  std::uint8_t bitsPerPixel = 0;
};

struct BrushCacheEntry {
  std::uint32_t brushId = 0;
  std::uint8_t* tile = nullptr;
  std::uint8_t* mask = nullptr;
  std::uint16_t next = 0xFF;
  std::uint32_t foreground = 0;
  std::uint32_t background = 0;
  // Cleared when realisation failed, so that the entry never hits.
  bool valid = false;
  // Every byte of each plane of the tile is the same: fills store it.
  bool uniform = false;
  std::uint8_t value[3] = {};
};

inline constexpr int kMaxBrushCacheEntries = 255;
inline constexpr std::uint32_t kBrushCacheBlockBytes = 65528;
inline constexpr std::uint16_t kRenderContextRecordSize = 293;

enum RendererKind : std::uint8_t { kMono = 0, kPlanes = 1, kIndexed = 2, kRGB = 3, kExternal = 4 };

struct RenderContext;
struct BlitCursor;
struct DashState;
struct EnlargedColumns;
using ContextProc = std::uint16_t (*)(RenderContext*);
// Draws `count` pixels of a line from the cursor, each followed by a run
// step; `dash` is null for a solid pen.
using RunProc = void (*)(RenderContext*, BlitCursor* cursor, DashState* dash, std::uint32_t count);
using FillProc = std::uint16_t (*)(RenderContext*, std::uint16_t width, std::uint16_t height);
using GlyphsProc = std::uint16_t (*)(RenderContext*, std::uint8_t opcode);
// Draws the visible part of a glyph: `width` pixels of `height` rows from
// bit `bitOffset` of `bits` on, `rowBytes` apart, with the cursor at its
// first visible pixel; the cursor is left below the last row drawn.
using GlyphProc = std::uint16_t (*)(RenderContext*, BlitCursor* cursor, const std::uint8_t* bits,
                                    std::uint16_t bitOffset, std::uint16_t rowBytes, std::uint16_t width,
                                    std::uint16_t height);

struct RenderContext {
  std::uint32_t selfHandle = 0;
  RenderContext** ownerSlot = nullptr;
  void* hostContext = nullptr;
  ReplayPage* page = nullptr;
  HostMemory memory;
  std::uint32_t rendererId = 0;
  RendererKind kind = kMono;
  const std::uint8_t* palette = nullptr;
  const RBPACALLBACKS* callbacks = nullptr;
  std::uint32_t flags = 0;
  std::uint8_t nearestColour = 0;
  std::uint16_t cellWidth = 8, cellHeight = 8;
  std::uint16_t originX = 0, originY = 0;
  std::uint8_t scaleX = 1, scaleY = 1;
  std::uint8_t dashScaleX = 1, dashScaleY = 1;
  std::uint8_t matrixWidth = 8, matrixHeight = 8;
  const std::uint8_t* thresholdMatrix[3] = {};

  std::uint32_t brushCacheHandle = 0;
  std::uint8_t* brushCache = nullptr;
  std::uint16_t brushCacheCount = 0;
  std::uint16_t brushCacheHead = 0;
  std::uint16_t brushCacheFree = 0;
  BrushCacheEntry brushEntries[kMaxBrushCacheEntries];
  std::uint16_t tileWidth = 8, tileHeight = 8;
  std::uint16_t tileBytes = 0;
  std::uint16_t maskBytes = 0;

  // Read positions in the current chunk's three streams, with their ends.
  const std::uint8_t* dwordStream = nullptr;
  const std::uint8_t* dwordEnd = nullptr;
  const std::uint8_t* wordStream = nullptr;
  const std::uint8_t* wordEnd = nullptr;
  const std::uint8_t* byteStream = nullptr;
  const std::uint8_t* byteEnd = nullptr;
  bool streamOverrun = false;
  std::uint32_t chunkId = 0;

  BandTarget band;
  bool hasBand = false;
  std::uint16_t bandRect[4] = {};  // left, top, right, bottom (exclusive)
  std::uint8_t partialBand = 0;

  std::uint32_t brushId = 0;
  const std::uint8_t* brush = nullptr;
  std::uint8_t inlineBrush[28] = {};
  // Drawing directly: the selected brush's pattern bitmap object, reached
  // without the cache.
  const std::uint8_t* directPattern = nullptr;
  std::uint8_t* tile = nullptr;
  std::uint8_t* tileMask = nullptr;
  // The selected tile holds one byte value per plane.
  bool tileUniform = false;
  std::uint8_t tileValue[3] = {};
  std::uint32_t sourceId = 0;
  const std::uint8_t* source = nullptr;
  // The prepared image of a stretch piece: when set, bitBlt draws it instead
  // of parsing `source` (whose 32-bit address field is never used).
  const BitmapView* sourceView = nullptr;
  std::uint32_t imageRefId = 0;
  const std::uint8_t* imageRef = nullptr;
  std::uint32_t glyphSetId = 0;
  const std::uint8_t* glyphSet = nullptr;

  std::uint16_t y = 0, x = 0, x2 = 100;
  std::uint8_t rop3 = 0xCC;
  std::uint8_t penStyle = 0;
  // A custom dash (a host block, line_dash.h), or none.
  std::uint32_t dashHandle = 0;
  const std::uint8_t* dash = nullptr;
  std::uint16_t dashPhase = 0;
  std::uint32_t foreground = 0;
  std::uint32_t background = 0xFFFFFF;
  std::uint8_t foregroundLevel = 0;
  std::uint8_t backgroundLevel = 255;
  std::uint32_t backgroundMode = 1;
  // The line being drawn.
  const RunSliceLine* line = nullptr;
  // The page's doubling state for resolution-synthesis pieces, made on first
  // need; resSynFailed once it could not be made, so the page stops trying.
  ResSynREState* resSynState = nullptr;
  bool resSynFailed = false;
  // The column map of the last enlarged piece: the pieces of one image
  // share it (stretch_scaling.cpp).
  std::shared_ptr<const EnlargedColumns> enlargedColumns;

  ContextProc imageServerBlt = nullptr;
  ContextProc bitBlt = nullptr;
  FillProc fillRect = nullptr;
  GlyphsProc drawGlyphs = nullptr;
  ContextProc drawLine = nullptr;
  ContextProc selectBrush = nullptr;
  ContextProc realiseBrush = nullptr;
  RunProc drawRun = nullptr;
  GlyphProc drawGlyph = nullptr;

  std::uint32_t rendererLibrary = 0;
  RPCAPABILITIES capabilities{};
  std::uint32_t imageServerHandle = 0;
  ImageServerBinding* imageServer = nullptr;
};

// 0, or -1 (unknown renderer, incomplete external library), -2 (host memory
// refused), -6 (external library not loaded).
std::int16_t OpenRenderer(ReplayPage* page, RenderContext** where, std::uint32_t rendererId,
                          const void* rendererParameter, void* hostContext, const RBPACALLBACKS* callbacks,
                          const PAGESTUFFtag& description);
std::int16_t CloseRenderer(RenderContext* context);

extern const std::uint8_t DefaultThresholdMatrix[64];

// Brush cache entries that a tile of this size allows, at most 255; 0 when
// not even one entry fits.
std::uint16_t BrushCacheEntries(std::uint32_t tileBytes, std::uint32_t maskBytes);

std::uint8_t NearestPaletteIndex(const std::uint8_t* palette, std::uint32_t colour, std::uint8_t nearest);
inline std::uint8_t GreyLevel(std::uint32_t c) {
  return static_cast<std::uint8_t>((30 * (c & 0xFF) + 59 * ((c >> 8) & 0xFF) + 11 * ((c >> 16) & 0xFF)) / 100);
}
// The byte a colour becomes for the context's kind: grey level (kind 0), a
// palette index or the red byte (kind 2), else 0.
std::uint8_t ColourLevel(const RenderContext* context, std::uint32_t colour);
void DeriveColourLevels(RenderContext* context);

}  // namespace bandmill
