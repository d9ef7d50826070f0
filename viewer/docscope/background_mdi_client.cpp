#include "viewer/docscope/background_mdi_client.h"

BEGIN_MESSAGE_MAP(CBackgroundMDIClient, CWnd)
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_MESSAGE(kBackgroundPaletteMessage, OnPaletteMessage)
END_MESSAGE_MAP()

CBackgroundMDIClient::CBackgroundMDIClient() : m_clrBackground(GetSysColor(COLOR_APPWORKSPACE)) {}

CBackgroundMDIClient::~CBackgroundMDIClient() {
  DropFullBitmap();
  if (m_hPictureDC) {
    if (m_hOldPictureBitmap) SelectObject(m_hPictureDC, m_hOldPictureBitmap);
    DeleteDC(m_hPictureDC);
  }
  if (picture_bitmap_) DeleteObject(picture_bitmap_);
  if (m_hFullDC) DeleteDC(m_hFullDC);
  delete m_pPalette;
}

void CBackgroundMDIClient::DropFullBitmap() {
  if (!m_pFullBitmap) return;
  if (m_hFullDC && m_hOldFullBitmap) SelectObject(m_hFullDC, m_hOldFullBitmap);
  m_hOldFullBitmap = HBITMAP();
  delete m_pFullBitmap;
  m_pFullBitmap = nullptr;
}

BOOL CBackgroundMDIClient::SetBackground(COLORREF color, int mode, const COXDIB* picture) {
  m_clrBackground = color;
  m_nMode = mode;
  if (!picture || m_bNoDCs) {
    m_dib.Empty();
    m_nPictureWidth = m_nPictureHeight = 0;
    return TRUE;
  }
  m_dib = *picture;
  if (m_dib.IsEmpty()) return TRUE;
  // A bitmap of the window's device: a memory DC would give its own one-bit format.
  CClientDC client_dc(this);
  HBITMAP bitmap = m_dib.MakeBitmap(&client_dc);
  if (!bitmap) {
    m_dib.Empty();
    m_nMode = kNone;
    return FALSE;
  }
  HBITMAP replaced = HandleCast<HBITMAP>(SelectObject(m_hPictureDC, bitmap));
  if (!m_hOldPictureBitmap) m_hOldPictureBitmap = replaced;
  if (picture_bitmap_) DeleteObject(picture_bitmap_);
  picture_bitmap_ = bitmap;
  delete m_pPalette;
  m_pPalette = m_dib.GetPalette();
  CSize size = m_dib.GetSize();
  m_nPictureWidth = size.cx;
  m_nPictureHeight = size.cy;
  if (!PrepareFullBitmap(m_nClientWidth, m_nClientHeight)) {
    m_dib.Empty();
    return FALSE;
  }
  OnPaletteMessage(0, 0);
  RedrawErasingNow();
  return TRUE;
}

BOOL CBackgroundMDIClient::PrepareFullBitmap(int width, int height) {
  CWaitCursor wait;
  if (m_dib.IsEmpty() || m_nPictureWidth <= 0 || m_nPictureHeight <= 0) return FALSE;
  if (m_nMode != kTiled && m_nMode != kStretched) return TRUE;
  if (width <= 0 || height <= 0) return FALSE;
  DropFullBitmap();
  HBITMAP full = CreateCompatibleBitmap(m_hPictureDC, width, height);
  if (!full) return FALSE;
  m_pFullBitmap = new CBitmap;
  m_pFullBitmap->Attach(full);
  if (m_pPalette) SelectPalette(m_hFullDC, *m_pPalette, FALSE);
  m_hOldFullBitmap = HandleCast<HBITMAP>(SelectObject(m_hFullDC, full));
  if (m_nMode == kTiled) {
    for (int y = 0; y < height; y += m_nPictureHeight)
      for (int x = 0; x < width; x += m_nPictureWidth)
        BitBlt(m_hFullDC, x, y, m_nPictureWidth, m_nPictureHeight, m_hPictureDC, 0, 0, SRCCOPY);
  } else {
    SetStretchBltMode(m_hFullDC, COLORONCOLOR);
    StretchBlt(m_hFullDC, 0, 0, width, height, m_hPictureDC, 0, 0, m_nPictureWidth, m_nPictureHeight, SRCCOPY);
  }
  return TRUE;
}

BOOL CBackgroundMDIClient::OnEraseBkgnd(CDC* dc) {
  HDC hdc = dc->m_hDC;
  if ((m_nMode == kCentered && GetBkColor(hdc) != m_clrBackground) || m_dib.IsEmpty()) {
    HBRUSH brush = CreateSolidBrush(m_clrBackground);
    HGDIOBJ old = SelectObject(hdc, brush);
    SetBrushOrgEx(hdc, 0, 0, nullptr);
    PatBlt(hdc, 0, 0, m_nClientWidth, m_nClientHeight, PATCOPY);
    SelectObject(hdc, old);
    DeleteObject(brush);
    SetBkColor(hdc, m_clrBackground);
  } else {
    Default();
  }
  if (m_dib.IsEmpty() || m_bNoDCs) return TRUE;
  HPALETTE old_palette;
  if (m_pPalette) {
    old_palette = SelectPalette(hdc, *m_pPalette, FALSE);
    RealizePalette(hdc);
  }
  if (m_nMode == kCentered) {
    BitBlt(hdc, (m_nClientWidth - m_nPictureWidth) / 2, (m_nClientHeight - m_nPictureHeight) / 2, m_nPictureWidth,
           m_nPictureHeight, m_hPictureDC, 0, 0, SRCCOPY);
  } else if ((m_nMode == kTiled || m_nMode == kStretched) && m_pFullBitmap) {
    BitBlt(hdc, 0, 0, m_nClientWidth, m_nClientHeight, m_hFullDC, 0, 0, SRCCOPY);
  }
  if (old_palette) SelectPalette(hdc, old_palette, FALSE);
  return TRUE;
}

void CBackgroundMDIClient::OnSize(UINT, int cx, int cy) {
  Default();
  if (m_bNoDCs) {
    HDC client = ::GetDC(m_hWnd);
    m_hPictureDC = CreateCompatibleDC(client);
    m_hFullDC = CreateCompatibleDC(client);
    ::ReleaseDC(m_hWnd, client);
    m_bNoDCs = FALSE;
  }
  if (m_nClientWidth == 0 && m_nClientHeight == 0) {
    m_nClientWidth = cx;
    m_nClientHeight = cy;
    return;
  }
  if (cx == m_nClientWidth && cy == m_nClientHeight) return;
  m_nClientWidth = cx;
  m_nClientHeight = cy;
  if (!PrepareFullBitmap(cx, cy)) return;
  if (m_nMode == kCentered || m_nMode == kStretched)
    RedrawErasingNow();
}

void CBackgroundMDIClient::RedrawErasingNow() {
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  ::UpdateWindow(m_hWnd);
}

UINT CBackgroundMDIClient::RealizeInto(HDC dc, bool background) {
  HPALETTE old = SelectPalette(dc, *m_pPalette, background ? TRUE : FALSE);
  UINT changed = RealizePalette(dc);
  SelectPalette(dc, old, FALSE);
  return changed == GDI_ERROR ? 0 : changed;
}

LRESULT CBackgroundMDIClient::OnPaletteMessage(WPARAM main_frame, LPARAM) {
  if (!m_pPalette) return 0;
  HWND frame = main_frame ? HWND::FromValue(static_cast<std::uint32_t>(main_frame)) : ::GetParent(m_hWnd);
  HDC dc = ::GetDC(frame);
  UINT changed = RealizeInto(dc, m_bPaletteBackground);
  ::ReleaseDC(frame, dc);
  if (changed > 0) Invalidate(TRUE);
  return 0;
}
