// The preview picture: its fit within the template's place and its paint.
#include "viewer/docscope/adjust/preview_static.h"

#include "viewer/docscope/app/viewer_app.h"

// Fits the preview control around its bitmap and paints that bitmap through the imaging kit. The
// template's rectangle and the border are measured at the first fit and kept, so later fits centre
// in the original place and not in the last one. Painting takes the bitmap's size afresh, so the
// control must be fitted again whenever that size changes.
BEGIN_MESSAGE_MAP(CPreviewStatic, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CPreviewStatic::CPreviewStatic() : m_rcLayout(0, 0, 0, 0), m_rcCurrent(0, 0, 0, 0) {}

namespace {

// A window's rectangle relative to the top-left of its parent's window rectangle.
CRect RelativeToParent(const CWnd* wnd) {
  RECT parent{}, own{};
  wnd->GetParent()->GetWindowRect(&parent);
  wnd->GetWindowRect(&own);
  return CRect(own.left - parent.left, own.top - parent.top, own.right - parent.left, own.bottom - parent.top);
}

}  // namespace

void CPreviewStatic::FitToImage() {
  if (!m_hWnd || !GetParent()) return;
  if (m_nBorder == -1) {
    m_rcLayout = RelativeToParent(this);
    RECT window{}, client{};
    GetWindowRect(&window);
    GetClientRect(&client);
    m_nBorder = (window.right - window.left) - (client.right - client.left);
  }
  const int w = m_pBitmap && m_pBitmap->allocated ? m_pBitmap->width : 0;
  const int h = m_pBitmap && m_pBitmap->allocated ? m_pBitmap->height : 0;
  // A place 200 high with a bitmap 100 high and a border of 2 leaves (200 - 100 - 2) / 2 = 49
  // above and below. A bitmap larger than the place gives a negative margin and hangs over on both
  // sides.
  const int top = m_rcLayout.top + (m_rcLayout.Height() - h - m_nBorder) / 2;
  const int left = m_rcLayout.left + (m_rcLayout.Width() - w - m_nBorder) / 2;
  m_rcCurrent = CRect(left, top, left + w + m_nBorder, top + h + m_nBorder);
  // The parent's client coordinates: its window rectangle's origin may lie outside them.
  RECT parent_window{};
  GetParent()->GetWindowRect(&parent_window);
  POINT origin{parent_window.left, parent_window.top};
  GetParent()->ScreenToClient(&origin);
  CRect layout = m_rcLayout, place = m_rcCurrent;
  layout.OffsetRect(origin.x, origin.y);
  place.OffsetRect(origin.x, origin.y);
  // The whole place is erased, since a smaller picture uncovers ground the last one occupied.
  GetParent()->InvalidateRect(&layout, TRUE);
  MoveWindow(place, TRUE);
}

void CPreviewStatic::OnPaint() {
  CPaintDC dc(this);
  if (!m_pBitmap || !m_pBitmap->allocated) return;
  CViewrApp* app = ViewrApp();
  // The display mode belongs to the kit and not to this control, so the old one is kept here and
  // put back after painting.
  const std::uint32_t old_mode =
      KitSetDisplayMode(app ? docscope::KitDisplayModeOf(app->m_display) : KitGetDisplayMode());
  HPALETTE palette{}, previous{};
  if (KitCreatePaintPalette(dc.m_hDC, m_pBitmap, &palette) == kKitSuccess && palette) {
    previous = SelectPalette(dc.m_hDC, palette, TRUE);
    RealizePalette(dc.m_hDC);
  }
  RECT clip{};
  GetClipBox(dc.m_hDC, &clip);
  const RECT whole{0, 0, m_pBitmap->width, m_pBitmap->height};
  KitPaint(dc.m_hDC, m_pBitmap, &whole, nullptr, &whole, &clip, 0xCC0020);
  if (palette) {
    // GDI wants the palette out of the device context before it is deleted.
    SelectPalette(dc.m_hDC, previous, TRUE);
    DeleteObject(palette);
  }
  KitSetDisplayMode(old_mode);
}
