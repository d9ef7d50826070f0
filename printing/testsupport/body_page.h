// A whole letter page of body text with a photo, drawn alike through a DC
// (an application's calls) and through cairo (the PDF the benchmarks hand
// Ghostscript): a title, paragraphs and a caption column in two faces at 8
// to 24 points, a ruled table with a grey heading row, and a 604 x 404
// photo-like 24-bit image stretched to twice its size through
// `StretchDIBits`. The page fills the 8.0 x 10.4 inch printable area of a
// letter sheet.
//
// Coordinates are those of the printable area at 300 dpi (2400 x 3120),
// times `scale` (1 at 300 dpi, 2 at 600 dpi).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/windows.h"

namespace testsupport::body {

inline constexpr int kPageWidth = 2400, kPageHeight = 3120;  // at 300 dpi
inline constexpr int kPhotoWidth = 604, kPhotoHeight = 404;  // image pixels
inline constexpr int kPhotoLeft = 0, kPhotoTop = 900;        // shown at twice its size
inline constexpr int kTableTop = 1850, kTableRows = 13, kTableRowHeight = 60;
inline constexpr int kTableColumns = 6, kTableColumnWidth = 400;

inline constexpr const char* kSerif = "Liberation Serif";
inline constexpr const char* kSans = "Liberation Sans";

// Points to pixels at 300 dpi.
constexpr int Em(int points) { return points * 300 / 72; }

// One line of text: its face, size, colour, start and baseline at 300 dpi.
struct TextLine {
  const char* face;
  int points;
  COLORREF colour;
  int x, baseline;
  std::string text;
};

// Words of made-up body text, the same on every call: `count` characters or
// a little less, cut at a space.
inline std::string Words(std::uint32_t& seed, std::size_t count) {
  static const char* const kWords[] = {"print", "page", "the", "of", "road", "band", "colour", "and", "device",
                                       "a", "sheet", "ink", "rows", "to", "halftone", "black", "driver", "in",
                                       "which", "table", "photo", "is", "line", "paper", "letter", "with",
                                       "quarterly", "figures", "through", "every", "resolution", "job"};
  std::string line;
  for (;;) {
    seed = seed * 1103515245u + 12345u;
    const std::string word = kWords[(seed >> 16) % (sizeof kWords / sizeof kWords[0])];
    if (line.size() + word.size() + 1 > count) return line;
    if (!line.empty()) line += ' ';
    line += word;
  }
}

// Every line of text on the page, the table's cells included.
inline std::vector<TextLine> TextLines() {
  std::vector<TextLine> lines;
  std::uint32_t seed = 7;
  lines.push_back({kSans, 24, RGB(0, 0, 128), 0, 100, "Quarterly figures of the print road"});
  for (int i = 0; i < 14; ++i) lines.push_back({kSerif, 10, RGB(0, 0, 0), 0, 200 + 50 * i, Words(seed, 120)});
  for (int i = 0; i < 20; ++i)
    lines.push_back({kSans, 8, RGB(0, 0, 0), 1260, kPhotoTop + 40 + 40 * i, Words(seed, 70)});
  lines.push_back({kSans, 14, RGB(128, 0, 0), 0, 1810, "Table 1: pages by resolution"});
  for (int r = 0; r < kTableRows; ++r)
    for (int c = 0; c < kTableColumns; ++c) {
      const int x = c * kTableColumnWidth + 12, baseline = kTableTop + r * kTableRowHeight + 44;
      lines.push_back(r == 0 ? TextLine{kSans, 10, RGB(0, 0, 0), x, baseline, "Column " + std::to_string(c + 1)}
                             : TextLine{kSerif, 10, RGB(0, 0, 0), x, baseline,
                                        c == 0 ? Words(seed, 18) : std::to_string((r * 7919 + c * 104729) % 100000)});
    }
  for (int i = 0; i < 7; ++i) lines.push_back({kSerif, 12, RGB(0, 0, 0), 0, 2730 + 58 * i, Words(seed, 100)});
  return lines;
}

// The photo's bits, bottom-up blue-green-red rows with no padding (604 x 3 is
// a multiple of 4): smooth colour fields, a few discs and fine noise, so that
// no row repeats and no run is long.
inline std::vector<std::uint8_t> PhotoBits() {
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(kPhotoWidth) * 3 * kPhotoHeight);
  std::uint32_t seed = 11;
  for (int y = 0; y < kPhotoHeight; ++y)
    for (int x = 0; x < kPhotoWidth; ++x) {
      int r = 60 + x * 160 / kPhotoWidth, g = 90 + y * 120 / kPhotoHeight, b = 200 - (x + y) * 120 / (kPhotoWidth + kPhotoHeight);
      const int dx = x - 400, dy = y - 150, ex = x - 150, ey = y - 280;
      if (dx * dx + dy * dy < 90 * 90) r = 230, g = 200 - (dx * dx + dy * dy) / 80, b = 40;
      if (ex * ex + ey * ey < 70 * 70) r = 30, g = 120, b = 60 + (ex * ex + ey * ey) / 40;
      seed = seed * 1103515245u + 12345u;
      const int noise = static_cast<int>((seed >> 16) % 25) - 12;
      const auto clamp = [](int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
      std::uint8_t* p = bits.data() + (static_cast<std::size_t>(kPhotoHeight - 1 - y) * kPhotoWidth + x) * 3;
      p[0] = clamp(b + noise), p[1] = clamp(g + noise), p[2] = clamp(r + noise);
    }
  return bits;
}

inline std::u16string Utf16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The page through an application's calls.
inline void DrawPage(HDC dc, int scale) {
  // The table: a grey heading row, then its rules.
  HBRUSH grey = CreateSolidBrush(RGB(208, 208, 208));
  RECT heading{0, kTableTop * scale, kTableColumns * kTableColumnWidth * scale, (kTableTop + kTableRowHeight) * scale};
  FillRect(dc, &heading, grey);
  DeleteObject(grey);
  HPEN pen = CreatePen(PS_SOLID, scale, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  const int right = kTableColumns * kTableColumnWidth - 1, bottom = kTableTop + kTableRows * kTableRowHeight;
  for (int r = 0; r <= kTableRows; ++r) {
    const int y = kTableTop + r * kTableRowHeight;
    MoveToEx(dc, 0, y * scale, nullptr);
    LineTo(dc, right * scale, y * scale);
  }
  for (int c = 0; c <= kTableColumns; ++c) {
    const int x = c == kTableColumns ? right : c * kTableColumnWidth;
    MoveToEx(dc, x * scale, kTableTop * scale, nullptr);
    LineTo(dc, x * scale, bottom * scale);
  }
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  // The photo.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = kPhotoWidth;
  info.bmiHeader.biHeight = kPhotoHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  const std::vector<std::uint8_t> bits = PhotoBits();
  StretchDIBits(dc, kPhotoLeft * scale, kPhotoTop * scale, 2 * kPhotoWidth * scale, 2 * kPhotoHeight * scale, 0, 0,
                kPhotoWidth, kPhotoHeight, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  // The text last, over the table's grey heading.
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_BASELINE);
  for (const TextLine& line : TextLines()) {
    LOGFONTW lf{};
    lf.lfHeight = -Em(line.points) * scale;
    const std::u16string face = Utf16(line.face);
    std::char_traits<char16_t>::copy(lf.lfFaceName, face.c_str(), face.size());
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    SetTextColor(dc, line.colour);
    const std::u16string text = Utf16(line.text);
    ExtTextOutW(dc, line.x * scale, line.baseline * scale, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()),
                nullptr);
    SelectObject(dc, old);
    DeleteObject(font);
  }
}

// The same page through cairo, on a white page.
inline void DrawPageCairo(cairo_t* cr, int scale) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  const auto colour = [cr](COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
  };
  colour(RGB(208, 208, 208));
  cairo_rectangle(cr, 0, kTableTop * scale, kTableColumns * kTableColumnWidth * scale, kTableRowHeight * scale);
  cairo_fill(cr);
  colour(RGB(0, 0, 0));
  cairo_set_line_width(cr, scale);
  const double half = scale / 2.0, right = kTableColumns * kTableColumnWidth - 1;
  const int bottom = kTableTop + kTableRows * kTableRowHeight;
  for (int r = 0; r <= kTableRows; ++r) {
    const int y = kTableTop + r * kTableRowHeight;
    cairo_move_to(cr, 0, y * scale + half);
    cairo_line_to(cr, right * scale, y * scale + half);
  }
  for (int c = 0; c <= kTableColumns; ++c) {
    const double x = c == kTableColumns ? right : c * kTableColumnWidth;
    cairo_move_to(cr, x * scale + half, kTableTop * scale);
    cairo_line_to(cr, x * scale + half, bottom * scale);
  }
  cairo_stroke(cr);
  // The photo: the bottom-up rows turned top-down into cairo's layout.
  const std::vector<std::uint8_t> bits = PhotoBits();
  cairo_surface_t* photo = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPhotoWidth, kPhotoHeight);
  cairo_surface_flush(photo);
  unsigned char* data = cairo_image_surface_get_data(photo);
  const int stride = cairo_image_surface_get_stride(photo);
  for (int y = 0; y < kPhotoHeight; ++y) {
    const std::uint8_t* src = bits.data() + static_cast<std::size_t>(kPhotoHeight - 1 - y) * kPhotoWidth * 3;
    auto* dst = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < kPhotoWidth; ++x)
      dst[x] = static_cast<std::uint32_t>(src[3 * x]) | static_cast<std::uint32_t>(src[3 * x + 1]) << 8 |
               static_cast<std::uint32_t>(src[3 * x + 2]) << 16;
  }
  cairo_surface_mark_dirty(photo);
  cairo_save(cr);
  cairo_translate(cr, kPhotoLeft * scale, kPhotoTop * scale);
  cairo_scale(cr, 2.0 * scale, 2.0 * scale);
  cairo_set_source_surface(cr, photo, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(photo);
  for (const TextLine& line : TextLines()) {
    cairo_select_font_face(cr, line.face, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, Em(line.points) * scale);
    colour(line.colour);
    cairo_move_to(cr, line.x * scale, line.baseline * scale);
    cairo_show_text(cr, line.text.c_str());
  }
}

}  // namespace testsupport::body
