// CBackgroundMDIClient: the main frame's MDI client, subclassed, painting a
// picture on a background colour in one of three modes: centred, tiled
// over the window, or stretched to it (COLORONCOLOR). Tiled and stretched
// pictures are drawn from a bitmap of the client's full size, prepared
// when the size changes; message 1128 (after a palette change) realises
// the picture's palette.
#pragma once

#include "platform/framework/afxwin.h"
#include "viewer/docscope/ox_dib.h"

// Sent by the main frame after a palette change: word the main frame, long
// the window that changed the palette.
inline constexpr UINT kBackgroundPaletteMessage = 1128;

class CBackgroundMDIClient : public CWnd {
 public:
  enum Mode { kNone = 0, kCentered = 1, kTiled = 2, kStretched = 3 };
  CBackgroundMDIClient();
  ~CBackgroundMDIClient() override;

  // Colour, mode and picture (or none). TRUE on success; without a picture,
  // or before the client's first size, the picture is dropped (TRUE).
  BOOL SetBackground(COLORREF color, int mode, const COXDIB* picture);

  // For the tests: the prepared full-size bitmap (none in centred mode) and
  // the picture kept.
  HBITMAP PreparedBitmap() const { return m_pFullBitmap ? static_cast<HBITMAP>(*m_pFullBitmap) : HBITMAP(); }
  const COXDIB& Picture() const { return m_dib; }

 protected:
  BOOL OnEraseBkgnd(CDC* dc);
  void OnSize(UINT type, int cx, int cy);
  LRESULT OnPaletteMessage(WPARAM main_frame, LPARAM changed_window);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL PrepareFullBitmap(int width, int height);
  void DropFullBitmap();
  // The whole window invalidated and erased at once.
  void RedrawErasingNow();
  // Selects the palette into `dc` and realises it; the number of entries that changed.
  UINT RealizeInto(HDC dc, bool background);

  COXDIB m_dib;
  CPalette* m_pPalette = nullptr;
  CBitmap* m_pFullBitmap = nullptr;
  COLORREF m_clrBackground;
  int m_nMode = kNone;
  int m_nClientWidth = 0;
  int m_nClientHeight = 0;
  int m_nPictureWidth = 0;
  int m_nPictureHeight = 0;
  HBITMAP m_hOldPictureBitmap;
  HBITMAP m_hOldFullBitmap;
  HDC m_hPictureDC;  // memory DCs, made at the first size
  HDC m_hFullDC;
  BOOL m_bNoDCs = TRUE;
  BOOL m_bPaletteBackground = FALSE;
  HBITMAP picture_bitmap_;  // the picture's device bitmap, selected into m_hPictureDC
};
