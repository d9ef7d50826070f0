// The processing filters: tone changes per channel, neighbourhood filters,
// noise, mosaic, emboss, edges and halftone, each on the record's work area.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>

#include "platform/imagekit/edit_support.h"

using namespace lumaro::kit;

namespace {

// Changes a record's pixels in place. The exported functions run inside Guarded, check for pixels
// and pass EnterCall before they test their own ranges, so a call with a bad range is still
// logged. Tone changes become a 256-entry table for ApplyTable, windows go to Neighbourhood or
// SlidingMedian, 3 x 3 kernels to Convolve; these hand a plane function to RunOnArea, which reads
// the work area and writes the finished rows back. One-bit shape filters use a Mask instead, and
// ChangeColours may alter the palette alone. Filters that look at neighbours read from an
// unchanged copy.
constexpr double kPi = 3.14159265358979323846;

// Rounds before limiting, so 254.6 gives 255 and -3 gives 0.
std::uint8_t Clamp(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// A level table applied to every channel of the area.
int ApplyTable(KitBitmap* b, const std::array<std::uint8_t, 256>& table) {
  return RunOnArea(b, [&](Plane& p, int& done) {
    RowTicker ticker(p.height);
    const size_t row = static_cast<size_t>(p.width) * p.channels;
    for (int y = 0; y < p.height; ++y) {
      if (int rc = ticker.Tick(y); rc != kKitSuccess) {
        // Rows before y are finished; RunOnArea writes back just those and the rest of the image
        // keeps its old pixels.
        done = y;
        return rc;
      }
      std::uint8_t* v = p.At(0, y);
      for (size_t i = 0; i < row; ++i) v[i] = table[v[i]];
    }
    return ticker.Finish();
  });
}

// Evaluates f once for each of the 256 levels, so costly formulas such as a power are not repeated
// for each pixel.
template <class F>
std::array<std::uint8_t, 256> Table(F f) {
  std::array<std::uint8_t, 256> t{};
  for (int v = 0; v < 256; ++v) t[static_cast<size_t>(v)] = f(v);
  return t;
}

int Intensity(const Plane& p, const std::uint8_t* v) {
  // Channels lie in the order blue, green, red. The weights add up to 1000 and 500 rounds: pure
  // green 255 gives 150185 / 1000, so 150.
  return p.channels == 1 ? v[0] : (v[2] * 299 + v[1] * 587 + v[0] * 114 + 500) / 1000;
}

// A neighbourhood filter: `f(window values, count)` for each channel, edges replicated.
template <class F>
int Neighbourhood(KitBitmap* b, int size, F f) {
  return RunOnArea(b, [&](Plane& p, int& done) {
    // Results go into p while windows read src; otherwise pixels already filtered would feed into
    // their neighbours.
    const Plane src = p;
    const int r = size / 2;
    std::vector<int> window(static_cast<size_t>(size) * size);
    RowTicker ticker(p.height);
    for (int y = 0; y < p.height; ++y) {
      if (int rc = ticker.Tick(y); rc != kKitSuccess) {
        done = y;
        return rc;
      }
      for (int x = 0; x < p.width; ++x) {
        for (int c = 0; c < p.channels; ++c) {
          int n = 0;
          for (int j = -r; j <= r; ++j) {
            // Clamped to the work area, not the image: at y = 0 the row above is row 0 again, and
            // pixels outside a region have no influence.
            const int sy = std::clamp(y + j, 0, p.height - 1);
            for (int i = -r; i <= r; ++i) {
              const int sx = std::clamp(x + i, 0, p.width - 1);
              window[static_cast<size_t>(n++)] = const_cast<Plane&>(src).At(sx, sy)[c];
            }
          }
          p.At(x, y)[c] = f(window.data(), n);
        }
      }
    }
    return ticker.Finish();
  });
}

// The n x n median of each channel, edges replicated, by a histogram slid
// along each row (a column out, a column in) and the median's rank kept
// with the count of values below it.
int SlidingMedian(KitBitmap* b, int size) {
  return RunOnArea(b, [&](Plane& p, int& done) {
    const Plane src = p;
    // For size 3, n is 9 and half is 4: the median is the fifth value in order, the level where
    // the count below is at most 4 but passes 4 once its own count is added.
    const int r = size / 2, n = size * size, half = n / 2;
    const int w = p.width, h = p.height, ch = p.channels;
    // Clamped columns worked out once per area, shifted by r + 1 so that the column leaving at x =
    // 0 would also have a place.
    std::vector<int> xs(static_cast<size_t>(w + 2 * r + 1));
    for (int i = 0; i < w + 2 * r + 1; ++i) xs[static_cast<size_t>(i)] = std::clamp(i - r - 1, 0, w - 1);
    std::vector<const std::uint8_t*> rows(static_cast<size_t>(size));
    RowTicker ticker(h);
    for (int y = 0; y < h; ++y) {
      if (int rc = ticker.Tick(y); rc != kKitSuccess) {
        done = y;
        return rc;
      }
      // One pointer for each window row, with rows past the top or bottom replaced by the nearest
      // one inside.
      for (int j = 0; j < size; ++j) rows[static_cast<size_t>(j)] = src.px.data() + static_cast<size_t>(std::clamp(y + j - r, 0, h - 1)) * w * ch;
      for (int c = 0; c < ch; ++c) {
        // Rebuilt for each row and channel; within the row it is only updated.
        int hist[256] = {};
        // The window at x = 0: columns -r..r, clamped.
        for (int j = 0; j < size; ++j)
          for (int i = -r; i <= r; ++i) ++hist[rows[static_cast<size_t>(j)][static_cast<size_t>(std::clamp(i, 0, w - 1)) * ch + c]];
        // Climbs from level 0 until the rank falls within hist[m]; from here on below counts the
        // window's values smaller than m.
        int m = 0, below = 0;
        while (below + hist[m] <= half) below += hist[m++];
        std::uint8_t* out = p.At(0, y) + c;
        out[0] = static_cast<std::uint8_t>(m);
        for (int x = 1; x < w; ++x) {
          // xs[x] is column x - r - 1, which has just left the window, and xs[x + 2r + 1] is
          // column x + r, which enters. With r = 1 and x = 5 column 3 goes and column 6 comes.
          const size_t gone = static_cast<size_t>(xs[static_cast<size_t>(x)]) * ch + c;
          const size_t come = static_cast<size_t>(xs[static_cast<size_t>(x + 2 * r + 1)]) * ch + c;
          for (int j = 0; j < size; ++j) {
            const int v_out = rows[static_cast<size_t>(j)][gone], v_in = rows[static_cast<size_t>(j)][come];
            --hist[v_out];
            // Both counts are compared with the old m, which keeps below exact. Then m steps down
            // or up until the rank fits again, usually a short way since neighbouring windows
            // share most values.
            below -= v_out < m;
            ++hist[v_in];
            below += v_in < m;
          }
          while (below > half) below -= hist[--m];
          while (below + hist[m] <= half) below += hist[m++];
          out[static_cast<size_t>(x) * ch] = static_cast<std::uint8_t>(m);
        }
      }
    }
    return ticker.Finish();
  });
}

// A 3 x 3 kernel (row by row), plus `bias`.
int Convolve(KitBitmap* b, const std::array<double, 9>& k, double bias) {
  return RunOnArea(b, [&](Plane& p, int& done) {
    const Plane src = p;
    RowTicker ticker(p.height);
    for (int y = 0; y < p.height; ++y) {
      if (int rc = ticker.Tick(y); rc != kKitSuccess) {
        done = y;
        return rc;
      }
      for (int x = 0; x < p.width; ++x)
        for (int c = 0; c < p.channels; ++c) {
          // The bias goes in before rounding and limiting, so it can lift negative sums into the
          // visible range, as KitEmboss needs.
          double sum = bias;
          for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i) {
              const int sx = std::clamp(x + i, 0, p.width - 1), sy = std::clamp(y + j, 0, p.height - 1);
              // The kernel index runs from the upper left: j = -1, i = -1 is entry 0, the centre
              // is 4 and the lower right 8.
              sum += k[static_cast<size_t>((j + 1) * 3 + i + 1)] * const_cast<Plane&>(src).At(sx, sy)[c];
            }
          p.At(x, y)[c] = Clamp(sum);
        }
    }
    return ticker.Finish();
  });
}

// A one-bit record's black as a plain 0/1 mask of the work area, and back.
struct Mask {
  // 1 stands for black whatever the palette order. Get answers 0 outside, so what lies beyond the
  // work area counts as white.
  int w = 0, h = 0;
  std::vector<std::uint8_t> v;
  std::uint8_t Get(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : v[static_cast<size_t>(y) * w + x]; }
};
// If entry 0 is light, black is entry 1, else entry 0; ReadMask and WriteMask both depend on this,
// so a mask goes back in the same polarity.
std::uint8_t BlackIndex(const KitBitmap* b) { return IsLight(b->palette[0]) ? 1 : 0; }
// For one-bit records only: indices are read at depth 1 and compared with the black entry.
Mask ReadMask(const KitBitmap* b, const RECT& a) {
  Mask m{a.right - a.left, a.bottom - a.top, {}};
  m.v.resize(static_cast<size_t>(m.w) * m.h);
  const std::uint8_t black = BlackIndex(b);
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x) m.v[static_cast<size_t>(y) * m.w + x] = IndexAt(RowOf(b, a.top + y), a.left + x, 1) == black;
  return m;
}
void WriteMask(KitBitmap* b, const RECT& a, const Mask& m) {
  const std::uint8_t black = BlackIndex(b);
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x)
      SetIndex(RowOf(b, a.top + y), a.left + x, 1, m.Get(x, y) ? black : static_cast<std::uint8_t>(1 - black));
}

// Hue turned in HLS, lightness and saturation kept.
void RgbToHls(double r, double g, double b, double& h, double& l, double& s) {
  // Channels are expected in 0 to 1, and the three results lie in that range too.
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  l = (mx + mn) / 2;
  // Grey has no hue, and going on would divide by a zero spread.
  if (mx == mn) {
    h = s = 0;
    return;
  }
  const double d = mx - mn;
  s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
  // The hue is found in sixths of the circle, by the largest channel. Adding 6 avoids a negative
  // value: red 1, green 0, blue 0.5 gives 5.5, and after the division 0.917.
  if (mx == r) h = (g - b) / d + (g < b ? 6 : 0);
  else if (mx == g) h = (b - r) / d + 2;
  else h = (r - g) / d + 4;
  h /= 6;
}
// One channel's height between p and q at position t on the circle: it rises over the first sixth,
// holds q up to one half, falls until two thirds and then stays at p. A single wrap is enough, as
// callers shift a hue in 0 to 1 by at most a third.
double HueToRgb(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 0.5) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}
void HlsToRgb(double h, double l, double s, double& r, double& g, double& b) {
  if (s == 0) {
    r = g = b = l;
    return;
  }
  // q is the upper and p the lower bound, with l midway between them: l = 0.5 and s = 1 give q = 1
  // and p = 0. The channels then sample the same curve a third of a circle apart.
  const double q = l < 0.5 ? l * (1 + s) : l + s - l * s, p = 2 * l - q;
  r = HueToRgb(p, q, h + 1.0 / 3);
  g = HueToRgb(p, q, h);
  b = HueToRgb(p, q, h - 1.0 / 3);
}

// A per-pixel colour change: on a palette record without a region its
// colour table changes (the indices stay), else every pixel of the area.
template <class F>
int ChangeColours(KitBitmap* bitmap, F f) {
  // With a region the pixels must change instead, since a new palette colour would also show
  // outside it.
  if (bitmap->bits_per_pixel <= 8 && !bitmap->region) {
    for (int i = 0; i < bitmap->colors && i < 256; ++i) {
      RGBQUAD& c = bitmap->palette[i];
      std::uint8_t v[3] = {c.rgbBlue, c.rgbGreen, c.rgbRed};
      f(v);
      c.rgbBlue = v[0], c.rgbGreen = v[1], c.rgbRed = v[2];
    }
    return kKitSuccess;
  }
  return RunOnArea(bitmap, [&](Plane& p, int&) {
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        std::uint8_t* v = p.At(x, y);
        if (p.channels == 1) {
          // f expects three channels, so the level is repeated and one of the results is taken
          // back.
          std::uint8_t bgr[3] = {v[0], v[0], v[0]};
          f(bgr);
          v[0] = bgr[1];
        } else {
          f(v);
        }
      }
    return kKitSuccess;
  });
}

}  // namespace

extern "C" {

int KitInvert(KitBitmap* bitmap) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitInvert", {}); rc != kKitSuccess) return rc;
    // Swaps the two indices and leaves the palette alone, so no colour search is needed.
    if (bitmap->bits_per_pixel == 1) {
      const RECT a = WorkArea(bitmap);
      for (int y = a.top; y < a.bottom; ++y)
        for (int x = a.left; x < a.right; ++x) SetIndex(RowOf(bitmap, y), x, 1, static_cast<std::uint8_t>(1 - IndexAt(RowOf(bitmap, y), x, 1)));
      return kKitSuccess;
    }
    return ApplyTable(bitmap, Table([](int v) { return static_cast<std::uint8_t>(255 - v); }));
  });
}

int KitStretchIntensity(KitBitmap* bitmap) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitStretchIntensity", {}); rc != kKitSuccess) return rc;
    Plane p = ReadArea(bitmap, WorkArea(bitmap));
    if (p.px.empty()) return kKitNoPixels;
    // One range over all channels together, so each channel is stretched by the same amount.
    const auto [lo, hi] = std::minmax_element(p.px.begin(), p.px.end());
    const int a = *lo, b = *hi;
    // A flat area has no range to stretch and would divide by zero. Otherwise a range of 50 to 150
    // takes 100 to 127.5, rounded to 128.
    if (b <= a) return kKitSuccess;
    return ApplyTable(bitmap, Table([&](int v) { return Clamp((v - a) * 255.0 / (b - a)); }));
  });
}

int KitPosterize(KitBitmap* bitmap, int levels) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitPosterize", {levels}); rc != kKitSuccess) return rc;
    // One level would divide by zero below.
    if (levels < 2 || levels > 64) return kKitBadArgument;
    return ApplyTable(bitmap, Table([&](int v) {
      // The nearest step is found first and then spread over 0 to 255. With 4 levels 100 falls on
      // step 1 and becomes 85.
      const int step = static_cast<int>(std::lround(v * (levels - 1) / 255.0));
      return Clamp(step * 255.0 / (levels - 1));
    }));
  });
}

int KitContrast(KitBitmap* bitmap, int change) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitContrast", {change}); rc != kKitSuccess) return rc;
    if (change < -1000 || change > 1000) return kKitBadArgument;
    // Level 128 stays fixed and the distance to it is scaled: 1000 doubles it, so 100 becomes 72,
    // while -1000 brings everything to 128.
    return ApplyTable(bitmap, Table([&](int v) { return Clamp(128 + (v - 128) * (1000.0 + change) / 1000); }));
  });
}

int KitHistoContrast(KitBitmap* bitmap, int change) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitHistoContrast", {change}); rc != kKitSuccess) return rc;
    if (change < -1000 || change > 1000) return kKitBadArgument;
    Plane p = ReadArea(bitmap, WorkArea(bitmap));
    if (p.px.empty()) return kKitNoPixels;
    std::array<double, 256> cdf{};
    double mean = 0;
    // cdf holds plain counts here; the running sum that follows turns them into the number of
    // values at or below each level.
    for (std::uint8_t v : p.px) cdf[v] += 1, mean += v;
    mean /= static_cast<double>(p.px.size());
    for (size_t i = 1; i < 256; ++i) cdf[i] += cdf[i - 1];
    const double total = cdf[255];
    const double f = std::abs(change) / 1000.0;
    return ApplyTable(bitmap, Table([&](int v) {
      // Moves v toward its equalised level by the share f. If 80 % of the values are at or below
      // 100, the target is 204, and a change of 500 goes halfway, to 152.
      if (change >= 0) return Clamp(v + f * (255.0 * cdf[static_cast<size_t>(v)] / total - v));
      // A negative change pulls toward the area's mean; -1000 leaves a flat area of that level.
      return Clamp(v + f * (mean - v));
    }));
  });
}

int KitGamma(KitBitmap* bitmap, int gamma) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitGamma", {gamma}); rc != kKitSuccess) return rc;
    // The dialog lets 0 and negative values through; they divide by zero.
    if (gamma < 1 || gamma > 499) return kKitBadArgument;
    // 100 changes nothing and larger values brighten: gamma 200 is a square root, taking 64 to
    // 128. Levels 0 and 255 stay where they are.
    return ApplyTable(bitmap, Table([&](int v) { return Clamp(255.0 * std::pow(v / 255.0, 100.0 / gamma)); }));
  });
}

int KitIntensityDetect(KitBitmap* bitmap, int minimum, int maximum) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitIntensityDetect", {minimum, maximum}); rc != kKitSuccess) return rc;
    if (minimum < 0 || maximum > 255 || minimum > maximum) return kKitBadArgument;
    return RunOnArea(bitmap, [&](Plane& p, int&) {
      for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
          std::uint8_t* v = p.At(x, y);
          const int i = Intensity(p, v);
          // Both limits are included. The channels get one value, so the result is pure white or
          // black.
          std::memset(v, i >= minimum && i <= maximum ? 255 : 0, static_cast<size_t>(p.channels));
        }
      return kKitSuccess;
    });
  });
}

int KitHue(KitBitmap* bitmap, int angle) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitHue", {angle}); rc != kKitSuccess) return rc;
    if (angle < -359 || angle > 359) return kKitBadArgument;
    return RunOnArea(bitmap, [&](Plane& p, int&) {
      // A one-channel plane has no hue to turn.
      if (p.channels == 1) return kKitSuccess;
      for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
          std::uint8_t* v = p.At(x, y);
          double h, l, s, r, g, b;
          RgbToHls(v[2] / 255.0, v[1] / 255.0, v[0] / 255.0, h, l, s);
          // Adding 1 keeps the sum positive before fmod, whose result follows the sign of its
          // argument: hue 0.1 turned by -90 degrees gives 0.85.
          h = std::fmod(h + angle / 360.0 + 1.0, 1.0);
          HlsToRgb(h, l, s, r, g, b);
          v[0] = Clamp(b * 255), v[1] = Clamp(g * 255), v[2] = Clamp(r * 255);
        }
      return kKitSuccess;
    });
  });
}

int KitBrightness(KitBitmap* bitmap, int change) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitBrightness", {change}); rc != kKitSuccess) return rc;
    if (change < -1000 || change > 1000) return kKitBadArgument;
    // The change is in thousandths of the full range: 100 adds 25.5, so a level of 100 becomes
    // 126.
    const double add = change * 255.0 / 1000;
    return ChangeColours(bitmap, [&](std::uint8_t* v) {
      for (int c = 0; c < 3; ++c) v[c] = Clamp(v[c] + add);
    });
  });
}

int KitSaturation(KitBitmap* bitmap, int change) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitSaturation", {change}); rc != kKitSuccess) return rc;
    if (change < -1000 || change > 1000) return kKitBadArgument;
    const double scale = (1000.0 + change) / 1000;
    return ChangeColours(bitmap, [&](std::uint8_t* v) {
      double h, l, s, r, g, b;
      RgbToHls(v[2] / 255.0, v[1] / 255.0, v[0] / 255.0, h, l, s);
      // The scale runs from 0, which leaves grey of the same lightness, to 2. Saturation can then
      // pass 1 and push channels out of range, which Clamp cuts off.
      HlsToRgb(h, l, s * scale, r, g, b);
      v[0] = Clamp(b * 255), v[1] = Clamp(g * 255), v[2] = Clamp(r * 255);
    });
  });
}

int KitAddNoise(KitBitmap* bitmap, int level, int channel) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitAddNoise", {level, channel}); rc != kKitSuccess) return rc;
    if (level < 0 || level > 1000 || channel < 0 || channel > 3) return kKitBadArgument;
    const int spread = level * 255 / 1000;
    // A fixed seed makes the same call on the same image give the same noise.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> noise(-spread, spread);
    return RunOnArea(bitmap, [&](Plane& p, int&) {
      // Channel 1 red, 2 green, 3 blue: BGR offsets 2, 1, 0.
      const int only = channel == 0 || p.channels == 1 ? -1 : 3 - channel;
      for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
          std::uint8_t* v = p.At(x, y);
          // One draw per pixel, shared by the channels it is applied to, so with channel 0 the
          // noise shifts brightness rather than colour. It is drawn for each pixel whichever
          // channel is chosen, so the pattern is the same for red, green and blue.
          const int n = noise(random);
          for (int c = 0; c < p.channels; ++c)
            if (only < 0 || c == only) v[c] = Clamp(v[c] + n);
        }
      return kKitSuccess;
    });
  });
}

int KitAverage(KitBitmap* bitmap, int size) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitAverage", {size}); rc != kKitSuccess) return rc;
    if (size < 3 || size > 11) return kKitBadArgument;
    return Neighbourhood(bitmap, size, [](int* w, int n) {
      int sum = 0;
      for (int i = 0; i < n; ++i) sum += w[i];
      // Half of n rounds to the nearest level: nine values with a sum of 905 give 909 / 9, so 101.
      return static_cast<std::uint8_t>((sum + n / 2) / n);
    });
  });
}

int KitMedian(KitBitmap* bitmap, int size) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitMedian", {size}); rc != kKitSuccess) return rc;
    if (size < 3 || size > 11) return kKitBadArgument;
    return SlidingMedian(bitmap, size);
  });
}

int KitDespeckle(KitBitmap* bitmap) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitDespeckle", {}); rc != kKitSuccess) return rc;
    // The speck search below works on black and white; deeper records get the 3 x 3 median
    // instead.
    if (bitmap->bits_per_pixel != 1) return SlidingMedian(bitmap, 3);
    // Black specks up to 2 x 2 with a white ring around them.
    const RECT a = WorkArea(bitmap);
    Mask m = ReadMask(bitmap, a);
    // Specks are judged on m and erased in out, so one removal cannot make another shape look
    // isolated.
    Mask out = m;
    for (int y = 0; y < m.h; ++y)
      for (int x = 0; x < m.w; ++x) {
        if (!m.Get(x, y)) continue;
        // A black pixel can sit in any corner of a 2 x 2 square, so the four squares that contain
        // it are tried by their upper left corners.
        for (int sy = y - 1; sy <= y; ++sy)
          for (int sx = x - 1; sx <= x; ++sx) {
            bool ring_white = true;
            for (int j = -1; j <= 2 && ring_white; ++j)
              for (int i = -1; i <= 2; ++i) {
                // The ring is the 12 outer cells of the 4 x 4 block around the square. Cells
                // outside the work area read as white, so specks at its border can go too.
                const bool on_ring = j == -1 || j == 2 || i == -1 || i == 2;
                if (on_ring && m.Get(sx + i, sy + j)) {
                  ring_white = false;
                  break;
                }
              }
            if (ring_white)
              for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i)
                  if (sx + i >= 0 && sy + j >= 0 && sx + i < m.w && sy + j < m.h) out.v[static_cast<size_t>(sy + j) * m.w + sx + i] = 0;
          }
      }
    WriteMask(bitmap, a, out);
    return kKitSuccess;
  });
}

int KitMosaic(KitBitmap* bitmap, int size) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitMosaic", {size}); rc != kKitSuccess) return rc;
    if (size < 2 || size > 64) return kKitBadArgument;
    return RunOnArea(bitmap, [&](Plane& p, int&) {
      for (int ty = 0; ty < p.height; ty += size)
        for (int tx = 0; tx < p.width; tx += size) {
          // Tiles at the right and bottom are cut short: a width of 10 with size 4 gives tiles of
          // 4, 4 and 2, and n below counts the pixels really there.
          const int ey = std::min(p.height, ty + size), ex = std::min(p.width, tx + size);
          for (int c = 0; c < p.channels; ++c) {
            long sum = 0;
            for (int y = ty; y < ey; ++y)
              for (int x = tx; x < ex; ++x) sum += p.At(x, y)[c];
            const long n = static_cast<long>(ey - ty) * (ex - tx);
            const auto mean = static_cast<std::uint8_t>((sum + n / 2) / n);
            for (int y = ty; y < ey; ++y)
              for (int x = tx; x < ex; ++x) p.At(x, y)[c] = mean;
          }
        }
      return kKitSuccess;
    });
  });
}

int KitSharpen(KitBitmap* bitmap, int change) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitSharpen", {change}); rc != kKitSuccess) return rc;
    if (change < -1000 || change > 1000) return kKitBadArgument;
    // Unsharp mask over a 3 x 3 blur: v + s (v - blur); below 0 toward the blur.
    const double s = change / 1000.0;
    // The nine weights add up to 1 for either sign, so flat areas keep their level. A change of
    // 1000 gives 17/9 in the centre and -1/9 around it; -1000 gives 1/9 throughout, the plain
    // blur.
    const double centre = change >= 0 ? 1 + s * 8.0 / 9 : 1 - (-s) * 8.0 / 9;
    const double side = change >= 0 ? -s / 9 : (-s) / 9;
    return Convolve(bitmap, {side, side, side, side, centre, side, side, side, side}, 0);
  });
}

int KitBitonalFilter(KitBitmap* bitmap, int filter) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitBitonalFilter", {filter}); rc != kKitSuccess) return rc;
    if (bitmap->bits_per_pixel != 1 || (filter != 0 && filter != 4)) return kKitBadArgument;
    const RECT a = WorkArea(bitmap);
    const Mask m = ReadMask(bitmap, a);
    // Both filters read m and write out, so a pixel's result does not depend on the order of the
    // scan.
    Mask out = m;
    for (int y = 0; y < m.h; ++y)
      for (int x = 0; x < m.w; ++x) {
        const size_t at = static_cast<size_t>(y) * m.w + x;
        if (filter == 4) {
          // Black grows by one pixel up, down, left and right, but not diagonally.
          out.v[at] = m.Get(x, y) | m.Get(x - 1, y) | m.Get(x + 1, y) | m.Get(x, y - 1) | m.Get(x, y + 1);
          continue;
        }
        // One thinning step: a boundary pixel goes when its black neighbours
        // stay joined without it (one run of black around it) and it is no end.
        if (!m.Get(x, y)) continue;
        // The eight neighbours clockwise from the top. The order matters, since runs are counted
        // between entries that follow each other, with the last joined to the first.
        const int ring[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
        int black = 0, runs = 0;
        for (int i = 0; i < 8; ++i) {
          const int now = m.Get(x + ring[i][0], y + ring[i][1]), next = m.Get(x + ring[(i + 1) % 8][0], y + ring[(i + 1) % 8][1]);
          black += now;
          if (!now && next) ++runs;
        }
        const bool boundary = !m.Get(x, y - 1) || !m.Get(x + 1, y) || !m.Get(x, y + 1) || !m.Get(x - 1, y);
        // On the upper edge of a thick block five neighbours are black in one run, so the pixel
        // goes. In the middle of a thin line two are black in two runs, so it stays.
        if (boundary && black >= 3 && black <= 6 && runs == 1) out.v[at] = 0;
      }
    WriteMask(bitmap, a, out);
    return kKitSuccess;
  });
}

int KitEmboss(KitBitmap* bitmap, int direction, int level) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitEmboss", {direction, level}); rc != kKitSuccess) return rc;
    if (direction < 0 || direction > 7 || level < 0 || level > 1000) return kKitBadArgument;
    // The light comes from the direction: the pixel toward it minus the one away, scaled.
    const int ring[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    std::array<double, 9> k{};
    const double f = level / 1000.0;
    // Direction 0 is up: its offset (0, -1) gives entry 1, and the opposite pixel in the next line
    // entry 7. The two weights cancel on flat areas, which come out at the bias of 128.
    k[static_cast<size_t>((ring[direction][1] + 1) * 3 + ring[direction][0] + 1)] = f;
    k[static_cast<size_t>((1 - ring[direction][1]) * 3 + 1 - ring[direction][0])] = -f;
    return Convolve(bitmap, k, 128);
  });
}

int KitEdgeFilter(KitBitmap* bitmap, int filter) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitEdgeFilter", {filter}); rc != kKitSuccess) return rc;
    if (filter != 16) return kKitBadArgument;
    // The weights add up to 0, so flat areas turn black. A pixel of 100 with three equal
    // neighbours and one of 60 gives 400 - 360 = 40; negative sums are cut to 0, so edges show on
    // their brighter side.
    return Convolve(bitmap, {0, -1, 0, -1, 4, -1, 0, -1, 0}, 0);
  });
}

int KitHalftone(KitBitmap* bitmap, int type, int angle) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitHalftone", {type, angle}); rc != kKitSuccess) return rc;
    if ((type != 0 && type != 1) || angle < -35900 || angle > 35900) return kKitBadArgument;
    // A clustered-dot screen turned by the angle; the view screen is finer.
    const double cell = type == 0 ? 8.0 : 4.0;
    // The angle is in hundredths of a degree: 4500 turns the screen by 45 degrees.
    const double c = std::cos(angle / 100.0 * kPi / 180), s = std::sin(angle / 100.0 * kPi / 180);
    return RunOnArea(bitmap, [&](Plane& p, int&) {
      for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
          // Turned coordinates measured in cells. x and y count from the work area's corner, so
          // the screen starts there and not at the image's corner.
          const double u = (c * x + s * y) / cell, v = (-s * x + c * y) / cell;
          // Position within the cell from -0.5 to 0.5, with 0 at its centre. There both cosines
          // are 1 and the threshold is 0; at a corner both are -1 and it is 255, so the white spot
          // widens as the level rises.
          const double fu = u - std::floor(u) - 0.5, fv = v - std::floor(v) - 0.5;
          // Dot-shaped threshold: spots grow from the cells' centres.
          const double threshold = 255.0 * (1 - (std::cos(2 * kPi * fu) + std::cos(2 * kPi * fv) + 2) / 4);
          std::uint8_t* px = p.At(x, y);
          for (int ch = 0; ch < p.channels; ++ch) px[ch] = px[ch] > threshold ? 255 : 0;
        }
      return kKitSuccess;
    });
  });
}

// Takes a value already at the record's depth, an index or a colour such as FillValueOf gives, and
// does no palette search. An empty work area skips the loops and counts as success.
int KitFillRegion(KitBitmap* bitmap, std::uint32_t value) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitFillRegion", {static_cast<int>(value)}); rc != kKitSuccess) return rc;
    const RECT a = WorkArea(bitmap);
    const int bpp = bitmap->bits_per_pixel;
    for (int y = a.top; y < a.bottom; ++y) {
      std::uint8_t* row = RowOf(bitmap, y);
      for (int x = a.left; x < a.right; ++x) SetFillValue(row, x, bpp, value);
    }
    return kKitSuccess;
  });
}

}  // extern "C"
