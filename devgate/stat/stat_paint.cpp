// The status window's layout and painting: the background tiled from bitmap
// 1850 in its own palette, the picture animation's frame (mask AND, image
// OR), the front panel with its cells, the message text and the two
// front-panel lines. The whole window is painted at erase time, through an
// off-screen bitmap.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "devgate/stat/stat_tables.h"
#include "devgate/stat/stat_window.h"
#include "devgate/stat/stat_window_parts.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

// Computes the status window's layout and paints it from bitmap resources. StatComputeLayout
// measures fonts, text resources, a bitmap and a button and stores the result in Local(), where
// the panel and text drawing reads it, so it has to run before the first paint. StatPaint loads
// the drawing objects that are missing, composes background, picture and panel off screen, copies
// the result to the window and then writes the texts on top. The loaded objects stay in Local()
// between paints until StatFreeDrawing releases them.
constexpr UINT kBackground = 1850, kCell = 2037, kLayoutBitmap = 2269;
constexpr UINT kColumnsText = 9985, kLinesText = 9986, kAlphabetText = 9995;
constexpr int kDefaultColumns = 20, kDefaultLines = 8;
constexpr int kBackgroundRepeatFrom = 50;
constexpr int kFrameSize = 100, kFramePitch = 101, kFramesFirstRow = 11, kTwoRowFrames = 20;
constexpr int kPanelColumns = 16;

struct AnimationRow {
  UINT image, mask;
  int frames;
};
// Indexed by the model's animation number. Rows 0 and 1 use the same strip, once as a still
// picture and once as five frames.
constexpr AnimationRow kAnimations[18] = {
    {2254, 2255, 1}, {2254, 2255, 5}, {2256, 2257, 12}, {2258, 2259, 22}, {2260, 2261, 20}, {2262, 2263, 11},
    {2264, 2265, 13}, {2269, 2270, 1}, {2271, 2272, 1},  {2273, 2275, 1},  {2276, 2277, 1},  {2280, 2281, 1},
    {2282, 2283, 1},  {2284, 2285, 1},  {2286, 2287, 1},  {2288, 2289, 1},  {2266, 2267, 5},  {2304, 2305, 1},
};

// The palette: the colour table of the background bitmap's resource.
HPALETTE LoadResourcePalette(HMODULE module, UINT id) {
  HRSRC res = FindResource(module, MAKEINTRESOURCE(id), RT_BITMAP);
  if (!res) return HPALETTE();
  const auto* dib = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, res)));
  DWORD size = SizeofResource(module, res);
  // The fields read below lie in the 40-byte BITMAPINFOHEADER: its own size at 0, the bits per
  // pixel at 14 and the colours used at 32.
  if (!dib || size < 40) return HPALETTE();
  DWORD header = lumaro::LoadLE32(dib);
  WORD bits = lumaro::LoadLE16(dib + 14);
  DWORD used = lumaro::LoadLE32(dib + 32);
  // A used count of 0 stands for the full table of that depth, so 4 bits give 16 colours and 8
  // bits give 256. Deeper bitmaps count as having no table, and painting then goes on without a
  // palette.
  DWORD colours = bits <= 8 ? (used ? used : (1u << bits)) : 0;
  if (colours == 0 || header + 4 * colours > size) return HPALETTE();
  std::vector<std::uint8_t> storage(sizeof(LOGPALETTE) + colours * sizeof(PALETTEENTRY));
  auto* lp = reinterpret_cast<LOGPALETTE*>(storage.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = static_cast<WORD>(colours);
  for (DWORD i = 0; i < colours; ++i) {
    const std::uint8_t* q = dib + header + 4 * i;
    // A bitmap's colour table is stored blue, green, red, while PALETTEENTRY begins with red.
    lp->palPalEntry[i] = PALETTEENTRY{q[2], q[1], q[0], 0};
  }
  return CreatePalette(lp);
}

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP b{};
  if (!bitmap || !GetObject(bitmap, sizeof b, &b)) return SIZE{0, 0};
  return SIZE{b.bmWidth, b.bmHeight};
}

void LoadDrawing(StatLocal& l, int animation) {
  HMODULE m = StatResourceModule();
  if (!l.palette) l.palette = LoadResourcePalette(m, kBackground);
  if (!l.background) l.background = LoadBitmap(m, MAKEINTRESOURCE(kBackground));
  if (!l.cell) l.cell = LoadBitmap(m, MAKEINTRESOURCE(kCell));
  // The row is recorded before its bitmaps are loaded, so a failed load is not repeated at every
  // paint. A number outside the table leaves both handles empty, and DrawPicture then draws
  // nothing.
  if (animation != l.image_row) {
    if (l.image) DeleteObject(l.image);
    if (l.mask) DeleteObject(l.mask);
    l.image = l.mask = HBITMAP();
    l.image_row = animation;
    if (animation >= 0 && animation < 18) {
      l.image = LoadBitmap(m, MAKEINTRESOURCE(kAnimations[animation].image));
      l.mask = LoadBitmap(m, MAKEINTRESOURCE(kAnimations[animation].mask));
    }
  }
}

void Blit(HDC dest, int x, int y, int w, int h, HBITMAP bitmap, int sx, int sy, DWORD rop) {
  HDC src = CreateCompatibleDC(dest);
  HGDIOBJ old = SelectObject(src, bitmap);
  BitBlt(dest, x, y, w, h, src, sx, sy, rop);
  SelectObject(src, old);
  DeleteDC(src);
}

// The top 50 rows of the bitmap appear once per column, and below the first copy only the rest is
// repeated. A bitmap 200 high is drawn whole at y = 0, then its lower 150 rows at 200, 350, 500
// and so on.
void TileBackground(HDC dc, HBITMAP background, int width, int height) {
  SIZE s = BitmapSize(background);
  if (s.cx <= 0 || s.cy <= 0) return;
  // The step is at least 1, because a bitmap of 50 rows or fewer would otherwise give a step of
  // zero or less and the inner loop would not end.
  int repeat = std::max(1, static_cast<int>(s.cy) - kBackgroundRepeatFrom);
  for (int x = 0; x < width; x += s.cx) {
    Blit(dc, x, 0, s.cx, s.cy, background, 0, 0, SRCCOPY);
    for (int y = s.cy; y < height; y += repeat) Blit(dc, x, y, s.cx, repeat, background, 0, kBackgroundRepeatFrom, SRCCOPY);
  }
}

// Frame k of a strip: x = 101 k, or on a second row from frame 11 when the
// strip has more than 20 frames.
POINT FrameOrigin(int frame, int frames) {
  // In a 22-frame strip frame 11 lies at (0, 101) and frame 21 at (1010, 101). A 20-frame strip
  // keeps frame 11 on its only row, at x = 1111.
  if (frames > kTwoRowFrames && frame >= kFramesFirstRow) return POINT{kFramePitch * (frame - kFramesFirstRow), kFramePitch};
  return POINT{kFramePitch * frame, 0};
}

void DrawPicture(HDC dc, StatLocal& l, int frame) {
  // LoadDrawing leaves an image only for a row inside the table, so this test also keeps the index
  // below in range.
  if (!l.image || !l.mask || l.image_row < 0) return;
  POINT o = FrameOrigin(frame, kAnimations[l.image_row].frames);
  SIZE s = BitmapSize(l.image);
  int w = std::min<int>(kFrameSize, s.cx - o.x), h = std::min<int>(kFrameSize, s.cy - o.y);
  if (w <= 0 || h <= 0) return;
  // The mask goes first: where it is black it clears the background, and the OR then fills the
  // cleared shape with the image. In the other order the mask would wipe out the image.
  Blit(dc, 0, 0, w, h, l.mask, o.x, o.y, SRCAND);
  Blit(dc, 0, 0, w, h, l.image, o.x, o.y, SRCPAINT);
}

void Line(HDC dc, COLORREF colour, int x0, int y0, int x1, int y1) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void Frame(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FrameRect(dc, &r, brush);
  DeleteObject(brush);
}

// The right and bottom of a RECT lie just outside it, so the outer frame covers right - 1 and the
// inner edge lines run at right - 2 and bottom - 2. LineTo omits its end point, which is why the
// lines end at right - 1.
void DrawPanel(HDC dc, const StatLocal& l) {
  RECT p = l.layout.panel;
  HBRUSH face = CreateSolidBrush(PALETTERGB(188, 225, 186));
  FillRect(dc, &p, face);
  DeleteObject(face);
  Frame(dc, p, PALETTERGB(89, 87, 87));
  Line(dc, PALETTERGB(99, 140, 81), p.left + 1, p.top + 1, p.right - 1, p.top + 1);
  Line(dc, PALETTERGB(105, 145, 78), p.left + 1, p.top + 1, p.left + 1, p.bottom - 1);
  Line(dc, PALETTERGB(123, 181, 90), p.right - 2, p.top + 1, p.right - 2, p.bottom - 1);
  Line(dc, PALETTERGB(255, 255, 255), p.left + 1, p.bottom - 2, p.right - 1, p.bottom - 2);
  HBRUSH cells = l.cell ? CreatePatternBrush(l.cell) : CreateSolidBrush(PALETTERGB(188, 225, 186));
  for (int line = 0; line < 2; ++line)
    for (int c = 0; c < kPanelColumns; ++c) {
      RECT cell = PanelCell(l.layout, line, c);
      FillRect(dc, &cell, cells);
      Frame(dc, cell, PALETTERGB(244, 244, 179));
    }
  DeleteObject(cells);
}

// Puts one character in each cell, so a proportional font still lines up. With a scroll offset of
// 3 and a text of 10 characters, cells 0 to 6 are filled and the rest stay blank. The caller sets
// the transparent mode, without which each character would paint a box over its cell.
void DrawPanelLines(HDC dc, const StatLocal& l, const StatState& s) {
  HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
  SetTextColor(dc, RGB(0, 0, 0));
  for (int line = 0; line < 2; ++line) {
    const char* text = s.lines[line];
    int length = static_cast<int>(strnlen(text, kPanelLineSize));
    for (int c = 0; c < kPanelColumns && s.scroll[line] + c < length; ++c) {
      char ch = text[s.scroll[line] + c];
      if (ch == 1) ch = '>';
      RECT cell = PanelCell(l.layout, line, c);
      DrawText(dc, &ch, 1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  SelectObject(dc, old);
}

}  // namespace

RECT StatPictureArea() { return RECT{0, 0, kFrameSize, kFrameSize}; }

void StatComputeLayout(HWND hwnd) {
  StatLocal& local = Local();
  HDC dc = GetDC(hwnd);
  StatMetrics m{};
  HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  m.panel_max_char_width = tm.tmMaxCharWidth;
  m.panel_height = tm.tmHeight;
  m.panel_internal_leading = tm.tmInternalLeading;
  // The panel font has to be deselected before the second measurement, which is meant for the DC's
  // default font, the one the message text is drawn in.
  SelectObject(dc, old);
  GetTextMetrics(dc, &tm);
  m.char_height = tm.tmHeight;
  m.external_leading = tm.tmExternalLeading;
  std::string alphabet = StatString(kAlphabetText);
  SIZE extent{};
  m.average_width = !alphabet.empty() && GetTextExtentPoint32(dc, alphabet.c_str(), static_cast<int>(alphabet.size()), &extent)
                        ? AverageCharWidth(extent.cx, static_cast<int>(alphabet.size()))
                        : tm.tmAveCharWidth;
  ReleaseDC(hwnd, dc);
  // atoi gives 0 for empty or non-numeric text, so such a resource leads to the default of 20
  // columns or 8 lines.
  int columns = std::atoi(StatString(kColumnsText).c_str()), lines = std::atoi(StatString(kLinesText).c_str());
  m.columns = columns > 0 ? columns : kDefaultColumns;
  m.lines = lines > 0 ? lines : kDefaultLines;
  HBITMAP layout = LoadBitmap(StatResourceModule(), MAKEINTRESOURCE(kLayoutBitmap));
  m.picture_width = BitmapSize(layout).cx;
  if (layout) DeleteObject(layout);
  RECT button{};
  GetWindowRect(GetDlgItem(hwnd, kStatReconnect), &button);
  m.button_width = button.right - button.left;
  m.button_height = button.bottom - button.top;
  local.layout = ComputeStatLayout(m);
}

void StatFreeDrawing() {
  StatLocal& l = Local();
  for (HBITMAP* b : {&l.background, &l.cell, &l.image, &l.mask}) {
    if (*b) DeleteObject(*b);
    *b = HBITMAP();
  }
  if (l.palette) DeleteObject(l.palette);
  l.palette = HPALETTE();
  // With -1 here the next LoadDrawing sees a changed row and loads image and mask again; otherwise
  // the picture would stay empty.
  l.image_row = -1;
}

void StatPaint(HWND hwnd, HDC hdc, StatState& state, StatModel& model) {
  StatLocal& l = Local();
  LoadDrawing(l, model.Animation());
  HPALETTE old_palette = l.palette ? SelectPalette(hdc, l.palette, FALSE) : HPALETTE();
  if (l.palette) RealizePalette(hdc);
  RECT client{};
  GetClientRect(hwnd, &client);
  HDC off = CreateCompatibleDC(hdc);
  // The surface is made from hdc because a new memory DC holds a monochrome bitmap, and a surface
  // compatible with that would have no colours.
  HBITMAP surface = CreateCompatibleBitmap(hdc, client.right, client.bottom);
  HGDIOBJ old_surface = SelectObject(off, surface);
  if (l.palette) {
    SelectPalette(off, l.palette, FALSE);
    RealizePalette(off);
  }
  TileBackground(off, l.background, client.right, client.bottom);
  DrawPicture(off, l, state.animation_frame);
  DrawPanel(off, l);
  BitBlt(hdc, 0, 0, client.right, client.bottom, off, 0, 0, SRCCOPY);
  SelectObject(off, old_surface);
  DeleteObject(surface);
  DeleteDC(off);

  // The text goes straight to the window, so it has to follow the copy above, which would cover
  // it.
  std::string text = state.cycling[1] ? StatCycleText(state) : model.MessageText();
  RECT area = l.layout.text;
  SetTextColor(hdc, RGB(255, 255, 255));
  int old_mode = SetBkMode(hdc, TRANSPARENT);
  DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &area, DT_WORDBREAK | DT_NOPREFIX);
  DrawPanelLines(hdc, l, state);
  SetBkMode(hdc, old_mode);
  // The palette must leave the DC before StatFreeDrawing can delete it.
  if (old_palette) SelectPalette(hdc, old_palette, FALSE);
}

}  // namespace devgate
