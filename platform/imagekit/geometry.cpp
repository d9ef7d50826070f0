// Exact pixel moves (quarter turns, flip, reverse), shear with a fill, the
// deskew of a one-bit page, and combining one record into another.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/imagekit/edit_support.h"

using namespace lumaro::kit;

namespace {

// Rearranges the pixels of a bitmap record: quarter turns, mirrors, shears, skew removal, and
// combining two records. Turns, shears and deskewing build a second record with Like, fill it
// through RawPixels and hand it over with Replace, so a failure before that step leaves the
// original as it was. Flip and reverse write back into the record's work area from a temporary
// copy. Combining writes straight into the destination, as palette indices where depth and
// operation allow it and otherwise through blue-green-red rows.
constexpr double kPi = 3.14159265358979323846;

// A raw pixel of any depth, copied without looking at its colour.
struct RawPixels {
  const KitBitmap* b;
  // Depths below 8 leave `bytes` at 0, so Copy has to test bpp first; a 24-bit pixel gives 3.
  int bpp, bytes;
  explicit RawPixels(const KitBitmap* bm) : b(bm), bpp(bm->bits_per_pixel), bytes(bm->bits_per_pixel / 8) {}
  // One depth serves both rows, so source and destination must agree on it, as records made by
  // Like do. dx and sx count pixels, not bytes.
  void Copy(std::uint8_t* drow, int dx, const std::uint8_t* srow, int sx) const {
    if (bpp >= 8) std::memcpy(drow + static_cast<size_t>(dx) * bytes, srow + static_cast<size_t>(sx) * bytes, bytes);
    else SetIndex(drow, dx, bpp, IndexAt(srow, sx, bpp));
  }
};

// A record of the same form as `b`, `width` x `height`.
int Like(const KitBitmap* b, int width, int height, KitBitmap* out) {
  KitInitBitmap(out);
  // The palette goes along because pixels of 8 bits or fewer are later copied as bare indices,
  // which keep their colours only under the same entries.
  int rc = Allocate(out, width, height, b->bits_per_pixel, b->view_perspective, b->colors ? b->palette : nullptr,
                    b->colors);
  out->x_resolution = b->x_resolution;
  out->y_resolution = b->y_resolution;
  return rc;
}

// Takes over the pixels of `out` by copying the struct. Both records then hold the same handles,
// so the caller must not free `out` afterwards.
void Replace(KitBitmap* b, KitBitmap* out) {
  void* region = b->region;
  // Detached first so that the free cannot reach the region, and put back at the end because the
  // struct copy overwrites the field.
  b->region = nullptr;
  KitFreeBitmap(b);
  *b = *out;
  b->region = region;
}

// Moves pixels of the work area by a mapping from destination to source
// within the area: flips and reverses stay inside the region.
template <class Map>
int MoveInArea(KitBitmap* b, Map map) {
  RECT a = WorkArea(b);
  const int w = a.right - a.left, h = a.bottom - a.top;
  if (w <= 0 || h <= 0) return kKitNoPixels;
  KitBitmap copy;
  // The area is copied whole before any pixel is written, since a mirror in place would destroy
  // pixels still to be read: with w = 4, writing column 0 from column 3 loses the value that
  // column 3 needs.
  int rc = Like(b, w, h, &copy);
  if (rc != kKitSuccess) return rc;
  RawPixels raw(b);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* s = RowOf(b, a.top + y);
    std::uint8_t* d = RowOf(&copy, y);
    for (int x = 0; x < w; ++x) raw.Copy(d, x, s, a.left + x);
  }
  RowTicker ticker(h);
  for (int y = 0; y < h; ++y) {
    if ((rc = ticker.Tick(y)) != kKitSuccess) break;
    std::uint8_t* d = RowOf(b, a.top + y);
    for (int x = 0; x < w; ++x) {
      // The map works in area coordinates. The copy begins at the area's corner, so a.left and
      // a.top are added on the record's side alone.
      auto [sx, sy] = map(x, y, w, h);
      raw.Copy(d, a.left + x, RowOf(&copy, sy), sx);
    }
  }
  KitFreeBitmap(&copy);
  return rc == kKitSuccess ? ticker.Finish() : rc;
}

// Fraction of black in each row of a one-bit record sheared by `tangent`: the
// sum of squared row counts is largest at the page's skew.
double ProfileScore(const KitBitmap* b, double tangent, bool black_is_one) {
  // Offset by half the height, the counters take shifts both up and down: for 100 rows there are
  // 201 counters and an unshifted row 0 counts at 50. Pixels sheared beyond either end are left
  // out.
  std::vector<int> rows(static_cast<size_t>(b->height) * 2 + 1, 0);
  // Samples columns on wide pages to limit the work: a width of 2480 gives a step of 6, and widths
  // below 800 use every column.
  const int step = std::max(1, b->width / 400);
  for (int y = 0; y < b->height; ++y) {
    const std::uint8_t* row = RowOf(b, y);
    for (int x = 0; x < b->width; x += step) {
      if ((IndexAt(row, x, 1) == 1) != black_is_one) continue;
      const int ry = y + static_cast<int>(std::lround(x * tangent)) + b->height / 2;
      if (ry >= 0 && ry < static_cast<int>(rows.size())) ++rows[static_cast<size_t>(ry)];
    }
  }
  double score = 0;
  // Squaring rewards black gathered in few rows: ten pixels in one row score 100, but five in each
  // of two rows score 50.
  for (int v : rows) score += static_cast<double>(v) * v;
  return score;
}

// Turns a record by `degrees` about its centre, nearest pixel, same size, uncovered area filled.
int Turn(KitBitmap* b, double degrees, std::uint32_t fill) {
  KitBitmap out;
  int rc = Like(b, b->width, b->height, &out);
  if (rc != kKitSuccess) return rc;
  // The fill must already be in the record's own form, an index or a COLORREF by depth. It goes in
  // first because the loop skips pixels whose source lies outside.
  KitFillBitmap(&out, fill);
  const double c = std::cos(degrees * kPi / 180), s = std::sin(degrees * kPi / 180);
  const double cx = b->width / 2.0, cy = b->height / 2.0;
  RawPixels raw(b);
  for (int y = 0; y < b->height; ++y) {
    std::uint8_t* d = RowOf(&out, y);
    for (int x = 0; x < b->width; ++x) {
      // Walking the destination and looking up the source leaves no holes. The half measures from
      // pixel centres: in a width of 4, column 0 lies at -1.5, and with no turn floor(-1.5 + 2)
      // gives 0 again. Floor also keeps -0.3 outside as -1, where a plain cast would make it
      // column 0.
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const int sx = static_cast<int>(std::floor(c * dx + s * dy + cx)), sy = static_cast<int>(std::floor(-s * dx + c * dy + cy));
      if (sx >= 0 && sx < b->width && sy >= 0 && sy < b->height) raw.Copy(d, x, RowOf(b, sy), sx);
    }
  }
  Replace(b, &out);
  return kKitSuccess;
}

}  // namespace

extern "C" {

int KitRotateQuarter(KitBitmap* bitmap, int degrees) {
  return Guarded([&] {
    if (!HasPixels(bitmap) || (degrees != 90 && degrees != 180 && degrees != 270)) return kKitBadArgument;
    if (int rc = EnterCall("KitRotateQuarter", {degrees}); rc != kKitSuccess) return rc;
    const int w = bitmap->width, h = bitmap->height;
    const bool swap = degrees != 180;
    KitBitmap out;
    int rc = Like(bitmap, swap ? h : w, swap ? w : h, &out);
    if (rc != kKitSuccess) return rc;
    // Like copied the resolutions unswapped, but after a quarter turn the old rows run along the
    // new columns.
    if (swap) std::swap(out.x_resolution, out.y_resolution);
    RawPixels raw(bitmap);
    RowTicker ticker(out.height);
    // Tiles of 64 x 64, so the columns read stay in the cache.
    constexpr int kTile = 64;
    for (int ty = 0; ty < out.height; ty += kTile) {
      // A stop here drops the half-filled copy, and the caller's record is still untouched.
      if ((rc = ticker.Tick(ty & ~15)) != kKitSuccess) {
        KitFreeBitmap(&out);
        return rc;
      }
      const int ey = std::min(out.height, ty + kTile);
      for (int tx = 0; tx < out.width; tx += kTile) {
        const int ex = std::min(out.width, tx + kTile);
        for (int y = ty; y < ey; ++y) {
          std::uint8_t* d = RowOf(&out, y);
          for (int x = tx; x < ex; ++x) {
            int sx, sy;
            // Maps each destination pixel back to its source. For a 3 x 2 record at 90 degrees,
            // the new top left pixel comes from column 0, row 1, the old bottom left, which makes
            // the turn clockwise; at 270 it comes from column 2, row 0.
            if (degrees == 90) sx = y, sy = h - 1 - x;
            else if (degrees == 270) sx = w - 1 - y, sy = x;
            else sx = w - 1 - x, sy = h - 1 - y;
            raw.Copy(d, x, RowOf(bitmap, sy), sx);
          }
        }
      }
    }
    // The region belongs to the old dimensions, so it is freed here; Replace alone would carry it
    // over to the new ones.
    KitFreeRegion(bitmap);
    Replace(bitmap, &out);
    return ticker.Finish();
  });
}

int KitFlip(KitBitmap* bitmap) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitFlip", {}); rc != kKitSuccess) return rc;
    return MoveInArea(bitmap, [](int x, int y, int, int h) { return std::pair{x, h - 1 - y}; });
  });
}

int KitReverse(KitBitmap* bitmap) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitReverse", {}); rc != kKitSuccess) return rc;
    return MoveInArea(bitmap, [](int x, int y, int w, int) { return std::pair{w - 1 - x, y}; });
  });
}

int KitShear(KitBitmap* bitmap, int angle, int horizontal, COLORREF fill) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitShear", {angle, horizontal ? 1 : 0}); rc != kKitSuccess) return rc;
    // A right angle or more would move rows without end.
    if (angle <= -9000 || angle >= 9000) return kKitBadArgument;
    // The angle is in hundredths of a degree: 4500 is 45 degrees, a tangent of 1.
    const double t = std::tan(angle / 100.0 * kPi / 180);
    const int w = bitmap->width, h = bitmap->height;
    // The size grows along the direction of movement by the largest shift, rounded: at 45 degrees,
    // 100 rows add 100 columns.
    const int grow = static_cast<int>(std::lround(std::fabs(t) * (horizontal ? h : w)));
    KitBitmap out;
    int rc = Like(bitmap, horizontal ? w + grow : w, horizontal ? h : h + grow, &out);
    if (rc != kKitSuccess) return rc;
    KitFillBitmap(&out, FillValueOf(bitmap, fill));
    RawPixels raw(bitmap);
    for (int y = 0; y < h; ++y) {
      const std::uint8_t* s = RowOf(bitmap, y);
      for (int x = 0; x < w; ++x) {
        // For a positive tangent the last row or column stays and the first moves furthest; for a
        // negative one it is the reverse. Shifts therefore never fall below zero, and the growth
        // is needed on one side alone. With t = 0.5 and h = 5, row 0 moves by 2 and row 4 by 0.
        int dx = x, dy = y;
        // Each row (or column) moves by its distance from the far edge times the tangent.
        if (horizontal) dx = x + static_cast<int>(std::lround(t >= 0 ? (h - 1 - y) * t : -y * t));
        else dy = y + static_cast<int>(std::lround(t >= 0 ? (w - 1 - x) * t : -x * t));
        if (dx >= 0 && dx < out.width && dy >= 0 && dy < out.height) raw.Copy(RowOf(&out, dy), dx, s, x);
      }
    }
    KitFreeRegion(bitmap);
    Replace(bitmap, &out);
    return kKitSuccess;
  });
}

int KitDeskew(KitBitmap* bitmap) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitDeskew", {}); rc != kKitSuccess) return rc;
    if (bitmap->bits_per_pixel != 1) return kKitBadArgument;
    // Which index counts as ink depends on the palette: when entry 1 is dark, set bits are the
    // black ones.
    const bool black_is_one = !IsLight(bitmap->palette[1]) ;
    // Coarse then fine search of the angle whose sheared rows are most uneven.
    double best = 0, best_score = ProfileScore(bitmap, 0, black_is_one);
    // The first pass tries -5 to 5 degrees in half steps, the second half a degree either side of
    // the winner in steps of 0.05.
    for (double step : {0.5, 0.05}) {
      const double centre = best;
      for (int i = -10; i <= 10; ++i) {
        const double a = centre + i * step;
        if (a < -15 || a > 15) continue;
        const double score = ProfileScore(bitmap, std::tan(a * kPi / 180), black_is_one);
        // Strictly greater, so ties keep the earlier angle and a page without black stays at 0.
        if (score > best_score) best_score = score, best = a;
      }
    }
    if (std::fabs(best) < 0.05) return kKitSuccess;
    // Turn moves pixels the same way as the shear in ProfileScore, down by x times the tangent, so
    // the angle found is passed with its sign unchanged.
    return Turn(bitmap, best, FillValueOf(bitmap, RGB(255, 255, 255)));
  });
}

int KitCombine(KitBitmap* dest, int x, int y, int width, int height, const KitBitmap* src, int src_x, int src_y,
               int operation) {
  return Guarded([&] {
    if (!HasPixels(dest) || !HasPixels(src) || dest == src) return kKitBadArgument;
    if (int rc = EnterCall("KitCombine", {x, y, width, height, src_x, src_y, operation}); rc != kKitSuccess) return rc;
    if (operation != kKitCombineCopy && operation != kKitCombineInvertedCopy && operation != kKitCombineAdd)
      return kKitBadArgument;
    // Cut to both records and to the destination's region.
    const RECT area = WorkArea(dest);
    const bool same_form = src->bits_per_pixel == dest->bits_per_pixel;
    RawPixels raw(dest);
    std::vector<std::uint8_t> sbgr(static_cast<size_t>(src->width) * 3), dbgr(static_cast<size_t>(dest->width) * 3);
    for (int j = 0; j < height; ++j) {
      const int dy = y + j, sy = src_y + j;
      if (dy < area.top || dy >= area.bottom || sy < 0 || sy >= src->height) continue;
      const std::uint8_t* s = RowOf(src, sy);
      std::uint8_t* d = RowOf(dest, dy);
      // The destination row is loaded too: adding needs its values, and pixels in the span that
      // the source does not reach are written back from it.
      if (!same_form || operation == kKitCombineAdd || dest->bits_per_pixel > 8) {
        RowToBgr(src, s, sbgr.data(), src->width);
        RowToBgr(dest, d, dbgr.data(), dest->width);
      }
      for (int i = 0; i < width; ++i) {
        const int dx = x + i, sx = src_x + i;
        if (dx < area.left || dx >= area.right || sx < 0 || sx >= src->width) continue;
        if (same_form && dest->bits_per_pixel <= 8 && operation != kKitCombineAdd) {
          std::uint8_t v = IndexAt(s, sx, dest->bits_per_pixel);
          // Inverts within the depth: at 4 bits index 3 becomes 12, at 1 bit 0 and 1 change
          // places.
          if (operation == kKitCombineInvertedCopy) v = static_cast<std::uint8_t>(((1 << dest->bits_per_pixel) - 1) - v);
          SetIndex(d, dx, dest->bits_per_pixel, v);
          continue;
        }
        std::uint8_t* o = dbgr.data() + static_cast<size_t>(dx) * 3;
        const std::uint8_t* v = sbgr.data() + static_cast<size_t>(sx) * 3;
        for (int c = 0; c < 3; ++c) {
          if (operation == kKitCombineCopy) o[c] = v[c];
          else if (operation == kKitCombineInvertedCopy) o[c] = static_cast<std::uint8_t>(255 - v[c]);
          else o[c] = static_cast<std::uint8_t>(std::min(255, o[c] + v[c]));
        }
      }
      if (!same_form || operation == kKitCombineAdd || dest->bits_per_pixel > 8) {
        // The changed span written back in the destination's own form.
        Plane p;
        // Cut like the pixel loop: x = -5 and width = 20 on an area starting at 0 give columns 0
        // to 14.
        const int from = std::max<int>(area.left, x), to = std::min<int>({area.right, x + width, dest->width});
        if (to <= from) continue;
        p.width = to - from;
        p.height = 1;
        p.channels = 3;
        p.px.assign(dbgr.begin() + from * 3, dbgr.begin() + to * 3);
        WriteArea(dest, RECT{from, dy, to, dy + 1}, p);
      }
    }
    (void)raw;
    return kKitSuccess;
  });
}

}  // extern "C"
