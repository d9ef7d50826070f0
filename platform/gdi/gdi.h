// The drawing layer: device contexts over memory bitmaps, with the Windows
// calls the suite paints with. Every DC draws into a bitmap of this process
// (a memory bitmap, a DIB section, or a window's backing bitmap), so anything
// drawn can be read back pixel by pixel or written out as PNG.
#pragma once

#include "platform/base/export.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/printing.h"
#include "platform/gdi/rect.h"

// ---- Device contexts ----
PLATFORM_API HDC CreateCompatibleDC(HDC hdc);
PLATFORM_API BOOL DeleteDC(HDC hdc);
PLATFORM_API HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj);
PLATFORM_API HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
PLATFORM_API BOOL DeleteObject(HGDIOBJ obj);
PLATFORM_API HGDIOBJ GetStockObject(int which);
PLATFORM_API int GetObjectA(HGDIOBJ obj, int size, LPVOID out);
PLATFORM_API int GetObjectW(HGDIOBJ obj, int size, LPVOID out);
inline int GetObject(HGDIOBJ obj, int size, LPVOID out) { return GetObjectA(obj, size, out); }
PLATFORM_API DWORD GetObjectType(HGDIOBJ obj);
PLATFORM_API DWORD GetObjectType(HDC hdc);
PLATFORM_API int SaveDC(HDC hdc);
PLATFORM_API BOOL RestoreDC(HDC hdc, int saved);
PLATFORM_API int GetDeviceCaps(HDC hdc, int index);

PLATFORM_API COLORREF SetTextColor(HDC hdc, COLORREF color);
PLATFORM_API COLORREF GetTextColor(HDC hdc);
PLATFORM_API COLORREF SetBkColor(HDC hdc, COLORREF color);
PLATFORM_API COLORREF GetBkColor(HDC hdc);
PLATFORM_API int SetBkMode(HDC hdc, int mode);
PLATFORM_API int GetBkMode(HDC hdc);
PLATFORM_API int SetROP2(HDC hdc, int mode);
PLATFORM_API int GetROP2(HDC hdc);
PLATFORM_API int SetStretchBltMode(HDC hdc, int mode);
PLATFORM_API int GetStretchBltMode(HDC hdc);
PLATFORM_API int SetPolyFillMode(HDC hdc, int mode);
PLATFORM_API UINT SetTextAlign(HDC hdc, UINT align);
PLATFORM_API UINT GetTextAlign(HDC hdc);
// Extra pixels for the break characters of the next TextOut and
// GetTextExtentPoint32; (0, 0) adds nothing.
PLATFORM_API BOOL SetTextJustification(HDC hdc, int extra, int count);
// MM_TEXT, or MM_ANISOTROPIC, which keeps the window and viewport extents
// (a print preview's scale from printer to screen pixels) and converts the
// clip box into them; drawing under it stays one to one. Going back to
// MM_TEXT sets both extents to (1, 1).
PLATFORM_API int SetMapMode(HDC hdc, int mode);
PLATFORM_API int GetMapMode(HDC hdc);
PLATFORM_API BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE old);
PLATFORM_API BOOL GetWindowExtEx(HDC hdc, LPSIZE out);
PLATFORM_API BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE old);
PLATFORM_API BOOL GetViewportExtEx(HDC hdc, LPSIZE out);
PLATFORM_API BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old);
PLATFORM_API BOOL GetViewportOrgEx(HDC hdc, LPPOINT out);
PLATFORM_API BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old);
PLATFORM_API BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old);
PLATFORM_API BOOL GetWindowOrgEx(HDC hdc, LPPOINT out);
PLATFORM_API BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT old);
PLATFORM_API int SetGraphicsMode(HDC hdc, int mode);
PLATFORM_API int GetGraphicsMode(HDC hdc);
// Only in the advanced graphics mode.
PLATFORM_API BOOL SetWorldTransform(HDC hdc, const XFORM* xform);
PLATFORM_API BOOL ModifyWorldTransform(HDC hdc, const XFORM* xform, DWORD mode);
PLATFORM_API BOOL GetWorldTransform(HDC hdc, XFORM* xform);
PLATFORM_API BOOL CombineTransform(XFORM* out, const XFORM* first, const XFORM* second);
PLATFORM_API DWORD SetMapperFlags(HDC hdc, DWORD flags);
// Drawing is done when each call returns: nothing is queued.
PLATFORM_API BOOL GdiFlush();
PLATFORM_API BOOL LPtoDP(HDC hdc, LPPOINT points, int count);
PLATFORM_API BOOL DPtoLP(HDC hdc, LPPOINT points, int count);

// ---- Bitmaps ----
PLATFORM_API HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits);
PLATFORM_API HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
PLATFORM_API HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                      DWORD offset);
PLATFORM_API HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                                    const BITMAPINFO* info, UINT usage);
PLATFORM_API int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
                           UINT usage);
PLATFORM_API int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits,
                           const BITMAPINFO* info, UINT usage);
PLATFORM_API int StretchDIBits(HDC hdc, int x, int y, int width, int height, int src_x, int src_y, int src_width,
                               int src_height, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
PLATFORM_API int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int src_x, int src_y,
                                   UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
PLATFORM_API COLORREF GetPixel(HDC hdc, int x, int y);
PLATFORM_API COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);

// ---- Blits ----
PLATFORM_API BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y, DWORD rop);
PLATFORM_API BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y,
                             int src_width, int src_height, DWORD rop);
PLATFORM_API BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);

// ---- Pens, brushes and shapes ----
PLATFORM_API HPEN CreatePen(int style, int width, COLORREF color);
PLATFORM_API HPEN CreatePenIndirect(const LOGPEN* pen);
PLATFORM_API HBRUSH CreateSolidBrush(COLORREF color);
PLATFORM_API HBRUSH CreateHatchBrush(int hatch, COLORREF color);
PLATFORM_API HBRUSH CreatePatternBrush(HBITMAP bitmap);
PLATFORM_API HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
PLATFORM_API int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
PLATFORM_API int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
PLATFORM_API BOOL InvertRect(HDC hdc, const RECT* rect);
PLATFORM_API BOOL DrawFocusRect(HDC hdc, const RECT* rect);
PLATFORM_API BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old);
PLATFORM_API BOOL LineTo(HDC hdc, int x, int y);
PLATFORM_API BOOL Polyline(HDC hdc, const POINT* points, int count);
PLATFORM_API BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
PLATFORM_API BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
PLATFORM_API BOOL Polygon(HDC hdc, const POINT* points, int count);

// ---- Regions and clipping ----
PLATFORM_API HRGN CreateRectRgn(int left, int top, int right, int bottom);
PLATFORM_API HRGN CreateRectRgnIndirect(const RECT* rect);
PLATFORM_API HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
PLATFORM_API HRGN CreateEllipticRgnIndirect(const RECT* rect);
PLATFORM_API HRGN CreatePolygonRgn(const POINT* points, int count, int fill_mode);
PLATFORM_API BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
PLATFORM_API int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
PLATFORM_API BOOL EqualRgn(HRGN a, HRGN b);
PLATFORM_API int OffsetRgn(HRGN rgn, int dx, int dy);
PLATFORM_API int GetRgnBox(HRGN rgn, LPRECT box);
PLATFORM_API BOOL PtInRegion(HRGN rgn, int x, int y);
PLATFORM_API BOOL RectInRegion(HRGN rgn, const RECT* rect);
PLATFORM_API BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush);
PLATFORM_API BOOL PaintRgn(HDC hdc, HRGN rgn);
PLATFORM_API int SelectClipRgn(HDC hdc, HRGN rgn);
PLATFORM_API int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode);
PLATFORM_API int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
PLATFORM_API int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
PLATFORM_API int GetClipBox(HDC hdc, LPRECT box);
PLATFORM_API int GetClipRgn(HDC hdc, HRGN rgn);
PLATFORM_API BOOL PtVisible(HDC hdc, int x, int y);
PLATFORM_API BOOL RectVisible(HDC hdc, const RECT* rect);

// ---- Palettes ----
PLATFORM_API HPALETTE CreatePalette(const LOGPALETTE* palette);
PLATFORM_API HPALETTE CreateHalftonePalette(HDC hdc);
PLATFORM_API HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL force_background);
PLATFORM_API UINT RealizePalette(HDC hdc);
PLATFORM_API BOOL UnrealizeObject(HGDIOBJ obj);
PLATFORM_API UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, LPPALETTEENTRY entries);
PLATFORM_API UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
PLATFORM_API UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color);
PLATFORM_API UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, LPPALETTEENTRY entries);
PLATFORM_API COLORREF GetNearestColor(HDC hdc, COLORREF color);

// ---- Fonts and text ----
PLATFORM_API HFONT CreateFontIndirectA(const LOGFONTA* font);
PLATFORM_API HFONT CreateFontIndirectW(const LOGFONTW* font);
PLATFORM_API HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                               DWORD underline, DWORD strike_out, DWORD charset, DWORD out_precision,
                               DWORD clip_precision, DWORD quality, DWORD pitch_and_family, LPCSTR face);
inline HFONT CreateFontIndirect(const LOGFONTA* font) { return CreateFontIndirectA(font); }
inline HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                        DWORD underline, DWORD strike_out, DWORD charset, DWORD out_precision,
                        DWORD clip_precision, DWORD quality, DWORD pitch_and_family, LPCSTR face) {
  return CreateFontA(height, width, escapement, orientation, weight, italic, underline, strike_out, charset,
                     out_precision, clip_precision, quality, pitch_and_family, face);
}
PLATFORM_API BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* metrics);
PLATFORM_API BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics);
PLATFORM_API BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, LPSIZE size);
PLATFORM_API BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, LPSIZE size);
PLATFORM_API int GetTextFaceA(HDC hdc, int count, LPSTR face);
PLATFORM_API BOOL GetCharWidth32A(HDC hdc, UINT first, UINT last, LPINT widths);
// One character's glyph in the DC's font: GGO_METRICS fills the metrics only,
// GGO_BITMAP also its one-bit bitmap, rows from the top, each padded to 32
// bits, most significant bit first. The answer is the bitmap's size in bytes
// (0 for a blank glyph, whose black box is 1 x 1), GDI_ERROR on failure. Only
// the identity matrix is supported.
PLATFORM_API DWORD GetGlyphOutlineW(HDC hdc, UINT character, UINT format, GLYPHMETRICS* metrics, DWORD size,
                                    LPVOID buffer, const MAT2* matrix);
// The selected font's metrics with its underscore and strike-out bars, at
// its own size. Without a buffer (or with size 0), the size the answer needs;
// otherwise that size when `size` holds it, else 0.
PLATFORM_API UINT GetOutlineTextMetricsW(HDC hdc, UINT size, OUTLINETEXTMETRICW* metrics);
PLATFORM_API BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int count);
// Tabs move on to the next of `tabs` (pixels from `origin`); one stop
// repeats, none means every eight average characters. Answers the width in
// the low word and the height in the high word.
PLATFORM_API LONG TabbedTextOutA(HDC hdc, int x, int y, LPCSTR text, int count, int tab_count, const int* tabs,
                                 int origin);
PLATFORM_API BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count);
PLATFORM_API BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                              const INT* dx);
PLATFORM_API BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                              const INT* dx);
PLATFORM_API int DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format);
PLATFORM_API int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format);
inline BOOL GetTextMetrics(HDC hdc, TEXTMETRICA* metrics) { return GetTextMetricsA(hdc, metrics); }
inline BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, LPSIZE size) {
  return GetTextExtentPoint32A(hdc, text, count, size);
}
inline BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) { return TextOutA(hdc, x, y, text, count); }
inline BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                       const INT* dx) {
  return ExtTextOutA(hdc, x, y, options, rect, text, count, dx);
}
inline int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
  return DrawTextA(hdc, text, count, rect, format);
}

// ---- System colours and metrics ----
PLATFORM_API DWORD GetSysColor(int index);
PLATFORM_API HBRUSH GetSysColorBrush(int index);
PLATFORM_API BOOL SetSysColors(int count, const INT* indexes, const COLORREF* colors);
PLATFORM_API int GetSystemMetrics(int index);
