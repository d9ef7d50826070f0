// CPreviewStatic: an adjust dialog's preview picture. It shows the kit
// bitmap it is given (not owned) with the viewer's display settings, and
// re-centres itself on the bitmap within the place the template gave it.
#pragma once

#include "platform/framework/afxwin.h"
#include "platform/imagekit/imagekit.h"

class CPreviewStatic : public CStatic {
 public:
  CPreviewStatic();
  // Resizes and re-centres the control on its bitmap.
  void FitToImage();

  KitBitmap* m_pBitmap = nullptr;  // the dialog's working copy; null shows nothing
  CRect m_rcLayout;                // the template's place, relative to the parent's window
  CRect m_rcCurrent;
  int m_nBorder = -1;              // window width minus client width, once measured

 protected:
  void OnPaint();
  DECLARE_MESSAGE_MAP()
};
