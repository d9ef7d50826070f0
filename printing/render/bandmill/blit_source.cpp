/*
 * Turns source bitmap values into band pixels, each marked transparent if it matches the
 * background. The constructor settles the work: one-plane sources get table_ filled through
 * FromColour, and Convert just looks values up; three-plane sources leave it unfilled and call
 * FromColour per pixel. The context and view are kept by pointer and reference, so both must
 * outlive the object, and table_ keeps the colours the context had at construction.
 */
#include "printing/render/bandmill/blit_source.h"

namespace bandmill {
namespace {

constexpr std::uint32_t kCacheSlots = 4096;
constexpr std::uint32_t kCacheFilled = 1u << 24;

bool HasTable(const BitmapView& v) { return v.paletteCount != 0 && v.palette != nullptr; }

}  // namespace

bool BlitFormatTaken(const BitmapView& v) {
  if (v.planes == 3) return v.bitsPerPixel == 8;
  if (v.planes != 1) return false;
  if (v.bitsPerPixel == 1 || v.bitsPerPixel == 8) return true;
  // Without a colour table, 4-bit values would convert as greys 0 to 15 of 255, all nearly black.
  return v.bitsPerPixel == 4 && HasTable(v);
}

BlitPixel BlitSourceRows::FromColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  BlitPixel p;
  switch (c_->kind) {
    case kMono: p.v[0] = GreyLevel(r | (g << 8) | (b << 16)); break;
    case kIndexed: {
      // With no palette the red byte itself is the result, and red alone decides transparency.
      if (c_->palette == nullptr) {
        p.v[0] = r;
        p.transparent = r == bgRed_;
        return p;
      }
      const std::uint32_t colour = r | (g << 8) | (static_cast<std::uint32_t>(b) << 16);
      if (cacheKeys_.empty()) {
        // Table entries are converted once each: no cache needed.
        p.v[0] = NearestPaletteIndex(c_->palette, colour, c_->nearestColour);
        break;
      }
      // The product wraps at 32 bits and its top 12 bits pick one of the 4096 slots: colour 1
      // lands in slot 2531.
      const std::uint32_t slot = (colour * 2654435761u) >> 20;
      // The filled bit tells black, colour 0, from an empty slot; a colliding colour simply
      // replaces the entry.
      if (cacheKeys_[slot] != (colour | kCacheFilled)) {
        cacheKeys_[slot] = colour | kCacheFilled;
        cacheIndex_[slot] = NearestPaletteIndex(c_->palette, colour, c_->nearestColour);
      }
      p.v[0] = cacheIndex_[slot];
      break;
    }
    default: p.v[0] = r, p.v[1] = g, p.v[2] = b; break;
  }
  // Compares source colours, not converted ones, so a colour that merely shares the background's
  // index stays opaque.
  p.transparent = r == bgRed_ && g == bgGreen_ && b == bgBlue_;
  return p;
}

BlitSourceRows::BlitSourceRows(const RenderContext* c, const BitmapView& view) : c_(c), view_(view) {
  bgRed_ = static_cast<std::uint8_t>(c->background);
  bgGreen_ = static_cast<std::uint8_t>(c->background >> 8);
  bgBlue_ = static_cast<std::uint8_t>(c->background >> 16);
  if (view.planes == 3) {
    if (c->kind == kIndexed && c->palette != nullptr) {
      cacheKeys_.assign(kCacheSlots, 0);
      cacheIndex_.assign(kCacheSlots, 0);
    }
    return;
  }
  const int values = 1 << view.bitsPerPixel;
  for (int v = 0; v < values; ++v) {
    std::uint8_t r, g, b;
    if (HasTable(view)) {
      // Values past a short table read as black, never past the object.
      const std::uint8_t* e = v < view.paletteCount ? view.palette + 3 * v : nullptr;
      // Table entries are stored blue, green, red.
      b = e ? e[0] : 0, g = e ? e[1] : 0, r = e ? e[2] : 0;
    } else if (view.bitsPerPixel == 1) {
      // Set bits take the foreground and clear bits the background, so clear bits come out
      // transparent.
      const std::uint32_t colour = v ? c->foreground : c->background;
      r = static_cast<std::uint8_t>(colour), g = static_cast<std::uint8_t>(colour >> 8);
      b = static_cast<std::uint8_t>(colour >> 16);
    } else {
      r = g = b = static_cast<std::uint8_t>(v);
    }
    // An eight-bit value without a table is the grey (v, v, v): its grey
    // level and red byte are v itself.
    table_[v] = FromColour(r, g, b);
  }
}

// The caller must keep the row and columns inside the bitmap and give out room for count pixels.
void BlitSourceRows::Convert(std::uint16_t row, std::uint32_t first, std::uint32_t count, BlitPixel* out) {
  const std::uint8_t* base =
      view_.pixels + static_cast<std::size_t>(row) * view_.planes * view_.rowBytes;
  const std::uint32_t start = view_.bitOffset + first;
  switch (view_.planes == 3 ? 24 : view_.bitsPerPixel) {
    case 1:
      for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t n = start + i;
        // The leftmost pixel is the high bit: n = 10 reads byte 1, shifted right by 5.
        out[i] = table_[(base[n >> 3] >> (7 - (n & 7))) & 1];
      }
      break;
    case 4:
      for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t n = start + i;
        out[i] = table_[(n & 1) ? base[n >> 1] & 0x0F : base[n >> 1] >> 4];
      }
      break;
    case 8:
      for (std::uint32_t i = 0; i < count; ++i) out[i] = table_[base[start + i]];
      break;
    default: {
      // A row's three planes lie one after another, rowBytes apart.
      const std::uint8_t* red = base + start;
      const std::uint8_t* green = red + view_.rowBytes;
      const std::uint8_t* blue = green + view_.rowBytes;
      for (std::uint32_t i = 0; i < count; ++i) out[i] = FromColour(red[i], green[i], blue[i]);
      break;
    }
  }
}

}  // namespace bandmill
