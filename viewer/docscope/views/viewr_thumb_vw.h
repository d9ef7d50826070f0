// The thumbnail strip: CViewrThumbVw, a scroll view holding one
// CThumbnailPageWnd per page, side by side above the image or one under
// the other left of it. A cell borrows its page's bitmap record from the
// document once it has painted it; a click on it makes its page current.
#pragma once

#include <vector>

#include "platform/framework/afxwin.h"

class CViewrDoc;
class CViewrThumbVw;
struct KitBitmap;

namespace docscope {

// The first cell's rectangle and the step to the next one.
inline constexpr RECT kFirstThumbCell{23, 35, 125, 160};
inline constexpr int kThumbStepHorizontal = 125;
inline constexpr int kThumbStepVertical = 160;
// The current page's cell is framed this far outside it.
inline constexpr int kThumbFrameOutset = 7;
inline constexpr int kThumbFramePen = 2;
// The strip's scroll height (horizontal) or width (vertical).
inline constexpr int kThumbRowHeightTotal = 180;
inline constexpr int kThumbColumnWidthTotal = 160;

// The cell of `page` (1-based).
RECT ThumbCellRect(int page, bool horizontal);
// Where a page of `width` x `height` is painted in a cell of the given size.
RECT ThumbPictureRect(int width, int height, int cell_width, int cell_height);

}  // namespace docscope

class CThumbnailPageWnd : public CWnd {
 public:
  CThumbnailPageWnd(CViewrThumbVw* strip, short page) : m_pStrip(strip), m_nPage(page) {}
  ~CThumbnailPageWnd() override;
  // Fetches the page's record when none is borrowed, and paints its
  // picture at the top-left of `dc` (the cell's client area).
  void PaintPicture(HDC dc);

  CPalette* m_pPalette = nullptr;     // owned
  KitBitmap* m_pBitmap = nullptr;     // borrowed from the document
  CViewrThumbVw* m_pStrip;
  short m_nPage;

 protected:
  void OnPaint();
  LRESULT OnLeftButton(WPARAM wparam, LPARAM lparam);
  LRESULT OnRightButton(WPARAM wparam, LPARAM lparam);
  LRESULT OnNothing(WPARAM, LPARAM) { return 0; }
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()
};

class CViewrThumbVw : public CScrollView {
  DECLARE_DYNCREATE(CViewrThumbVw)
 public:
  CViewrThumbVw();
  CViewrDoc* GetDocument() const;
  void OnInitialUpdate() override;
  void OnDraw(CDC* dc) override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hint_object) override;
  // Every cell lets go of its record and fetches its page again when painted.
  void ForgetPictures();
  // The cells of `page` only.
  void ForgetPicture(int page);
  CThumbnailPageWnd* Cell(int page) const;

  std::vector<CThumbnailPageWnd*> m_cells;  // indexed by page; entry 0 unused
  int m_nCells = 0;
  BOOL m_bHorizontal = TRUE;

 protected:
  LRESULT OnHScrollThenImage(WPARAM wparam, LPARAM lparam);
  LRESULT OnVScrollThenImage(WPARAM wparam, LPARAM lparam);
  LRESULT OnMouseThenImage(WPARAM wparam, LPARAM lparam);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()
};

// The image pane of the active document window made active, or none.
CWnd* ActivateActiveImagePane();
