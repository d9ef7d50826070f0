// The palette bitmap window: placement, painting and the palette messages.
#include "printing/ui/drvsheet/palette_window.h"

#include "platform/gdi/gdi.h"
#include "platform/paint/paint.h"
#include "uikit/widgetlib/dib_palette.h"

// Places a child window against a reference rectangle and paints a bitmap resource in it.
// AddBitmapWnd turns the reference into a point with Anchor, and the constructor turns that point
// and the bitmap's size into the window rectangle with Place, so both must get the same style. The
// constructor keeps just the size and palette; OnPaint loads the pixels again for each paint. The
// two palette handlers realise that same palette and invalidate the window when colours were
// remapped.
BEGIN_MESSAGE_MAP(CBitmapPaletteWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_PALETTECHANGED()
  ON_WM_QUERYNEWPALETTE()
END_MESSAGE_MAP()

POINT CBitmapPaletteWnd::Anchor(const RECT& r, int style) {
  const int midX = r.left + (r.right - r.left) / 2, midY = r.top + (r.bottom - r.top) / 2;
  switch (style) {
    case kAttachCentre: return {midX, midY};
    case kAttachRight: return {r.right, midY};
    case kAttachLeft: return {r.left, midY};
    case kAttachBelow: return {midX, r.bottom};
    case kAttachAbove: return {midX, r.top};
    default: return {r.left, r.top};
  }
}

// Counterpart of Anchor: the point is where the picture touches the reference. For a reference of
// x 100 to 200 and y 50 to 90, kAttachRight anchors at (200, 70), and a 40 x 20 picture gets {200,
// 60, 240, 80}.
RECT CBitmapPaletteWnd::Place(POINT p, int style, SIZE s) {
  POINT at = p;
  switch (style) {
    case kAttachCentre: at = {p.x - s.cx / 2, p.y - s.cy / 2}; break;
    case kAttachRight: at = {p.x, p.y - s.cy / 2}; break;
    case kAttachLeft: at = {p.x - s.cx, p.y - s.cy / 2}; break;
    case kAttachBelow: at = {p.x - s.cx / 2, p.y}; break;
    case kAttachAbove: at = {p.x - s.cx / 2, p.y - s.cy}; break;
    default: break;
  }
  return {at.x, at.y, at.x + s.cx, at.y + s.cy};
}

CBitmapPaletteWnd* CBitmapPaletteWnd::AddBitmapWnd(HMODULE module, CWnd* parent, HWND reference, UINT picture,
                                                   UINT mask, int style, int dx, int dy) {
  if (!parent || !parent->m_hWnd || picture == 0) return nullptr;
  // With no reference this empty rectangle has all its anchors at (dx, dy), whatever the style.
  // The offsets are then zeroed so that they are not added twice.
  RECT r{dx, dy, dx, dy};
  if (reference) {
    ::GetWindowRect(reference, &r);
    parent->ScreenToClient(&r);
  } else {
    dx = dy = 0;  // the offsets were the point
  }
  POINT p = Anchor(r, style);
  p.x += dx;
  p.y += dy;
  auto* wnd = new CBitmapPaletteWnd(module, picture, mask, p, style, parent, 0xFFFF);
  if (!wnd->m_hWnd) {
    delete wnd;
    return nullptr;
  }
  return wnd;
}

CBitmapPaletteWnd::CBitmapPaletteWnd(HMODULE module, UINT picture, UINT mask, POINT point, int style, CWnd* parent,
                                     UINT id)
    : module_(module), picture_(picture), mask_(mask) {
  if (picture == 0) return;
  // This load serves to fetch the palette and the dimensions; the bitmap is deleted as soon as it
  // is measured. If it fails, no window is created and m_hWnd stays null, which AddBitmapWnd
  // tests.
  HBITMAP loaded = widgetlib::LoadScreenBitmapResource(module, picture, &palette_, TRUE);
  if (!loaded) return;
  BITMAP info{};
  GetObject(loaded, sizeof info, &info);
  DeleteObject(loaded);
  width_ = info.bmWidth;
  height_ = info.bmHeight;
  Create(nullptr, "", WS_CHILD | WS_VISIBLE, Place(point, style, SIZE{width_, height_}), parent, id);
}

CBitmapPaletteWnd::~CBitmapPaletteWnd() {
  if (palette_) DeleteObject(palette_);
}

void CBitmapPaletteWnd::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  HDC mem = CreateCompatibleDC(dc);
  HPALETTE oldDcPalette{}, oldMemPalette{};
  // The palette goes into both contexts before the bitmaps are loaded, because the loader is
  // handed dc with the palette already realised in it.
  if (palette_) {
    oldDcPalette = SelectPalette(dc, palette_, FALSE);
    RealizePalette(dc);
    oldMemPalette = SelectPalette(mem, palette_, FALSE);
    RealizePalette(mem);
  }
  HBITMAP picture = widgetlib::LoadBitmapResource(module_, picture_, dc, nullptr, FALSE);
  HBITMAP mask = mask_ ? widgetlib::LoadBitmapResource(module_, mask_, dc, nullptr, FALSE) : HBITMAP{};
  if (picture && mask) {
    // The window's content AND the mask, OR the picture.
    HDC work = CreateCompatibleDC(dc);
    // Made compatible with dc, not work: a new memory context holds a monochrome bitmap, and a
    // canvas matched to it would lose the colours.
    HBITMAP canvas = CreateCompatibleBitmap(dc, width_, height_);
    HGDIOBJ oldCanvas = SelectObject(work, canvas);
    // OnEraseBkgnd erases nothing, so dc still shows what lay behind the window. White mask pixels
    // keep it and black ones clear it for the picture; the picture must be black where the mask is
    // white, or the OR would tint the background.
    BitBlt(work, 0, 0, width_, height_, dc, 0, 0, SRCCOPY);
    HGDIOBJ oldMem = SelectObject(mem, mask);
    BitBlt(work, 0, 0, width_, height_, mem, 0, 0, SRCAND);
    SelectObject(mem, picture);
    BitBlt(work, 0, 0, width_, height_, mem, 0, 0, SRCPAINT);
    BitBlt(dc, 0, 0, width_, height_, work, 0, 0, SRCCOPY);
    SelectObject(mem, oldMem);
    SelectObject(work, oldCanvas);
    DeleteObject(canvas);
    DeleteDC(work);
  } else if (picture) {
    HGDIOBJ old = SelectObject(mem, picture);
    BitBlt(dc, 0, 0, width_, height_, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
  }
  if (picture) DeleteObject(picture);
  if (mask) DeleteObject(mask);
  // The old palettes go back first, since the destructor deletes palette_ and it must not stay
  // selected in a context.
  if (oldMemPalette) SelectPalette(mem, oldMemPalette, FALSE);
  if (oldDcPalette) SelectPalette(dc, oldDcPalette, FALSE);
  DeleteDC(mem);
  EndPaint(m_hWnd, &ps);
}

void CBitmapPaletteWnd::OnPaletteChanged(CWnd* changer) {
  // Realising a palette can itself send this message, so the window ignores changes it caused.
  if (!palette_ || changer == this) return;
  HDC dc = ::GetDC(m_hWnd);
  HPALETTE old = SelectPalette(dc, palette_, TRUE);
  if (RealizePalette(dc) > 0) Invalidate(FALSE);
  SelectPalette(dc, old, TRUE);
  ::ReleaseDC(m_hWnd, dc);
  OnQueryNewPalette();
}

BOOL CBitmapPaletteWnd::OnQueryNewPalette() {
  if (!palette_) return CWnd::OnQueryNewPalette();
  HDC dc = ::GetDC(m_hWnd);
  HPALETTE old = SelectPalette(dc, palette_, FALSE);
  const UINT changed = RealizePalette(dc);
  SelectPalette(dc, old, FALSE);
  ::ReleaseDC(m_hWnd, dc);
  if (changed > 0) Invalidate(FALSE);
  return static_cast<BOOL>(changed);
}
