// The drawing tools: the selection tool, the shape, picture, text box, field
// and polygon tools, their shared drag state and the tool list.
#include "viewer/docscope/drawobj/drawtool.h"

#include <cstdlib>
#include <vector>

#include "platform/paint/cursors.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/drawobj/drawobj.h"
#include "viewer/docscope/drawobj/drawobj_ask.h"
#include "viewer/docscope/edit/edit_ids.h"
#include "viewer/docscope/edit/tool_state.h"
#include "viewer/docscope/viewer_ids.h"
#include "viewer/docscope/views/viewr_view.h"

using docscope::edit::CurrentTool;
using docscope::edit::SetCurrentTool;

namespace {

// Turns mouse presses, moves and releases on a view into selections, moves and new objects. All
// tools share one drag state, which a press fills and the following moves and release read. A
// shape, picture or text tool creates its object at the press and then hands moves and release to
// the selection tool, as if a handle were being dragged. The polygon tool instead keeps its object
// from click to click. Tools enter themselves in a list when constructed, and are found there by
// kind.
constexpr UINT kIdcPolygon = 3428;
constexpr int kDefaultWidth = 100, kDefaultHeight = 50;
constexpr int kMinimumWidth = 20;
constexpr int kSnap = 3;  // a coordinate strictly within this of the fixed end snaps

// kArea stretches a selection rectangle, kMove shifts the selected objects and kSize drags one
// handle. SelectionMode gives these values out as plain integers.
enum SelectMode { kNone, kArea, kMove, kSize };

// One drag state for all tools (user-interface thread only).
struct DragState {
  // These two are client points, while last_doc is a document point; steps for moving objects are
  // taken from last_doc.
  CPoint down, last;
  UINT down_flags = 0;
  SelectMode mode = kNone;
  int handle = 0;
  CPoint last_doc;
};
DragState drag;

std::vector<CDrawTool*>& ToolList() {
  // Tools at file scope register during static initialization, so the list is made on first use.
  // It is never destroyed, so tool destructors can still erase themselves at exit.
  static auto* tools = new std::vector<CDrawTool*>;  // as long as the process
  return *tools;
}

HCURSOR Arrow() { return LoadCursor(HINSTANCE(), IDC_ARROW); }
HCURSOR Cross() { return LoadCursor(HINSTANCE(), IDC_CROSS); }

// GetCapture gives null when no window of the thread has the capture, so a view without a window
// has to be ruled out first.
bool HasCapture(CViewrView* view) { return view->m_hWnd && GetCapture() == view->m_hWnd; }

CRect Normalized(CPoint a, CPoint b) {
  CRect r(a.x, a.y, b.x, b.y);
  r.NormalizeRect();
  return r;
}

void FocusRect(CViewrView* view, const CRect& r) {
  HDC dc = GetDC(view->m_hWnd);
  const RECT rect = r;
  // DrawFocusRect works by XOR: the same rectangle drawn twice vanishes. Each rectangle shown
  // during a drag must therefore be drawn once more, with the same corners, to erase it.
  DrawFocusRect(dc, &rect);
  ReleaseDC(view->m_hWnd, dc);
}

// BeginShape selects only the new object, so at the release this gives the drawing tools their
// object back.
CDrawObj* LastSelected(CViewrView* view) {
  return view->m_selection.IsEmpty() ? nullptr : static_cast<CDrawObj*>(view->m_selection.GetTail());
}

// A zoom of 200 gives 0.5 and a zoom of 50 gives 2. A zoom of 0 or less counts as 100, which also
// avoids dividing by zero.
float CoordinateScale(CViewrView* view) { return 100.0f / static_cast<float>(view->m_nZoom > 0 ? view->m_nZoom : 100); }

// Takes an object the tool just made off the page and deletes it.
void Discard(CViewrView* view, CDrawObj* object) {
  // Deselected and taken off the document before it is deleted, so neither is left holding the
  // pointer. The caller must not use its own pointer afterwards.
  view->Select(nullptr, FALSE);
  if (CViewrDoc* doc = view->GetDocument()) doc->RemoveObject(object);
  object->Remove();
}

void CommonDown(CViewrView* view, UINT flags, const CPoint& point) {
  // With the capture, moves and the release still arrive when the pointer leaves the window.
  SetCapture(view->m_hWnd);
  drag.down_flags = flags;
  drag.down = drag.last = point;
}

void CommonUp(const CPoint& point) {
  ReleaseCapture();
  // A click without a drag leaves any drawing tool.
  if (point == drag.down) SetCurrentTool(docscope::edit::kToolObject);
}

}  // namespace

// ----- the selection tool (kind 1)

class CSelectionTool : public CDrawTool {
 public:
  CSelectionTool() : CDrawTool(1) {}

  // What a press means is settled in order: a handle of the one selected object, then the object
  // under the pointer, then a selection area. The handle comes first because its square reaches
  // outside the object's box.
  void OnLButtonDown(CViewrView* view, UINT flags, const CPoint& point) override {
    CommonDown(view, flags, point);
    CViewrDoc* doc = view->GetDocument();
    const CPoint p = view->ClientToDoc(point);
    drag.mode = kNone;
    // Holds the selected picture when it has no path, which marks a floating paste. It is cleared
    // again if the press lands on that picture, so that it can be moved instead of dropped.
    CDrawBitmap* pending = nullptr;
    if (view->m_selection.GetCount() == 1) {
      auto* object = static_cast<CDrawObj*>(view->m_selection.GetHead());
      if (auto* picture = dynamic_cast<CDrawBitmap*>(object)) {
        if (picture->m_strPath.empty()) pending = picture;
        else view->SetViewCursor(Arrow());
      }
      const int h = object->HitTest(p, view, TRUE);
      // A floating paste is not resized, so hits on its handles fall through to the next test.
      if (h != 0 && object != pending) {
        drag.handle = h;
        drag.mode = kSize;
      }
    }
    if (drag.mode == kNone) {
      if (CDrawObj* o = doc ? doc->ObjectAt(p) : nullptr) {
        drag.mode = kMove;
        // An object that is already selected leaves the selection as it is, so a group can be
        // dragged by any of its members. Shift or Ctrl adds a new object to the group.
        if (!view->IsSelected(o)) view->Select(o, (flags & (MK_SHIFT | MK_CONTROL)) != 0);
        if (o == pending) pending = nullptr;
      }
    }
    if (drag.mode == kNone) {
      // Shift keeps the present selection while a further area is stretched.
      if (!(flags & MK_SHIFT)) view->Select(nullptr, FALSE);
      drag.mode = kArea;
      // The first move erases the rectangle from drag.down to drag.last, which is exactly this
      // one.
      FocusRect(view, CRect(point.x, point.y, point.x, point.y));
    }
    if (pending) {
      // A click off the floating paste drops it into the page.
      pending->DropIntoImage(view);
      view->SetToolCursor(docscope::kIdcAreaSelection);
      SetCurrentTool(docscope::edit::kToolArea);
    }
    drag.last_doc = p;
  }

  void OnLButtonDblClk(CViewrView* view, UINT flags, const CPoint& point) override {
    CViewrDoc* doc = view->GetDocument();
    // Shift with a double click takes the object under the pointer out of the selection; without
    // Shift the one selected object is opened.
    if (flags & MK_SHIFT) {
      if (CDrawObj* o = doc ? doc->ObjectAt(view->ClientToDoc(point)) : nullptr) view->Deselect(o);
    } else if (view->m_selection.GetCount() == 1) {
      static_cast<CDrawObj*>(view->m_selection.GetHead())->OnOpen(view);
    }
  }

  void OnMouseMove(CViewrView* view, UINT flags, const CPoint& point) override {
    if (!HasCapture(view)) {
      Hover(view, point);
      return;
    }
    if (drag.mode == kArea) {
      // The old rectangle is erased before the new one is drawn. The base call then stores the
      // point in drag.last, which the next erase depends on.
      FocusRect(view, Normalized(drag.down, drag.last));
      FocusRect(view, Normalized(drag.down, point));
      CDrawTool::OnMouseMove(view, flags, point);
      return;
    }
    const CPoint p = view->ClientToDoc(point);
    // The step since the last event, not since the press: from (10, 10) to (13, 12) every selected
    // object shifts by (3, 2). This is why last_doc is updated at the end of each move.
    const CSize d(p.x - drag.last_doc.x, p.y - drag.last_doc.y);
    // A copy: moving an object may change the selection's list.
    std::vector<CDrawObj*> selected;
    for (POSITION pos = view->m_selection.GetHeadPosition(); pos;) selected.push_back(view->m_selection.GetNextObj(pos));
    for (CDrawObj* object : selected) {
      if (drag.mode == kMove) {
        CRect moved = object->m_position;
        moved.OffsetRect(d.cx, d.cy);
        object->MoveTo(moved, view);
      } else if (drag.handle != 0) {
        // Sizing uses the pointer's position itself, not the step.
        object->MoveHandleTo(drag.handle, p, view);
      }
    }
    drag.last_doc = p;
    drag.last = point;
    // The drawing tools send their moves through here as well; while one of them is current, its
    // own cursor is kept.
    if (CurrentTool() != 1) return;
    if (drag.mode == kSize && !selected.empty()) view->SetViewCursor(selected.front()->GetHandleCursor(drag.handle));
    else view->SetViewCursor(Arrow());
  }

  void OnLButtonUp(CViewrView* view, UINT flags, const CPoint& point) override {
    (void)flags;
    if (HasCapture(view)) {
      if (drag.mode == kArea) {
        FocusRect(view, Normalized(drag.down, drag.last));
        // Uses drag.last, the corner of the rectangle last shown, and not the release point.
        view->SelectWithinRect(Normalized(drag.down, drag.last), TRUE);
      } else if (drag.mode != kNone) {
        view->ImageChanged(docscope::kHintObjectList);
      }
    }
    // Comes last because it releases the capture that the test above relies on.
    CommonUp(point);
  }

  void OnEditProperties(CViewrView* view) override {
    if (view->m_selection.GetCount() == 1) static_cast<CDrawObj*>(view->m_selection.GetHead())->OnEditProperties(view);
  }

  void OnEditText(CViewrView* view) override {
    if (view->m_selection.GetCount() == 1) static_cast<CDrawObj*>(view->m_selection.GetHead())->EditText(view);
  }

 private:
  // The pointer over the view without a drag: a handle's cursor over a
  // handle of the one selected object.
  static void Hover(CViewrView* view, const CPoint& point) {
    if (CurrentTool() != 1) return;
    if (view->m_selection.GetCount() != 1) {
      view->SetViewCursor(Arrow());
      return;
    }
    auto* object = static_cast<CDrawObj*>(view->m_selection.GetHead());
    // Asked as for a selected object, so the result is a handle number, and 0 over the object's
    // body.
    const int h = object->HitTest(view->ClientToDoc(point), view, TRUE);
    auto* picture = dynamic_cast<CDrawBitmap*>(object);
    if (h == 0) view->SetViewCursor(Arrow());
    else if (!(picture && picture->m_strPath.empty())) view->SetViewCursor(object->GetHandleCursor(h));
  }
};

CSelectionTool selection_tool;

namespace {

CDrawTool* Selection() { return &selection_tool; }

// What the tools that make an object by a drag share: the new object put on
// the page and selected, its start corner dragged.
void BeginShape(CViewrView* view, CDrawObj* object, const CPoint& p) {
  if (CViewrDoc* doc = view->GetDocument()) doc->AddObject(object);
  view->Select(object, FALSE);
  drag.mode = kSize;
  // Handle 1 is the top left corner, so left and top follow the pointer while right and bottom
  // stay at the press. Pressed at (50, 50) and dragged to (80, 70), the box has left 80, top 70,
  // right 50 and bottom 50.
  drag.handle = 1;
  drag.last_doc = p;
}

// The release point of a click (the default size) or a narrow drag (at least 100 across).
CPoint SizedRelease(CPoint q, bool line) {
  // A click at (10, 10) is treated as released at (110, 60).
  if (q == drag.down) return CPoint(q.x + kDefaultWidth, q.y + kDefaultHeight);
  // Pressed at (10, 10) and released at (15, 40), the point becomes (110, 40); a narrow drag to
  // the left also ends up on the right. Lines are exempt, since an upright line is narrow by
  // nature.
  if (!line && std::abs(q.x - drag.down.x) < kMinimumWidth) q.x = drag.down.x + kDefaultWidth;
  return q;
}

}  // namespace

// ----- the shape tools (kinds 2, 3, 5)

class CShapeTool : public CDrawTool {
 public:
  explicit CShapeTool(int kind) : CDrawTool(kind) {}

  void OnLButtonDown(CViewrView* view, UINT flags, const CPoint& point) override {
    CommonDown(view, flags, point);
    const CPoint p = view->ClientToDoc(point);
    // Starts as an empty box at the press; the moves give it its size.
    auto* object = new CDrawRect(CRect(p.x, p.y, p.x, p.y));
    object->m_fScale = CoordinateScale(view);
    if (m_nKind == 2) {
      object->m_nShape = kDrawLine;
    } else if (m_nKind == 5) {
      object->m_nShape = kDrawHighlight;
      object->m_nBorder = 0;
      object->m_bBrush = TRUE;
      // A COLORREF holds red in its lowest byte, so this is yellow.
      object->m_logbrush.lbColor = 0x00FFFF;
      object->m_bPen = FALSE;
    }
    BeginShape(view, object, p);
  }

  void OnMouseMove(CViewrView* view, UINT flags, const CPoint& point) override {
    // The selection tool does the sizing and leaves this cursor alone, because it is not the
    // current tool.
    view->SetViewCursor(Cross());
    Selection()->OnMouseMove(view, flags, point);
  }

  void OnLButtonUp(CViewrView* view, UINT flags, const CPoint& point) override {
    auto* shape = dynamic_cast<CDrawRect*>(LastSelected(view));
    const bool line = shape && shape->IsLine();
    CPoint q = SizedRelease(point, line);
    if (line && q != drag.down) {
      // Upright or level when released beside the fixed end.
      const CPoint qd = view->ClientToDoc(q);
      // The press point, since the drag moves left and top.
      const CPoint end(shape->m_position.right, shape->m_position.bottom);
      // With the fixed end at x = 100, a release at 102 is pulled back by 2 and the line stands
      // upright; one at 103 stays as it is. Upright is tried first, so only one coordinate is ever
      // adjusted.
      if (std::abs(qd.x - end.x) < kSnap) q.x += end.x - qd.x;
      else if (std::abs(qd.y - end.y) < kSnap) q.y += end.y - qd.y;
    }
    // The release itself sizes nothing, so an adjusted point is played as one more move to bring
    // the object there. The capture must still be held for this.
    if (q != point) OnMouseMove(view, flags, q);
    Selection()->OnLButtonUp(view, flags, q);
    SetCurrentTool(1);
    view->SetViewCursor(Arrow());
  }
};

// ----- the picture tool (kind 6)

// Made by a drag as a shape, with a file asked for.
class CImageTool : public CShapeTool {
 public:
  CImageTool() : CShapeTool(6) {}

  void OnLButtonDown(CViewrView* view, UINT flags, const CPoint& point) override {
    CommonDown(view, flags, point);
    const CPoint p = view->ClientToDoc(point);
    auto* object = new CDrawBitmap(CRect(p.x, p.y, p.x, p.y));
    object->m_fScale = CoordinateScale(view);
    // Marks a picture that still needs its file; the release asks for one only while this is set.
    object->m_bAwaitingFile = TRUE;
    BeginShape(view, object, p);
  }

  void OnLButtonUp(CViewrView* view, UINT flags, const CPoint& point) override {
    auto* picture = dynamic_cast<CDrawBitmap*>(LastSelected(view));
    if (point == drag.down && picture) {
      // No default size: a click makes nothing and selects what lies there.
      Discard(view, picture);
      picture = nullptr;
      // The press is replayed as the selection tool's own, so the release below completes an
      // ordinary click.
      Selection()->OnLButtonDown(view, flags, point);
    }
    Selection()->OnLButtonUp(view, flags, point);
    if (picture && picture->m_bAwaitingFile) {
      docscope::drawobj::ObjectAsk ask;
      ask.kind = docscope::drawobj::ObjectAskKind::kBitmapLocation;
      if (docscope::drawobj::Ask(view, ask) == IDOK) {
        // LoadImage reads m_strPath, so the path has to be stored first.
        picture->m_strPath = ask.path;
        picture->LoadImage();
        picture->m_bAwaitingFile = FALSE;
        picture->Invalidate();
      } else {
        // Without a file there is nothing to show, so a cancelled dialog removes the object.
        Discard(view, picture);
      }
    }
    SetCurrentTool(1);
    view->SetViewCursor(Arrow());
  }
};

// ----- the text box tools (kinds 7, 8) and the field tool (kind 9)

// Made by a drag as a shape, with its text asked for (a field has none).
class CTextBoxTool : public CShapeTool {
 public:
  explicit CTextBoxTool(int kind) : CShapeTool(kind) {}

  void OnLButtonDown(CViewrView* view, UINT flags, const CPoint& point) override {
    CommonDown(view, flags, point);
    const CPoint p = view->ClientToDoc(point);
    const float scale = CoordinateScale(view);
    // The constructor takes the scale as the render scale and derives the display size from it;
    // m_fScale is set separately below.
    CDrawText* text = m_nKind == 9 ? new CDrawCVField(CRect(p.x, p.y, p.x, p.y), scale)
                                   : new CDrawText(CRect(p.x, p.y, p.x, p.y), scale);
    text->m_fScale = scale;
    if (m_nKind == 9) {
      text->m_nTextKind = docscope::edit::CoverFieldType();
    } else if (m_nKind == 8) {
      text->m_nTextKind = kTextSticky;
      text->m_bBrush = TRUE;
      text->m_logbrush.lbColor = 0x00FFFF;
    } else {
      text->m_nTextKind = kTextFree;
      text->m_bBrush = FALSE;
      text->m_nDisplayType = 1;
    }
    BeginShape(view, text, p);
  }

  void OnLButtonUp(CViewrView* view, UINT flags, const CPoint& point) override {
    // Fetched before the release is passed on; the pointer is needed for the text entry that
    // follows.
    auto* text = dynamic_cast<CDrawText*>(LastSelected(view));
    if (m_nKind == 9) {
      // A field gets no default size: a click discards it and acts as a selection click. The text
      // boxes below get the default size instead.
      if (point == drag.down && text) {
        Discard(view, text);
        Selection()->OnLButtonDown(view, flags, point);
      }
      Selection()->OnLButtonUp(view, flags, point);
    } else {
      const CPoint q = SizedRelease(point, false);
      if (q != point) OnMouseMove(view, flags, q);
      Selection()->OnLButtonUp(view, flags, q);
      // Cancelled text entry leaves no empty box behind.
      if (text && !text->EditText(view)) Discard(view, text);
    }
    SetCurrentTool(1);
    view->SetViewCursor(Arrow());
  }
};

// ----- the polygon tool (kind 10, no command)

class CPolygonTool : public CDrawTool {
 public:
  CPolygonTool() : CDrawTool(10) {}

  void OnLButtonDown(CViewrView* view, UINT flags, const CPoint& point) override {
    CommonDown(view, flags, point);
    const CPoint p = view->ClientToDoc(point);
    // m_pDrawObj is set from the first press until the polygon ends, so it tells whether one is
    // being drawn. Only a press on exactly the first point's document coordinates closes it.
    if (m_pDrawObj && m_pDrawObj->m_nPoints > 0 && CPoint(m_pDrawObj->m_points[0].x, m_pDrawObj->m_points[0].y) == p) {
      // Back at the first point: the polygon closes.
      ReleaseCapture();
      // The last point is the one that trailed the pointer back to the start, so it is not a
      // corner of its own.
      m_pDrawObj->DropLastPoint();
      if (m_pDrawObj->m_nPoints > 1) m_pDrawObj->Invalidate();
      else Discard(view, m_pDrawObj);
      m_pDrawObj = nullptr;
      SetCurrentTool(1);
      return;
    }
    if (!m_pDrawObj) {
      SetCapture(view->m_hWnd);
      m_pDrawObj = new CDrawPoly(CRect(p.x, p.y, p.x, p.y));
      // In the zoom's units, as every tool's object, so the page and paper find its place.
      m_pDrawObj->m_fScale = CoordinateScale(view);
      if (CViewrDoc* doc = view->GetDocument()) doc->AddObject(m_pDrawObj);
      view->Select(m_pDrawObj, FALSE);
      m_pDrawObj->AddPoint(p, view);
    }
    // Adds the point that will trail the pointer. It lies one unit to the right because AddPoint
    // refuses a repeat of the last point: a first press at (20, 30) stores (20, 30) and (21, 30).
    m_pDrawObj->AddPoint(CPoint(p.x + 1, p.y), view);
    drag.mode = kSize;
    // The newest point's handle number equals the point count, so moves without the button drag
    // that point through the selection tool until the next press fixes it.
    drag.handle = m_pDrawObj->m_nPoints;
    drag.last_doc = p;
  }

  void OnMouseMove(CViewrView* view, UINT flags, const CPoint& point) override {
    if (m_pDrawObj && (flags & MK_LBUTTON)) {
      // Freehand while the button is held.
      const CPoint p = view->ClientToDoc(point);
      m_pDrawObj->AddPoint(p, nullptr);
      // The handle has to follow the newest point, or later moves would drag an older one.
      drag.handle = m_pDrawObj->m_nPoints;
      drag.last_doc = p;
      drag.last = point;
      view->SetToolCursor(kIdcPolygon);
      return;
    }
    view->SetViewCursor(Cross());
    Selection()->OnMouseMove(view, flags, point);
  }

  // Does nothing on purpose: the capture and the unfinished polygon must last from one click to
  // the next.
  void OnLButtonUp(CViewrView*, UINT, const CPoint&) override {}

  void OnLButtonDblClk(CViewrView* view, UINT, const CPoint&) override {
    (void)view;
    ReleaseCapture();
    if (m_pDrawObj && m_pDrawObj->m_nPoints > 2) {
      const POINT& last = m_pDrawObj->m_points[static_cast<size_t>(m_pDrawObj->m_nPoints - 1)];
      const POINT& before = m_pDrawObj->m_points[static_cast<size_t>(m_pDrawObj->m_nPoints - 2)];
      // Drops a trailing point that was never moved away from its corner: after (40, 30), a last
      // point at (41, 30) or (40, 30) goes.
      if ((last.x == before.x || last.x == before.x + 1) && last.y == before.y) {
        m_pDrawObj->DropLastPoint();
        m_pDrawObj->Invalidate();
      }
    }
    // The document keeps the polygon; with the pointer cleared, the next press starts a new one.
    m_pDrawObj = nullptr;
    SetCurrentTool(1);
  }

  void OnCancel() override {
    CDrawTool::OnCancel();
    m_pDrawObj = nullptr;
  }
};

// The tools in the list's order.
CShapeTool line_tool(2), rectangle_tool(3), highlight_tool(5);
CImageTool image_tool;
CTextBoxTool text_tool(7), sticky_tool(8), field_tool(9);
CPolygonTool polygon_tool;

// ----- CDrawTool: the steps every tool shares

CDrawTool::CDrawTool(int kind) : m_nKind(kind) { ToolList().push_back(this); }

CDrawTool::~CDrawTool() { std::erase(ToolList(), this); }

// Gives the first tool registered with this kind, or null when there is none.
CDrawTool* CDrawTool::FindByKind(int kind) {
  for (CDrawTool* tool : ToolList())
    if (tool->m_nKind == kind) return tool;
  return nullptr;
}

void CDrawTool::OnLButtonDown(CViewrView* view, UINT flags, const CPoint& point) { CommonDown(view, flags, point); }

void CDrawTool::OnLButtonDblClk(CViewrView*, UINT, const CPoint&) {}

void CDrawTool::OnLButtonUp(CViewrView*, UINT, const CPoint& point) { CommonUp(point); }

// Recording the point here is what the selection tool uses this base method for while stretching
// an area.
void CDrawTool::OnMouseMove(CViewrView* view, UINT, const CPoint& point) {
  drag.last = point;
  view->SetViewCursor(Arrow());
}

void CDrawTool::OnEditProperties(CViewrView*) {}

void CDrawTool::OnEditText(CViewrView*) {}

void CDrawTool::OnCancel() { SetCurrentTool(1); }

namespace docscope::drawobj {
// Tells the mode set by the latest press; a release does not set it back to kNone.
int SelectionMode() { return drag.mode; }
}  // namespace docscope::drawobj
