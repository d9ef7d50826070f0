// Painting records into a DC with the display mode: only the visible part is
// computed, at the destination's size, and handed to StretchDIBits one to
// one; for printing the source goes unscaled and the driver scales it.
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/imagekit/cells_to_pixels.h"
#include "platform/imagekit/colour.h"
#include "platform/imagekit/direct_pixels.h"
#include "platform/imagekit/record.h"
#include "platform/imagekit/scale.h"

namespace lumaro::kit {

namespace {


RECT Intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Paint rows kept between paints up to this size (a full page at 32 bits).
constexpr size_t kKeptPaintBytes = size_t{40} << 20;

// The source rectangle's rows at the record's own depth, top-down, for the
// printer's driver to scale.
int PaintUnscaled(HDC dc, const KitBitmap* b, const RECT& s, const RECT& d, DWORD rop) {
  int w = s.right - s.left, h = s.bottom - s.top;
  KitBitmap part;
  KitInitBitmap(&part);
  int rc = KitCopyRect(&part, b, s.left, s.top, w, h);
  if (rc != kKitSuccess) return rc;
  DibHeader header = HeaderOf(&part);
  int lines = StretchDIBits(dc, d.left, d.top, d.right - d.left, d.bottom - d.top, 0, 0, w, h, part.bits,
                            reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS, rop);
  KitFreeBitmap(&part);
  return lines == 0 ? kKitNoMemory : kKitSuccess;
}

// Grey values (one byte a pixel) widened to BGRX.
void GreyToBgrx(const std::uint8_t* grey, std::uint8_t* out, int n) {
  for (int i = 0; i < n; ++i) {
    std::uint8_t v = grey[i];
    out[i * 4] = out[i * 4 + 1] = out[i * 4 + 2] = v;
    out[i * 4 + 3] = 0;
  }
}

struct Job {
  const KitBitmap* b;
  RECT s;     // source rectangle
  RECT d;     // destination rectangle
  RECT v;     // visible part of the destination
  std::uint32_t mode;
};

int SrcW(const Job& j) { return j.s.right - j.s.left; }
int SrcH(const Job& j) { return j.s.bottom - j.s.top; }
int DstW(const Job& j) { return j.d.right - j.d.left; }
int DstH(const Job& j) { return j.d.bottom - j.d.top; }

bool Shrinking(const Job& j) { return DstW(j) < SrcW(j) || DstH(j) < SrcH(j); }
int SignedStride(const KitBitmap* b) {
  return b->view_perspective == kKitBottomUp ? -b->bytes_per_line : b->bytes_per_line;
}

// A one-bit record's cells: its source rows, the rule of the display mode,
// and the colours of the cell values (0 black, 255 white, greys between),
// black and white being the record's own two colours.
struct OneBitCells {
  BitSource source;
  CellArea area;
  CellRule rule;
  RGBQUAD palette[256];
};

OneBitCells CellsOf(const Job& j) {
  const KitBitmap* b = j.b;
  OneBitCells c;
  bool one_is_black = b->colors >= 2 && !IsLight(b->palette[1]) && IsLight(b->palette[0]);
  c.source = BitSource{RowOf(b, 0), SignedStride(b), one_is_black, b->bytes_per_line};
  c.area = CellArea{j.s.left, j.s.top, SrcW(j), SrcH(j), DstW(j), DstH(j), j.v.left - j.d.left, j.v.top - j.d.top,
                    j.v.right - j.v.left, j.v.bottom - j.v.top};
  c.rule = CellRule::kNearest;
  if (Shrinking(j) && (j.mode & kKitDisplayScaleToGrey)) c.rule = CellRule::kWhiteFraction;
  else if (Shrinking(j) && (j.mode & kKitDisplayFavourBlack)) c.rule = CellRule::kAnyBlack;
  for (int i = 0; i < 256; ++i) c.palette[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
  if (c.rule != CellRule::kWhiteFraction) {
    c.palette[0] = b->palette[one_is_black ? 1 : 0];
    c.palette[255] = b->palette[one_is_black ? 0 : 1];
  }
  return c;
}

// A one-bit record written straight into a plain 32-bit memory DC's pixels,
// as StretchDIBits would write its cells: each palette colour as blue,
// green, red and a zero byte.
void PaintOneBitDirect(const Job& j, const PixelRows& rows) {
  OneBitCells c = CellsOf(j);
  std::uint32_t colours[256];
  for (int i = 0; i < 256; ++i)
    colours[i] = static_cast<std::uint32_t>(c.palette[i].rgbRed) << 16 |
                 static_cast<std::uint32_t>(c.palette[i].rgbGreen) << 8 | c.palette[i].rgbBlue;
  CellsToPixels(c.source, c.area, c.rule, colours, rows);
}

// Whether a grey or colour record is painted at its nearest source pixels
// (else smoothed by pixman).
bool Nearest(const Job& j) {
  const bool scaled = DstW(j) != SrcW(j) || DstH(j) != SrcH(j);
  return !scaled || !(j.mode & kKitDisplaySmooth);
}

// xs[i] = left + (first + i) * src / dst rounded down, for i from 0, stepped
// without a division a column (first >= 0, src and dst > 0).
void SourceColumns(int left, int first, int src, int dst, std::vector<int>& xs) {
  const int64_t start = static_cast<int64_t>(first) * src;
  int x = left + static_cast<int>(start / dst);
  int rest = static_cast<int>(start % dst);
  const int whole = src / dst, part = src % dst;
  for (int& at : xs) {
    at = x;
    x += whole;
    rest += part;
    if (rest >= dst) rest -= dst, ++x;
  }
}

// The visible part of a grey or colour record at its nearest source pixels,
// as BGRX rows (the fourth byte 0) at `rows`.
void NearestToBgrx(const Job& j, const PixelRows& rows) {
  const KitBitmap* b = j.b;
  const int vw = j.v.right - j.v.left, vh = j.v.bottom - j.v.top;
  const int fx = j.v.left - j.d.left, fy = j.v.top - j.d.top;
  std::vector<int> xs(static_cast<size_t>(vw));
  SourceColumns(j.s.left, fx, SrcW(j), DstW(j), xs);
  if (b->bits_per_pixel == 8) {
    // Each shown pixel straight from its palette entry: a row painted a
    // piece at a time is not turned to BGR whole for every piece.
    for (int r = 0; r < vh; ++r) {
      const std::uint8_t* row = RowOf(b, j.s.top + static_cast<int>(static_cast<int64_t>(fy + r) * SrcH(j) / DstH(j)));
      std::uint8_t* o = rows.first + r * rows.stride;
      for (int i = 0; i < vw; ++i, o += 4) {
        const RGBQUAD& c = b->palette[row[xs[i]]];
        o[0] = c.rgbBlue, o[1] = c.rgbGreen, o[2] = c.rgbRed, o[3] = 0;
      }
    }
    return;
  }
  std::vector<std::uint8_t> bgr(static_cast<size_t>(b->width) * 3);
  int last = -1;
  for (int r = 0; r < vh; ++r) {
    int sy_row = j.s.top + static_cast<int>(static_cast<int64_t>(fy + r) * SrcH(j) / DstH(j));
    if (sy_row != last) RowToBgr(b, RowOf(b, sy_row), bgr.data(), b->width), last = sy_row;
    std::uint8_t* o = rows.first + r * rows.stride;
    for (int i = 0; i < vw; ++i) {
      std::memcpy(o + i * 4, bgr.data() + xs[i] * 3, 3);
      o[i * 4 + 3] = 0;
    }
  }
}

// The visible part as top-down rows: BGRX, or for a one-bit record 8-bit
// cells over the palette of their values.
int Render(const Job& j, std::vector<std::uint8_t>& out, DibHeader& header) {
  const KitBitmap* b = j.b;
  int vw = j.v.right - j.v.left, vh = j.v.bottom - j.v.top;
  int fx = j.v.left - j.d.left, fy = j.v.top - j.d.top;
  bool shrinking = Shrinking(j);
  if (b->bits_per_pixel == 1) {
    OneBitCells c = CellsOf(j);
    int stride = (vw + 3) & ~3;
    out.resize(static_cast<size_t>(stride) * vh);
    const CellArea& a = c.area;
    ScaleCells(c.source, a.src_left, a.src_top, a.src_w, a.src_h, a.dst_w, a.dst_h, a.first_x, a.first_y, a.out_w,
               a.out_h, c.rule, out.data(), stride);
    header = TopDownHeader(vw, vh, 8, c.palette, 256);
    return kKitSuccess;
  }
  header = TopDownHeader(vw, vh, 32, nullptr, 0);
  // Grey and colour: through BGRX, smooth with flag 4, else nearest pixel.
  double sx = static_cast<double>(SrcW(j)) / DstW(j), sy = static_cast<double>(SrcH(j)) / DstH(j);
  if (Nearest(j)) {
    out.resize(static_cast<size_t>(vw) * vh * 4);
    NearestToBgrx(j, PixelRows{out.data(), static_cast<std::ptrdiff_t>(vw) * 4});
    return kKitSuccess;
  }
  out.assign(static_cast<size_t>(vw) * vh * 4, 0);
  // The source rectangle's rows as BGRX (or grey), then pixman.
  KitBitmap deep;
  KitInitBitmap(&deep);
  const KitBitmap* use = b;
  bool grey = b->bits_per_pixel == 8 && b->colors == 256 && IsGreyRamp(b->palette, 256);
  if (b->bits_per_pixel != 32 && b->bits_per_pixel != 24 && !grey) {
    int rc = ConvertDepth(b, 32, kKitPaletteNone, nullptr, 0, &deep);
    if (rc != kKitSuccess) return rc;
    use = &deep;
  }
  int bytes = use->bits_per_pixel / 8;
  Plane src{RowOf(use, 0), use->width, use->height,
            SignedStride(use), bytes};
  int stride = (vw * bytes + 3) & ~3;
  std::vector<std::uint8_t> scaled_rows(static_cast<size_t>(stride) * vh);
  Plane dst{scaled_rows.data(), vw, vh, stride, bytes};
  int rc = ScalePlane(src, dst, sx, sy, j.s.left + fx * sx, j.s.top + fy * sy, shrinking ? Filter::kBox : Filter::kBilinear);
  KitFreeBitmap(&deep);
  if (rc != kKitSuccess) return rc;
  for (int r = 0; r < vh; ++r) {
    const std::uint8_t* s = scaled_rows.data() + static_cast<size_t>(r) * stride;
    std::uint8_t* o = out.data() + static_cast<size_t>(r) * vw * 4;
    if (bytes == 1) GreyToBgrx(s, o, vw);
    else if (bytes == 4) std::memcpy(o, s, static_cast<size_t>(vw) * 4);
    else for (int i = 0; i < vw; ++i) std::memcpy(o + i * 4, s + i * 3, 3), o[i * 4 + 3] = 0;
  }
  return kKitSuccess;
}

int Paint(HDC dc, const KitBitmap* b, const RECT* src, const RECT* src_clip, const RECT* dest, const RECT* dest_clip,
          DWORD rop) {
  if (dc == nullptr || !HasPixels(b)) return ValidRecord(b) && b->width * b->height == 0 ? kKitNoPixels : kKitBadArgument;
  Job j;
  j.b = b;
  j.s = src ? *src : RECT{0, 0, b->width, b->height};
  j.s = Intersect(j.s, RECT{0, 0, b->width, b->height});
  if (Empty(j.s)) return kKitBadArgument;
  j.d = dest ? *dest : RECT{0, 0, SrcW(j), SrcH(j)};
  if (Empty(j.d)) return kKitSuccess;
  j.mode = KitGetDisplayMode();
  // Rows a source clip leaves out are not painted: cut the source and the
  // destination alike.
  if (src_clip != nullptr) {
    int top = std::max(j.s.top, src_clip->top), bottom = std::min(j.s.bottom, src_clip->bottom);
    if (bottom <= top) return kKitSuccess;
    int64_t dh = DstH(j), sh = SrcH(j);
    int dtop = j.d.top + static_cast<int>(((top - j.s.top) * dh + sh - 1) / sh);
    int dbottom = j.d.top + static_cast<int>(((bottom - j.s.top) * dh + sh - 1) / sh);
    if (j.mode & kKitDisplayPrinting) {
      j.d.top = dtop, j.d.bottom = dbottom, j.s.top = top, j.s.bottom = bottom;
      if (Empty(j.d)) return kKitSuccess;
    } else {
      j.v = RECT{j.d.left, dtop, j.d.right, dbottom};
    }
  }
  if (j.mode & kKitDisplayPrinting) return PaintUnscaled(dc, b, j.s, j.d, rop);
  RECT visible = src_clip != nullptr ? j.v : j.d;
  if (dest_clip != nullptr) visible = Intersect(visible, *dest_clip);
  RECT box;
  if (GetClipBox(dc, &box) != 0) visible = Intersect(visible, box);
  if (Empty(visible)) return kKitSuccess;
  j.v = visible;
  PixelRows direct;
  if ((b->bits_per_pixel == 1 || Nearest(j)) && DirectPixels(dc, rop, j.v, &direct)) {
    if (b->bits_per_pixel == 1) PaintOneBitDirect(j, direct);
    else NearestToBgrx(j, direct);
    return kKitSuccess;
  }
  // The rows are kept for the thread's next paint: a fresh page-sized
  // buffer each time costs more in first touches than the painting itself.
  thread_local std::vector<std::uint8_t> pixels;
  DibHeader header;
  int rc = Render(j, pixels, header);
  if (rc != kKitSuccess) return rc;
  int vw = j.v.right - j.v.left, vh = j.v.bottom - j.v.top;
  int lines = StretchDIBits(dc, j.v.left, j.v.top, vw, vh, 0, 0, vw, vh, pixels.data(),
                            reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS, rop);
  if (pixels.capacity() > kKeptPaintBytes) std::vector<std::uint8_t>().swap(pixels);
  return lines == 0 ? kKitNoMemory : kKitSuccess;
}

}  // namespace

}  // namespace lumaro::kit

using namespace lumaro::kit;

extern "C" {

int KitPaint(HDC dc, const KitBitmap* bitmap, const RECT* src, const RECT* src_clip, const RECT* dest,
             const RECT* dest_clip, DWORD rop) {
  return Guarded([&] { return Paint(dc, bitmap, src, src_clip, dest, dest_clip, rop); });
}

int KitPaintRows(HDC dc, const KitBitmap* bitmap, const std::uint8_t* rows, int first_row, int row_count,
                 const RECT* dest, DWORD rop) {
  return Guarded([&] {
    if (!ValidRecord(bitmap) || rows == nullptr || row_count < 1 || first_row < 0 ||
        !DepthTaken(bitmap->bits_per_pixel) || bitmap->width < 1)
      return kKitBadArgument;
    // The rows as a record of their own, painted where they fall in the image.
    KitBitmap part;
    KitInitBitmap(&part);
    int rc = Allocate(&part, bitmap->width, row_count, bitmap->bits_per_pixel, kKitTopDown,
                      bitmap->colors ? bitmap->palette : nullptr, bitmap->colors);
    if (rc != kKitSuccess) return rc;
    std::memcpy(part.bits, rows, static_cast<size_t>(part.bytes_per_line) * row_count);
    int height = std::max(bitmap->height, first_row + row_count);
    RECT whole = dest ? *dest : RECT{0, 0, bitmap->width, height};
    int64_t dh = whole.bottom - whole.top;
    RECT d{whole.left, whole.top + static_cast<int>(first_row * dh / height), whole.right,
           whole.top + static_cast<int>((first_row + row_count) * dh / height)};
    rc = Paint(dc, &part, nullptr, nullptr, &d, nullptr, rop);
    KitFreeBitmap(&part);
    return rc;
  });
}

int KitCreatePaintPalette(HDC dc, const KitBitmap* bitmap, HPALETTE* palette) {
  return Guarded([&] {
    if (!HasPixels(bitmap) || palette == nullptr) return kKitBadArgument;
    std::uint32_t mode = KitGetDisplayMode();
    if (mode & kKitDisplayFixedPalette) {
      *palette = CreateHalftonePalette(dc);
      return *palette ? kKitSuccess : kKitNoMemory;
    }
    RGBQUAD colours[256];
    int count = 0;
    if (bitmap->bits_per_pixel == 1 && (mode & kKitDisplayScaleToGrey)) {
      GreyRamp(256, colours);
      count = 256;
    } else if (bitmap->bits_per_pixel <= 8) {
      count = bitmap->colors;
      std::memcpy(colours, bitmap->palette, sizeof(RGBQUAD) * static_cast<size_t>(count));
    } else {
      // The palette an 8-bit copy would get; the copy itself is not needed.
      count = OptimisedPaletteOf(bitmap, colours);
    }
    std::vector<std::uint8_t> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * 256);
    auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = static_cast<WORD>(count);
    for (int i = 0; i < count; ++i)
      log->palPalEntry[i] = PALETTEENTRY{colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue, 0};
    *palette = CreatePalette(log);
    return *palette ? kKitSuccess : kKitNoMemory;
  });
}

}  // extern "C"
