// The Drag tool: the page moved under the mouse by scrolling. While it is
// dragged the bitonal scaling is plain (fast to paint); the person's own
// setting comes back at the button up, or when the mouse is taken away
// without one, so it is never lost nor written out as plain at exit.
#include <algorithm>

#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/edit/edit_ids.h"
#include "viewer/docscope/views/viewr_view.h"

namespace docscope::edit {

void BeginDrag(CViewrView* view, CPoint point) {
  CViewrApp* app = ViewrApp();
  if (!app) return;
  view->m_nSavedBitonal = app->m_display.bitonal_scaling;
  app->m_display.bitonal_scaling = docscope::kBitonalNormal;
  if (CViewrDoc* doc = view->GetDocument()) doc->m_bRefresh = 0;
  app->UpdateAllDocuments(docscope::kHintAll);
  view->m_ptDragScroll = view->GetScrollPosition();
  view->m_ptDragStart = point;
  view->m_bButtonDown = TRUE;
  ::SetCapture(view->m_hWnd);
}

void DragTo(CViewrView* view, CPoint point) {
  if (!view->m_bButtonDown) return;
  CRect room;
  if (CWnd* frame = view->GetParentFrame()) frame->GetClientRect(&room);
  const int frame_edge = GetSystemMetrics(SM_CXFRAME);
  const CSize total = view->GetTotalSize();
  CPoint to = view->m_ptDragScroll;
  if (total.cx > room.Width() - frame_edge) to.x = view->m_ptDragScroll.x + (view->m_ptDragStart.x - point.x);
  if (total.cy > room.Height() - frame_edge) to.y = view->m_ptDragScroll.y + (view->m_ptDragStart.y - point.y);
  view->ScrollToPosition(POINT{std::max<LONG>(to.x, 0), std::max<LONG>(to.y, 0)});
}

// The end of a drag, by button up or by a lost capture: once.
void EndDrag(CViewrView* view) {
  if (!view->m_bButtonDown) return;
  view->m_bButtonDown = FALSE;
  CViewrApp* app = ViewrApp();
  if (!app) return;
  app->m_display.bitonal_scaling = view->m_nSavedBitonal;
  {
    CWaitCursor wait;
    app->UpdateAllDocuments(docscope::kHintAll);
  }
  if (CViewrDoc* doc = view->GetDocument()) doc->m_bRefresh = 1;
}

}  // namespace docscope::edit
