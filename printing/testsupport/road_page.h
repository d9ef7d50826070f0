// The print road's test page, drawn alike through a DC (an application's
// calls) and through cairo (the independent drawing the tests compare with
// and the PDF the benchmarks hand Ghostscript): a black rectangle with no
// colour near it, a second one that a coloured 24-bit image partly covers,
// the image, a dashed blue path of a cubic Bezier curve and lines, and a
// line of black text with explicit advances crossing the image's left edge.
// The application has no Bezier call here, so it hands the curve over as a
// polyline of 32 segments; cairo draws the true curve.
//
// Coordinates are those of a 640 x 360 page of 300 dpi, times `scale`
// (1 at 300 dpi, 2 at 600 dpi).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/windows.h"

namespace testsupport::road {

struct Box {
  int left, top, right, bottom;
};

inline constexpr int kPageWidth = 640, kPageHeight = 360;  // at 300 dpi
inline constexpr Box kFreeBlack{20, 20, 120, 100};
inline constexpr Box kCoveredBlack{400, 120, 560, 240};
inline constexpr Box kImage{300, 40, 460, 160};  // 160 x 120 image pixels at 300 dpi
inline constexpr Box kPathBox{30, 170, 250, 340};
// The path: from (30, 330) a curve through the controls to (250, 330), a line
// back to its start; then a line across at kLineY and one down at kLineX.
inline constexpr POINT kCurve[4] = {{30, 330}, {60, 170}, {220, 170}, {250, 330}};
inline constexpr int kCurveSegments = 32;
inline constexpr int kLineY = 260;
inline constexpr int kLineX = 140;
inline constexpr COLORREF kPenColour = RGB(0, 0, 255);
inline constexpr const char16_t* kFace = u"Liberation Sans";
inline constexpr const char* kFaceUtf8 = "Liberation Sans";
inline constexpr const char16_t* kText = u"Lumaro";
inline constexpr int kTextLength = 6;
inline constexpr int kTextX = 200, kTextBaseline = 110, kTextEm = 40, kAdvance = 28;
// The image's four upright stripes, 40 image pixels wide each.
inline constexpr COLORREF kStripes[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
inline constexpr Box kTextBox{kTextX, kTextBaseline - kTextEm, kTextX + kTextLength * kAdvance, kTextBaseline + 10};

inline Box Scaled(Box b, int scale) { return {b.left * scale, b.top * scale, b.right * scale, b.bottom * scale}; }

// The curve's points, scaled: kCurveSegments + 1 of them.
inline std::vector<POINT> CurvePoints(int scale) {
  std::vector<POINT> points;
  for (int i = 0; i <= kCurveSegments; ++i) {
    const double t = static_cast<double>(i) / kCurveSegments, u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    const double x = a * kCurve[0].x + b * kCurve[1].x + c * kCurve[2].x + d * kCurve[3].x;
    const double y = a * kCurve[0].y + b * kCurve[1].y + c * kCurve[2].y + d * kCurve[3].y;
    points.push_back({static_cast<LONG>(x * scale + 0.5), static_cast<LONG>(y * scale + 0.5)});
  }
  return points;
}

// The image's bits, bottom-up blue-green-red rows.
inline std::vector<std::uint8_t> ImageBits() {
  const int width = kImage.right - kImage.left, height = kImage.bottom - kImage.top;
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(width) * 3 * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const COLORREF c = kStripes[x / 40];
      std::uint8_t* p = bits.data() + (static_cast<std::size_t>(y) * width + x) * 3;
      p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c);
    }
  return bits;
}

// The page through an application's calls; the text before the image when
// `textFirst`, else after it.
inline void DrawPage(HDC dc, int scale, bool textFirst) {
  const auto fill = [dc, scale](Box b, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    const Box s = Scaled(b, scale);
    RECT rect{s.left, s.top, s.right, s.bottom};
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
  };
  const auto text = [dc, scale] {
    LOGFONTW lf{};
    lf.lfHeight = -kTextEm * scale;
    std::char_traits<char16_t>::copy(lf.lfFaceName, kFace, std::char_traits<char16_t>::length(kFace));
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    SetTextAlign(dc, TA_BASELINE);
    INT dx[kTextLength];
    for (INT& d : dx) d = kAdvance * scale;
    ExtTextOutW(dc, kTextX * scale, kTextBaseline * scale, 0, nullptr, kText, kTextLength, dx);
    SelectObject(dc, old);
    DeleteObject(font);
  };
  fill(kFreeBlack, RGB(0, 0, 0));
  fill(kCoveredBlack, RGB(0, 0, 0));
  if (textFirst) text();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = kImage.right - kImage.left;
  info.bmiHeader.biHeight = kImage.bottom - kImage.top;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  const std::vector<std::uint8_t> bits = ImageBits();
  const Box image = Scaled(kImage, scale);
  StretchDIBits(dc, image.left, image.top, image.right - image.left, image.bottom - image.top, 0, 0,
                info.bmiHeader.biWidth, info.bmiHeader.biHeight, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  if (!textFirst) text();
  HPEN pen = CreatePen(PS_DASH, 1, kPenColour);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  const Box e = Scaled(kPathBox, scale);
  std::vector<POINT> path = CurvePoints(scale);
  path.push_back(path.front());
  Polyline(dc, path.data(), static_cast<int>(path.size()));
  MoveToEx(dc, e.left, kLineY * scale, nullptr);
  LineTo(dc, e.right, kLineY * scale);
  MoveToEx(dc, kLineX * scale, e.top, nullptr);
  LineTo(dc, kLineX * scale, e.bottom);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

// The same page through cairo, on a white page; the outline solid and
// `penWidth` wide.
inline void DrawPageCairo(cairo_t* cr, int scale, bool textFirst, double penWidth) {
  const auto fill = [cr, scale](Box b, COLORREF c) {
    const Box s = Scaled(b, scale);
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
    cairo_rectangle(cr, s.left, s.top, s.right - s.left, s.bottom - s.top);
    cairo_fill(cr);
  };
  const auto text = [cr, scale] {
    cairo_select_font_face(cr, kFaceUtf8, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kTextEm * scale);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 0, 0, "Lumaro", -1, &glyphs, &count, nullptr,
                                     nullptr, nullptr);
    for (int i = 0; i < count; ++i) {
      glyphs[i].x = (kTextX + kAdvance * i) * scale;
      glyphs[i].y = kTextBaseline * scale;
    }
    cairo_show_glyphs(cr, glyphs, count);
    cairo_glyph_free(glyphs);
  };
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  fill(kFreeBlack, RGB(0, 0, 0));
  fill(kCoveredBlack, RGB(0, 0, 0));
  if (textFirst) text();
  for (int i = 0; i < 4; ++i)
    fill({kImage.left + 40 * i, kImage.top, kImage.left + 40 * (i + 1), kImage.bottom}, kStripes[i]);
  if (!textFirst) text();
  const Box e = Scaled(kPathBox, scale);
  cairo_set_source_rgb(cr, GetRValue(kPenColour) / 255.0, GetGValue(kPenColour) / 255.0,
                       GetBValue(kPenColour) / 255.0);
  cairo_set_line_width(cr, penWidth);
  cairo_move_to(cr, kCurve[0].x * scale, kCurve[0].y * scale);
  cairo_curve_to(cr, kCurve[1].x * scale, kCurve[1].y * scale, kCurve[2].x * scale, kCurve[2].y * scale,
                 kCurve[3].x * scale, kCurve[3].y * scale);
  cairo_close_path(cr);
  cairo_move_to(cr, e.left, kLineY * scale);
  cairo_line_to(cr, e.right, kLineY * scale);
  cairo_move_to(cr, kLineX * scale, e.top);
  cairo_line_to(cr, kLineX * scale, e.bottom);
  cairo_stroke(cr);
}

}  // namespace testsupport::road
