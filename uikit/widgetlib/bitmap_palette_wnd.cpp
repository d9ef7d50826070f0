/*
 * Shows a bitmap in a child window placed against another control. AddBitmapWndEx turns the
 * control's rectangle into an anchor point with AnchorOnControl, and the constructor turns that
 * point into the window rectangle with PlaceByStyle, which also decides whether OnPaint stretches
 * the image. The constructor keeps the palette but not the bitmap; OnPaint loads image and mask
 * again each time from the current ids. A constructor that fails leaves m_hWnd null, and
 * AddBitmapWndEx relies on that.
 */
#include "uikit/widgetlib/bitmap_palette_wnd.h"

#include "uikit/widgetlib/dib_palette.h"

using widgetlib::DrawMaskedBitmap;
using widgetlib::LoadBitmapPalette;
using widgetlib::LoadBitmapResource;
using widgetlib::LoadScreenBitmapResource;

BEGIN_MESSAGE_MAP(CBitmapPaletteWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_SYSCOLORCHANGE()
  ON_WM_ERASEBKGND()
  ON_WM_NCHITTEST()
  ON_WM_PALETTECHANGED()
  ON_WM_QUERYNEWPALETTE()
END_MESSAGE_MAP()

CPoint CBitmapPaletteWnd::AnchorOnControl(const RECT& r, int style) {
  int mid_x = r.left + (r.right - r.left) / 2, mid_y = r.top + (r.bottom - r.top) / 2;
  switch (style) {
    case ATTACH_TOPLEFT: return CPoint(r.left, r.top);
    case ATTACH_CENTER: return CPoint(mid_x, mid_y);
    // Outside and inside styles share one point, and PlaceByStyle tells them apart. For a control
    // at (10,20)-(110,60) both right-hand styles give (110,40). A 16x16 bitmap then lies at
    // (110,32)-(126,48) for ATTACH_RIGHT and at (94,32)-(110,48) for ATTACH_INSIDE_RIGHT.
    case ATTACH_RIGHT:
    case ATTACH_INSIDE_RIGHT: return CPoint(r.right, mid_y);
    case ATTACH_LEFT:
    case ATTACH_INSIDE_LEFT: return CPoint(r.left, mid_y);
    case ATTACH_BELOW:
    case ATTACH_INSIDE_BOTTOM: return CPoint(mid_x, r.bottom);
    case ATTACH_ABOVE:
    case ATTACH_INSIDE_TOP: return CPoint(mid_x, r.top);
    default: return CPoint(r.left, r.top);  // stretched
  }
}

CRect CBitmapPaletteWnd::PlaceByStyle(POINT p, int style, SIZE b, SIZE stretched, BOOL* stretch) {
  *stretch = FALSE;
  switch (style) {
    case ATTACH_TOPLEFT: return CRect(CPoint(p.x, p.y), b);
    case ATTACH_CENTER: return CRect(CPoint(p.x - b.cx / 2, p.y - b.cy / 2), b);
    // The pairs here differ from those in AnchorOnControl: these two styles both extend to the
    // right of their point, one from the control's right edge and the other from its left edge.
    case ATTACH_RIGHT:
    case ATTACH_INSIDE_LEFT: return CRect(CPoint(p.x, p.y - b.cy / 2), b);
    case ATTACH_LEFT:
    case ATTACH_INSIDE_RIGHT: return CRect(CPoint(p.x - b.cx, p.y - b.cy / 2), b);
    case ATTACH_BELOW:
    case ATTACH_INSIDE_TOP: return CRect(CPoint(p.x - b.cx / 2, p.y), b);
    case ATTACH_ABOVE:
    case ATTACH_INSIDE_BOTTOM: return CRect(CPoint(p.x - b.cx / 2, p.y - b.cy), b);
    // ATTACH_STRETCH and unknown values end here and take the control's size instead of the
    // bitmap's. The cases must stay in step with AnchorOnControl, whose default gives the top-left
    // corner this rectangle starts from.
    default:
      *stretch = TRUE;
      return CRect(CPoint(p.x, p.y), stretched);
  }
}

CBitmapPaletteWnd::CBitmapPaletteWnd(HMODULE module, UINT image_id, UINT mask_id, POINT anchor, int attach_style,
                                     CWnd* parent, UINT control_id, DWORD style, int width, int height)
    : m_hModule(module), m_nImageID(image_id), m_nMaskID(mask_id) {
  if (!image_id) return;
  HBITMAP image = LoadScreenBitmapResource(module, image_id, &m_hPalette, TRUE);
  // Returning before Create leaves m_hWnd null, the only sign of failure a constructor gives here.
  if (!image) return;
  BITMAP bm{};
  GetObject(image, sizeof(bm), &bm);
  DeleteObject(image);
  m_nBitmapWidth = bm.bmWidth;
  m_nBitmapHeight = bm.bmHeight;
  // Sets m_bStretch as well, which must be known before the window first paints.
  CRect rect = PlaceByStyle(anchor, attach_style, SIZE{bm.bmWidth, bm.bmHeight}, SIZE{width, height}, &m_bStretch);
  Create(nullptr, "", style | WS_CHILD | WS_VISIBLE, rect, parent, control_id);
}

CBitmapPaletteWnd::~CBitmapPaletteWnd() {
  // The window goes first, while this object can still handle its messages and the palette those
  // may use exists.
  if (m_hWnd) DestroyWindow();
  if (m_hPalette) DeleteObject(m_hPalette);
}

CBitmapPaletteWnd* CBitmapPaletteWnd::AddBitmapWnd(HMODULE module, CWnd* parent, CWnd* anchor, UINT image_id,
                                                   UINT mask_id, int attach_style, SHORT dx, SHORT dy) {
  return AddBitmapWndEx(module, parent, anchor, image_id, mask_id, attach_style, dx, dy, 0);
}

// The object is made with new and handed to the caller. A null return means there was no parent,
// no image id or no window, and nothing is left to delete.
CBitmapPaletteWnd* CBitmapPaletteWnd::AddBitmapWndEx(HMODULE module, CWnd* parent, CWnd* anchor, UINT image_id,
                                                     UINT mask_id, int attach_style, SHORT dx, SHORT dy,
                                                     DWORD extra_style) {
  if (!parent || !image_id) return nullptr;
  CRect control(dx, dy, dx, dy);
  CPoint point;
  if (anchor) {
    anchor->GetWindowRect(&control);
    // A child window is placed in its parent's client coordinates, so the control's screen
    // rectangle is converted before the anchor is taken.
    parent->ScreenToClient(&control);
    point = AnchorOnControl(control, attach_style);
    point.Offset(dx, dy);
  } else {
    // The empty rectangle at (dx, dy): every anchor point is that point.
    point = AnchorOnControl(control, attach_style);
  }
  auto* wnd = new CBitmapPaletteWnd(module, image_id, mask_id, point, attach_style, parent, 0xFFFF, extra_style,
                                    control.Width(), control.Height());
  if (!wnd->m_hWnd) {
    delete wnd;
    return nullptr;
  }
  return wnd;
}

// Only the ids change. The window keeps its size, place and palette, and the next paint loads the
// new image.
void CBitmapPaletteWnd::ChangeBitmaps(UINT image_id, UINT mask_id) {
  m_nImageID = image_id;
  m_nMaskID = mask_id;
  Invalidate();
}

void CBitmapPaletteWnd::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  HDC mem = CreateCompatibleDC(dc);
  HPALETTE old_dc_palette = nullptr, old_mem_palette = nullptr;
  if (m_hPalette) {
    // The palette is selected and realised in both contexts before the bitmaps are loaded for this
    // one.
    old_dc_palette = SelectPalette(dc, m_hPalette, TRUE);
    RealizePalette(dc);
    old_mem_palette = SelectPalette(mem, m_hPalette, TRUE);
    RealizePalette(mem);
  }
  HBITMAP image = LoadBitmapResource(m_hModule, m_nImageID, dc, nullptr, FALSE);
  HBITMAP mask = m_nMaskID ? LoadBitmapResource(m_hModule, m_nMaskID, dc, nullptr, FALSE) : HBITMAP{};
  CRect client;
  GetClientRect(&client);
  if (image) {
    BITMAP bm{};
    GetObject(image, sizeof(bm), &bm);
    SIZE source{bm.bmWidth, bm.bmHeight};
    // Without stretching the image is drawn at its own size from the top-left corner, whatever
    // size the window has.
    CRect target = m_bStretch ? client : CRect(CPoint(0, 0), source);
    if (mask) {
      DrawMaskedBitmap(dc, target, image, mask, source);
    } else {
      HGDIOBJ old = SelectObject(mem, image);
      if (m_bStretch) StretchBlt(dc, 0, 0, client.Width(), client.Height(), mem, 0, 0, source.cx, source.cy, SRCCOPY);
      else BitBlt(dc, 0, 0, source.cx, source.cy, mem, 0, 0, SRCCOPY);
      // The bitmap must leave the context before DeleteObject can free it.
      SelectObject(mem, old);
    }
  }
  if (image) DeleteObject(image);
  if (mask) DeleteObject(mask);
  // The old palettes go back before the contexts are released.
  if (old_mem_palette) SelectPalette(mem, old_mem_palette, TRUE);
  if (old_dc_palette) SelectPalette(dc, old_dc_palette, TRUE);
  DeleteDC(mem);
  EndPaint(m_hWnd, &ps);
}

void CBitmapPaletteWnd::OnSysColorChange() {
  if (m_hPalette) {
    DeleteObject(m_hPalette);
    // Loaded from the current image id, so after ChangeBitmaps this takes the palette of the new
    // image.
    m_hPalette = LoadBitmapPalette(m_hModule, m_nImageID);
  }
  CWnd::OnSysColorChange();
}

// Reports the background as erased without painting, so what lies beneath stays visible through
// the masked parts.
BOOL CBitmapPaletteWnd::OnEraseBkgnd(CDC*) { return TRUE; }

// HTTRANSPARENT passes the mouse on to windows beneath that belong to the same thread.
LRESULT CBitmapPaletteWnd::OnNcHitTest(CPoint) { return HTTRANSPARENT; }

UINT CBitmapPaletteWnd::RealizeInWindow() { return widgetlib::RealizePaletteInWindow(m_hWnd, m_hPalette); }

void CBitmapPaletteWnd::OnPaletteChanged(CWnd* focus_window) {
  if (!m_hPalette) {
    CWnd::OnPaletteChanged(focus_window);
    return;
  }
  // This window's own realising sent the message, and answering it would start another round.
  if (focus_window == this) return;
  RealizeInWindow();
}

BOOL CBitmapPaletteWnd::OnQueryNewPalette() {
  if (!m_hPalette) return CWnd::OnQueryNewPalette();
  // TRUE only when realising changed at least one entry.
  return RealizeInWindow() != 0 ? TRUE : FALSE;
}
