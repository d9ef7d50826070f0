// What the objects' drawing shares: rounded multiply-divides, the page's
// resolution, the printer test, the pen and brush selected for one drawing,
// and a text object's font.
#pragma once

#include "platform/framework/afxwin.h"

class CDrawObj;
class CDrawText;
class CViewrView;

namespace docscope::drawobj {

// value x numerator / denominator, rounded to nearest (value itself for a zero denominator).
int MulDivRound(int value, int numerator, int denominator);
bool IsPrinterDC(HDC dc);

// The page image's dots per inch; 72 on either axis the page does not give.
struct PageResolution {
  int x = 72, y = 72;
};
PageResolution ResolutionOf(CViewrView* view);

// The object's pen (or the null pen when its pen is off) and brush (or the
// null brush, or `brush_override`) selected into a DC for one drawing; the
// previous ones come back and the object's own go when it ends.
class PenAndBrush {
 public:
  PenAndBrush(HDC dc, const CDrawObj& object, HBRUSH brush_override = HBRUSH());
  ~PenAndBrush();
  PenAndBrush(const PenAndBrush&) = delete;
  PenAndBrush& operator=(const PenAndBrush&) = delete;
  void Restore();

 private:
  HDC dc_;
  HPEN pen_{};
  HBRUSH brush_{};
  HGDIOBJ old_pen_{}, old_brush_{};
};

// A text object's font at `height` pixels (LOGFONT height -height).
HFONT MakeFont(const CDrawText& text, int height);

}  // namespace docscope::drawobj
