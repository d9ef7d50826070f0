// CThumbnailFrame: the splitter frame with the thumbnail strip, a row
// above the image (horizontal) or a column left of it (vertical).
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/child_frames.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/frames/splitter_layout.h"
#include "viewer/docscope/adjust/viewr_edit_vw.h"
#include "viewer/docscope/views/viewr_thumb_vw.h"
#include "viewer/docscope/views/viewr_view.h"

// Adds a thumbnail pane to the splitter frame, in an arrangement chosen once, in the constructor.
// The horizontal one nests a second splitter, with thumbnails above the image, in the outer
// splitter's column 1; the vertical one is a single row of three columns. ActivatePane and
// GetImagePane hide the difference, so index 0 means the edit pane, 1 the thumbnails and 2 the
// image in both.
IMPLEMENT_DYNCREATE(CThumbnailFrame, CSplitterFrame)

BEGIN_MESSAGE_MAP(CThumbnailFrame, CSplitterFrame)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CThumbnailFrame::CThumbnailFrame() {
  CViewrApp* app = ViewrApp();
  // Without an application object the strip is horizontal.
  m_bHorizontal = app ? app->m_display.horizontal_thumbnails != 0 : TRUE;
}

BOOL CThumbnailFrame::OnCreateClient(CREATESTRUCT*, CCreateContext* context) {
  const int columns = m_bHorizontal ? 2 : 3;
  if (!m_wndSplitter.CreateStatic(this, 1, columns, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return FALSE;
  int image_width = 0, resize_to = 0;
  ApplyLayoutWidth(image_width, resize_to);
  const CRuntimeClass* image_class = context && context->m_pNewViewClass ? context->m_pNewViewClass
                                                                         : RUNTIME_CLASS(CViewrView);
  if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CViewrEditVw), CSize(docscope::kEditPaneWidth, 0), context))
    return FALSE;
  if (m_bHorizontal) {
    // The nested splitter must carry the id of cell (0, 1), because the outer splitter finds its
    // panes by child window id.
    if (!m_wndSplitter2.CreateStatic(&m_wndSplitter, 2, 1, WS_CHILD | WS_VISIBLE, m_wndSplitter.IdFromRowCol(0, 1)))
      return FALSE;
    // No CreateView runs for this outer column, so its width has to be set here.
    m_wndSplitter.SetColumnInfo(1, image_width, docscope::kMinPaneWidth);
    if (!m_wndSplitter2.CreateView(0, 0, RUNTIME_CLASS(CViewrThumbVw), CSize(image_width, docscope::kThumbRowHeight),
                                   context) ||
        !m_wndSplitter2.CreateView(1, 0, image_class, CSize(image_width, 0), context))
      return FALSE;
  } else {
    if (!m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CViewrThumbVw), CSize(docscope::kThumbColumnWidth, 0),
                                  context) ||
        !m_wndSplitter.CreateView(0, 2, image_class, CSize(image_width, 0), context))
      return FALSE;
    // The image is column 2 here, since the thumbnails take column 1 with their fixed starting
    // width.
    m_wndSplitter.SetColumnInfo(2, image_width, docscope::kMinPaneWidth);
  }
  if (resize_to) {
    RECT window{};
    GetWindowRect(&window);
    ::SetWindowPos(m_hWnd, HWND(), 0, 0, resize_to, window.bottom - window.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (auto* image = DYNAMIC_DOWNCAST(CView, GetImagePane())) SetActiveView(image, FALSE);
  return TRUE;
}

CWnd* CThumbnailFrame::ActivatePane(int index) {
  // The edit pane, and every pane of the vertical arrangement, sits in the outer splitter, where
  // the index is the column.
  if (!m_bHorizontal || index == 0) return CSplitterFrame::ActivatePane(index);
  // Inside the nested splitter the index is one more than the row: 1 is row 0, the thumbnails, and
  // 2 is row 1, the image.
  CWnd* pane = m_wndSplitter2.GetPane(index - 1, 0);
  if (pane) m_wndSplitter2.SetActivePane(index - 1, 0);
  return pane;
}

CWnd* CThumbnailFrame::GetImagePane() {
  return m_bHorizontal ? m_wndSplitter2.GetPane(1, 0) : m_wndSplitter.GetPane(0, 2);
}

CWnd* CThumbnailFrame::ActivateImagePane() { return ActivatePane(2); }

void CThumbnailFrame::EnableThumbnailPane(BOOL enable) {
  CMainFrame* main = CMainFrame::Get();
  // Acts only while this frame is the active MDI child; a call for a frame in the background
  // changes nothing.
  if (!main || main->MDIGetActive() != this) return;
  if (CWnd* pane = m_wndSplitter.GetPane(0, 1)) pane->EnableWindow(enable);
}

void CThumbnailFrame::OnSize(UINT type, int cx, int cy) {
  CSplitterFrame::OnSize(type, cx, cy);
  // The base class handles the new size first; the flag is then cleared on the active document, if
  // there is one.
  if (CViewrDoc* doc = CViewrDoc::GetActiveViewrDoc()) doc->m_bRefresh = 0;
}
