// BitBlt, StretchBlt and PatBlt: any ternary raster operation, applied to RGB
// values, with Windows' colour/monochrome conversions. No exception leaves
// them: a blit whose memory cannot be had fails.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/base/byte_order.h"
#include "platform/gdi/call_guard.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/painter.h"
#include "platform/gdi/metafile_recorder.h"
#include "platform/gdi/printer_dc.h"

using namespace lumaro::gdi;

namespace {

bool UsesSource(uint8_t code) { return ((code >> 2) ^ code) & 0x33; }
bool UsesPattern(uint8_t code) { return ((code >> 4) ^ code) & 0x0F; }

bool SameFormat(const Surface& a, const Surface& b) {
  return a.BitsPerPixel() == b.BitsPerPixel() && a.Colors().size() == b.Colors().size() &&
         (a.Colors().empty() || std::memcmp(a.Colors().data(), b.Colors().data(), a.Colors().size() * sizeof(RGBQUAD)) == 0) &&
         a.Mask(0) == b.Mask(0) && a.Mask(1) == b.Mask(1) && a.Mask(2) == b.Mask(2);
}

struct SourceSide {
  DcState* dc = nullptr;
  const Surface* surface = nullptr;
  POINT origin{};  // bitmap coordinates of the source rectangle's corner
  int width = 0;
  int height = 0;
};

// Source pixel as a colour for the destination: a monochrome source draws 0
// bits in the destination's text colour and 1 bits in its background colour;
// a colour source drawn into a monochrome destination gives white where it
// matches the source's background colour and black elsewhere.
COLORREF SourceRawColor(const SourceSide& src, const DcState& dest, const Surface& dest_surface, uint32_t raw) {
  const Surface& s = *src.surface;
  if (s.BitsPerPixel() == 1 && dest_surface.BitsPerPixel() != 1)
    return ResolveColor(dest, raw ? dest.bk_color : dest.text_color);
  COLORREF c = s.RawToColor(raw);
  if (dest_surface.BitsPerPixel() == 1 && s.BitsPerPixel() != 1)
    return c == ResolveColor(*src.dc, src.dc->bk_color) ? RGB(255, 255, 255) : RGB(0, 0, 0);
  return c;
}

COLORREF SourceColor(const SourceSide& src, const DcState& dest, const Surface& dest_surface, int x, int y) {
  return SourceRawColor(src, dest, dest_surface, src.surface->GetRaw(x, y));
}

// A copy of n bytes whose target is not read again soon (rows of a page
// image of 100 MB): stores that bypass the cache move half the memory
// traffic of ordinary ones, which first read each line they write.
void StreamCopy(uint8_t* to, const uint8_t* from, size_t n) {
#if defined(__SSE2__)
  for (; n > 0 && (reinterpret_cast<uintptr_t>(to) & 15) != 0; --n) *to++ = *from++;
  for (; n >= 64; n -= 64, to += 64, from += 64) {
    const __m128i* in = reinterpret_cast<const __m128i*>(from);
    __m128i* out = reinterpret_cast<__m128i*>(to);
    _mm_stream_si128(out, _mm_loadu_si128(in));
    _mm_stream_si128(out + 1, _mm_loadu_si128(in + 1));
    _mm_stream_si128(out + 2, _mm_loadu_si128(in + 2));
    _mm_stream_si128(out + 3, _mm_loadu_si128(in + 3));
  }
  _mm_sfence();  // ordered before any later store, as a plain copy is
#endif
  std::memcpy(to, from, n);
}

// A copy in which each target pixel takes one source pixel's colour (a plain
// stretch, or a one-to-one copy between formats): the source column of each
// target column is worked out once, each source row's pixels become target
// values once (a value per colour), and a target row that samples the same
// source row as the row above it takes that row's bytes.
class SampledCopy {
 public:
  SampledCopy(const SourceSide& src, const DcState& dest, Surface& out, int left, int dw, bool mirror_x, bool raw)
      : src_(src), dest_(dest), out_(out), left_(left), raw_(raw) {
    columns_.resize(static_cast<size_t>(dw));
    for (int i = 0; i < dw; ++i) {
      int k = mirror_x ? dw - 1 - i : i;
      int sx = static_cast<int>(static_cast<long long>(k) * src.width / dw) + src.origin.x;
      columns_[static_cast<size_t>(i)] = sx >= 0 && sx < src.surface->Width() ? sx : -1;
      if (columns_[static_cast<size_t>(i)] < 0) continue;
      first_ = std::min(first_, left + i);
      end_ = std::max(end_, left + i + 1);
    }
    if (src.surface->BitsPerPixel() <= 8 && !raw) {
      table_.resize(size_t{1} << src.surface->BitsPerPixel());
      for (uint32_t k = 0; k < table_.size(); ++k) table_[k] = out.ColorToRaw(SourceRawColor(src, dest, out, k));
    }
    FindRunStarts(dw, mirror_x);
  }

  // Target pixels [a, b) of row y from source row sy.
  void Span(int y, int sy, int a, int b) {
    if (sy < 0 || sy >= src_.surface->Height()) return;  // the blit is cut to the source bitmap
    a = std::max(a, first_);
    b = std::min(b, end_);
    if (a >= b) return;
    if (y != row_y_) {
      // (Swapped, not moved: the two lists keep their memory from row to row.)
      std::swap(above_, written_);
      if (y != row_y_ + 1 || sy != row_sy_) above_.clear();
      written_.clear();
      row_y_ = y;
      row_sy_ = sy;
    }
    const int bpp = out_.BitsPerPixel();
    if (bpp >= 8) {
      for (const Written& above : above_) {
        if (above.a > a || above.b < b) continue;
        // From the row the pixels were written to, which is still in the
        // cache; the copy bypasses it, as nothing reads it again soon.
        const size_t bytes = static_cast<size_t>(bpp / 8);
        StreamCopy(out_.Row(y) + static_cast<size_t>(a) * bytes,
                   out_.Row(above.row) + static_cast<size_t>(a) * bytes, static_cast<size_t>(b - a) * bytes);
        written_.push_back({a, b, above.row});
        return;
      }
    }
    written_.push_back({a, b, y});
    LoadRow(sy);
    uint8_t* row = out_.Row(y);
    switch (bpp) {
      case 8: Write(a, b, [&](int x, uint32_t v) { row[x] = static_cast<uint8_t>(v); }); break;
      case 24:
        if (starts_.empty()) Write24(row, a, b);
        else WriteRuns24(row, a, b);
        break;
      case 32: Write(a, b, [&](int x, uint32_t v) { lumaro::StoreLE32(row + 4 * static_cast<size_t>(x), v); }); break;
      default: Write(a, b, [&](int x, uint32_t v) { out_.SetRaw(x, y, v); });
    }
  }

 private:
  // Each target pixel [a, b) that samples the source, with its value.
  template <class Put>
  void Write(int a, int b, Put put) const {
    for (int x = a; x < b; ++x) {
      const int sx = columns_[static_cast<size_t>(x - left_)];
      if (sx >= 0) put(x, values_[static_cast<size_t>(sx)]);
    }
  }
  // At 24 bits a pixel followed by one written next is stored as four bytes
  // (the fourth is the next pixel's first): a page-wide stretch writes
  // millions of them. (The members are read into locals first: a byte
  // store may alias them, which would have them read again every pixel.)
  void Write24(uint8_t* row, int a, int b) const {
    const int* column = columns_.data() + (a - left_);
    const uint32_t* values = values_.data();
    uint8_t* p = row + 3 * static_cast<size_t>(a);
    for (int n = b - a, i = 0; i < n; ++i, p += 3) {
      const int sx = column[i];
      if (sx < 0) continue;
      const uint32_t v = values[sx];
      if (i + 1 < n && column[i + 1] >= 0) {
        lumaro::StoreLE32(p, v);
      } else {
        p[0] = static_cast<uint8_t>(v);
        p[1] = static_cast<uint8_t>(v >> 8);
        p[2] = static_cast<uint8_t>(v >> 16);
      }
    }
  }

  // When each source column of the copy has target columns of its own, in
  // order (a stretch that is not mirrored and not narrower), the target
  // column where each source column's pixels begin: a source run of one
  // value is then written as one run of the target.
  void FindRunStarts(int dw, bool mirror_x) {
    if (mirror_x || src_.width > dw || first_ >= end_) return;
    const int lo = columns_[static_cast<size_t>(first_ - left_)], hi = columns_[static_cast<size_t>(end_ - 1 - left_)];
    run_lo_ = lo;
    starts_.assign(static_cast<size_t>(hi - lo + 2), -1);
    for (int i = first_ - left_; i < end_ - left_; ++i) {
      int& start = starts_[static_cast<size_t>(columns_[static_cast<size_t>(i)] - lo)];
      if (start < 0) start = i;
    }
    starts_.back() = end_ - left_;
    if (std::find(starts_.begin(), starts_.end(), -1) != starts_.end()) starts_.clear();
  }

  // Target pixels [a, b) of a 24-bit row by runs of one source value.
  void WriteRuns24(uint8_t* row, int a, int b) const {
    const int* column = columns_.data();
    const int* starts = starts_.data();
    const uint32_t* values = values_.data();
    const int end = b - left_, last = column[end - 1];
    for (int i = a - left_; i < end;) {
      const int sx = column[i];
      const uint32_t v = values[sx];
      int t = sx + 1;
      while (t <= last && values[t] == v) ++t;
      const int j = std::min(starts[t - run_lo_], end);
      Fill24(row + 3 * static_cast<size_t>(left_ + i), j - i, v);
      i = j;
    }
  }
  // n pixels of one 24-bit value: a value of three equal bytes (white,
  // black, greys) as bytes, others four pixels (three words) at a time.
  static void Fill24(uint8_t* p, int n, uint32_t v) {
    const uint8_t b0 = static_cast<uint8_t>(v), b1 = static_cast<uint8_t>(v >> 8), b2 = static_cast<uint8_t>(v >> 16);
    if (b0 == b1 && b1 == b2) {
      std::memset(p, b0, 3 * static_cast<size_t>(n));
      return;
    }
    const uint32_t w0 = v & 0xFFFFFF, w[3] = {w0 | (w0 << 24), (w0 >> 8) | (w0 << 16), (w0 >> 16) | (w0 << 8)};
    for (; n >= 4; n -= 4, p += 12) {
      lumaro::StoreLE32(p, w[0]);
      lumaro::StoreLE32(p + 4, w[1]);
      lumaro::StoreLE32(p + 8, w[2]);
    }
    for (; n > 0; --n, p += 3) {
      p[0] = b0;
      p[1] = b1;
      p[2] = b2;
    }
  }

  void LoadRow(int sy) {
    if (sy == values_row_) return;
    const Surface& s = *src_.surface;
    const int width = s.Width();
    values_.resize(static_cast<size_t>(width));
    uint32_t* to = values_.data();
    if (!table_.empty() && s.BitsPerPixel() >= 4) {
      // Indexes straight from the packed row into their target values.
      const uint8_t* in = s.Row(sy);
      const uint32_t* table = table_.data();
      if (s.BitsPerPixel() == 8) {
        for (int x = 0; x < width; ++x) to[x] = table[in[x]];
      } else {
        for (int x = 0; x + 1 < width; x += 2) {
          to[x] = table[in[x >> 1] >> 4];
          to[x + 1] = table[in[x >> 1] & 0xF];
        }
        if (width & 1) to[width - 1] = table[in[width >> 1] >> 4];
      }
    } else {
      s.GetRawRow(sy, 0, width, to);
      if (!table_.empty()) {
        for (int x = 0; x < width; ++x) to[x] = table_[to[x]];
      } else if (!raw_) {
        for (int x = 0; x < width; ++x) to[x] = Value(to[x]);
      }
    }
    values_row_ = sy;
  }
  // A deep source pixel's target value (the last one is kept: pages hold runs).
  uint32_t Value(uint32_t raw) {
    if (!last_ || last_raw_ != raw) {
      last_raw_ = raw;
      last_ = out_.ColorToRaw(SourceRawColor(src_, dest_, out_, raw));
    }
    return *last_;
  }

  const SourceSide& src_;
  const DcState& dest_;
  Surface& out_;
  int left_;
  bool raw_;
  int first_ = INT_MAX, end_ = INT_MIN;  // target columns that sample the source
  std::vector<int> columns_;              // source column of each target column, -1 off the source
  std::vector<uint32_t> table_;           // target value of each index of a paletted source
  std::vector<int> starts_;               // first target column of each source column from run_lo_, then the end
  int run_lo_ = 0;
  uint32_t last_raw_ = 0;
  std::optional<uint32_t> last_;
  std::vector<uint32_t> values_;  // source row values_row_ as target values
  int values_row_ = -1;
  int row_y_ = INT_MIN, row_sy_ = -1;
  // A span of a row written and the row whose pixel stores it holds (itself,
  // or the row it was copied from).
  struct Written {
    int a, b, row;
  };
  std::vector<Written> written_, above_;  // spans written on this row and on the row above
};

BOOL Blit(HDC hdest, int x, int y, int width, int height, HDC hsrc, int sx, int sy, int swidth, int sheight,
          DWORD rop) {
  auto dest = FindDc(hdest);
  if (!dest) return FALSE;
  if (dest->printer) return PrintBlit(*dest, x, y, width, height, hsrc, sx, sy, swidth, sheight, rop);
  uint8_t code = static_cast<uint8_t>(rop >> 16);
  Painter painter(*dest);
  if (!painter.Ok()) return FALSE;
  Surface& out = painter.Target();

  SourceSide src;
  std::shared_ptr<DcState> src_dc;
  if (UsesSource(code)) {
    src_dc = FindDc(hsrc);
    if (!src_dc || !src_dc->bitmap) return FALSE;
    src.dc = src_dc.get();
    src.surface = src_dc->bitmap->surface.get();
    Painter sp(*src_dc);
    src.origin = sp.ToSurface(sx, sy);
    src.width = swidth;
    src.height = sheight;
  }

  bool mirror_x = (width < 0) != (swidth < 0);
  bool mirror_y = (height < 0) != (sheight < 0);
  POINT p0 = painter.ToSurface(x, y);
  // Under a world transform the extent scales with it (both corners are mapped).
  if (dest->Transformed()) {
    POINT p1 = painter.ToSurface(x + width, y + height);
    width = p1.x - p0.x;
    height = p1.y - p0.y;
  }
  // A negative extent runs back from the corner pixel, which it includes:
  // (w - 1, 0) with width -w covers columns 0 to w - 1.
  int left = width < 0 ? p0.x + width + 1 : p0.x, right = width < 0 ? p0.x + 1 : p0.x + width;
  int top = height < 0 ? p0.y + height + 1 : p0.y, bottom = height < 0 ? p0.y + 1 : p0.y + height;
  int dw = right - left, dh = bottom - top;
  if (dw <= 0 || dh <= 0) return TRUE;
  if (src.surface) {
    if (src.width < 0) { src.origin.x += src.width; src.width = -src.width; }
    if (src.height < 0) { src.origin.y += src.height; src.height = -src.height; }
    if (src.width == 0 || src.height == 0) return TRUE;
  }
  // A blit within one bitmap (scrolling) reads the pixels as they were before it.
  std::optional<Surface> before;
  if (src.surface == &out) {
    before.emplace(out);
    src.surface = &*before;
  }
  bool one_to_one = !src.surface || (src.width == dw && src.height == dh);
  bool raw_copy = src.surface && code == 0xCC && one_to_one && SameFormat(*src.surface, out);
  // An 8-bit source one to one into 32 bits: each index's colour once.
  bool palette_copy = src.surface && code == 0xCC && one_to_one && !mirror_x && src.surface->BitsPerPixel() == 8 &&
                      out.BitsPerPixel() == 32;
  uint8_t palette_raw[256][4] = {};
  if (palette_copy)
    for (uint32_t k = 0; k < 256; ++k) lumaro::StoreLE32(palette_raw[k], out.ColorToRaw(src.surface->RawToColor(k)));
  bool shrinking = src.surface && (src.width > dw || src.height > dh);
  int mode = dest->stretch_mode;
  const BrushObject* brush = dest->brush.get();
  const bool whole_rows = (raw_copy && !mirror_x && out.BitsPerPixel() >= 8) || palette_copy;
  std::optional<SampledCopy> sampled;
  if (src.surface && code == 0xCC && !whole_rows && (!shrinking || mode == COLORONCOLOR))
    sampled.emplace(src, *dest, out, left, dw, mirror_x, raw_copy);

  for (int yy = top; yy < bottom; ++yy) {
    int j = yy - top;
    if (mirror_y) j = dh - 1 - j;
    int sy0 = 0, sy1 = 0;
    if (src.surface) {
      sy0 = static_cast<int>(static_cast<long long>(j) * src.height / dh);
      sy1 = static_cast<int>(static_cast<long long>(j + 1) * src.height / dh);
      if (sy1 <= sy0) sy1 = sy0 + 1;
      sy0 += src.origin.y;
      sy1 += src.origin.y;
    }
    painter.ForVisible(yy, left, right, [&](int a, int b) {
      if (sampled) {
        sampled->Span(yy, sy0, a, b);
        return;
      }
      if (whole_rows) {
        // Whole bytes one to one: the span's row at once, cut to the source
        // bitmap; the same format copied, an 8-bit one through its colours.
        if (sy0 < 0 || sy0 >= src.surface->Height()) return;
        int from = a - left + src.origin.x;
        int lo = std::max(from, 0), hi = std::min(from + (b - a), src.surface->Width());
        if (lo >= hi) return;
        const uint8_t* in = src.surface->Row(sy0);
        if (palette_copy) {
          uint8_t* to = out.Row(yy) + static_cast<size_t>(a + lo - from) * 4;
          for (int k = lo; k < hi; ++k, to += 4) std::memcpy(to, palette_raw[in[k]], 4);
          return;
        }
        size_t bytes = static_cast<size_t>(out.BitsPerPixel() / 8);
        std::memcpy(out.Row(yy) + (a + lo - from) * bytes, in + lo * bytes, (hi - lo) * bytes);
        return;
      }
      for (int xx = a; xx < b; ++xx) {
        int i = xx - left;
        if (mirror_x) i = dw - 1 - i;
        uint32_t s = 0;
        if (src.surface) {
          int sx0 = static_cast<int>(static_cast<long long>(i) * src.width / dw);
          int sx1 = static_cast<int>(static_cast<long long>(i + 1) * src.width / dw);
          if (sx1 <= sx0) sx1 = sx0 + 1;
          sx0 += src.origin.x;
          sx1 += src.origin.x;
          if (!src.surface->Contains(sx0, sy0)) continue;  // the blit is cut to the source bitmap
          if (raw_copy) {
            out.SetRaw(xx, yy, src.surface->GetRaw(sx0, sy0));
            continue;
          }
          if (!shrinking || mode == COLORONCOLOR || (sx1 - sx0 == 1 && sy1 - sy0 == 1)) {
            s = SourceColor(src, *dest, out, sx0, sy0);
          } else {
            // Several source pixels meet in one: AND them (black wins), OR
            // them (white wins) or average them, by the stretch mode.
            uint32_t acc = mode == WHITEONBLACK ? 0 : 0xFFFFFF;
            unsigned sum[3] = {0, 0, 0}, n = 0;
            for (int qy = sy0; qy < sy1; ++qy)
              for (int qx = sx0; qx < sx1; ++qx) {
                if (!src.surface->Contains(qx, qy)) continue;
                COLORREF c = SourceColor(src, *dest, out, qx, qy);
                if (mode == WHITEONBLACK) acc |= c;
                else acc &= c;
                sum[0] += GetRValue(c);
                sum[1] += GetGValue(c);
                sum[2] += GetBValue(c);
                ++n;
              }
            if (mode == HALFTONE && n)
              acc = RGB(static_cast<BYTE>(sum[0] / n), static_cast<BYTE>(sum[1] / n), static_cast<BYTE>(sum[2] / n));
            s = acc;
          }
        }
        uint32_t p = 0;
        if (UsesPattern(code) && brush) {
          auto c = painter.BrushAt(*brush, xx, yy, true);
          p = c ? *c : 0;
        }
        uint32_t d = (code == 0xCC || code == 0xF0 || code == 0x33 || code == 0x00 || code == 0xFF) ? 0 : out.Get(xx, yy);
        out.Set(xx, yy, ApplyRop3(code, p, s, d));
      }
    });
  }
  return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y, DWORD rop) {
  if (auto dc = FindDc(dest); dc && dc->recorder)
    return NoThrow<BOOL>(FALSE, [&] { return RecordBlit(*dc, x, y, width, height, src, src_x, src_y, width, height, rop, false); });
  return NoThrow<BOOL>(FALSE, [&] { return Blit(dest, x, y, width, height, src, src_x, src_y, width, height, rop); });
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y, int src_width,
                int src_height, DWORD rop) {
  if (auto dc = FindDc(dest); dc && dc->recorder)
    return NoThrow<BOOL>(FALSE, [&] {
      return RecordBlit(*dc, x, y, width, height, src, src_x, src_y, src_width, src_height, rop, true);
    });
  return NoThrow<BOOL>(FALSE,
                       [&] { return Blit(dest, x, y, width, height, src, src_x, src_y, src_width, src_height, rop); });
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  if (UsesSource(static_cast<uint8_t>(rop >> 16))) return FALSE;
  if (auto dc = FindDc(hdc); dc && dc->recorder)
    return NoThrow<BOOL>(FALSE, [&] { return RecordBlit(*dc, x, y, width, height, nullptr, 0, 0, 0, 0, rop, false); });
  return NoThrow<BOOL>(FALSE, [&] { return Blit(hdc, x, y, width, height, nullptr, 0, 0, width, height, rop); });
}
