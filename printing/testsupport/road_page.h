// The print road's test page, drawn alike through a DC (an application's
// calls) and through cairo (the independent drawing the tests compare with
// and the PDF the benchmarks hand Ghostscript): a black rectangle with no
// colour near it, a second one that a coloured 24-bit image partly covers,
// the image, a dashed blue outline of an ellipse's curves and two lines, and
// a line of black text with explicit advances crossing the image's left edge.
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
inline constexpr Box kEllipse{30, 180, 250, 340};
inline constexpr int kLineY = 260;  // the lines: across the ellipse, and down its middle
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
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
  const Box e = Scaled(kEllipse, scale);
  Ellipse(dc, e.left, e.top, e.right, e.bottom);
  MoveToEx(dc, e.left, kLineY * scale, nullptr);
  LineTo(dc, e.right, kLineY * scale);
  MoveToEx(dc, kLineX * scale, e.top, nullptr);
  LineTo(dc, kLineX * scale, e.bottom);
  SelectObject(dc, oldBrush);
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
  const Box e = Scaled(kEllipse, scale);
  cairo_set_source_rgb(cr, GetRValue(kPenColour) / 255.0, GetGValue(kPenColour) / 255.0,
                       GetBValue(kPenColour) / 255.0);
  cairo_set_line_width(cr, penWidth);
  cairo_save(cr);
  cairo_translate(cr, (e.left + e.right) / 2.0, (e.top + e.bottom) / 2.0);
  cairo_scale(cr, (e.right - e.left) / 2.0, (e.bottom - e.top) / 2.0);
  cairo_arc(cr, 0, 0, 1, 0, 6.283185307179586);
  cairo_restore(cr);
  cairo_stroke(cr);
  cairo_move_to(cr, e.left, kLineY * scale);
  cairo_line_to(cr, e.right, kLineY * scale);
  cairo_move_to(cr, kLineX * scale, e.top);
  cairo_line_to(cr, kLineX * scale, e.bottom);
  cairo_stroke(cr);
}

}  // namespace testsupport::road
