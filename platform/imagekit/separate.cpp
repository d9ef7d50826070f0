// Colour separations into grey planes, the underlay of a pattern, and the
// clipboard's packed DIB.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/kernel/global_memory.h"
#include "platform/imagekit/edit_support.h"
#include "platform/user/input.h"

using namespace lumaro::kit;

namespace {

// The value is rounded first and limited afterwards, so 127.5 becomes 128 and a slight overshoot
// past 255 cannot wrap to a small number.
std::uint8_t Clamp(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// The planes of one pixel (red, green, blue 0..255) in a space.
void PlanesOf(int space, int r, int g, int b, std::uint8_t* out) {
  switch (space) {
    case kKitSeparateRgb: out[0] = static_cast<std::uint8_t>(r), out[1] = static_cast<std::uint8_t>(g), out[2] = static_cast<std::uint8_t>(b); return;
    case kKitSeparateCmy: out[0] = static_cast<std::uint8_t>(255 - r), out[1] = static_cast<std::uint8_t>(255 - g), out[2] = static_cast<std::uint8_t>(255 - b); return;
    case kKitSeparateCmyk: {
      // Black is what the brightest channel lacks to 255. For pure black the divisor d below would
      // be 0, so that case is answered beforehand with black ink alone.
      const int k = 255 - std::max({r, g, b});
      if (k == 255) {
        out[0] = out[1] = out[2] = 0, out[3] = 255;
        return;
      }
      // The other inks are stretched over the range black leaves. Red 200, green 100, blue 50 give
      // k = 55 and d = 200, hence cyan 0, magenta 127.5 rounded to 128, and yellow 191.
      const double d = 255.0 - k;
      out[0] = Clamp((255 - r - k) * 255.0 / d), out[1] = Clamp((255 - g - k) * 255.0 / d);
      out[2] = Clamp((255 - b - k) * 255.0 / d), out[3] = static_cast<std::uint8_t>(k);
      return;
    }
    default: {
      const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
      const double d = mx - mn;
      // Greys have no hue and keep 0, which also avoids dividing by a zero d.
      double h = 0;
      if (d > 0) {
        // Adding 6 before fmod keeps hues just below red from going negative: 200, 50, 100 gives
        // -0.33, which becomes 5.67.
        if (mx == r) h = std::fmod((g - b) / d + 6, 6.0);
        else if (mx == g) h = (b - r) / d + 2;
        else h = (r - g) / d + 4;
      }
      // Hue runs from 0 to below 6, one unit per sixth of the circle, and is spread over the byte:
      // pure green (2) becomes 85, pure blue (4) becomes 170.
      out[0] = Clamp(h / 6 * 255);
      if (space == kKitSeparateHsv) {
        out[1] = mx == 0 ? 0 : Clamp(d / mx * 255);
        out[2] = static_cast<std::uint8_t>(mx);
      } else {
        const double l = (mx + mn) / 2.0;
        // Black and white would make the divisor 0, but both have d == 0 and are caught first. For
        // 200, 100, 50 the saturation is 150 / 250 = 0.6, stored as 153, beside a lightness of
        // 125.
        const double s = d == 0 ? 0 : d / (255 - std::fabs(mx + mn - 255.0));
        out[1] = Clamp(s * 255);
        out[2] = Clamp(l);
      }
    }
  }
}

}  // namespace

extern "C" {

int KitSeparate(const KitBitmap* bitmap, KitBitmap* planes, int space) {
  return Guarded([&] {
    if (!HasPixels(bitmap) || planes == nullptr) return kKitBadArgument;
    if (int rc = EnterCall("KitSeparate", {space}); rc != kKitSuccess) return rc;
    if (space < kKitSeparateRgb || space > kKitSeparateCmy) return kKitBadArgument;
    // The caller's array must hold this many records: four for CMYK, three for the other spaces.
    const int count = space == kKitSeparateCmyk ? 4 : 3;
    for (int i = 0; i < count; ++i) {
      // Records are checked and made one after another, so when a later one fails, the earlier
      // ones are already replaced and stay with the caller. The same holds when the ticker stops
      // the work.
      if (!ValidRecord(&planes[i])) return kKitBadArgument;
      int rc = Allocate(&planes[i], bitmap->width, bitmap->height, 8, kKitTopDown, nullptr, 256);
      if (rc != kKitSuccess) return rc;
      planes[i].x_resolution = bitmap->x_resolution;
      planes[i].y_resolution = bitmap->y_resolution;
    }
    std::vector<std::uint8_t> bgr(static_cast<size_t>(bitmap->width) * 3);
    RowTicker ticker(bitmap->height);
    for (int y = 0; y < bitmap->height; ++y) {
      if (int rc = ticker.Tick(y); rc != kKitSuccess) return rc;
      RowToBgr(bitmap, RowOf(bitmap, y), bgr.data(), bitmap->width);
      for (int x = 0; x < bitmap->width; ++x) {
        std::uint8_t v[4] = {};
        // The row buffer is blue first, so red is read at offset 2. PlanesOf may write four
        // values, hence the size of v, but count decides how many are stored.
        PlanesOf(space, bgr[x * 3 + 2], bgr[x * 3 + 1], bgr[x * 3], v);
        for (int i = 0; i < count; ++i) RowOf(&planes[i], y)[x] = v[i];
      }
    }
    return ticker.Finish();
  });
}

int KitUnderlay(KitBitmap* bitmap, const KitBitmap* pattern, int stretch) {
  return Guarded([&] {
    if (!HasPixels(bitmap) || !HasPixels(pattern)) return kKitBadArgument;
    if (int rc = EnterCall("KitUnderlay", {stretch}); rc != kKitSuccess) return rc;
    if (stretch != 0 && stretch != 1) return kKitBadArgument;
    std::vector<std::uint8_t> row(static_cast<size_t>(pattern->width) * 3);
    return RunOnArea(bitmap, [&](Plane& p, int&) {
      // The pattern is laid from the bitmap's own origin, not the work area's, so separate areas
      // of one image receive matching parts of it.
      const RECT a = WorkArea(bitmap);
      for (int y = 0; y < p.height; ++y) {
        // With a pattern 10 rows high under a bitmap of 40, row 25 takes pattern row 6 when
        // stretched and row 5 when tiled. The wide product keeps large sizes from overflowing.
        const int py = stretch ? static_cast<int>(static_cast<long long>(a.top + y) * pattern->height / bitmap->height)
                               : (a.top + y) % pattern->height;
        RowToBgr(pattern, RowOf(pattern, py), row.data(), pattern->width);
        for (int x = 0; x < p.width; ++x) {
          const int px = stretch ? static_cast<int>(static_cast<long long>(a.left + x) * pattern->width / bitmap->width)
                                 : (a.left + x) % pattern->width;
          const std::uint8_t* q = row.data() + static_cast<size_t>(px) * 3;
          std::uint8_t* v = p.At(x, y);
          if (p.channels == 1) {
            // The darker of image and pattern wins, so white in the pattern changes nothing. For
            // grey images the pattern is first weighed into one level; the weights add up to 1000
            // and the 500 rounds, so pure red counts as 76.
            v[0] = std::min<std::uint8_t>(v[0], static_cast<std::uint8_t>((q[2] * 299 + q[1] * 587 + q[0] * 114 + 500) / 1000));
          } else {
            for (int c = 0; c < 3; ++c) v[c] = std::min(v[c], q[c]);
          }
        }
      }
      return kKitSuccess;
    });
  });
}

int KitCopyToClipboard(HWND owner, const KitBitmap* bitmap, int flags) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitCopyToClipboard", {flags}); rc != kKitSuccess) return rc;
    KitBitmap area;
    KitInitBitmap(&area);
    const KitBitmap* source = bitmap;
    // With a region set, just its work area is copied out into a temporary record; otherwise the
    // caller's bitmap is used directly and must not be freed here.
    if (bitmap->region) {
      const RECT a = WorkArea(bitmap);
      if (int rc = KitCopyRect(&area, bitmap, a.left, a.top, a.right - a.left, a.bottom - a.top); rc != kKitSuccess) return rc;
      source = &area;
    }
    HGLOBAL dib = nullptr;
    // The DIB is made before the clipboard is opened and emptied, so a failed conversion leaves
    // the previous contents in place.
    int rc = KitToPackedDib(source, &dib);
    if (source == &area) KitFreeBitmap(&area);
    if (rc != kKitSuccess) return rc;
    if (!OpenClipboard(owner)) {
      GlobalFree(dib);
      return kKitNoMemory;
    }
    // Emptying also makes the owner window the clipboard's owner, so it has to come after opening
    // and before the data is set.
    EmptyClipboard();
    const bool placed = SetClipboardData(CF_DIB, dib) != nullptr;
    CloseClipboard();
    // Once SetClipboardData succeeds the system owns the memory and it must not be freed; after a
    // refusal it is still ours to release.
    if (!placed) GlobalFree(dib);
    return placed ? kKitSuccess : kKitNoMemory;
  });
}

int KitPasteFromClipboard(KitBitmap* bitmap) {
  return Guarded([&] {
    if (!ValidRecord(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitPasteFromClipboard", {}); rc != kKitSuccess) return rc;
    if (!OpenClipboard(HWND())) return kKitNoMemory;
    // The handle stays the clipboard's property: it is read before CloseClipboard and not freed
    // here.
    HANDLE data = GetClipboardData(CF_DIB);
    int rc = data ? KitFromPackedDib(bitmap, static_cast<HGLOBAL>(data)) : kKitFormatNotRead;
    CloseClipboard();
    return rc;
  });
}

// A plain CF_BITMAP counts too, because Windows makes CF_DIB from it on request, and that is the
// format the paste asks for.
int KitClipboardHasImage() { return IsClipboardFormatAvailable(CF_DIB) || IsClipboardFormatAvailable(CF_BITMAP) ? 1 : 0; }

}  // extern "C"
