// The edit pane: its buttons by start mode, their enabling at idle, the
// adjust dialog opened over it and closed, its background and the mouse.
#include "viewer/docscope/adjust/viewr_edit_vw.h"

#include "platform/shell/drop_files.h"
#include "viewer/docscope/adjust/adjust_color_dlg.h"
#include "viewer/docscope/adjust/adjust_ids.h"
#include "viewer/docscope/adjust/brightness_contrast_dlg.h"
#include "viewer/docscope/adjust/button_sets.h"
#include "viewer/docscope/adjust/pane_button.h"
#include "viewer/docscope/adjust/resize_dlg.h"
#include "viewer/docscope/adjust/rotate_dlg.h"
#include "viewer/docscope/adjust/sharpness_dlg.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/child_frames.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/views/viewr_view.h"

using namespace docscope::adjust;

// Lays out the edit pane's column of buttons and lends the pane to one adjust dialog at a time. A
// command handler passes a new dialog to OpenAdjustDialog, which hides the buttons, switches off
// file drops and the main frame's pump flag, and fits the pane to the dialog's width. The dialog's
// close notice arrives as kMsgAdjustDone, and OnAdjustDone puts these back. m_pAdjustDlg is the
// state they share: while it is set, further open commands and button enabling are ignored and the
// pane is painted plain.
IMPLEMENT_DYNCREATE(CViewrEditVw, CView)

BEGIN_MESSAGE_MAP(CViewrEditVw, CView)
  ON_MESSAGE(kMsgAdjustDone, OnAdjustDone)
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEACTIVATE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_RBUTTONDBLCLK()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CViewrEditVw::CViewrEditVw() {
  m_hBackground = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(kIdbPaneBackground));
}

CViewrEditVw::~CViewrEditVw() {
  DestroyButtons();
  if (m_hBackground) DeleteObject(m_hBackground);
}

void CViewrEditVw::DestroyButtons() {
  // These four point into m_buttons and own nothing, so they are cleared before the buttons they
  // point to are deleted.
  m_pNextPage = m_pPrevPage = m_pUndo = m_pSave = nullptr;
  for (CPaneButton* button : m_buttons) {
    if (button->m_hWnd) button->DestroyWindow();
    delete button;
  }
  m_buttons.clear();
}

CWnd* CViewrEditVw::ImagePane() const {
  auto* frame = dynamic_cast<CSplitterFrame*>(GetParentFrame());
  return frame ? frame->GetImagePane() : nullptr;
}

void CViewrEditVw::OnInitialUpdate() {
  CView::OnInitialUpdate();
  LayOutButtons();
}

void CViewrEditVw::LayOutButtons() {
  CWnd* target = ImagePane();
  // The old buttons go first, so a repeated layout does not leave two sets or reuse window ids
  // that are still taken.
  DestroyButtons();
  CViewrApp* app = ViewrApp();
  auto* doc = dynamic_cast<CViewrDoc*>(GetDocument());
  // Without a document the set is chosen as for a single page.
  const PaneButtonSet set = ButtonSetFor(app ? app->m_nStartMode : docscope::kStartDefault,
                                         doc ? doc->m_nPageCount : 1, app && app->m_bNoRecentFile);
  m_bMultiPage = set.multi_page;
  BITMAP size{};
  // The sample bitmap is loaded just to measure a button and is deleted at once.
  if (HBITMAP sample = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(kIdbButtonSize))) {
    GetObject(sample, sizeof size, &size);
    DeleteObject(sample);
  }
  CRect place(20, 14, 20 + size.bmWidth, 14 + size.bmHeight);
  UINT id = kFirstButtonID;
  for (const PaneButtonEntry& e : set.buttons) {
    auto* button = new CPaneButton(target, e.command, e.normal, e.pressed, e.disabled, kIdbButtonMask);
    m_buttons.push_back(button);
    button->Create(place, this, id++);
    // Buttons made while a dialog covers the pane start hidden; OnAdjustDone shows them.
    if (m_pAdjustDlg) button->ShowWindow(SW_HIDE);
    switch (e.command) {
      case kCmdPreviousPage: m_pPrevPage = button; break;
      case kCmdNextPage: m_pNextPage = button; break;
      case kCmdSave: m_pSave = button; break;
      case kCmdUndo: m_pUndo = button; break;
      default: break;
    }
    // The distance runs from this button's top to the next one's, so it has to include the
    // button's own height.
    place.OffsetRect(0, e.distance);
  }
}

void CViewrEditVw::UpdateButtons() {
  auto* doc = dynamic_cast<CViewrDoc*>(GetDocument());
  // With a dialog open the buttons are hidden, and their state is left until it closes.
  if (m_pAdjustDlg || !doc) return;
  if (m_pUndo) {
    CViewrView* view = doc->GetViewrView();
    m_pUndo->EnableWindow(view && view->CanUndo());
  }
  // Pages count from 1: of 3 pages, Next is off on page 3 and Previous on page 1.
  if (m_pNextPage) m_pNextPage->EnableWindow(doc->m_nCurrentPage < doc->m_nPageCount);
  if (m_pPrevPage) m_pPrevPage->EnableWindow(doc->m_nCurrentPage > 1);
  if (m_pSave) m_pSave->EnableWindow(doc->IsModified() && !doc->m_bNoSavePrompt);
}

void CViewrEditVw::OnUpdate(CView*, LPARAM hint, CObject*) {
  // Hint 0 is the framework's default for a general update; other hints leave the pane unpainted.
  if (hint == 0) Invalidate(TRUE);
}

void CViewrEditVw::OnAdjustColor() {
  if (m_pAdjustDlg) return;
  // The wait cursor lasts until the handler returns, so it covers the dialog's construction and
  // opening.
  CWaitCursor wait;
  OpenAdjustDialog(new CAdjustColorDlg(this));
}

void CViewrEditVw::OnRotate() {
  if (m_pAdjustDlg) return;
  OpenAdjustDialog(new CRotateDlg(this));
}

void CViewrEditVw::OnAdjustBrightness() {
  if (m_pAdjustDlg) return;
  OpenAdjustDialog(new CBrightnessContrastDlg(this));
}

void CViewrEditVw::OnResize() {
  if (m_pAdjustDlg) return;
  OpenAdjustDialog(new CResizeDlg(this));
}

void CViewrEditVw::OnAdjustSharpness() {
  if (m_pAdjustDlg) return;
  OpenAdjustDialog(new CSharpnessDlg(this));
}

void CViewrEditVw::ShowButtons(int command) {
  for (CPaneButton* button : m_buttons) button->ShowWindow(command);
}

void CViewrEditVw::OpenAdjustDialog(CAdjustDlg* dialog) {
  // Set before the window is created, so anything that runs during creation already finds the pane
  // taken.
  m_pAdjustDlg = dialog;
  CMainFrame* main = CMainFrame::Get();
  if (CViewrApp* app = ViewrApp()) app->m_bAdjustDialogOpen = TRUE;
  if (main) {
    main->m_bPumpMessages = FALSE;
    main->SetAdjustDialog(dialog);
    DragAcceptFiles(main->m_hWnd, FALSE);
  }
  ShowButtons(SW_HIDE);
  if (!dialog->Create(kMsgAdjustDone)) {
    // No window was made, so nothing will delete the object or post the
    // close notice: the pane does both, and nothing is shown to the user.
    m_pAdjustDlg = nullptr;
    // The member was cleared above, so no dangling pointer remains, and the buttons and viewer
    // state go back as after a normal close.
    delete dialog;
    ShowButtons(SW_SHOWNOACTIVATE);
    RestoreViewer();
    return;
  }
  ::SetWindowPos(dialog->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  RECT client{};
  dialog->GetClientRect(&client);
  // Pane 0 takes the dialog's client width; OnAdjustDone sets it back to kPaneWidth.
  if (auto* frame = dynamic_cast<CSplitterFrame*>(GetParentFrame())) frame->SetPaneWidth(0, client.right);
  ::SetFocus(dialog->m_hWnd);
}

// Reverses the flags, the dialog pointer and the drop setting made by OpenAdjustDialog. Failed
// creation, a normal close and the pane's destruction all come through here, so a change to one
// side needs its match in the other.
void CViewrEditVw::RestoreViewer() {
  CMainFrame* main = CMainFrame::Get();
  if (main) main->m_bPumpMessages = TRUE;
  if (CViewrApp* app = ViewrApp()) app->m_bAdjustDialogOpen = FALSE;
  if (main) {
    main->SetAdjustDialog(nullptr);
    DragAcceptFiles(main->m_hWnd, TRUE);
  }
}

LRESULT CViewrEditVw::OnAdjustDone(WPARAM, LPARAM) {
  // Cleared before the repaint below, because OnDraw would otherwise cover the background with the
  // plain face colour. The object is not deleted here.
  m_pAdjustDlg = nullptr;
  ShowButtons(SW_SHOWNOACTIVATE);
  RestoreViewer();
  Invalidate(TRUE);
  UpdateWindow();
  ActivateImageView();
  if (auto* frame = dynamic_cast<CSplitterFrame*>(GetParentFrame())) frame->SetPaneWidth(0, kPaneWidth);
  return 0;
}

void CViewrEditVw::OnDestroy() {
  if (m_pAdjustDlg) {
    // The dialog's window goes first; its close notice would come to no
    // pane, so the viewer is given back what the dialog switched off here.
    CAdjustDlg* dialog = m_pAdjustDlg;
    // The local pointer keeps the dialog reachable while the member already says that none is
    // open.
    m_pAdjustDlg = nullptr;
    dialog->DestroyWindow();
    RestoreViewer();
  }
  CView::OnDestroy();
}

BOOL CViewrEditVw::OnEraseBkgnd(CDC* dc) {
  RECT client{};
  GetClientRect(&client);
  BITMAP tile{};
  // A bitmap that failed to load or has no size gives a plain fill; a zero tile size would also
  // keep the loops below from ever advancing.
  if (!m_hBackground || !GetObject(m_hBackground, sizeof tile, &tile) || tile.bmWidth <= 0 || tile.bmHeight <= 0) {
    FillRect(dc->m_hDC, &client, GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
  }
  HDC memory = CreateCompatibleDC(dc->m_hDC);
  HGDIOBJ old = SelectObject(memory, m_hBackground);
  for (int y = 0; y < client.bottom; y += tile.bmHeight)
    for (int x = 0; x < client.right; x += tile.bmWidth)
      BitBlt(dc->m_hDC, x, y, tile.bmWidth, tile.bmHeight, memory, 0, 0, SRCCOPY);
  // The background must be out of the memory DC before the DC is deleted, since GDI does not
  // delete a bitmap that is still selected and the destructor has to free it.
  SelectObject(memory, old);
  DeleteDC(memory);
  return TRUE;
}

// OnEraseBkgnd has already tiled the background; while a dialog is open this paints the clip area
// over in the face colour.
void CViewrEditVw::OnDraw(CDC* dc) {
  if (!m_pAdjustDlg) return;
  RECT clip{};
  GetClipBox(dc->m_hDC, &clip);
  FillRect(dc->m_hDC, &clip, GetSysColorBrush(COLOR_BTNFACE));
}

void CViewrEditVw::ActivateImageView() {
  if (auto* frame = dynamic_cast<CSplitterFrame*>(GetParentFrame())) frame->ActivateImagePane();
}

int CViewrEditVw::OnMouseActivate(CWnd* top, UINT hit_test, UINT message) {
  CFrameWnd* frame = GetParentFrame();
  CWnd* image = ImagePane();
  // When the image pane has the focus, a click here must not take it away; otherwise the base
  // class decides.
  if (!frame || (image && ::GetFocus() == image->m_hWnd)) return MA_NOACTIVATE;
  return static_cast<int>(OnMouseActivateMessage(static_cast<WPARAM>(top ? top->m_hWnd.Value() : 0),
                                                 MAKELONG(static_cast<WORD>(hit_test), static_cast<WORD>(message))));
}

void CViewrEditVw::OnLButtonDown(UINT, CPoint) {
  // With a dialog open, left clicks get default handling, so the image pane is not activated away
  // from the dialog.
  if (m_pAdjustDlg) {
    Default();
    return;
  }
  ActivateImageView();
}

void CViewrEditVw::OnLButtonUp(UINT flags, CPoint point) { OnLButtonDown(flags, point); }
void CViewrEditVw::OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }
// Right-button messages activate the image pane whether or not a dialog is open.
void CViewrEditVw::OnRButtonDown(UINT, CPoint) { ActivateImageView(); }
void CViewrEditVw::OnRButtonUp(UINT, CPoint) { ActivateImageView(); }
void CViewrEditVw::OnRButtonDblClk(UINT, CPoint) { ActivateImageView(); }
