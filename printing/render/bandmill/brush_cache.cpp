// The realised-brush cache: most recently used first, keyed by brush id and
// the two colours a realisation depends on.
#include "printing/render/bandmill/procedure_tables.h"

namespace bandmill {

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
  c->tile = e.tile;
  c->tileMask = e.mask;
  if (hit) return 0;
  e.brushId = c->brushId;
  e.foreground = c->foreground;
  e.background = c->background;
  e.valid = c->realiseBrush(c) == 0;
  // A failed realisation leaves no usable tile: nothing is filled with it, and
  // the entry never answers a later lookup.
  if (!e.valid) c->tile = c->tileMask = nullptr;
  return 0;
}

}  // namespace bandmill
