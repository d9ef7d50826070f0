// CBitmapPaletteWnd: a child window showing a bitmap resource (with an
// optional transparency mask) placed against a dialog control by one of the
// attach styles. It is transparent to the mouse: clicks reach the window
// beneath it.
#pragma once

#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/widgetlib_export.h"

class WIDGETLIB_API CBitmapPaletteWnd : public CWnd {
 public:
  // Where the bitmap goes against the anchor point taken from the control.
  enum ATTACH_STYLE {
    ATTACH_TOPLEFT = 0,        // top-left corner at the control's top-left corner
    ATTACH_CENTER = 1,         // centred on the control's centre
    ATTACH_RIGHT = 2,          // right of the right edge's middle, vertically centred
    ATTACH_LEFT = 3,           // left of the left edge's middle
    ATTACH_BELOW = 4,          // below the bottom edge's middle, horizontally centred
    ATTACH_ABOVE = 5,          // above the top edge's middle
    ATTACH_STRETCH = 6,        // stretched over the control (also any style above 10)
    ATTACH_INSIDE_LEFT = 7,    // right of the left edge's middle, inside the control
    ATTACH_INSIDE_RIGHT = 8,   // left of the right edge's middle, inside
    ATTACH_INSIDE_TOP = 9,     // below the top edge's middle, inside
    ATTACH_INSIDE_BOTTOM = 10  // above the bottom edge's middle, inside
  };

  CBitmapPaletteWnd(HMODULE module, UINT image_id, UINT mask_id, POINT anchor, int attach_style, CWnd* parent,
                    UINT control_id, DWORD style, int width, int height);
  ~CBitmapPaletteWnd() override;

  static CBitmapPaletteWnd* AddBitmapWnd(HMODULE module, CWnd* parent, CWnd* anchor, UINT image_id, UINT mask_id,
                                         int attach_style, SHORT dx, SHORT dy);
  static CBitmapPaletteWnd* AddBitmapWndEx(HMODULE module, CWnd* parent, CWnd* anchor, UINT image_id, UINT mask_id,
                                           int attach_style, SHORT dx, SHORT dy, DWORD extra_style);
  void ChangeBitmaps(UINT image_id, UINT mask_id);

  // The window's rectangle for an anchor point by the attach style table.
  static CRect PlaceByStyle(POINT anchor, int attach_style, SIZE bitmap, SIZE stretched, BOOL* stretch);
  // The anchor point on a control's rectangle for an attach style.
  static CPoint AnchorOnControl(const RECT& control, int attach_style);

 protected:
  void OnPaint();
  void OnSysColorChange();
  BOOL OnEraseBkgnd(CDC* dc);
  LRESULT OnNcHitTest(CPoint point);
  void OnPaletteChanged(CWnd* focus_window);
  BOOL OnQueryNewPalette();
  DECLARE_MESSAGE_MAP()

 private:
  UINT RealizeInWindow();

  HPALETTE m_hPalette;
  HMODULE m_hModule;
  UINT m_nImageID;
  UINT m_nMaskID;
  LONG m_nBitmapWidth = 0;
  LONG m_nBitmapHeight = 0;
  BOOL m_bStretch = FALSE;
};
