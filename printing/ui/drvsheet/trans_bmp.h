// A bitmap that draws itself with a transparent background: the colour of
// its top-left pixel lets the destination show through.
#pragma once

#include "platform/base/handles.h"
#include "platform/framework/gdi_wrappers.h"

class CTransBmp : public CBitmap {
 public:
  CTransBmp() = default;
  ~CTransBmp() override;

  // Takes over a loaded bitmap (an old one and its mask go).
  void Adopt(HBITMAP bitmap);
  // Centred in the rectangle, each offset taken as 0 when the bitmap is larger.
  void DrawTrans(HDC dc, const RECT& rect);
  void DrawTrans(HDC dc, int x, int y);
  int GetWidth();
  int GetHeight();

 private:
  void GetMetrics();
  // Monochrome: white (1) where the bitmap has its top-left pixel's colour.
  void CreateMask();
  int width_ = 0;
  int height_ = 0;
  HBITMAP mask_;
};
