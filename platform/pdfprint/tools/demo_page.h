// The PDF printer's sample page, drawn with the drawing layer's calls onto
// any DC (a printer DC, a metafile's recording DC, a memory DC) at that DC's
// resolution: a heading in Helv bold italic, ten lines of Arial 10 pt in a
// frame three pixels wide, a filled bar and a 24-bit picture. The demo, the
// tests and the benchmark draw it.
#pragma once

#include <string>
#include <vector>

#include "platform/windows.h"

namespace lumaro::pdfdemo {

inline HFONT PointFont(const char16_t* face, int points, int dpi, int weight, bool italic) {
  LOGFONTW lf{};
  lf.lfHeight = -(points * dpi / 72);
  lf.lfWeight = weight;
  lf.lfItalic = italic ? 1 : 0;
  for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
  return CreateFontIndirectW(&lf);
}

// The page's text, line by line, as pdftotext gives it back.
inline std::vector<std::string> PageLines() {
  std::vector<std::string> lines = {"Lumaro Phone Book"};
  for (int i = 1; i <= 10; ++i) lines.push_back("Entry " + std::to_string(i) + " Fax 555-01" + std::to_string(10 + i));
  return lines;
}

// The picture: 64 x 48 pixels of 24 bits, red across, green down, blue 128.
inline std::vector<uint8_t> PictureBits(BITMAPINFO* info) {
  *info = BITMAPINFO{};
  info->bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 64, 48, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<uint8_t> bits(64 * 3 * 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      uint8_t* p = &bits[(47 - y) * 64 * 3 + x * 3];  // bottom-up, B G R
      p[0] = 128;
      p[1] = static_cast<uint8_t>(y * 5);
      p[2] = static_cast<uint8_t>(x * 4);
    }
  return bits;
}

// Where the picture goes (device units), for tests that sample it.
inline RECT PictureRect(int dpi) {
  int x = dpi * 5, y = dpi * 1;
  return RECT{x, y, x + 64 * dpi / 75, y + 48 * dpi / 75};
}

inline void DrawPage(HDC hdc) {
  const int dpi = GetDeviceCaps(hdc, LOGPIXELSY);
  const int left = dpi / 2, top = dpi / 2;
  auto lines = PageLines();
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, RGB(0, 0, 0));
  HFONT heading = PointFont(u"Helv", 16, dpi, FW_BOLD, true);
  HFONT body = PointFont(u"Arial", 10, dpi, FW_NORMAL, false);
  HGDIOBJ old_font = SelectObject(hdc, heading);
  TextOutA(hdc, left, top, lines[0].c_str(), static_cast<int>(lines[0].size()));
  SelectObject(hdc, body);
  TEXTMETRICW tm{};
  GetTextMetricsW(hdc, &tm);
  const int line_height = tm.tmHeight + tm.tmExternalLeading;
  int y = top + dpi / 2;
  const int frame_top = y - line_height / 2;
  for (size_t i = 1; i < lines.size(); ++i, y += line_height)
    TextOutA(hdc, left + dpi / 10, y, lines[i].c_str(), static_cast<int>(lines[i].size()));
  // The frame of the block, three pixels wide, hollow.
  HPEN frame = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
  HGDIOBJ old_pen = SelectObject(hdc, frame);
  HGDIOBJ old_brush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
  Rectangle(hdc, left, frame_top, left + dpi * 4, y + line_height / 2);
  // A rule under the heading and a filled bar under the block.
  MoveToEx(hdc, left, top + dpi * 3 / 10, nullptr);
  LineTo(hdc, left + dpi * 4, top + dpi * 3 / 10);
  HBRUSH bar = CreateSolidBrush(RGB(0, 64, 160));
  RECT bar_rect{left, y + line_height, left + dpi * 4, y + line_height + dpi / 8};
  FillRect(hdc, &bar_rect, bar);
  BITMAPINFO info;
  std::vector<uint8_t> bits = PictureBits(&info);
  RECT p = PictureRect(dpi);
  StretchDIBits(hdc, p.left, p.top, p.right - p.left, p.bottom - p.top, 0, 0, 64, 48, bits.data(), &info,
                DIB_RGB_COLORS, SRCCOPY);
  SelectObject(hdc, old_font);
  SelectObject(hdc, old_pen);
  SelectObject(hdc, old_brush);
  DeleteObject(heading);
  DeleteObject(body);
  DeleteObject(frame);
  DeleteObject(bar);
}

}  // namespace lumaro::pdfdemo
