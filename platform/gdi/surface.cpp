/*
 * Stores bitmap pixels of 1 to 32 bits and converts between raw pixel values and COLORREF. The
 * constructors settle the format first: up to 8 bits a colour table padded to full size, at 16 and
 * 32 bits channel masks with their shifts and widths. Raw reads and writes depend only on the
 * depth, while RawToColor and ColorToRaw depend on the table or masks. ColorToRaw remembers
 * nearest-colour results, which hold only as long as the table stays the same. Coordinates are not
 * checked here, so callers must clip them first.
 */
#include "platform/gdi/surface.h"

#include <bit>
#include <cstring>
#include <limits>

#include "platform/gdi/palette_tables.h"

namespace lumaro::gdi {

namespace {

RGBQUAD Quad(COLORREF c) { return RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0}; }

// For 0x03E0 this gives shift 5 and width 5. The width is a count of set bits, so it fits only
// masks whose bits are adjacent.
void MaskShape(DWORD mask, int* shift, int* width) {
  // countr_zero would give 32 for an empty mask, and shifting a 32-bit value by that is undefined.
  if (mask == 0) {
    *shift = 0;
    *width = 0;
    return;
  }
  *shift = std::countr_zero(mask);
  *width = std::popcount(mask);
}

// Widens a channel of `width` bits to 8 bits by repeating its high bits.
uint32_t Widen(uint32_t v, int width) {
  if (width <= 0) return 0;
  if (width >= 8) return v >> (width - 8);
  uint32_t out = v << (8 - width);
  // Repeating the bits makes full intensity reach 255: five bits 11111 become 11111000, then
  // 11111111. The value 10000 becomes 10000100, or 132.
  for (int have = width; have < 8; have += width) out |= out >> width;
  return out & 0xFF;
}

}  // namespace

// bits_ takes its pointer from owned_, so owned_ has to be declared before it in the class:
// members are initialized in declaration order.
Surface::Surface(int width, int height, int bits_per_pixel, bool bottom_up, std::vector<RGBQUAD> colors)
    : width_(width),
      height_(height),
      bpp_(bits_per_pixel),
      stride_(StrideFor(width, bits_per_pixel)),
      bottom_up_(bottom_up),
      owned_(static_cast<size_t>(stride_) * static_cast<size_t>(height)),
      bits_(owned_.get()) {
  SetFormat(std::move(colors));
}

// Works on the caller's memory with the caller's stride; nothing is copied, so that memory must
// outlive the surface.
Surface::Surface(int width, int height, int bits_per_pixel, bool bottom_up, uint8_t* bits, int stride,
                 std::vector<RGBQUAD> colors)
    : width_(width), height_(height), bpp_(bits_per_pixel), stride_(stride), bottom_up_(bottom_up), bits_(bits) {
  SetFormat(std::move(colors));
}

// Makes a deep copy: even when the source works on borrowed memory, the copy has its own. The
// nearest-colour cache is not taken over and fills again on use.
Surface::Surface(const Surface& other)
    : width_(other.width_),
      height_(other.height_),
      bpp_(other.bpp_),
      stride_(other.stride_),
      bottom_up_(other.bottom_up_),
      owned_(other.ByteSize()),
      bits_(owned_.get()),
      colors_(other.colors_) {
  if (bits_) std::memcpy(bits_, other.bits_, other.ByteSize());
  for (int i = 0; i < 3; ++i) {
    masks_[i] = other.masks_[i];
    shifts_[i] = other.shifts_[i];
    widths_[i] = other.widths_[i];
  }
}

void Surface::SetFormat(std::vector<RGBQUAD> colors) {
  if (bpp_ <= 8) {
    if (colors.empty()) colors = DefaultColorTable(bpp_);
    // RawToColor indexes the table without a range check, so it must hold exactly 2^bpp entries.
    // At 4 bits, a list of 2 colours is padded with 14 black ones and a list of 20 loses its last
    // 4.
    colors.resize(size_t{1} << bpp_, RGBQUAD{0, 0, 0, 0});
    colors_ = std::move(colors);
  }
  // Default layouts: 5-5-5 at 16 bits, one byte per channel at 32. 24-bit pixels need no masks, as
  // their byte order is fixed.
  if (bpp_ == 16) SetMasks(0x7C00, 0x03E0, 0x001F);
  if (bpp_ == 32) SetMasks(0xFF0000, 0x00FF00, 0x0000FF);
}

void Surface::SetColors(std::vector<RGBQUAD> colors) {
  if (bpp_ > 8) return;
  // An empty list gives an all-black table here, whereas SetFormat would put in the default
  // colours.
  colors.resize(size_t{1} << bpp_, RGBQUAD{0, 0, 0, 0});
  colors_ = std::move(colors);
  // The cached indices refer to the old table.
  nearest_cache_.clear();
}

void Surface::SetMasks(DWORD red, DWORD green, DWORD blue) {
  masks_[0] = red;
  masks_[1] = green;
  masks_[2] = blue;
  // Shifts and widths are derived from the masks and must change together with them.
  for (int i = 0; i < 3; ++i) MaskShape(masks_[i], &shifts_[i], &widths_[i]);
}

uint32_t Surface::GetRaw(int x, int y) const {
  const uint8_t* row = Row(y);
  switch (bpp_) {
    // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5. With 4 bits,
    // even x is the high half of the byte.
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
    case 8: return row[x];
    case 16: return row[2 * x] | (row[2 * x + 1] << 8);
    case 24: return row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
    case 32: {
      const uint8_t* p = row + 4 * x;
      // The cast keeps the shift unsigned; a top byte of 0x80 or more would not fit a signed int.
      return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
    }
  }
  return 0;
}

// Reads [x0, x1) into out, which needs room for x1 - x0 values. Choosing the depth once outside
// the loop spares a switch per pixel for the depths listed; the others go through GetRaw.
void Surface::GetRawRow(int y, int x0, int x1, uint32_t* out) const {
  const uint8_t* row = Row(y);
  switch (bpp_) {
    case 1:
      for (int x = x0; x < x1; ++x) *out++ = (row[x >> 3] >> (7 - (x & 7))) & 1;
      return;
    case 4:
      for (int x = x0; x < x1; ++x) *out++ = (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
      return;
    case 8:
      for (int x = x0; x < x1; ++x) *out++ = row[x];
      return;
    case 24:
      for (const uint8_t* p = row + 3 * static_cast<size_t>(x0); x0 < x1; ++x0, p += 3)
        *out++ = p[0] | (p[1] << 8) | (p[2] << 16);
      return;
    default:
      for (int x = x0; x < x1; ++x) *out++ = GetRaw(x, y);
  }
}

// Takes only as many low bits of v as a pixel has. Below 8 bits the byte is read and written back,
// so neighbouring pixels in it survive.
void Surface::SetRaw(int x, int y, uint32_t v) {
  uint8_t* row = Row(y);
  switch (bpp_) {
    case 1: {
      uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
      if (v & 1) row[x >> 3] |= bit;
      else row[x >> 3] &= static_cast<uint8_t>(~bit);
      break;
    }
    case 4: {
      uint8_t& b = row[x >> 1];
      if (x & 1) b = static_cast<uint8_t>((b & 0xF0) | (v & 0xF));
      else b = static_cast<uint8_t>((b & 0x0F) | ((v & 0xF) << 4));
      break;
    }
    case 8: row[x] = static_cast<uint8_t>(v); break;
    case 16:
      row[2 * x] = static_cast<uint8_t>(v);
      row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
      break;
    case 24:
      row[3 * x] = static_cast<uint8_t>(v);
      row[3 * x + 1] = static_cast<uint8_t>(v >> 8);
      row[3 * x + 2] = static_cast<uint8_t>(v >> 16);
      break;
    case 32: {
      uint8_t* p = row + 4 * x;
      p[0] = static_cast<uint8_t>(v);
      p[1] = static_cast<uint8_t>(v >> 8);
      p[2] = static_cast<uint8_t>(v >> 16);
      p[3] = static_cast<uint8_t>(v >> 24);
      break;
    }
  }
}

// Fills [x0, x1) and needs x0 <= x1, since memset takes the difference as an unsigned size.
void Surface::FillRaw(int y, int x0, int x1, uint32_t v) {
  uint8_t* row = Row(y);
  switch (bpp_) {
    case 8: std::memset(row + x0, static_cast<int>(v & 0xFF), static_cast<size_t>(x1 - x0)); return;
    case 24: {
      uint8_t* p = row + 3 * static_cast<size_t>(x0);
      const uint8_t b0 = static_cast<uint8_t>(v), b1 = static_cast<uint8_t>(v >> 8), b2 = static_cast<uint8_t>(v >> 16);
      for (int x = x0; x < x1; ++x, p += 3) p[0] = b0, p[1] = b1, p[2] = b2;
      return;
    }
    case 32: {
      uint8_t* p = row + 4 * static_cast<size_t>(x0);
      const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                            static_cast<uint8_t>(v >> 24)};
      for (int x = x0; x < x1; ++x, p += 4) std::memcpy(p, b, 4);
      return;
    }
    case 1: {
      // Whole bytes at once between the partial ones at either end.
      const uint8_t ink = (v & 1) ? 0xFF : 0x00;
      int x = x0;
      // For 3..20 this sets pixels 3 to 7 singly, then one whole byte for 8 to 15, then 16 to 19
      // singly. A run that ends inside its first byte leaves whole at 0.
      for (; x < x1 && (x & 7); ++x) SetRaw(x, y, v);
      const int whole = (x1 - x) / 8;
      if (whole > 0) std::memset(row + (x >> 3), ink, static_cast<size_t>(whole));
      for (x += whole * 8; x < x1; ++x) SetRaw(x, y, v);
      return;
    }
    default:
      for (int x = x0; x < x1; ++x) SetRaw(x, y, v);
  }
}

COLORREF Surface::RawToColor(uint32_t raw) const {
  if (bpp_ <= 8) {
    const RGBQUAD& q = colors_[raw & ((1u << bpp_) - 1)];
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
  }
  // The raw value has red in its high byte, COLORREF in its low one.
  if (bpp_ == 24) return RGB((raw >> 16) & 0xFF, (raw >> 8) & 0xFF, raw & 0xFF);
  uint32_t r = Widen((raw & masks_[0]) >> shifts_[0], widths_[0]);
  uint32_t g = Widen((raw & masks_[1]) >> shifts_[1], widths_[1]);
  uint32_t b = Widen((raw & masks_[2]) >> shifts_[2], widths_[2]);
  return RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b));
}

uint32_t Surface::ColorToRaw(COLORREF color) const {
  // The top byte is no part of the colour; dropping it lets equal colours share one cache entry.
  color &= 0xFFFFFF;
  if (bpp_ <= 8) {
    auto it = nearest_cache_.find(color);
    if (it != nearest_cache_.end()) return it->second;
    uint32_t index = NearestColorIndex(colors_, color);
    // The cap bounds the memory used; colours beyond it are still found, by a search each time.
    if (nearest_cache_.size() < 4096) nearest_cache_.emplace(color, index);
    return index;
  }
  uint32_t r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
  if (bpp_ == 24) return (r << 16) | (g << 8) | b;
  auto narrow = [&](uint32_t v, int i) -> uint32_t {
    if (widths_[i] == 0) return 0;
    // Undoes Widen by keeping the high bits: 255 becomes 31 in five bits, and a value widened from
    // five bits comes back unchanged.
    uint32_t n = widths_[i] >= 8 ? v << (widths_[i] - 8) : v >> (8 - widths_[i]);
    return (n << shifts_[i]) & masks_[i];
  };
  return narrow(r, 0) | narrow(g, 1) | narrow(b, 2);
}

uint32_t NearestColorIndex(const std::vector<RGBQUAD>& colors, COLORREF color) {
  int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
  uint32_t best = 0;
  int best_distance = std::numeric_limits<int>::max();
  for (size_t i = 0; i < colors.size(); ++i) {
    int dr = colors[i].rgbRed - r, dg = colors[i].rgbGreen - g, db = colors[i].rgbBlue - b;
    int d = dr * dr + dg * dg + db * db;
    // The strict comparison lets the lowest index win among equal distances or duplicate colours.
    // The largest distance, 3 * 255 * 255 = 195075, fits an int easily, and an empty table gives
    // index 0.
    if (d < best_distance) {
      best_distance = d;
      best = static_cast<uint32_t>(i);
      if (d == 0) break;
    }
  }
  return best;
}

// Depths other than 1, 4 and 8 get an empty table.
std::vector<RGBQUAD> DefaultColorTable(int bits_per_pixel) {
  std::vector<RGBQUAD> out;
  if (bits_per_pixel == 1) {
    out = {Quad(RGB(0, 0, 0)), Quad(RGB(255, 255, 255))};
  } else if (bits_per_pixel == 4) {
    for (COLORREF c : kVgaColors) out.push_back(Quad(c));
  } else if (bits_per_pixel == 8) {
    for (const PALETTEENTRY& e : HalftonePaletteEntries()) out.push_back(RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0});
  }
  return out;
}

}  // namespace lumaro::gdi
