// The setup page's picture of the printer: a child window that paints a DIB
// of the resource module with the DIB's own palette (a halftone palette
// when it has no colour table), through its mask when it has one. The
// window object deletes itself when its window is destroyed with the page.
#pragma once

#include "platform/framework/wnd.h"

// Where the window goes against its reference rectangle.
enum ATTACH_STYLE {
  kAttachTopLeft = 0,  // and any value not listed
  kAttachCentre = 1,
  kAttachRight = 2,
  kAttachLeft = 3,
  kAttachBelow = 4,
  kAttachAbove = 5,
};

class CBitmapPaletteWnd : public CWnd {
 public:
  // With a reference control, its window rectangle in the parent's client
  // coordinates; without one, the point of the two offsets. Null without a
  // parent or a picture ID.
  static CBitmapPaletteWnd* AddBitmapWnd(HMODULE module, CWnd* parent, HWND reference, UINT picture, UINT mask,
                                         int style, int dx, int dy);
  CBitmapPaletteWnd(HMODULE module, UINT picture, UINT mask, POINT point, int style, CWnd* parent, UINT id);
  ~CBitmapPaletteWnd() override;

  HPALETTE Palette() const { return palette_; }
  // The anchor point of a style on a rectangle, and the window's rectangle
  // of a size placed at it.
  static POINT Anchor(const RECT& r, int style);
  static RECT Place(POINT p, int style, SIZE size);

 protected:
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnPaletteChanged(CWnd* changer);
  BOOL OnQueryNewPalette();
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()

 private:
  HPALETTE palette_;
  HMODULE module_;
  UINT picture_;
  UINT mask_;
  int width_ = 0;
  int height_ = 0;
};
