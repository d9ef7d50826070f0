/*
 * Draws square colour pictures from a caller's random generator, and halves or mirrors pictures.
 * MakeText has GDI draw into a bitmap and copies the result into the planes. The edges, the lines
 * and the hard blobs are point tests handed to Paint, which turns them into coverage for Blend,
 * while soft blobs call Blend directly and the gradient writes its pixels itself. The generator is
 * the only state shared between calls: every drawing advances it, so the same seed repeats a
 * picture only if the calls before it were the same too.
 */
#include "printing/plugins/upscaler/tools/training_images.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/gdi/gdi.h"

namespace upscaler::training {
namespace {

// Channels are int, not bytes, so that differences between two colours can go negative in Blend
// and MakeGradient.
struct Colour {
  int r, g, b;
};

Colour RandomColour(std::mt19937& random) {
  // Both bounds are inclusive, and the braces below fix the order of the draws as r, g, b.
  std::uniform_int_distribution<int> d(0, 255);
  return {d(random), d(random), d(random)};
}

Picture Blank(int size, Colour c) {
  Picture p;
  p.width = p.height = size;
  p.planes[0].assign(static_cast<std::size_t>(size) * size, static_cast<std::uint8_t>(c.r));
  p.planes[1].assign(static_cast<std::size_t>(size) * size, static_cast<std::uint8_t>(c.g));
  p.planes[2].assign(static_cast<std::size_t>(size) * size, static_cast<std::uint8_t>(c.b));
  return p;
}

// Moves a pixel towards `c` by `coverage`, which must lie in 0 to 1: the result then stays between
// the old value and the target and needs no clamp. A value of 100 with target 200 and coverage
// 0.25 becomes 125.
void Blend(Picture& p, int x, int y, Colour c, double coverage) {
  for (int k = 0; k < 3; ++k) {
    std::uint8_t& v = p.Row(k, y)[x];
    const int target = k == 0 ? c.r : k == 1 ? c.g : c.b;
    v = static_cast<std::uint8_t>(std::lround(v + (target - v) * coverage));
  }
}

// Paints the pixels whose coverage by `inside` (sampled 4 x 4 per pixel) is
// not zero, blended by that coverage.
template <typename Inside>
void Paint(Picture& p, Colour c, Inside inside) {
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy) {
        // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel in each direction, so a
        // shape's edge gets one of 16 blending steps instead of a jagged border.
        for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) ? 1 : 0;
      }
      if (hits) Blend(p, x, y, c, hits / 16.0);
    }
  }
}

}  // namespace

Picture MakeText(std::mt19937& random, int size) {
  static const char* const kFaces[] = {"Arial", "Times New Roman", "Courier New"};
  static const char* const kLines[] = {"The quick brown fox jumps over the lazy dog 0123456789",
                                       "PACK MY BOX WITH FIVE DOZEN LIQUOR JUGS",
                                       "Sphinx of black quartz, judge my vow! (ebp) [qg] {WM}",
                                       "Fax: +1 555 0100  Invoice 48213  Total 1,234.56"};
  const Colour paper = RandomColour(random);
  Colour ink = RandomColour(random);
  // Text is read: ink and paper differ clearly.
  if (std::abs(ink.r - paper.r) + std::abs(ink.g - paper.g) + std::abs(ink.b - paper.b) < 200) {
    ink = {255 - paper.r, 255 - paper.g, 255 - paper.b};
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = size;
  // A negative height makes the bitmap top-down, so that row y starts at y * stride, as in a
  // Picture.
  info.bmiHeader.biHeight = -size;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // Bitmap rows are padded to a multiple of 4 bytes: a size of 65 needs 195 bytes and takes 196.
  const int stride = (size * 3 + 3) / 4 * 4;
  auto* px = static_cast<std::uint8_t*>(bits);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::uint8_t* q = px + y * stride + 3 * x;
      q[0] = static_cast<std::uint8_t>(paper.b), q[1] = static_cast<std::uint8_t>(paper.g);
      q[2] = static_cast<std::uint8_t>(paper.r);
    }
  }
  // Without this GDI would fill the cell behind each letter with its background colour instead of
  // leaving the paper.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(ink.r, ink.g, ink.b));
  // The ranges of `face` and `line` are inclusive indexes into kFaces and kLines and must change
  // with them.
  std::uniform_int_distribution<int> height(14, 64), face(0, 2), line(0, 3), weight(0, 1);
  for (int y = 0; y < size;) {
    const int h = height(random);
    HFONT font = CreateFont(-h, 0, 0, 0, weight(random) ? 700 : 400, 0, 0, 0, 0, 0, 0, 0, 0, kFaces[face(random)]);
    HGDIOBJ oldFont = SelectObject(dc, font);
    const std::string text = kLines[line(random)];
    // Starting up to one letter height left of the edge cuts the first letters at varying places;
    // what runs past the right edge is clipped.
    TextOut(dc, -std::uniform_int_distribution<int>(0, h)(random), y, text.c_str(), static_cast<int>(text.size()));
    // A font still selected into a device context cannot be deleted, so the old one goes back
    // first.
    SelectObject(dc, oldFont);
    DeleteObject(font);
    // A quarter of the height is left between lines: 40 advances y by 50.
    y += h + h / 4;
  }
  Picture p = Blank(size, paper);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const std::uint8_t* q = px + y * stride + 3 * x;
      // The bitmap stores blue, green, red; the planes are red, green, blue.
      p.Row(0, y)[x] = q[2], p.Row(1, y)[x] = q[1], p.Row(2, y)[x] = q[0];
    }
  }
  // `px` points into memory that the bitmap owns, so this comes after the copy.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return p;
}

Picture MakeEdges(std::mt19937& random, int size) {
  Picture p = Blank(size, RandomColour(random));
  std::uniform_real_distribution<double> angle(0, 2 * M_PI), at(0, size);
  for (int i = 0; i < 6; ++i) {
    // A convex wedge: the side of one line through a point, cut by a second.
    const double a = angle(random), b = a + std::uniform_real_distribution<double>(0.3, 2.8)(random);
    const double cx = at(random), cy = at(random);
    Paint(p, RandomColour(random), [&](double x, double y) {
      return (x - cx) * std::cos(a) + (y - cy) * std::sin(a) > 0 && (x - cx) * std::cos(b) + (y - cy) * std::sin(b) < 0;
    });
  }
  return p;
}

Picture MakeLines(std::mt19937& random, int size) {
  Picture p = Blank(size, RandomColour(random));
  std::uniform_real_distribution<double> angle(0, M_PI), at(0, size), width(1.0, 7.0);
  for (int i = 0; i < 14; ++i) {
    // `w` is half the line's width, compared below with the distance from the line through (cx,
    // cy). Half a turn of angles is enough, since the opposite normal gives the same line.
    const double a = angle(random), w = width(random) / 2, cx = at(random), cy = at(random);
    Paint(p, RandomColour(random),
          [&](double x, double y) { return std::fabs((x - cx) * std::cos(a) + (y - cy) * std::sin(a)) < w; });
  }
  return p;
}

Picture MakeGradient(std::mt19937& random, int size) {
  const Colour a = RandomColour(random), b = RandomColour(random);
  const double angle = std::uniform_real_distribution<double>(0, 2 * M_PI)(random);
  Picture p = Blank(size, a);
  std::normal_distribution<double> noise(0, 3);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // A corner lies at most about 0.71 * size from the centre, so t stays within roughly 0.03 to
      // 0.97 and only the noise can leave the range 0 to 255.
      const double t = 0.5 + ((x - size / 2) * std::cos(angle) + (y - size / 2) * std::sin(angle)) / (1.5 * size);
      const int v[3] = {a.r + static_cast<int>((b.r - a.r) * t), a.g + static_cast<int>((b.g - a.g) * t),
                        a.b + static_cast<int>((b.b - a.b) * t)};
      for (int k = 0; k < 3; ++k) p.Row(k, y)[x] = static_cast<std::uint8_t>(std::clamp<int>(v[k] + std::lround(noise(random)), 0, 255));
    }
  }
  return p;
}

// A photograph-like picture: soft and hard-edged blobs of colour with
// grain over them.
Picture MakeNoise(std::mt19937& random, int size) {
  Picture p = Blank(size, RandomColour(random));
  std::uniform_real_distribution<double> at(0, size), radius(size / 30.0, size / 5.0);
  for (int i = 0; i < 24; ++i) {
    const Colour c = RandomColour(random);
    const double cx = at(random), cy = at(random), r = radius(random);
    if (i % 2) {
      Paint(p, c, [&](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r; });
      continue;
    }
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const double d2 = ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / (r * r);
        // Beyond three radii the blend would move a value by less than half a step and round away,
        // so skipping it changes nothing.
        if (d2 < 9) Blend(p, x, y, c, 0.8 * std::exp(-d2));
      }
    }
  }
  // The strength is drawn once per picture, the grain separately for each value of each plane,
  // which makes it coloured.
  std::normal_distribution<double> grain(0, std::uniform_real_distribution<double>(2, 30)(random));
  for (auto& plane : p.planes) {
    for (std::uint8_t& v : plane) v = static_cast<std::uint8_t>(std::clamp<long>(v + std::lround(grain(random)), 0, 255));
  }
  return p;
}

Picture Halve(const Picture& p) {
  Picture h;
  // An odd last row or column is dropped: a width of 5 gives 2, and column 4 is not read.
  h.width = p.width / 2, h.height = p.height / 2;
  for (int k = 0; k < 3; ++k) {
    h.planes[k].resize(static_cast<std::size_t>(h.width) * h.height);
    for (int y = 0; y < h.height; ++y) {
      const std::uint8_t* a = p.Row(k, 2 * y);
      const std::uint8_t* b = p.Row(k, 2 * y + 1);
      for (int x = 0; x < h.width; ++x) {
        // The 2 rounds to nearest, halves upwards: 1, 2, 2, 2 sum to 7, and 9 / 4 gives 2.
        h.Row(k, y)[x] = static_cast<std::uint8_t>((a[2 * x] + a[2 * x + 1] + b[2 * x] + b[2 * x + 1] + 2) / 4);
      }
    }
  }
  return h;
}

Picture Flip(const Picture& p, bool vertical, bool horizontal) {
  // The copy supplies size and storage; reading from `p` keeps rows already written from being
  // read again.
  Picture f = p;
  for (int k = 0; k < 3; ++k) {
    for (int y = 0; y < p.height; ++y) {
      const std::uint8_t* from = p.Row(k, vertical ? p.height - 1 - y : y);
      std::uint8_t* to = f.Row(k, y);
      for (int x = 0; x < p.width; ++x) to[x] = from[horizontal ? p.width - 1 - x : x];
    }
  }
  return f;
}

}  // namespace upscaler::training
