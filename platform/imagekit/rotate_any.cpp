// The kit's rotation by any angle: grey, 16-, 24- and 32-bit records are
// resampled bilinearly by pixman's affine transform; other palette records
// and one-bit ones take their nearest source index, so no new colours come.
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/imagekit/edit_support.h"

using namespace lumaro::kit;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Both ways of turning work from this one plan, so smooth and indexed images get the same size and
// geometry.
struct Turning {
  double c, s;                  // of the clockwise angle
  int width, height;            // the output
  double cx, cy, out_cx, out_cy;
  // The source point a destination point (pixel centres) comes from.
  void Source(double x, double y, double* sx, double* sy) const {
    // The offset from the output's centre is turned back by the angle and added to the source's
    // centre. For a 4 x 2 image at 90 degrees the output is 2 x 4, and its point (0.5, 0.5) comes
    // from (0.5, 1.5): the bottom left pixel moves to the top left.
    const double dx = x - out_cx, dy = y - out_cy;
    *sx = cx + c * dx + s * dy;
    *sy = cy - s * dx + c * dy;
  }
};

Turning PlanTurn(const KitBitmap* b, int hundredths, bool resize) {
  Turning t{};
  // Angles come in hundredths of a degree, so 4500 is 45 degrees.
  const double a = hundredths / 100.0 * kPi / 180;
  t.c = std::cos(a), t.s = std::sin(a);
  // The box of a turned rectangle depends on the sizes of sine and cosine, not their signs, so one
  // formula serves all four quadrants.
  const double ac = std::fabs(t.c), as = std::fabs(t.s);
  // A bounding box within a thousandth of a pixel of a whole one is that one.
  auto whole = [](double v) { return std::max(1, static_cast<int>(std::ceil(v - 1e-3))); };
  // At 90 degrees the computed cosine is about 6e-17 instead of 0, so a 100 x 50 image measures a
  // hair over 50 wide; without the tolerance the ceiling would add a 51st column. Without resize
  // the old size stays and turned corners are cut off.
  t.width = resize ? whole(b->width * ac + b->height * as) : b->width;
  t.height = resize ? whole(b->width * as + b->height * ac) : b->height;
  t.cx = b->width / 2.0, t.cy = b->height / 2.0;
  t.out_cx = t.width / 2.0, t.out_cy = t.height / 2.0;
  return t;
}

// Depth, row order, palette and resolution follow the source, so the result can take its place in
// the caller's record.
int NewLike(const KitBitmap* b, int width, int height, KitBitmap* out) {
  KitInitBitmap(out);
  int rc = KitCreateBitmap(out, width, height, b->bits_per_pixel, b->view_perspective,
                           b->bits_per_pixel <= 8 ? b->palette : nullptr, b->bits_per_pixel <= 8 ? b->colors : 0);
  out->x_resolution = b->x_resolution;
  out->y_resolution = b->y_resolution;
  return rc;
}

std::uint8_t NearestIndex(const KitBitmap* b, COLORREF c) {
  int best = 0, best_d = 1 << 30;
  for (int i = 0; i < b->colors; ++i) {
    const int d = std::abs(b->palette[i].rgbRed - GetRValue(c)) + std::abs(b->palette[i].rgbGreen - GetGValue(c)) +
                  std::abs(b->palette[i].rgbBlue - GetBValue(c));
    // The strict comparison gives a tie to the lower index, and an empty palette yields 0. The
    // largest possible distance, 765, is far below the starting value.
    if (d < best_d) best_d = d, best = i;
  }
  return static_cast<std::uint8_t>(best);
}

int TurnIndices(const KitBitmap* b, const Turning& t, COLORREF fill, KitBitmap* out) {
  // The output can hold palette indices alone, so the fill colour is matched to its closest entry
  // once, before the loop.
  const std::uint8_t fill_index = NearestIndex(b, fill);
  for (int y = 0; y < t.height; ++y) {
    std::uint8_t* d = RowOf(out, y);
    for (int x = 0; x < t.width; ++x) {
      double sx, sy;
      t.Source(x + 0.5, y + 0.5, &sx, &sy);
      // A plain cast would round -0.3 up to 0 and take a point outside the image for column 0;
      // floor makes it -1, which the range test rejects.
      const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
      const bool in = ix >= 0 && ix < b->width && iy >= 0 && iy < b->height;
      SetIndex(d, x, b->bits_per_pixel, in ? IndexAt(RowOf(b, iy), ix, b->bits_per_pixel) : fill_index);
    }
  }
  return kKitSuccess;
}

// The area as premultiplied a8r8g8b8 words, opaque.
std::vector<std::uint32_t> Words(const Plane& p) {
  std::vector<std::uint32_t> w(static_cast<size_t>(p.width) * p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const std::uint8_t* v = const_cast<Plane&>(p).At(x, y);
      // A grey value goes into all three colours, so one pixel format serves both kinds of plane
      // and any colour byte gives the grey back.
      const std::uint32_t b = v[0], g = p.channels == 1 ? v[0] : v[1], r = p.channels == 1 ? v[0] : v[2];
      w[static_cast<size_t>(y) * p.width + x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
  return w;
}

int TurnSmoothly(KitBitmap* b, const Turning& t, COLORREF fill, KitBitmap* out) {
  const RECT whole{0, 0, b->width, b->height};
  Plane src = ReadArea(b, whole);
  std::vector<std::uint32_t> in = Words(src);
  const std::uint32_t ground = 0xFF000000u | static_cast<std::uint32_t>(GetRValue(fill)) << 16 |
                               static_cast<std::uint32_t>(GetGValue(fill)) << 8 | GetBValue(fill);
  // The output starts as solid fill colour, which shows wherever the turned source does not cover
  // it. Both vectors must outlive the pixman images, which work directly in their memory.
  std::vector<std::uint32_t> result(static_cast<size_t>(t.width) * t.height, ground);
  pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, src.width, src.height, in.data(), src.width * 4);
  pixman_image_t* d = pixman_image_create_bits(PIXMAN_a8r8g8b8, t.width, t.height, result.data(), t.width * 4);
  if (!s || !d) {
    if (s) pixman_image_unref(s);
    if (d) pixman_image_unref(d);
    return kKitNoMemory;
  }
  // pixman maps destination to source: x_s = c·x + s·y + e, y_s = −s·x + c·y + f.
  const double e = t.cx - t.c * t.out_cx - t.s * t.out_cy;
  // These constants are what remains when Turning::Source is multiplied out, so e and f must
  // change together with it. pixman itself samples at pixel centres, which is why no half pixel is
  // added here.
  const double f = t.cy + t.s * t.out_cx - t.c * t.out_cy;
  pixman_transform_t m;
  pixman_transform_init_identity(&m);
  m.matrix[0][0] = pixman_double_to_fixed(t.c);
  m.matrix[0][1] = pixman_double_to_fixed(t.s);
  m.matrix[0][2] = pixman_double_to_fixed(e);
  m.matrix[1][0] = pixman_double_to_fixed(-t.s);
  m.matrix[1][1] = pixman_double_to_fixed(t.c);
  m.matrix[1][2] = pixman_double_to_fixed(f);
  pixman_image_set_transform(s, &m);
  pixman_image_set_filter(s, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  // Outside the source pixman now reads transparent pixels, so bilinear samples at the border come
  // out partly transparent and blend into the fill, giving soft edges.
  pixman_image_set_repeat(s, PIXMAN_REPEAT_NONE);
  // OVER keeps the ground under transparent samples; SRC would replace it with transparent black.
  pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, 0, 0, t.width, t.height);
  pixman_image_unref(s);
  pixman_image_unref(d);
  Plane p;
  p.width = t.width, p.height = t.height, p.channels = src.channels;
  p.px.resize(static_cast<size_t>(p.width) * p.height * p.channels);
  // The ground is opaque and stays so under OVER, so the alpha byte can be dropped. Colour is
  // stored blue first, the order Words read it in.
  for (size_t i = 0; i < result.size(); ++i) {
    const std::uint32_t w = result[i];
    if (p.channels == 1) {
      p.px[i] = static_cast<std::uint8_t>(w & 0xFF);
    } else {
      p.px[i * 3] = static_cast<std::uint8_t>(w & 0xFF);
      p.px[i * 3 + 1] = static_cast<std::uint8_t>(w >> 8 & 0xFF);
      p.px[i * 3 + 2] = static_cast<std::uint8_t>(w >> 16 & 0xFF);
    }
  }
  WriteArea(out, RECT{0, 0, t.width, t.height}, p);
  return kKitSuccess;
}

}  // namespace

extern "C" int KitRotate(KitBitmap* bitmap, int angle, int resize, COLORREF fill) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitRotate", {angle, resize ? 1 : 0, static_cast<int>(fill)}); rc != kKitSuccess) return rc;
    // A full turn either way is the limit; larger angles are refused, not reduced.
    if (angle < -36000 || angle > 36000) return kKitBadArgument;
    const Turning t = PlanTurn(bitmap, angle, resize != 0);
    KitBitmap out;
    if (int rc = NewLike(bitmap, t.width, t.height, &out); rc != kKitSuccess) return rc;
    // Blending needs values that can be mixed: direct colours, or indices along a grey ramp. Other
    // palettes go through TurnIndices.
    const bool smooth = bitmap->bits_per_pixel > 8 ||
                        (bitmap->bits_per_pixel == 8 && IsGreyRamp(bitmap->palette, bitmap->colors));
    int rc = smooth ? TurnSmoothly(bitmap, t, fill, &out) : TurnIndices(bitmap, t, fill, &out);
    if (rc != kKitSuccess) {
      KitFreeBitmap(&out);
      return rc;
    }
    // The turned image has no region of the old one's shape.
    KitFreeRegion(bitmap);
    // The old pixels are released after the last read from them and before the record is
    // overwritten, which would lose their pointer. From then on the caller's record owns out's
    // pixels, so out is not freed.
    KitFreeBitmap(bitmap);
    *bitmap = out;
    return kKitSuccess;
  });
}
