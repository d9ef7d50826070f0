// The image view's editing messages and commands: the mouse to the area
// tool, the outline's timer and the focus, a lost capture, the Edit and
// Image commands with their enabling, and the floating paste painted.
#include "platform/imagekit/edit_ops.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/draw_shapes.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/edit/edit_commands.h"
#include "viewer/docscope/edit/edit_ids.h"
#include "viewer/docscope/viewer_ids.h"
#include "viewer/docscope/edit/image_commands.h"
#include "viewer/docscope/edit/tool_state.h"
#include "viewer/docscope/views/viewr_view.h"

using namespace docscope::edit;

namespace {

bool Adjusting() {
  CViewrApp* app = ViewrApp();
  return app && app->m_bAdjustDialogOpen;
}

}  // namespace

// The four mouse handlers only name their message. OnEditMouse unpacks the point and picks the
// receiver from the current tool: area selection, drag or a drawing tool.
LRESULT CViewrView::OnLButtonDownMessage(WPARAM w, LPARAM l) { return OnEditMouse(WM_LBUTTONDOWN, w, l); }
LRESULT CViewrView::OnMouseMoveMessage(WPARAM w, LPARAM l) { return OnEditMouse(WM_MOUSEMOVE, w, l); }
LRESULT CViewrView::OnLButtonUpMessage(WPARAM w, LPARAM l) { return OnEditMouse(WM_LBUTTONUP, w, l); }
LRESULT CViewrView::OnLButtonDblClkMessage(WPARAM w, LPARAM l) { return OnEditMouse(WM_LBUTTONDBLCLK, w, l); }

LRESULT CViewrView::OnTimerMessage(WPARAM wparam, LPARAM lparam) {
  (void)lparam;
  // Ticks of other timers go straight to Default. The phase runs from 0 to 7 and then starts again
  // at 0. DrawEditing reads the same member, so a repaint between two ticks shows the outline in
  // the step it already had.
  if (wparam == kTimerFrame) {
    m_nFramePhase = (m_nFramePhase + 1) % 8;
    DrawSelectionFrame(m_nFramePhase);
  }
  return Default();
}

LRESULT CViewrView::OnSetFocusMessage(WPARAM, LPARAM) {
  const LRESULT result = Default();
  // Setting a timer under an id already running on this window replaces it, so gaining the focus
  // twice does not make the outline run faster.
  if (ImageHasRegion()) ::SetTimer(m_hWnd, kTimerFrame, kFrameMs, nullptr);
  return result;
}

LRESULT CViewrView::OnKillFocusMessage(WPARAM, LPARAM) {
  const LRESULT result = Default();
  // Only the movement stops here. The region stays on the page, and OnSetFocusMessage starts the
  // timer again if it is still there.
  if (ImageHasRegion()) ::KillTimer(m_hWnd, kTimerFrame);
  return result;
}

// The mouse taken away mid-drag (another window, the view disabled) ends
// the drag as a button up would, so nothing stays half done.
LRESULT CViewrView::OnCaptureChangedMessage(WPARAM, LPARAM) {
  // EndDrag returns at once when m_bButtonDown is false, so it has to run before the flag is
  // cleared. In the other order the saved bitonal scaling would not come back.
  if (m_bDragMode) EndDrag(this);
  m_bButtonDown = FALSE;
  return Default();
}

// The floating paste is painted first and the area's outline after it, so the outline stays
// visible where the two overlap.
void CViewrView::DrawEditing(CDC* dc) {
  if (m_bPasteFloating && m_pPasteObject && m_hPasteBitmap && m_pPasteImage) {
    const CPoint scroll = GetScrollPosition();
    CRect r = m_pPasteObject->m_position;
    // The object's position is in document units. With a left edge of 300 and a horizontal scroll
    // of 120, the paste is painted at client x 180.
    r.OffsetRect(-scroll.x, -scroll.y);
    HDC memory = CreateCompatibleDC(dc->m_hDC);
    HGDIOBJ before = SelectObject(memory, m_hPasteBitmap);
    StretchBlt(dc->m_hDC, r.left, r.top, r.Width(), r.Height(), memory, 0, 0, m_pPasteImage->width, m_pPasteImage->height,
               SRCCOPY);
    // The former bitmap goes back before the DC is deleted. A bitmap still selected in one DC
    // cannot be selected into the next one at a later paint.
    SelectObject(memory, before);
    DeleteDC(memory);
  }
  const KitBitmap* page = GetPageBitmap();
  if (page && KitHasRegion(page)) {
    // The same transform and phase as in DrawSelectionFrame, so a repaint and a timer tick put the
    // outline on the same pixels.
    const KitRegionTransform xform = FrameTransform(this, page);
    KitDrawRegionOutline(dc->m_hDC, page, &xform, m_nFramePhase);
  }
}

BOOL CViewrView::OnEditCommand(UINT id) {
  switch (id) {
    case kCmdSelectArea: SelectArea(); return TRUE;
    case kCmdAreaTool:
      SetCurrentTool(kToolArea);
      m_nSelectionState = 0;
      m_bWholePage = FALSE;
      m_bDragMode = FALSE;
      SetToolCursor(docscope::kIdcAreaSelection);
      return TRUE;
    case kCmdDrag:
      // Dragging is not a tool of its own but the area tool with m_bDragMode set. OnEditMouse
      // looks at the flag only while kToolArea is current, so both have to be set here.
      m_bDragMode = TRUE;
      SetCurrentTool(kToolArea);
      SetToolCursor(kIdcDrag);
      return TRUE;
    case kCmdSelectObject:
      m_bDragMode = FALSE;
      // Choosing Select Object a second time switches back to the area tool.
      if (CurrentTool() == kToolObject) {
        SelectArea();
      } else {
        ClearAreaSelection(TRUE);
        DropFloatingPaste();
        SetCurrentTool(kToolObject);
      }
      return TRUE;
    case kCmdCopy: Copy(this); return TRUE;
    case kCmdCut: Cut(this); return TRUE;
    case kCmdPaste: Paste(this); return TRUE;
    case kCmdCrop: Crop(this); return TRUE;
    case kCmdSelectAll: SelectAll(this); return TRUE;
    case kCmdDelete: Delete(this); return TRUE;
    case kCmdUndo: Undo(this); return TRUE;
    default: return RunImageCommand(this, id);
  }
}

void CViewrView::OnUpdateEditCommand(CCmdUI* ui) {
  const bool adjusting = Adjusting();
  const bool area_tool = CurrentTool() == kToolArea;
  // Copy, Cut and Crop are offered only while no drawing object is selected, Delete only while one
  // is. An area and an object selection thus never compete for the same command.
  const bool none_selected = m_selection.IsEmpty() != FALSE;
  switch (ui->m_nID) {
    case kCmdSelectArea:
      ui->Enable(!adjusting);
      ui->SetRadio(area_tool && !m_bDragMode && !adjusting);
      return;
    case kCmdAreaTool: ui->Enable(TRUE); ui->SetRadio(area_tool && !adjusting); return;
    case kCmdDrag: ui->Enable(TRUE); ui->SetRadio(m_bDragMode && !adjusting); return;
    case kCmdSelectObject: ui->Enable(TRUE); ui->SetRadio(CurrentTool() == kToolObject && !adjusting); return;
    case kCmdCopy:
    case kCmdCut:
    case kCmdCrop: ui->Enable(!adjusting && none_selected && area_tool); return;
    case kCmdPaste: ui->Enable(!adjusting && none_selected && KitClipboardHasImage()); return;
    case kCmdSelectAll: ui->Enable(!adjusting); return;
    case kCmdDelete: ui->Enable(!adjusting && !none_selected); return;
    case kCmdUndo: ui->Enable(CanUndo()); return;
    case docscope::kIdsStatusPane:
      // The status bar's pane shows the area's size, or an e-mail
      // window's file size.
      OnUpdateScanPane(ui);
      return;
    default: ui->Enable(ImageCommandEnabled(this, ui->m_nID, nullptr));
  }
}

// Object commands are tried first, then the edit and image commands, and what neither knows goes
// to the base class. A new edit command has to be entered in kEditIds as well as in OnEditCommand,
// or it may never get there.
BOOL CViewrView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handler_info) {
  static constexpr UINT kEditIds[] = {kCmdSelectArea, kCmdAreaTool, kCmdDrag, kCmdSelectObject, kCmdCopy, kCmdCut, kCmdPaste,
                                      kCmdCrop, kCmdSelectAll, kCmdDelete, kCmdUndo};
  BOOL object_command = FALSE;
  const BOOL object_enabled = ObjectCommandEnabled(id, &object_command);
  if (object_command) {
    // With handler_info given, the framework only asks who would handle the command. The view
    // names itself and must not run anything.
    if (handler_info) {
      handler_info->pTarget = this;
      return TRUE;
    }
    if (static_cast<UINT>(code) == CN_UPDATE_COMMAND_UI) {
      if (extra) static_cast<CCmdUI*>(extra)->Enable(object_enabled);
      return TRUE;
    }
    if (static_cast<UINT>(code) == CN_COMMAND) return OnObjectCommand(id);
  }
  BOOL known = FALSE;
  ImageCommandEnabled(this, id, &known);
  for (UINT e : kEditIds) known = known || e == id;
  // The status pane counts as known only for its update. Any other message with that id is left to
  // the base class.
  if (id == docscope::kIdsStatusPane && static_cast<UINT>(code) == CN_UPDATE_COMMAND_UI) known = TRUE;
  if (!known) return CScrollView::OnCmdMsg(id, code, extra, handler_info);
  if (handler_info) {
    handler_info->pTarget = this;
    return TRUE;
  }
  if (static_cast<UINT>(code) == CN_UPDATE_COMMAND_UI) {
    if (extra) OnUpdateEditCommand(static_cast<CCmdUI*>(extra));
    return TRUE;
  }
  if (static_cast<UINT>(code) != CN_COMMAND) return CScrollView::OnCmdMsg(id, code, extra, handler_info);
  return OnEditCommand(id);
}
