// The realised-brush cache: most recently used first, keyed by brush id and
// the two colours a realisation depends on.
#include "printing/render/bandmill/pixel_layout.h"
#include "printing/render/bandmill/procedure_tables.h"

namespace bandmill {
namespace {

// Whether each plane of the tile holds one byte value throughout.
void FindUniformTile(const RenderContext* c, BrushCacheEntry* e) {
  const int planes = KindPlanes(c->kind);
  const bool oneBit = KindBitsPerPixel(c->kind) == 1;
  const std::size_t rowBytes = oneBit ? (c->tileWidth + 7u) / 8u : c->tileWidth;
  e->uniform = true;
  for (int k = 0; k < planes && e->uniform; ++k) {
    e->value[k] = e->tile[k * rowBytes];
    for (std::size_t r = 0; r < c->tileHeight && e->uniform; ++r) {
      const std::uint8_t* row = e->tile + (r * planes + k) * rowBytes;
      for (std::size_t i = 0; i < rowBytes; ++i) {
        if (row[i] != e->value[k]) {
          e->uniform = false;
          break;
        }
      }
    }
  }
}

void Select(RenderContext* c, const BrushCacheEntry& e) {
  c->tile = e.tile;
  c->tileMask = e.mask;
  c->tileUniform = e.uniform;
  for (int k = 0; k < 3; ++k) c->tileValue[k] = e.value[k];
}

}  // namespace

std::uint16_t SelectCachedBrush(RenderContext* c) {
  const std::uint16_t none = 0xFF;
  std::uint16_t previous = none;
  std::uint16_t i = c->brushCacheHead;
  std::uint16_t found = none;
  bool hit = false;
  while (i != none) {
    BrushCacheEntry& e = c->brushEntries[i];
    if (i == c->brushCacheFree) {
      c->brushCacheFree = e.next;
      found = i;
      break;
    }
    if (e.valid && e.brushId == c->brushId && e.foreground == c->foreground && e.background == c->background) {
      found = i;
      hit = true;
      break;
    }
    if (e.next == none) {
      found = i;  // least recently used
      break;
    }
    previous = i;
    i = e.next;
  }
  if (found == none) return 0;
  BrushCacheEntry& e = c->brushEntries[found];
  if (found != c->brushCacheHead) {
    // Unlink and move to the head.
    c->brushEntries[previous].next = e.next;
    e.next = c->brushCacheHead;
    c->brushCacheHead = found;
  }
  if (hit) {
    Select(c, e);
    return 0;
  }
  c->tile = e.tile;
  c->tileMask = e.mask;
  e.brushId = c->brushId;
  e.foreground = c->foreground;
  e.background = c->background;
  e.valid = c->realiseBrush(c) == 0;
  e.uniform = false;
  if (e.valid) FindUniformTile(c, &e);
  Select(c, e);
  // A failed realisation leaves no usable tile: nothing is filled with it, and
  // the entry never answers a later lookup.
  if (!e.valid) c->tile = c->tileMask = nullptr;
  return 0;
}

}  // namespace bandmill
