// The image view on the screen: the page through the imaging kit with the
// application's display options, the rows of a scan as they arrive, the
// page's palette, and the background tiles beside the page.
#include <algorithm>
#include <optional>

#include "platform/imagekit/imagekit.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/views/viewr_view.h"

namespace {

DWORD WithBit(DWORD mode, DWORD bit, bool on) { return on ? (mode | bit) : (mode & ~bit); }

// Rows of a scan are painted once at least this many have arrived.
constexpr int kScanRowsToPaint = 2;

// Selects a palette for the lifetime of a paint and puts the previous one back.
class PaletteSelection {
 public:
  PaletteSelection(HDC dc, const CPalette* palette, BOOL background) : dc_(dc) {
    if (!palette || !palette->GetSafeHandle()) return;
    previous_ = SelectPalette(dc_, *palette, background);
    selected_ = true;
    RealizePalette(dc_);
  }
  ~PaletteSelection() {
    if (selected_) SelectPalette(dc_, previous_, TRUE);
  }
  PaletteSelection(const PaletteSelection&) = delete;
  PaletteSelection& operator=(const PaletteSelection&) = delete;

 private:
  HDC dc_;
  HPALETTE previous_ = HPALETTE();
  bool selected_ = false;
};

}  // namespace

DWORD CViewrView::DisplayModeForPaint(DWORD mode, bool dither) const {
  CViewrApp* app = ViewrApp();
  if (!app) return mode;
  const docscope::DisplayOptions& options = app->m_display;
  if (dither) mode = WithBit(mode, kKitDisplayOrderedDither, options.ordered_dither == 1);
  mode = WithBit(mode, kKitDisplayFixedPalette, options.auto_palette == 0);
  mode = WithBit(mode, kKitDisplayFavourBlack, options.bitonal_scaling == docscope::kBitonalFavourBlack);
  mode = WithBit(mode, kKitDisplayScaleToGrey, options.bitonal_scaling == docscope::kBitonalGrey);
  return mode;
}

void CViewrView::PaintScanRows(CDC* dc, const KitBitmap* bitmap) {
  CViewrDoc* doc = GetDocument();
  const int rows = doc ? doc->ScanRowsReceived() : 0;
  if (!bitmap || rows < kScanRowsToPaint) return;
  PaletteSelection palette(dc->m_hDC, m_pPaintPalette, TRUE);
  // The rows received so far at their place at the view's zoom: the
  // record holds only those rows, so it is not stretched over the page.
  const int received = std::min(rows, bitmap->height);
  const RECT source_clip{0, 0, bitmap->width, received};
  const RECT dest{0, 0, static_cast<LONG>((static_cast<long long>(bitmap->width) * m_nZoom + 50) / 100),
                  static_cast<LONG>((static_cast<long long>(received) * m_nZoom + 50) / 100)};
  // The client rectangle in the view's (scrolled) coordinates.
  RECT client{};
  GetClientRect(&client);
  const CPoint at = GetDeviceScrollPosition();
  OffsetRect(&client, at.x, at.y);
  KitPaint(dc->m_hDC, bitmap, nullptr, &source_clip, &dest, &client, SRCCOPY);
}

void CViewrView::OnDraw(CDC* dc) {
  CViewrApp* app = ViewrApp();
  KitBitmap* bitmap = GetPageBitmap();
  RECT clip{};
  GetClipBox(dc->m_hDC, &clip);
  if (!bitmap || (app && app->m_bScanInProgress)) {
    FillRect(dc->m_hDC, &clip, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (app && app->m_bScanInProgress) PaintScanRows(dc, bitmap);
    return;
  }
  const bool grey = app && app->m_display.bitonal_scaling == docscope::kBitonalGrey;
  std::optional<CWaitCursor> wait;
  if (grey) wait.emplace();
  if (!m_pPaintPalette) {
    CMainFrame* main = CMainFrame::Get();
    RealizeViewPalette(main ? main->m_hWnd : m_hWnd, FALSE);
  }
  const RECT dest = m_rectImage.IsRectEmpty() ? RECT{0, 0, bitmap->width, bitmap->height} : RECT(m_rectImage);
  const DWORD mode_before = KitSetDisplayMode(DisplayModeForPaint(KitGetDisplayMode(), true));
  {
    PaletteSelection palette(dc->m_hDC, m_pPaintPalette, TRUE);
    // The kit has no paint effects beyond the plain paint, which every
    // effect number gets.
    KitPaint(dc->m_hDC, bitmap, nullptr, nullptr, &dest, &clip, SRCCOPY);
    if (m_nPaintEffect == 0) {
      if (CViewrDoc* doc = GetDocument()) doc->DrawObjects(dc, this);
    }
    DrawEditing(dc);
  }
  KitSetDisplayMode(mode_before);
}

BOOL CViewrView::RealizeViewPalette(HWND wnd, BOOL background) {
  if (!GetPageBitmap()) return FALSE;
  if (background && wnd == m_hWnd) return FALSE;
  CMainFrame* main = CMainFrame::Get();
  CWnd* owner = background || !main ? static_cast<CWnd*>(this) : static_cast<CWnd*>(main);
  CClientDC dc(owner);
  delete m_pPaintPalette;
  m_pPaintPalette = nullptr;
  const DWORD mode_before = KitSetDisplayMode(DisplayModeForPaint(KitGetDisplayMode(), false));
  CViewrDoc* doc = GetDocument();
  HPALETTE made = doc ? doc->CreatePagePalette(&dc) : HPALETTE();
  KitSetDisplayMode(mode_before);
  if (!made) return FALSE;
  // The kit's status callback may pump a paint that made a palette meanwhile.
  delete m_pPaintPalette;
  m_pPaintPalette = new CPalette;
  m_pPaintPalette->Attach(made);
  HPALETTE previous = SelectPalette(dc.m_hDC, made, background);
  const UINT changed = RealizePalette(dc.m_hDC);
  if (changed > 0) InvalidateRect(nullptr, FALSE);
  SelectPalette(dc.m_hDC, previous, background);
  return changed > 0 ? TRUE : FALSE;
}

BOOL CViewrView::OnEraseBkgnd(CDC* dc) {
  RECT client{};
  GetClientRect(&client);
  if (!m_bTilesTried) {
    m_bTilesTried = TRUE;
    CMainFrame* main = CMainFrame::Get();
    HBITMAP tile = main ? main->m_hViewBackground : HBITMAP();
    BITMAP info{};
    // Tiles only from a bitmap that was selected and has a size: a missing
    // one leaves the grey fill, and nothing divides by its size.
    if (tile && GetObject(tile, sizeof info, &info) && info.bmWidth > 0 && info.bmHeight > 0) {
      m_hTileDC = CreateCompatibleDC(dc->m_hDC);
      HGDIOBJ previous = m_hTileDC ? SelectObject(m_hTileDC, tile) : HGDIOBJ();
      if (previous) {
        m_hTilePrevBitmap = previous;
        m_bTilesReady = TRUE;
      }
    }
  }
  PaintTiles(dc->m_hDC, client);
  return TRUE;
}

void CViewrView::PaintTiles(HDC dc, const RECT& client) {
  const int device_w = static_cast<int>(total_.cx), device_h = static_cast<int>(total_.cy);
  // The page's edges in the window: a scrolled page reaches past them.
  const CPoint at = GetDeviceScrollPosition();
  const RECT right{device_w - at.x, 0, client.right, client.bottom};
  const RECT below{0, device_h - at.y, std::min<LONG>(device_w - at.x, client.right), client.bottom};
  BITMAP info{};
  HGDIOBJ tile = m_bTilesReady ? GetCurrentObject(m_hTileDC, OBJ_BITMAP) : HGDIOBJ();
  if (!tile || !GetObject(tile, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) {
    HBRUSH grey = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    if (right.left < right.right) FillRect(dc, &right, grey);
    if (below.top < below.bottom && below.left < below.right) FillRect(dc, &below, grey);
    return;
  }
  const int tw = info.bmWidth, th = info.bmHeight;
  // Right of the page: columns from y 0 down, the first from source x (width mod tile width).
  for (int x = static_cast<int>(right.left), src_x = device_w % tw; x < client.right; x += tw - src_x, src_x = 0)
    for (int y = 0; y < client.bottom; y += th) BitBlt(dc, x, y, tw - src_x, th, m_hTileDC, src_x, 0, SRCCOPY);
  // Below the page: rows from x 0 across, the first from source y (height mod tile height).
  for (int y = static_cast<int>(below.top), src_y = device_h % th; y < client.bottom; y += th - src_y, src_y = 0)
    for (int x = 0; x < below.right; x += tw)
      BitBlt(dc, x, y, std::min(tw, static_cast<int>(below.right) - x), th - src_y, m_hTileDC, 0, src_y, SRCCOPY);
}
