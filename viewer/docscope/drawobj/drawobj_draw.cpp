// Drawing the objects in their three places: over the page on the screen,
// on a printer at its resolution, and into the page bitmap when the page is
// saved with its objects merged.
#include <cmath>
#include <cstring>
#include <vector>

#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/drawobj/draw_context.h"
#include "viewer/docscope/drawobj/drawobj.h"
#include "viewer/docscope/views/viewr_view.h"

namespace docscope::drawobj {

// The product is formed in double, so it cannot overflow int before the division. Halves round
// away from zero: 3 at 204 dpi over 72 is 8.5 and gives 9.
int MulDivRound(int value, int numerator, int denominator) {
  if (denominator == 0) return value;
  return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

// Raster printers alone pass; a display or a plotter reports another technology and is drawn to as
// if it were the screen.
bool IsPrinterDC(HDC dc) { return GetDeviceCaps(dc, TECHNOLOGY) == DT_RASPRINTER; }

PageResolution ResolutionOf(CViewrView* view) {
  // A page without a resolution, or without a bitmap, counts as 72 dpi.
  PageResolution r;
  // Each step tolerates null, so a null view, or one without a document or page, leaves both axes
  // at 72. The axes are tested separately, so one may be given and the other not.
  CViewrDoc* doc = view ? view->GetDocument() : nullptr;
  const KitBitmap* page = doc ? doc->GetPageBitmap() : nullptr;
  if (page && page->x_resolution > 0) r.x = page->x_resolution;
  if (page && page->y_resolution > 0) r.y = page->y_resolution;
  return r;
}

// Pen and brush are created even when switched off, since Restore deletes both regardless. An
// override wins over `m_bBrush` and is never deleted here, so the caller keeps charge of it.
PenAndBrush::PenAndBrush(HDC dc, const CDrawObj& object, HBRUSH brush_override) : dc_(dc) {
  pen_ = CreatePenIndirect(&object.m_logpen);
  brush_ = CreateBrushIndirect(&object.m_logbrush);
  HBRUSH brush = brush_override ? brush_override : object.m_bBrush ? brush_ : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  old_brush_ = SelectObject(dc_, brush);
  old_pen_ = SelectObject(dc_, object.m_bPen ? HGDIOBJ(pen_) : GetStockObject(NULL_PEN));
}

PenAndBrush::~PenAndBrush() { Restore(); }

// The old objects go back in first, because GDI does not properly delete a pen or brush still
// selected into a DC. Clearing `dc_` makes a second call, such as the destructor's after an
// explicit Restore, do nothing.
void PenAndBrush::Restore() {
  if (!dc_) return;
  SelectObject(dc_, old_pen_);
  SelectObject(dc_, old_brush_);
  DeleteObject(pen_);
  DeleteObject(brush_);
  dc_ = HDC();
}

HFONT MakeFont(const CDrawText& text, int height) {
  LOGFONT lf{};
  // A negative height asks for the character height without internal leading, which is what a
  // point size measures; a positive one would mean the whole cell. The caller must delete the
  // returned font.
  lf.lfHeight = -height;
  lf.lfWeight = text.m_bBold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = static_cast<BYTE>(text.m_bItalic ? 1 : 0);
  lf.lfUnderline = static_cast<BYTE>(text.m_bUnderline ? 1 : 0);
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_CHARACTER_PRECIS;
  lf.lfClipPrecision = CLIP_CHARACTER_PRECIS;
  // Copies at most LF_FACESIZE - 1 characters into the zeroed structure, so a longer face name is
  // cut and still ends in NUL.
  std::strncpy(lf.lfFaceName, text.m_strFace.c_str(), LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

}  // namespace docscope::drawobj

using namespace docscope::drawobj;

// Works in two steps, each rounded. At scale 2 (zoom 50) a left of 100 is image pixel 200; with a
// 200 dpi page and a 600 dpi printer it lands at 600. The axes use their own resolutions, as
// fax-like pages may differ between them.
void CDrawRect::ConvertToPrinter(CDC* dc, CViewrView* view, CRect& rect) {
  const float f = m_fScale;
  const auto image = [f](LONG v) { return static_cast<int>(static_cast<float>(v) * f + 0.5f); };
  const PageResolution page = ResolutionOf(view);
  const int px = GetDeviceCaps(dc->m_hDC, LOGPIXELSX), py = GetDeviceCaps(dc->m_hDC, LOGPIXELSY);
  rect = CRect(MulDivRound(image(rect.left), px, page.x), MulDivRound(image(rect.top), py, page.y),
               MulDivRound(image(rect.right), px, page.x), MulDivRound(image(rect.bottom), py, page.y));
}

void CDrawRect::Draw(CDC* dc, CViewrView* view, BOOL into_image) {
  if (m_nShape != kDrawLine && m_nShape != kDrawHighlight && m_nShape != kDrawRectangle) return;
  HDC hdc = dc->m_hDC;
  CRect r = m_position;
  const bool printing = !into_image && IsPrinterDC(hdc);
  if (into_image) {
    // Written to the object, not to a local, so the value outlasts this drawing.
    m_fRenderScale = m_fScale;
    ScaleRect(r);
  } else if (printing) {
    ConvertToPrinter(dc, view, r);
  }
  const int saved = printing ? SaveDC(hdc) : 0;
  {
    PenAndBrush tools(hdc, *this);
    if (m_nShape == kDrawLine) {
      // Both ends pulled in by half the pen, so the square pen ends at the line's ends.
      if (r.Width() != 0 && r.Height() != 0) {
        const LONG wx = m_logpen.lopnWidth.x, wy = m_logpen.lopnWidth.y;
        // The references pick the lower and higher end on each axis before anything moves, so the
        // line keeps its direction. With a pen 3 wide, ends at 10 and 50 become 12 and 49,
        // whichever of them is `left`.
        LONG& low_x = r.left < r.right ? r.left : r.right;
        LONG& high_x = r.left < r.right ? r.right : r.left;
        LONG& low_y = r.top < r.bottom ? r.top : r.bottom;
        LONG& high_y = r.top < r.bottom ? r.bottom : r.top;
        low_x += (wx + 1) / 2;
        high_x -= wx / 2;
        low_y += (wy + 1) / 2;
        high_y -= wy / 2;
      }
      MoveToEx(hdc, r.left, r.top, nullptr);
      LineTo(hdc, r.right, r.bottom);
    } else {
      r.NormalizeRect();
      // R2_MASKPEN combines pen and brush with the pixels below by AND, so black text stays black
      // under the highlight while white paper takes its colour. The old mode is put back straight
      // after.
      const int rop = m_nShape == kDrawHighlight ? SetROP2(hdc, R2_MASKPEN) : 0;
      Rectangle(hdc, r.left, r.top, r.right, r.bottom);
      if (m_nShape == kDrawHighlight) SetROP2(hdc, rop);
    }
  }
  if (printing) RestoreDC(hdc, saved);
}

// Free text and sticky notes; a cover field keeps its own frame and label.
void CDrawText::Draw(CDC* dc, CViewrView* view, BOOL into_image) {
  HDC hdc = dc->m_hDC;
  const PageResolution page = ResolutionOf(view);
  const int size = GetPointSize();
  int h = MulDivRound(size, page.y, 72);
  CRect r = m_position;
  r.NormalizeRect();
  int s = 3, ix = 5, iy = 4;
  HFONT temporary{};
  const bool printing = !into_image && IsPrinterDC(hdc);
  if (into_image) {
    ScaleRect(r);
    s = MulDivRound(3, page.y, 72);
    ix = MulDivRound(5, page.y, 72);
    iy = MulDivRound(4, page.y, 72);
    temporary = MakeFont(*this, h);
  } else {
    // On the screen the page-pixel height is divided by the render scale: 18 points at 200 dpi is
    // 50, and at scale 2 it is 25. The font is made once and kept, while `h` is worked out each
    // time as the line spacing.
    h = static_cast<int>(static_cast<float>(h) / m_fRenderScale);
    if (!m_hFont) m_hFont = MakeFont(*this, h);
  }
  // On a two-colour device a filled box takes the stock light grey in place of its own brush. An
  // unfilled box passes no override and keeps the null brush.
  HBRUSH grey = m_bBrush && GetDeviceCaps(hdc, NUMCOLORS) == 2 ? static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)) : HBRUSH();
  int saved = 0;
  if (printing) {
    const int t = GetDeviceCaps(hdc, LOGPIXELSY);
    // Replaces the screen height with one taken directly from the point size at the printer's
    // resolution, so it carries no screen rounding.
    h = MulDivRound(size, t, 72);
    s = MulDivRound(s, t, 72);
    ConvertToPrinter(dc, view, r);
    temporary = MakeFont(*this, h);
    saved = SaveDC(hdc);
  }
  {
    PenAndBrush tools(hdc, *this, grey);
    if (m_nTextKind == kTextSticky) {
      const LONG right = r.right, bottom = r.bottom;
      // The box gives up `s` pixels at the right and bottom for a shadow. For 0,0 to 100,60 with
      // `s` 3, the box ends at 97,57 and the black bars run from 3,57 and from 97,3 to 100,60.
      const CRect box(r.left, r.top, right - s, bottom - s);
      Rectangle(hdc, box.left, box.top, box.right, box.bottom);
      // The handles returned here can be dropped: `tools` remembers what was selected before it
      // and puts that back when the block ends.
      SelectObject(hdc, GetStockObject(BLACK_PEN));
      SelectObject(hdc, GetStockObject(BLACK_BRUSH));
      Rectangle(hdc, r.left + s, bottom - s, right, bottom);
      Rectangle(hdc, right - s, r.top + s, right, bottom);
      // Narrows the text area to the box, so the text is clipped before it reaches the shadow.
      r = box;
    } else {
      Rectangle(hdc, r.left, r.top, r.right, r.bottom);
    }
  }
  const int old_mode = SetBkMode(hdc, TRANSPARENT);
  HGDIOBJ old_font = SelectObject(hdc, temporary ? temporary : m_hFont);
  const RECT area{r.left + ix, r.top + iy, r.right - ix, r.bottom - iy};
  // A single line is drawn from the start of the buffer up to its first NUL, without using the
  // line offsets.
  if (m_nLines < 2) {
    const char* text = m_textBuffer.data();
    ExtTextOut(hdc, area.left, area.top, ETO_CLIPPED, &area, text, static_cast<UINT>(std::strlen(text)), nullptr);
  } else {
    // Lines past those the text holds are empty: drawing stops there.
    for (int k = 0; k < m_nSplitLines; ++k) {
      const char* line = Line(k);
      const LONG y = area.top + static_cast<LONG>(k) * h;
      // Stops at the first line starting below the area. One that starts inside but runs past the
      // bottom is still drawn, cut by the clipping rectangle.
      if (y >= area.bottom) break;
      ExtTextOut(hdc, area.left, y, ETO_CLIPPED, &area, line, static_cast<UINT>(std::strlen(line)), nullptr);
    }
  }
  // The font must leave the DC before `temporary` is deleted. `m_hFont` is not deleted here, as it
  // serves later screen drawings.
  SelectObject(hdc, old_font);
  SetBkMode(hdc, old_mode);
  if (printing) RestoreDC(hdc, saved);
  if (temporary) DeleteObject(temporary);
}

void CDrawCVField::Draw(CDC* dc, CViewrView* view, BOOL into_image) {
  HDC hdc = dc->m_hDC;
  const PageResolution page = ResolutionOf(view);
  const int size = GetPointSize();
  int h = MulDivRound(size, page.y, 72);
  CRect r = m_position;
  r.NormalizeRect();
  int inset = 2;
  HFONT temporary{};
  const bool printing = !into_image && IsPrinterDC(hdc);
  int saved = 0;
  if (into_image) {
    ScaleRect(r);
    inset = MulDivRound(2, page.x, 72);
    temporary = MakeFont(*this, h);
  } else if (printing) {
    const int t = GetDeviceCaps(hdc, LOGPIXELSY);
    h = MulDivRound(size, t, 72);
    // The inset follows the horizontal resolution and is used on all four sides: 2 at 600 dpi
    // becomes 17 pixels.
    inset = MulDivRound(2, GetDeviceCaps(hdc, LOGPIXELSX), 72);
    ConvertToPrinter(dc, view, r);
    temporary = MakeFont(*this, h);
    saved = SaveDC(hdc);
  } else {
    h = static_cast<int>(static_cast<float>(h) / m_fRenderScale);
    if (!m_hFont) m_hFont = MakeFont(*this, h);
  }
  {
    PenAndBrush tools(hdc, *this);
    Rectangle(hdc, r.left, r.top, r.right, r.bottom);
  }
  // An empty label counts as not loaded, so a load that yields nothing is tried again at the next
  // drawing.
  if (m_strLabel.empty()) LoadLabel();
  const COLORREF old_back = SetBkColor(hdc, m_logbrush.lbColor);
  // In opaque mode the text cells are filled with the brush colour, so the page does not show
  // through behind the label.
  const int old_mode = SetBkMode(hdc, OPAQUE);
  HGDIOBJ old_font = SelectObject(hdc, temporary ? temporary : m_hFont);
  const RECT area{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
  ExtTextOut(hdc, area.left, area.top, ETO_CLIPPED, &area, m_strLabel.c_str(), static_cast<UINT>(m_strLabel.size()),
             nullptr);
  SelectObject(hdc, old_font);
  SetBkMode(hdc, old_mode);
  SetBkColor(hdc, old_back);
  if (printing) RestoreDC(hdc, saved);
  if (temporary) DeleteObject(temporary);
}

// The points go into image pixels for the page and on to the printer's, as
// every other object's position does: drawn as they stand, a polygon landed
// at the zoom's place on the page and on paper.
void CDrawPoly::Draw(CDC* dc, CViewrView* view, BOOL into_image) {
  if (m_nPoints < 2) return;
  HDC hdc = dc->m_hDC;
  const bool printing = !into_image && IsPrinterDC(hdc);
  // A copy is converted, so the object's points stay in the view's units. Only the first
  // `m_nPoints` are taken, since the vector is as long as the capacity.
  std::vector<POINT> points(m_points.begin(), m_points.begin() + m_nPoints);
  if (into_image || printing) {
    const PageResolution page = ResolutionOf(view);
    // For the page bitmap the target equals the page's resolution, so the multiply-divide cancels
    // and only the scale acts. At scale 2 an x of 30 gives 60 there, and 180 on a 600 dpi printer
    // from a 200 dpi page.
    const int px = printing ? GetDeviceCaps(hdc, LOGPIXELSX) : page.x, py = printing ? GetDeviceCaps(hdc, LOGPIXELSY) : page.y;
    for (POINT& p : points) {
      p.x = MulDivRound(static_cast<int>(static_cast<float>(p.x) * m_fScale + 0.5f), px, page.x);
      p.y = MulDivRound(static_cast<int>(static_cast<float>(p.y) * m_fScale + 0.5f), py, page.y);
    }
  }
  PenAndBrush tools(hdc, *this);
  // Alternate filling leaves areas enclosed an even number of times empty, so a self-crossing
  // outline can show gaps. Polygon itself joins the last point to the first.
  const int old_mode = SetPolyFillMode(hdc, ALTERNATE);
  Polygon(hdc, points.data(), m_nPoints);
  SetPolyFillMode(hdc, old_mode);
}
