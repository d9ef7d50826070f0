/*
 * Draws fixed sets of GDI calls, each covering one family of output such as lines, fills, blits or
 * text, on the DC it is given. Scenes returns the table of names and functions; a test runs an
 * entry on two DCs and compares the pixels, so coordinates, colours and source pixels are
 * constants or follow from loop counters. Shapes overlap, which makes raster operations and
 * drawing order show. SourceBitmap supplies blit sources and WithPen looks after a pen's life. The
 * scenes count on a DC in its default state, and select objects out before deleting them.
 */
#include "platform/ddi/tests/print_scenes.h"

#include <cstring>

namespace lumaro::test {
namespace {

// A memory DC over a DIB section of `bits` per pixel, filled with a pattern
// of bands and a diagonal, so that stretching and raster operations show.
struct SourceBitmap {
  SourceBitmap(int width, int height, int bits) {
    // BITMAPINFO declares a single colour, so this layout adds room for the 256 entries an 8-bit
    // bitmap reads.
    struct {
      BITMAPINFOHEADER h;
      RGBQUAD colors[256];
    } info{};
    info.h.biSize = sizeof(BITMAPINFOHEADER);
    info.h.biWidth = width;
    info.h.biHeight = height;  // bottom-up
    info.h.biPlanes = 1;
    info.h.biBitCount = static_cast<WORD>(bits);
    // RGBQUAD starts with blue, and the casts wrap at 256: entry 40 gets blue 280 - 256 = 24,
    // green 215 and red 120.
    for (int i = 0; i < 256; ++i)
      info.colors[i] = RGBQUAD{static_cast<BYTE>(i * 7), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 3), 0};
    // Without this the two entries would be the nearly equal greens (0,255,0) and (3,254,7), and
    // the pattern would hardly show.
    if (bits == 1) {
      info.colors[0] = RGBQUAD{0, 0, 0, 0};
      info.colors[1] = RGBQUAD{255, 255, 255, 0};
    }
    dc = CreateCompatibleDC(nullptr);
    void* pixels = nullptr;
    bitmap = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pixels, nullptr, 0);
    old = SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HBRUSH red = CreateSolidBrush(RGB(200, 30, 40)), blue = CreateSolidBrush(RGB(20, 60, 220));
    // Bands 3 pixels wide, one every 6, in the upper half. At width 40 they start at 0, 6 and so
    // on up to 36.
    for (int x = 0; x < width; x += 6) {
      RECT band{x, 0, x + 3, height / 2};
      FillRect(dc, &band, bits == 1 ? static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)) : red);
    }
    RECT lower{0, height / 2, width / 2, height};
    FillRect(dc, &lower, bits == 1 ? static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)) : blue);
    MoveToEx(dc, 0, 0, nullptr);
    // LineTo leaves out its end point, and here that point lies just outside the bitmap, so the
    // diagonal still reaches the last pixel.
    LineTo(dc, width, height);
    DeleteObject(red);
    DeleteObject(blue);
  }
  // The bitmap has to leave the DC first: DeleteObject fails on a bitmap that is still selected.
  ~SourceBitmap() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

// Takes over the pen: it is selected, used and then deleted once the old pen is back, so callers
// pass a freshly created one. `draw` is a plain function pointer, so a lambda given here cannot
// capture and must take everything it needs from its HDC or from constants.
void WithPen(HDC dc, HPEN pen, void (*draw)(HDC)) {
  HGDIOBJ old = SelectObject(dc, pen);
  draw(dc);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void Lines(HDC dc) {
  const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
  for (int i = 0; i < 5; ++i) {
    HPEN pen = CreatePen(styles[i], 1, RGB(10 * i, 0, 200 - 30 * i));
    HGDIOBJ old = SelectObject(dc, pen);
    // Odd styles, dash and dash-dot, fill their gaps with the background colour; the even ones
    // leave the gaps as they were.
    SetBkMode(dc, i % 2 ? OPAQUE : TRANSPARENT);
    SetBkColor(dc, RGB(250, 220, 0));
    MoveToEx(dc, 5, 5 + 8 * i, nullptr);
    LineTo(dc, 150, 8 + 8 * i);
    // The points move down with i except the fourth, (70,110), where all five polylines meet and
    // overdraw each other.
    POINT zigzag[] = {{5, 60 + 4 * i}, {40, 80 + 4 * i}, {70, 50 + 4 * i}, {70, 110}, {150, 70 + 6 * i}};
    Polyline(dc, zigzag, 5);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 128, 0));
  HGDIOBJ old = SelectObject(dc, wide);
  MoveToEx(dc, 10, 100, nullptr);
  LineTo(dc, 120, 60);
  SelectObject(dc, old);
  DeleteObject(wide);
  // With a white pen exclusive-or inverts what lies below, so a pixel drawn twice would show as
  // untouched. The first line stops short of (159,45) and the second starts there, so the corner
  // is inverted once.
  SetROP2(dc, R2_XORPEN);
  HPEN xor_pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  old = SelectObject(dc, xor_pen);
  MoveToEx(dc, 0, 40, nullptr);
  LineTo(dc, 159, 45);
  LineTo(dc, 80, 119);
  SelectObject(dc, old);
  DeleteObject(xor_pen);
  SetROP2(dc, R2_COPYPEN);
}

void Rectangles(HDC dc) {
  HBRUSH solid = CreateSolidBrush(RGB(200, 40, 40));
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 160));
  SelectObject(dc, solid);
  Rectangle(dc, 5, 5, 50, 40);
  // The background mode is still opaque, so the gaps of the dashed outline take the background
  // colour set here.
  WithPen(dc, CreatePen(PS_DASH, 1, RGB(0, 90, 0)), [](HDC d) {
    SetBkColor(d, RGB(255, 255, 180));
    Rectangle(d, 55, 5, 110, 45);
  });
  SelectObject(dc, hatch);
  SetBkMode(dc, TRANSPARENT);
  // PS_INSIDEFRAME keeps all 4 pixels of the outline within the rectangle's bounds, where an
  // ordinary wide pen would straddle them.
  WithPen(dc, CreatePen(PS_INSIDEFRAME, 4, RGB(120, 0, 120)), [](HDC d) { Rectangle(d, 115, 5, 155, 60); });
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(230, 230, 255));
  WithPen(dc, CreatePen(PS_SOLID, 3, RGB(0, 0, 0)), [](HDC d) { Rectangle(d, 10, 60, 60, 100); });
  SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, 70, 60, 100, 110);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  Rectangle(dc, 110, 70, 111, 110);  // one pixel wide
  // Gives NOT (page XOR pen). Over white the brush's red value 200 stays 200, since 255 ^ 200 = 55
  // and its complement is 200; over the first rectangle, already 200, it becomes 255.
  SetROP2(dc, R2_NOTXORPEN);
  SelectObject(dc, solid);
  Rectangle(dc, 30, 20, 130, 90);
  SetROP2(dc, R2_COPYPEN);
  // Takes `solid` out of the DC, as a selected brush cannot be deleted.
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(solid);
  DeleteObject(hatch);
}

void Ellipses(HDC dc) {
  HBRUSH hatch = CreateHatchBrush(HS_FDIAGONAL, RGB(200, 0, 0));
  SelectObject(dc, hatch);
  SetBkColor(dc, RGB(200, 255, 200));
  Ellipse(dc, 5, 5, 70, 50);
  WithPen(dc, CreatePen(PS_SOLID, 5, RGB(0, 0, 200)), [](HDC d) { Ellipse(d, 80, 10, 150, 70); });
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, GetStockObject(GRAY_BRUSH));
  Ellipse(dc, 20, 60, 90, 115);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  // With no fill, the parts of the two earlier ellipses inside this outline stay visible.
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Ellipse(dc, 60, 40, 140, 110);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(hatch);
}

void Polygons(HDC dc) {
  // A five-pointed star in one stroke that crosses itself. Its centre is enclosed twice, so
  // ALTERNATE leaves it empty and WINDING fills it; the second star is the same one moved by
  // (80,10).
  POINT star[] = {{40, 5}, {60, 70}, {5, 30}, {75, 30}, {20, 70}};
  HBRUSH brush = CreateSolidBrush(RGB(30, 160, 90));
  SelectObject(dc, brush);
  SetPolyFillMode(dc, ALTERNATE);
  Polygon(dc, star, 5);
  SetPolyFillMode(dc, WINDING);
  WithPen(dc, CreatePen(PS_DOT, 1, RGB(120, 0, 0)), [](HDC d) {
    POINT s[] = {{120, 15}, {140, 80}, {85, 40}, {155, 40}, {100, 80}};
    Polygon(d, s, 5);
  });
  WithPen(dc, CreatePen(PS_SOLID, 2, RGB(0, 0, 0)), [](HDC d) {
    POINT t[] = {{10, 80}, {70, 118}, {30, 100}};
    Polygon(d, t, 3);
  });
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(brush);
}

void Fills(HDC dc) {
  HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 0, 180));
  HBRUSH solid = CreateSolidBrush(RGB(250, 120, 0));
  RECT r1{5, 5, 60, 40};
  FillRect(dc, &r1, solid);
  SetBkColor(dc, RGB(255, 250, 200));
  RECT r2{65, 5, 120, 40};
  FillRect(dc, &r2, hatch);
  SetBkMode(dc, TRANSPARENT);
  RECT r3{125, 5, 155, 60};
  FillRect(dc, &r3, hatch);  // the hatch's gaps stay
  SetBkMode(dc, OPAQUE);
  SelectObject(dc, hatch);
  PatBlt(dc, 10, 50, 50, 30, PATCOPY);
  SelectObject(dc, solid);
  // Exclusive-or over the lower right part of the hatched block before it, so both the overlap and
  // the bare page are covered.
  PatBlt(dc, 30, 60, 50, 30, PATINVERT);
  PatBlt(dc, 40, 85, -30, 20, DSTINVERT);  // a negative extent
  PatBlt(dc, 90, 50, 20, 20, BLACKNESS);
  PatBlt(dc, 95, 55, 10, 10, WHITENESS);
  RECT frame{90, 75, 150, 115};
  FrameRect(dc, &frame, hatch);
  RECT invert{100, 80, 140, 100};
  // Lies wholly inside the hatched frame, so it inverts what earlier calls left there and not the
  // frame itself.
  InvertRect(dc, &invert);
  RECT focus{85, 20, 150, 70};
  // The focus rectangle is drawn by exclusive-or too, so its dots depend on the fills it crosses.
  DrawFocusRect(dc, &focus);
  HRGN round = CreateEllipticRgn(0, 70, 60, 118);
  FillRgn(dc, round, hatch);
  DeleteObject(round);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(hatch);
  DeleteObject(solid);
}

void Blits(HDC dc) {
  SourceBitmap mono(40, 30, 1), indexed(40, 30, 8), rgb(40, 30, 24);
  SetTextColor(dc, RGB(0, 0, 150));
  SetBkColor(dc, RGB(255, 255, 160));
  BitBlt(dc, 2, 2, 40, 30, mono.dc, 0, 0, SRCCOPY);
  BitBlt(dc, 45, 2, 40, 30, indexed.dc, 0, 0, SRCCOPY);
  BitBlt(dc, 88, 2, 40, 30, rgb.dc, 0, 0, SRCCOPY);
  BitBlt(dc, 60, 10, 40, 30, mono.dc, 0, 0, SRCAND);
  // Starting at (5,3) in a 40 by 30 source, a blit of the full size asks for 5 columns and 3 rows
  // that the source does not have.
  BitBlt(dc, 100, 15, 40, 30, indexed.dc, 5, 3, SRCINVERT);
  HBRUSH brush = CreateHatchBrush(HS_BDIAGONAL, RGB(0, 120, 0));
  SelectObject(dc, brush);
  // MERGECOPY combines the source with the selected brush by AND, so the hatch has to be in the DC
  // by now.
  BitBlt(dc, 120, 30, 35, 25, rgb.dc, 0, 0, MERGECOPY);
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, 2, 40, 80, 45, rgb.dc, 0, 0, 40, 30, SRCCOPY);
  // Halving both sides makes each page pixel stand for 2 by 2 source pixels, which this mode joins
  // by AND, so black wins.
  SetStretchBltMode(dc, BLACKONWHITE);
  StretchBlt(dc, 85, 60, 20, 15, mono.dc, 0, 0, 40, 30, SRCCOPY);
  SetStretchBltMode(dc, HALFTONE);
  StretchBlt(dc, 110, 60, 25, 18, indexed.dc, 0, 0, 40, 30, SRCCOPY);
  // Still in HALFTONE mode, now with an OR onto the page.
  StretchBlt(dc, 2, 88, 50, 30, indexed.dc, 0, 0, 40, 30, SRCPAINT);
  StretchBlt(dc, 100, 115, 50, -30, rgb.dc, 0, 0, 40, 30, SRCCOPY);  // mirrored
  BitBlt(dc, 60, 90, 40, 30, rgb.dc, 20, 10, SRCCOPY);                 // reaching past the source
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(brush);
}

void DibTransfers(HDC dc) {
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD colors[256];
  } info{};
  info.h.biSize = sizeof(BITMAPINFOHEADER);
  info.h.biWidth = 16;
  info.h.biHeight = 12;
  info.h.biPlanes = 1;
  info.h.biBitCount = 24;
  // Rows are padded to 4 bytes: 16 pixels of 24 bits are 384 bits, 12 DWORDs or 48 bytes, and 12
  // rows make 576.
  std::vector<BYTE> rgb(static_cast<size_t>(((16 * 24 + 31) / 32) * 4) * 12);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<BYTE>(i * 37);
  StretchDIBits(dc, 5, 5, 64, 48, 0, 0, 16, 12, rgb.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                SRCCOPY);
  StretchDIBits(dc, 80, 5, 16, 12, 0, 0, 16, 12, rgb.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                SRCCOPY);
  // The same header is reused with a colour table. A row of 16 one-byte pixels is already a
  // multiple of 4, so the buffer needs no padding.
  info.h.biBitCount = 8;
  for (int i = 0; i < 256; ++i) info.colors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i / 2), 90, 0};
  std::vector<BYTE> indexed(static_cast<size_t>(16) * 12);
  for (size_t i = 0; i < indexed.size(); ++i) indexed[i] = static_cast<BYTE>(i * 11);
  // Takes an inner part of 12 by 9 pixels, so the source offset matters as well as the scale.
  StretchDIBits(dc, 80, 30, 70, 60, 2, 2, 12, 9, indexed.data(), reinterpret_cast<BITMAPINFO*>(&info),
                DIB_RGB_COLORS, SRCCOPY);
  SetDIBitsToDevice(dc, 10, 70, 16, 12, 0, 0, 0, 12, indexed.data(), reinterpret_cast<BITMAPINFO*>(&info),
                    DIB_RGB_COLORS);
}

// Destinations much larger than the page, with a source pixel's edge on the
// page: once plain, once mirrored (which the engine stretches first, and
// used to size a surface of the whole destination), once through a DIB with
// a raster operation.
void HugeStretches(HDC dc) {
  SourceBitmap rgb(40, 30, 24);
  SetStretchBltMode(dc, COLORONCOLOR);
  // 50000 pixels a source column, 66666.7 a row: columns 19 and 20 meet at
  // x 80, rows 14 and 15 at y 60.
  StretchBlt(dc, 80 - 20 * 50000, 60 - 1000000, 2000000, 2000000, rgb.dc, 0, 0, 40, 30, SRCCOPY);
  // Runs left from x 2000099 to about 100, so the page shows the source's last column and first
  // row, as one block from about (100,70) to the corner.
  StretchBlt(dc, 100 + 2000000 - 1, 70, -2000000, 2000000, rgb.dc, 0, 0, 40, 30, SRCCOPY);
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD colors[2];
  } info{};
  info.h.biSize = sizeof(BITMAPINFOHEADER);
  info.h.biWidth = 2;
  info.h.biHeight = 2;
  info.h.biPlanes = 1;
  info.h.biBitCount = 24;
  // Two bottom-up rows of 6 bytes and 2 of padding: blue and green below, red and white above.
  const BYTE pixels[16] = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
  // Each source column is 1500000 wide and they meet near x 20. Mirrored, red falls to the right
  // of it and white to the left; a row is 500000 high, so the page holds just the upper one.
  StretchDIBits(dc, 20 + 3000000 / 2, 10, -3000000, 1000000, 0, 0, 2, 2, pixels,
                reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCINVERT);
}

// Pictures larger than the paper, as a page printed at the printer's
// resolution is: 4- and 1-bit sources stretched past the page's right and
// bottom; 4-bit blits from a pixel starting a byte and from one inside it.
void PagesPastThePaper(HDC dc) {
  SourceBitmap indexed(40, 30, 4), mono(40, 30, 1);
  SetStretchBltMode(dc, COLORONCOLOR);
  // Reaches x 180 and y 151 on a page of 160 by 120.
  StretchBlt(dc, 30, 50, 150, 101, indexed.dc, 0, 0, 40, 30, SRCCOPY);
  SetTextColor(dc, RGB(0, 0, 150));
  SetBkColor(dc, RGB(255, 255, 160));
  // Starts 7 pixels left of the page and runs to y 137, so it is cut on two sides.
  StretchBlt(dc, -7, 90, 61, 47, mono.dc, 0, 0, 40, 30, SRCCOPY);
  BitBlt(dc, 2, 2, 40, 30, indexed.dc, 0, 0, SRCCOPY);
  // Column 7 is the second half of the fourth byte, so pixels have to be shifted by 4 bits on the
  // way.
  BitBlt(dc, 50, 2, 33, 30, indexed.dc, 7, 3, SRCCOPY);
}

void Text(HDC dc) {
  HFONT arial = CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  HFONT under = CreateFont(-12, 0, 0, 0, FW_BOLD, 1, 1, 1, ANSI_CHARSET, 0, 0, 0, 0, "Times New Roman");
  HGDIOBJ old = SelectObject(dc, arial);
  SetTextColor(dc, RGB(0, 0, 120));
  SetBkMode(dc, TRANSPARENT);
  TextOutW(dc, 4, 2, u"Printed text", 12);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(255, 230, 150));
  TextOutA(dc, 4, 20, "Opaque run", 10);
  RECT box{100, 2, 156, 30};
  ExtTextOutW(dc, 102, 6, ETO_OPAQUE | ETO_CLIPPED, &box, u"Clipped words", 13, nullptr);
  RECT fill{100, 34, 156, 50};
  SetBkMode(dc, TRANSPARENT);
  // ETO_OPAQUE fills the rectangle although the background mode is transparent.
  ExtTextOutW(dc, 100, 34, ETO_OPAQUE, &fill, u"ok", 2, nullptr);
  RECT bar{100, 52, 156, 56};
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &bar, u"", 0, nullptr);  // no text: the rectangle alone
  SelectObject(dc, under);
  SetTextColor(dc, RGB(150, 0, 0));
  RECT para{4, 40, 90, 90};
  // DrawText takes the ampersand out and underlines the letter after it.
  DrawTextA(dc, "Word &wrapped paragraph of text, drawn by DrawText", -1, &para, DT_WORDBREAK);
  HRGN clip = CreateRectRgn(60, 90, 140, 112);
  SelectClipRgn(dc, clip);
  SetTextAlign(dc, TA_BASELINE | TA_CENTER);
  TextOutW(dc, 100, 105, u"Centred on its baseline", 23);
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  // SetWorldTransform fails unless the DC is in advanced mode.
  SetGraphicsMode(dc, GM_ADVANCED);
  // Scales by 1.5 about the origin, so the text asked for at (4,62) starts at (6,93).
  XFORM scale{1.5f, 0, 0, 1.5f, 0, 0};
  SetWorldTransform(dc, &scale);
  SelectObject(dc, arial);
  TextOutW(dc, 4, 62, u"Scaled", 6);
  // The identity has to come first: a DC does not go back to GM_COMPATIBLE while another transform
  // is set.
  ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
  SetGraphicsMode(dc, GM_COMPATIBLE);
  SelectObject(dc, old);
  DeleteObject(arial);
  DeleteObject(under);
}

void ClippedShapes(HDC dc) {
  HRGN a = CreateRectRgn(10, 10, 80, 70), b = CreateEllipticRgn(60, 30, 150, 110);
  // The union of a rectangle and an ellipse is no longer a rectangle, so the drawing below runs
  // under a clip made of many pieces.
  CombineRgn(a, a, b, RGN_OR);
  SelectClipRgn(dc, a);
  HBRUSH brush = CreateSolidBrush(RGB(90, 0, 140));
  SelectObject(dc, brush);
  // The outline runs along the page's edges, outside the clip, so what lands is the fill in the
  // shape of the clip.
  WithPen(dc, CreatePen(PS_DASHDOT, 1, RGB(0, 0, 0)), [](HDC d) { Rectangle(d, 0, 0, 160, 120); });
  // Cuts a hole in the DC's clip. SelectClipRgn took a copy, so region `a` is unchanged.
  ExcludeClipRect(dc, 40, 40, 100, 80);
  POINT tri[] = {{0, 119}, {80, 0}, {159, 119}};
  SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
  Polygon(dc, tri, 3);
  MoveToEx(dc, 0, 60, nullptr);
  LineTo(dc, 160, 60);
  // Moves the ellipse to (20,10)-(80,50); the clip is kept in device units and stays in place.
  SetViewportOrgEx(dc, 20, 10, nullptr);
  Ellipse(dc, 0, 0, 60, 40);
  SetViewportOrgEx(dc, 0, 0, nullptr);
  SelectClipRgn(dc, nullptr);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(brush);
  DeleteObject(a);
  DeleteObject(b);
}

void Patterns(HDC dc) {
  // One WORD a row, as CreateBitmap wants rows aligned to 2 bytes. The first four rows are a
  // checkerboard, the rest alternate between full and empty; a 0 bit is painted in the text colour
  // and a 1 bit in the background colour.
  const WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xFF, 0x00, 0xFF, 0x00};
  HBITMAP mono = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH pattern = CreatePatternBrush(mono);
  SetTextColor(dc, RGB(0, 100, 0));
  SetBkColor(dc, RGB(250, 250, 0));
  SelectObject(dc, pattern);
  // Shifts the 8 by 8 tile by (3,2), so it does not line up with the page's corner.
  SetBrushOrgEx(dc, 3, 2, nullptr);
  PatBlt(dc, 5, 5, 70, 50, PATCOPY);
  Rectangle(dc, 80, 5, 150, 60);
  SourceBitmap colour(8, 8, 24);
  HBRUSH colour_pattern = CreatePatternBrush(colour.bitmap);
  SelectObject(dc, colour_pattern);
  Ellipse(dc, 10, 60, 90, 115);
  RECT r{95, 65, 155, 115};
  FillRect(dc, &r, colour_pattern);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(pattern);
  DeleteObject(colour_pattern);
  DeleteObject(mono);
}

}  // namespace

// Wide lines under exclusive-or (each pixel inverted once, joined round) and
// a glyph far larger than the page, of which only a part of its ring shows.
void WideAndHuge(HDC dc) {
  SetROP2(dc, R2_XORPEN);
  WithPen(dc, CreatePen(PS_SOLID, 9, RGB(255, 255, 255)), [](HDC d) {
    POINT zigzag[] = {{10, 10}, {140, 30}, {20, 60}, {150, 100}};
    Polyline(d, zigzag, 4);
    // Both ends lie off the page, and the line crosses the zigzag, where the two inversions
    // cancel.
    MoveToEx(d, 80, -20, nullptr);
    LineTo(d, 60, 140);
  });
  SetROP2(dc, R2_COPYPEN);
  WithPen(dc, CreatePen(PS_SOLID, 6, RGB(200, 0, 90)), [](HDC d) {
    POINT closed[] = {{100, 60}, {150, 70}, {120, 110}};
    SelectObject(d, GetStockObject(NULL_BRUSH));
    Polygon(d, closed, 3);
    SelectObject(d, GetStockObject(WHITE_BRUSH));
  });
  HFONT huge = CreateFont(-3000, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  HGDIOBJ old = SelectObject(dc, huge);
  SetTextColor(dc, RGB(0, 90, 0));
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_BASELINE);
  TextOutW(dc, -970, 1880, u"O", 1);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  SelectObject(dc, old);
  DeleteObject(huge);
}

// The table is built on the first call and lives until the program ends, so references into it
// stay good. The names also become part of the PNG file names in the page tests.
const std::vector<Scene>& Scenes() {
  static const std::vector<Scene> scenes = {
      {"lines with every pen style", Lines},
      {"rectangles", Rectangles},
      {"ellipses", Ellipses},
      {"polygons in both fill modes", Polygons},
      {"FillRect, PatBlt, FrameRect, focus and FillRgn", Fills},
      {"blits from 1-, 8- and 24-bit DCs", Blits},
      {"StretchDIBits and SetDIBitsToDevice", DibTransfers},
      {"stretches much larger than the page", HugeStretches},
      {"pictures larger than the paper", PagesPastThePaper},
      {"clipped and transformed text", Text},
      {"shapes under complex clips", ClippedShapes},
      {"pattern brushes", Patterns},
      {"wide lines under XOR and a glyph larger than the page", WideAndHuge},
  };
  return scenes;
}

}  // namespace lumaro::test
