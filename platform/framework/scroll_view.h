// CScrollView: a view larger than its window. SetScrollSizes gives the
// total size (MM_TEXT: pixels) and the page and line steps; the view shows
// its window's scroll bars where the total does not fit, answers their
// requests by moving its picture (ScrollWindow) and its position, and draws
// through a viewport origin that puts the position at the window's corner.
// Printing draws from the page's own origin.
#pragma once

#include "platform/framework/framework_export.h"
#include "platform/framework/view.h"

class FRAMEWORK_API CScrollView : public CView {
  DECLARE_DYNAMIC(CScrollView)
 public:
  // Page and line steps left at this are a tenth of the total and of the page.
  static const SIZE sizeDefault;

  CScrollView();
  // Only MM_TEXT is kept: logical units are pixels.
  void SetScrollSizes(int map_mode, SIZE total, const SIZE& page = sizeDefault, const SIZE& line = sizeDefault);
  CPoint GetScrollPosition() const { return GetDeviceScrollPosition(); }
  CPoint GetDeviceScrollPosition() const;
  CSize GetTotalSize() const { return total_; }
  void ScrollToPosition(POINT position);
  // Sizes the parent frame so the view's client area is the total size
  // (with `shrink_only`, only where it is larger).
  void ResizeParentToFit(BOOL shrink_only = TRUE);

  // `code`: the horizontal request in the low byte, the vertical in the
  // high one (0xFF for none); `pos` the thumb's position for the thumb
  // requests. TRUE when the view moved (or, without `do_scroll`, would).
  virtual BOOL OnScroll(UINT code, UINT pos, BOOL do_scroll = TRUE);
  virtual BOOL OnScrollBy(CSize by, BOOL do_scroll = TRUE);
  void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;

 protected:
  void OnSize(UINT type, int cx, int cy);
  LRESULT OnHScrollMessage(WPARAM wparam, LPARAM lparam);
  LRESULT OnVScrollMessage(WPARAM wparam, LPARAM lparam);
  // Shows the bars the total needs in the window's size and sets their
  // ranges, pages and positions.
  void UpdateBars();
  // The client area's size were neither bar shown.
  CSize ClientWithoutBars() const;

  int m_nMapMode = 0;  // 0 until SetScrollSizes
  CSize total_, page_, line_;
  bool updating_ = false;  // showing a bar sends WM_SIZE back

  DECLARE_MESSAGE_MAP()
};
