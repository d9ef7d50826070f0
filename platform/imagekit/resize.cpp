// Resizing records: nearest pixel, the smooth size of one-bit pages (thin
// lines kept), and resampling by area or bilinear weights.
#include <cstring>
#include <initializer_list>

#include "platform/imagekit/colour.h"
#include "platform/imagekit/record.h"
#include "platform/imagekit/scale.h"

namespace lumaro::kit {

// The call log (edit_support.h, whose Plane this file cannot take with scale.h's).
int EnterCall(const char* name, std::initializer_list<int> parameters);

namespace {

// For a bottom-up record the stride is negated, so that stepping from row 0 still walks down the
// picture. The whole-byte division gives 0 below 8 bits and 2 for 16-bit records, neither of which
// ScalePlane handles, so Smooth converts such depths first.
Plane PlaneOf(const KitBitmap* b) {
  int bytes = b->bits_per_pixel / 8;
  return Plane{RowOf(b, 0), b->width, b->height,
               b->view_perspective == kKitBottomUp ? -b->bytes_per_line : b->bytes_per_line, bytes};
}


int Nearest(const KitBitmap* src, int w, int h, KitBitmap* out) {
  int rc = Allocate(out, w, h, src->bits_per_pixel, kKitTopDown, src->colors ? src->palette : nullptr, src->colors);
  if (rc != kKitSuccess) return rc;
  int bpp = src->bits_per_pixel;
  std::vector<int> xs(static_cast<size_t>(w));
  // Each output column takes the source column at the floor of its scaled position: 10 columns
  // made 4 give 0, 2, 5 and 7. As x stays below w, the result stays below src->width; the 64-bit
  // product keeps wide images from overflowing.
  for (int x = 0; x < w; ++x) xs[x] = static_cast<int>(static_cast<int64_t>(x) * src->width / w);
  Progress progress(h);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* s = RowOf(src, static_cast<int>(static_cast<int64_t>(y) * src->height / h));
    std::uint8_t* d = RowOf(out, y);
    // Indices of less than a byte share bytes with their neighbours, so they are moved one by one
    // rather than by memcpy.
    if (bpp < 8) {
      for (int x = 0; x < w; ++x) SetIndex(d, x, bpp, IndexAt(s, xs[x], bpp));
    } else {
      int n = bpp / 8;
      for (int x = 0; x < w; ++x) std::memcpy(d + x * n, s + xs[x] * n, static_cast<size_t>(n));
    }
    if ((rc = progress.Step(y + 1)) != kKitSuccess) return rc;
  }
  return kKitSuccess;
}

// One-bit pages by cells: black where black covers a quarter (`quarter`) or,
// through grey, where the cell is less than half white.
int OneBitCells(const KitBitmap* src, int w, int h, CellRule rule, KitBitmap* out) {
  int rc = Allocate(out, w, h, 1, kKitTopDown, src->palette, src->colors);
  if (rc != kKitSuccess) return rc;
  // Bit 1 counts as black when entry 1 is dark and entry 0 light. Any other palette, two dark
  // entries included, makes index 0 the black one.
  bool one_is_black = src->colors >= 2 && !IsLight(src->palette[1]) && IsLight(src->palette[0]);
  int black_index = one_is_black ? 1 : 0;
  // The signed stride leads from row to row, while row_bytes stays positive as the limit of what
  // may be read within a row.
  BitSource bits{RowOf(src, 0), src->view_perspective == kKitBottomUp ? -src->bytes_per_line : src->bytes_per_line,
                 one_is_black, src->bytes_per_line};
  std::vector<std::uint8_t> cells(static_cast<size_t>(w));
  Progress progress(h);
  for (int y = 0; y < h; ++y) {
    // One output row is made per call, so the buffer needs just w bytes and progress can stop the
    // work between rows.
    ScaleCells(bits, 0, 0, src->width, src->height, w, h, 0, y, w, 1, rule, cells.data(), w);
    std::uint8_t* d = RowOf(out, y);
    // The quarter rule yields 0 or 255, so 128 matters for greys alone. In a 2 x 2 cell two black
    // pixels give (2 * 255 + 2) / 4 = 128, white; three give 64, black.
    for (int x = 0; x < w; ++x) SetIndex(d, x, 1, static_cast<std::uint8_t>(cells[x] < 128 ? black_index : 1 - black_index));
    if ((rc = progress.Step(y + 1)) != kKitSuccess) return rc;
  }
  return kKitSuccess;
}

// An 8-bit record qualifies when its indices are themselves grey levels. Averaging the indices of
// another palette would land on unrelated colours.
bool PixmanDepth(const KitBitmap* b) {
  return b->bits_per_pixel == 24 || b->bits_per_pixel == 32 ||
         (b->bits_per_pixel == 8 && b->colors == 256 && IsGreyRamp(b->palette, 256));
}

// Grey and colour by pixman: area average when shrinking, bilinear when enlarging.
int Smooth(const KitBitmap* src, int w, int h, KitBitmap* out) {
  KitBitmap deep;
  KitInitBitmap(&deep);
  const KitBitmap* use = src;
  int rc;
  if (!PixmanDepth(src)) {
    if ((rc = ConvertDepth(src, 24, kKitPaletteNone, nullptr, 0, &deep)) != kKitSuccess) return rc;
    use = &deep;
  }
  KitBitmap scaled;
  KitInitBitmap(&scaled);
  rc = Allocate(&scaled, w, h, use->bits_per_pixel, kKitTopDown, use->colors ? use->palette : nullptr, use->colors);
  if (rc == kKitSuccess) {
    // The factors are source pixels per output pixel. Shrinking on one axis is enough to choose
    // the box for both: 200 x 100 made 100 x 200 has sx 2 and sy 0.5, and ScalePlane then holds
    // the box height at 1.
    double sx = static_cast<double>(use->width) / w, sy = static_cast<double>(use->height) / h;
    Filter filter = sx > 1.0 || sy > 1.0 ? Filter::kBox : Filter::kBilinear;
    Progress progress(h);
    rc = ScalePlane(PlaneOf(use), PlaneOf(&scaled), sx, sy, 0, 0, filter,
                    [](void* p, int rows) { return static_cast<Progress*>(p)->Step(rows); }, &progress);
  }
  KitFreeBitmap(&deep);
  if (rc != kKitSuccess) return KitFreeBitmap(&scaled), rc;
  // The struct copy hands the pixels over to out, so scaled must not be freed on this path.
  if (use == src) {
    *out = scaled;
    return kKitSuccess;
  }
  // Palette and 16-bit images go back to their own form.
  std::uint32_t flags = src->bits_per_pixel <= 8 ? kKitPaletteGiven : kKitPaletteNone;
  rc = ConvertDepth(&scaled, src->bits_per_pixel, flags, src->palette, src->colors, out);
  KitFreeBitmap(&scaled);
  return rc;
}

using Resizer = int (*)(const KitBitmap*, int, int, KitBitmap*);

// The result is built in a record of its own and replaces the target last. A failure therefore
// leaves the caller's records as they were, and dest may be null or the source itself.
int Resize(KitBitmap* bitmap, int width, int height, KitBitmap* dest, Resizer how) {
  return Guarded([&] {
    if (!HasPixels(bitmap) || width < 1 || height < 1 || (dest != nullptr && !ValidRecord(dest)))
      return kKitBadArgument;
    KitBitmap out;
    KitInitBitmap(&out);
    int rc = how(bitmap, width, height, &out);
    if (rc != kKitSuccess) return KitFreeBitmap(&out), rc;
    // The resolution is read before the target is freed, since the target may be this same bitmap.
    out.x_resolution = bitmap->x_resolution;
    out.y_resolution = bitmap->y_resolution;
    KitBitmap* target = dest != nullptr ? dest : bitmap;
    // The target keeps its own region, not the source's; clearing the pointer first stops
    // KitFreeBitmap from releasing what out now holds.
    out.region = target->region;
    target->region = nullptr;
    KitFreeBitmap(target);
    *target = out;
    return kKitSuccess;
  });
}

// A one-pixel line across a 4 x 4 cell covers 4 of 16 pixels, just a quarter, and stays black;
// across a 5 x 5 cell, 5 of 25 fall short and it turns white.
int SizeSmooth(const KitBitmap* src, int w, int h, KitBitmap* out) {
  if (src->bits_per_pixel == 1) return OneBitCells(src, w, h, CellRule::kQuarterBlack, out);
  return Smooth(src, w, h, out);
}

// By white fraction the same 4 of 16 black pixels give grey 191, which OneBitCells writes as
// white, so thin lines fade here where SizeSmooth keeps them.
int ResampleAny(const KitBitmap* src, int w, int h, KitBitmap* out) {
  if (src->bits_per_pixel == 1) return OneBitCells(src, w, h, CellRule::kWhiteFraction, out);
  return Smooth(src, w, h, out);
}

}  // namespace

}  // namespace lumaro::kit

using namespace lumaro::kit;

extern "C" {

int KitSize(KitBitmap* bitmap, int width, int height, int option, KitBitmap* dest) {
  // A call that EnterCall refuses ends here with its code, before the option or the bitmap is
  // looked at.
  if (int rc = EnterCall("KitSize", {width, height, option}); rc != kKitSuccess) return rc;
  if (option == kKitSizeNearest) return Resize(bitmap, width, height, dest, Nearest);
  if (option == kKitSizeSmooth) return Resize(bitmap, width, height, dest, SizeSmooth);
  return kKitBadArgument;
}

int KitResample(KitBitmap* bitmap, int width, int height, KitBitmap* dest) {
  return Resize(bitmap, width, height, dest, ResampleAny);
}

}  // extern "C"
