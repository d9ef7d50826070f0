// The image view's drawing-object selection: selecting by click and by
// rectangle, the layout commands (align, same size, front and back), the
// tool commands, Properties and the context menu, and the mouse handed to
// the drawing tools.
#include <algorithm>

#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/draw_shapes.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/drawobj/drawtool.h"
#include "viewer/docscope/edit/edit_ids.h"
#include "viewer/docscope/edit/tool_state.h"
#include "viewer/docscope/views/viewr_view.h"

using namespace docscope::edit;

namespace {

constexpr UINT kMenuObject = 3526;
constexpr UINT kMenuText = 3528;
constexpr UINT kCmdProperties = 36295;
constexpr UINT kCmdEditText = 36296;
constexpr UINT kCmdSymbol = 36266;
constexpr UINT kCmdMoveToFront = 36353;
constexpr UINT kCmdMoveToBack = 36354;
constexpr UINT kCmdAlignFirst = 36345;  // 36345..36351: left, right, top, bottom, width, height, both

// Tool commands and their kinds.
struct ToolCommand {
  UINT id;
  int kind;
};
constexpr ToolCommand kToolCommands[] = {{36264, 2}, {36288, 3}, {36286, 5}, {36265, 6}, {36258, 7}, {36297, 8}};
// The cover-page field commands, in the order of their field types 1 to 13.
constexpr UINT kFieldCommands[] = {36275, 36276, 36277, 36278, 36271, 36272, 36273,
                                   36274, 36283, 36280, 36279, 36281, 36282};

// Held once for the program, not per view. A cover-page field command sets it together with the
// tool, and CoverFieldType reads it.
int field_type = 1;
UINT last_context_menu = 0;

bool Adjusting() {
  CViewrApp* app = ViewrApp();
  return app && app->m_bAdjustDialogOpen;
}

// Gives the place in the table plus one, so that 0 is free to mean that the id is no field
// command: 36271 stands fifth and gives 5. The loop's bound has to follow the table's length.
int FieldTypeOf(UINT id) {
  for (int i = 0; i < 13; ++i)
    if (kFieldCommands[i] == id) return i + 1;
  return 0;
}

int ToolKindOf(UINT id) {
  for (const ToolCommand& t : kToolCommands)
    if (t.id == id) return t.kind;
  // Not 0, because SetCurrentTool accepts 0 as a tool kind.
  return -1;
}

}  // namespace

namespace docscope::edit {
int CoverFieldType() { return field_type; }
UINT LastContextMenu() { return last_context_menu; }
}  // namespace docscope::edit

void CViewrView::InvalidateObject(CDrawObj* object) {
  if (!object || !m_hWnd) return;
  const CPoint scroll = GetScrollPosition();
  CRect r = object->m_position;
  r.NormalizeRect();
  r.OffsetRect(-scroll.x, -scroll.y);
  // Room for the trackers of a selected object.
  if (m_bActive && IsSelected(object)) {
    // A selected object at 100, 100 to 200, 150 grows to 96, 95 to 205, 154, and by the last pixel
    // on each side to 95, 94 to 206, 155. This room is added only while the object is in the
    // selection, so callers must mind when they add or remove it.
    r.left -= 4;
    r.top -= 5;
    r.right += 5;
    r.bottom += 4;
  }
  r.InflateRect(1, 1);
  InvalidateRect(&r, TRUE);
}

// Without add the old selection is dropped first, so Select(nullptr, FALSE) simply empties it. An
// object already in the list is not entered twice.
void CViewrView::Select(CDrawObj* object, BOOL add) {
  if (!add) {
    // The hint goes out while the list is still filled. Emptied first, the list could no longer
    // tell which objects had trackers to be repainted.
    OnUpdate(nullptr, docscope::kHintObjectList, nullptr);
    m_selection.RemoveAll();
  }
  if (!object || IsSelected(object)) return;
  // The first selection after a Delete lets the deleted objects go.
  CViewrDoc* doc = GetDocument();
  if (m_selection.IsEmpty() && doc && !doc->m_undoObjects.IsEmpty()) doc->m_undoObjects.RemoveAndDeleteAll();
  m_selection.AddTail(object);
  // Comes after AddTail, so that InvalidateObject sees the object as selected and includes its
  // trackers.
  InvalidateObject(object);
}

// The rectangle comes in client coordinates and is moved by the scroll position before the test.
// Objects are always added one by one, since the old selection, if unwanted, has been dropped at
// the start.
void CViewrView::SelectWithinRect(CRect client, BOOL add) {
  if (!add) Select(nullptr, FALSE);
  const CRect rect = ClientToDocRect(client);
  CViewrDoc* doc = GetDocument();
  if (!doc || !doc->m_pCurrentPage) return;
  for (POSITION pos = doc->m_pCurrentPage->m_objects.GetHeadPosition(); pos;) {
    CDrawObj* object = doc->m_pCurrentPage->m_objects.GetNextObj(pos);
    if (object->Intersects(rect)) Select(object, TRUE);
  }
}

void CViewrView::Deselect(CDrawObj* object) {
  if (POSITION at = m_selection.Find(object)) {
    // Has to come before RemoveAt, while the object still counts as selected; otherwise traces of
    // its trackers could stay on the screen.
    InvalidateObject(object);
    m_selection.RemoveAt(at);
  }
}

// Unlike Deselect it repaints nothing and only compares the pointer, without reading the object.
void CViewrView::RemoveFromSelection(CDrawObj* object) {
  if (m_selection.IsEmpty()) return;
  if (POSITION at = m_selection.Find(object)) m_selection.RemoveAt(at);
}

// The first object selected is the pattern and stays as it is; the others take over its edge or
// size. With a single object nothing moves, but the document is still marked as modified.
void CViewrView::AlignSelection(int kind) {
  POSITION pos = m_selection.GetHeadPosition();
  if (!pos) return;
  CDrawObj* first = m_selection.GetNextObj(pos);
  CRect reference = first->m_position;
  reference.NormalizeRect();
  while (pos) {
    CDrawObj* object = m_selection.GetNextObj(pos);
    if (object == m_pPasteObject) continue;
    CRect r = object->m_position;
    r.NormalizeRect();
    // Marks the old place for repainting before the object moves away from it. The update after
    // the loop follows once the new positions are set.
    InvalidateObject(object);
    const int w = r.Width(), h = r.Height();
    switch (kind) {
      case 0: r.left = reference.left, r.right = r.left + w; break;
      // Aligning keeps the object's own size. With the reference's right edge at 300, an object 50
      // wide goes to 250 to 300.
      case 1: r.right = reference.right, r.left = r.right - w; break;
      case 2: r.top = reference.top, r.bottom = r.top + h; break;
      case 3: r.bottom = reference.bottom, r.top = r.bottom - h; break;
      // The size kinds keep the left and top edges and move only the right and bottom ones.
      case 4: r.right = r.left + reference.Width(); break;
      case 5: r.bottom = r.top + reference.Height(); break;
      case 6: r.right = r.left + reference.Width(), r.bottom = r.top + reference.Height(); break;
      default: break;
    }
    object->m_position = r;
  }
  OnUpdate(nullptr, docscope::kHintObjectList, nullptr);
  if (CViewrDoc* doc = GetDocument()) doc->SetModified(TRUE);
}

// Answers two questions at once: the return value says whether the command is enabled, known
// whether it is an object command at all. OnCmdMsg relies on known to decide if the id is handled
// here, so a disabled command must still report TRUE there.
BOOL CViewrView::ObjectCommandEnabled(UINT id, BOOL* known) const {
  const bool adjusting = Adjusting();
  const auto count = m_selection.GetCount();
  if (known) *known = TRUE;
  if (id >= kCmdAlignFirst && id <= kCmdAlignFirst + 6) return count >= 2 && !adjusting;
  if (id == kCmdMoveToFront || id == kCmdMoveToBack) return count == 1 && !adjusting;
  if (id == kCmdProperties) return count == 1 && CurrentTool() == kToolObject && !adjusting;
  if (id == kCmdEditText || id == kCmdSymbol || ToolKindOf(id) >= 0) return TRUE;
  if (FieldTypeOf(id) > 0) {
    CViewrApp* app = ViewrApp();
    CViewrDoc* doc = GetDocument();
    return ((app && app->m_bCoverEditor) || (doc && doc->m_nFormat == docscope::kFormatCoverPage)) && !adjusting;
  }
  if (known) *known = FALSE;
  return FALSE;
}

BOOL CViewrView::OnObjectCommand(UINT id) {
  CViewrDoc* doc = GetDocument();
  if (id >= kCmdAlignFirst && id <= kCmdAlignFirst + 6) {
    AlignSelection(static_cast<int>(id - kCmdAlignFirst));
    return TRUE;
  }
  // Without a page or a selection the command matches none of the tests below and the method
  // returns FALSE.
  if ((id == kCmdMoveToFront || id == kCmdMoveToBack) && doc && doc->m_pCurrentPage && !m_selection.IsEmpty()) {
    CDrawObj* object = static_cast<CDrawObj*>(m_selection.GetHead());
    CDrawObjList& list = doc->m_pCurrentPage->m_objects;
    if (POSITION at = list.Find(object)) {
      list.RemoveAt(at);
      // The order of the page's list is the order of the objects: front is the tail, back is the
      // head. The object itself is not changed, only its place.
      if (id == kCmdMoveToFront) list.AddTail(object);
      else list.AddHead(object);
    }
    InvalidateObject(object);
    return TRUE;
  }
  if (id == kCmdProperties || id == kCmdEditText) {
    // Edit Text is reported as enabled in every state, so the test for a single object and the
    // object tool has to be made here too.
    if (m_selection.GetCount() == 1 && CurrentTool() == kToolObject) {
      CDrawTool* selection = CDrawTool::FindByKind(kToolObject);
      if (id == kCmdProperties) selection->OnEditProperties(this);
      else selection->OnEditText(this);
    }
    return TRUE;
  }
  if (id == kCmdSymbol) return TRUE;
  if (const int kind = ToolKindOf(id); kind >= 0) {
    m_bDragMode = FALSE;
    SetCurrentTool(kind);
    return TRUE;
  }
  if (const int type = FieldTypeOf(id); type > 0) {
    m_bDragMode = FALSE;
    // The field commands share one tool; which field it is for is kept in field_type.
    SetCurrentTool(9);
    field_type = type;
    return TRUE;
  }
  return FALSE;
}

LRESULT CViewrView::OnObjectMouse(UINT message, WPARAM flags, CPoint point) {
  CViewrApp* app = ViewrApp();
  // While the adjust dialog is open or a scan is running the message is swallowed, without even
  // the default handling.
  if (app && (app->m_bAdjustDialogOpen || app->m_bScanInProgress)) return 0;
  // A view that is not active finds no tool, and its messages go to Default.
  CDrawTool* tool = m_bActive ? CDrawTool::FindByKind(CurrentTool()) : nullptr;
  if (!tool || !GetDocument()) return Default();
  const UINT keys = static_cast<UINT>(flags);
  switch (message) {
    case WM_LBUTTONDOWN: tool->OnLButtonDown(this, keys, point); return 0;
    case WM_LBUTTONUP: tool->OnLButtonUp(this, keys, point); return 0;
    case WM_LBUTTONDBLCLK: tool->OnLButtonDblClk(this, keys, point); return 0;
    case WM_MOUSEMOVE: tool->OnMouseMove(this, keys, point); return 0;
    default: return Default();
  }
}

CPoint CViewrView::DocToClient(CPoint point) {
  const CPoint scroll = GetScrollPosition();
  return CPoint(point.x - scroll.x, point.y - scroll.y);
}

void CViewrView::SetViewCursor(HCURSOR cursor) {
  m_hPrevToolCursor = m_hToolCursor;
  m_hToolCursor = cursor;
  ::SetCursor(cursor);
}

LRESULT CViewrView::OnContextMenuMessage(WPARAM, LPARAM lparam) {
  if (CFrameWnd* frame = GetParentFrame()) frame->ActivateFrame();
  // Screen coordinates can be negative on a monitor left of or above the main one, so each half is
  // taken as signed: 0xFFF6 is -10, not 65526.
  const POINT screen{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
  POINT client = screen;
  ::ScreenToClient(m_hWnd, &client);
  CViewrDoc* doc = GetDocument();
  CDrawObj* object = doc ? doc->ObjectAt(ClientToDoc(CPoint(client.x, client.y))) : nullptr;
  if (!object) return 0;
  // A click on an object already selected keeps the whole selection, so the menu can act on
  // several objects.
  if (!IsSelected(object)) Select(object, FALSE);
  // Paints the new selection now, because TrackPopupMenu does not return until the menu is closed.
  UpdateWindow();
  auto* bitmap = dynamic_cast<CDrawBitmap*>(object);
  // A floating paste only gets selected.
  if (bitmap && bitmap->m_strPath.empty()) return 0;
  auto* text = dynamic_cast<CDrawText*>(object);
  const UINT menu_id = text && !dynamic_cast<CDrawCVField*>(object) ? kMenuText : kMenuObject;
  last_context_menu = menu_id;
  HMENU menu = LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(menu_id));
  if (!menu) return 0;
  CWinApp* app = AfxGetApp();
  // The menu's commands are sent to the main window if there is one, otherwise to this view.
  HWND owner = app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : m_hWnd;
  TrackPopupMenu(GetSubMenu(menu, 0), TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, 0, owner, nullptr);
  DestroyMenu(menu);
  return 0;
}
