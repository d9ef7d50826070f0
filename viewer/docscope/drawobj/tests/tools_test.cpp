// The drawing tools as a person uses them: scripted clicks and drags
// through the view at zoom 100 and 50, scrolled, with Shift and Ctrl held.
#include "platform/dialog/scripted_input.h"
#include "platform/dialog/scripted_pointer.h"
#include "platform/paint/cursors.h"
#include "viewer/docscope/dialogs/dialog_ids.h"
#include "viewer/docscope/drawobj/drawtool.h"
#include "viewer/docscope/drawobj/tests/drawobj_test_support.h"
#include "viewer/docscope/edit/edit_ids.h"
#include "viewer/docscope/edit/tool_state.h"
#include "viewer/docscope/viewer_ids.h"

namespace docscope_test {
namespace {

using docscope::edit::CurrentTool;
using docscope::edit::SetCurrentTool;
namespace dlg = lumaro::dialog;

// Drives the drawing tools through the view with scripted pointer and keyboard input, then checks
// the objects, selection, cursor and current tool that result. A command or SetCurrentTool picks
// the tool, a click or drag in client pixels uses it, and Settle runs before the state is read in
// most cases. Drawing a shape returns the tool to selection, so a tool has to be chosen again for
// each new shape. Where a gesture opens a dialog, the answer is installed before the gesture.
constexpr UINT kCmdLine = 36264, kCmdRectangle = 36288, kCmdHighlight = 36286, kCmdBitmap = 36265, kCmdText = 36258;

// Holds the gestures the tests share. Points are client pixels of the view's window, so they equal
// page positions only at zoom 100 with no scrolling; the results are read from the active
// document's object list.
class ToolsTest : public DrawObjTest {
 protected:
  void OpenBigPage(int zoom = 100) {
    OpenPage("TOOLS.TIF", "-size 2000x2000 xc:white -monochrome -compress Group4", zoom);
  }
  HWND Wnd() const { return View()->m_hWnd; }
  void Drag(POINT from, POINT to, std::initializer_list<int> held = {}) {
    dlg::DragHolding(Wnd(), from, to, held);
    Settle();
  }
  void ClickAt(POINT at, std::initializer_list<int> held = {}) {
    dlg::Click(Wnd(), at, held);
    dlg::PumpInput();
    Settle();
  }
  // A newly drawn object goes to the tail of the list, so the tail is the one just made.
  CDrawObj* Last() const { return Objects().IsEmpty() ? nullptr : static_cast<CDrawObj*>(Objects().GetTail()); }
  // A rectangle drawn by a click at `at` (client), left selected.
  CDrawObj* ClickedRectangle(POINT at) {
    // The command is given on each call because finishing a rectangle switches back to the
    // selection tool. A click makes a shape of 100 x 50 whose stored corners are inverted: a click
    // at (100, 100) stores (200, 150, 100, 100).
    Command(kCmdRectangle);
    ClickAt(at);
    return Last();
  }
  HCURSOR Resource(UINT id) const { return LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id)); }
};

TEST_F(ToolsTest, ShapesFromClicksAndDrags) {
  // The positions follow from a few rules. A click at (50, 40) is given 100 x 50 and ends at (150,
  // 90); a rectangle dragged 15 wide is widened to 100 and keeps its height of 60. A line within 2
  // units of upright or level snaps, and one 3 off does not. Scrolled by (30, 20), the start
  // becomes (80, 60) and the end (82, 120), which snaps to x = 80.
  struct Case {
    const char* what;
    UINT command;
    int zoom;
    POINT scroll, from, to;
    CRect position;  // as stored: the start corner is the released point
  } cases[] = {
      {"a click gives a 100 x 50 rectangle", kCmdRectangle, 100, {0, 0}, {50, 40}, {50, 40}, CRect(150, 90, 50, 40)},
      {"a click with the line tool gives the diagonal", kCmdLine, 100, {0, 0}, {50, 40}, {50, 40}, CRect(150, 90, 50, 40)},
      {"a narrow drag gives a rectangle 100 wide", kCmdRectangle, 100, {0, 0}, {50, 40}, {65, 100}, CRect(150, 100, 50, 40)},
      {"a line has no least width", kCmdLine, 100, {0, 0}, {50, 40}, {65, 100}, CRect(65, 100, 50, 40)},
      {"2 across snaps upright", kCmdLine, 100, {0, 0}, {50, 40}, {52, 100}, CRect(50, 100, 50, 40)},
      {"3 across does not", kCmdLine, 100, {0, 0}, {50, 40}, {53, 100}, CRect(53, 100, 50, 40)},
      {"2 down snaps level", kCmdLine, 100, {0, 0}, {50, 40}, {150, 42}, CRect(150, 40, 50, 40)},
      {"scrolled, the snap is in the page's units", kCmdLine, 100, {30, 20}, {50, 40}, {52, 100}, CRect(80, 120, 80, 60)},
      {"at 50 % the units are the view's", kCmdRectangle, 50, {0, 0}, {50, 40}, {50, 40}, CRect(150, 90, 50, 40)},
      {"a highlight is yellow with no pen", kCmdHighlight, 100, {0, 0}, {10, 10}, {200, 60}, CRect(200, 60, 10, 10)},
  };
  OpenBigPage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One view serves all the cases, so each sets its own zoom and scroll position and inherits
    // nothing from the case before.
    View()->ZoomTo(c.zoom);
    View()->ScrollToPosition(c.scroll);
    Settle();
    // Shapes from earlier cases stay on the page, so the count is compared with the one taken just
    // before the drag.
    const size_t before = ObjectList().size();
    Command(c.command);
    Drag(c.from, c.to);
    ASSERT_EQ(ObjectList().size(), before + 1);
    auto* shape = dynamic_cast<CDrawRect*>(Last());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->m_position, c.position);
    // The object remembers the zoom it was drawn at as 100 / zoom, so 50 % is stored as 2.0.
    EXPECT_FLOAT_EQ(shape->m_fScale, 100.0f / static_cast<float>(c.zoom));
    EXPECT_EQ(CurrentTool(), 1) << "back to the selection tool";
    EXPECT_TRUE(View()->IsSelected(shape));
    EXPECT_EQ(GetCursor(), LoadCursor(HINSTANCE(), IDC_ARROW));
    if (c.command == kCmdHighlight) {
      EXPECT_EQ(shape->m_nShape, kDrawHighlight);
      EXPECT_EQ(shape->m_logbrush.lbColor, 0x00FFFFu);
      EXPECT_FALSE(shape->m_bPen);
      EXPECT_TRUE(shape->m_bBrush);
    }
  }
}

TEST_F(ToolsTest, PictureAndFieldClicksMakeNothingAndSelectWhatLiesThere) {
  OpenBigPage();
  CDrawObj* box = ClickedRectangle(POINT{100, 100});
  // Drawing leaves the box selected. Clearing that first makes the later IsSelected check depend
  // on the click.
  View()->Select(nullptr, FALSE);
  const struct {
    const char* what;
    int kind;
  } cases[] = {{"the picture tool", 6}, {"the field tool", 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetCurrentTool(c.kind);
    ClickAt(POINT{400, 400});
    EXPECT_EQ(ObjectList().size(), 1u) << "nothing made on empty ground";
    // The tool is set again because the click before may already have handed over to the selection
    // tool. The point (120, 110) lies inside the box (100, 100)-(200, 150).
    SetCurrentTool(c.kind);
    ClickAt(POINT{120, 110});
    EXPECT_EQ(ObjectList().size(), 1u);
    EXPECT_TRUE(View()->IsSelected(box)) << "the object under the click is selected";
    EXPECT_EQ(CurrentTool(), 1);
    View()->Select(nullptr, FALSE);
  }
}

TEST_F(ToolsTest, TextBoxesAskForTheirText) {
  OpenBigPage();
  Answer([](HWND dialog) { dlg::ClickDlgItem(dialog, IDCANCEL); });
  Command(kCmdText);
  Drag(POINT{30, 30}, POINT{230, 90});
  EXPECT_TRUE(ObjectList().empty()) << "Cancel leaves no object";
  Answer([](HWND dialog) {
    // Typed text goes to the window with the focus, so the edit box has to have it before
    // TypeText.
    SetFocus(GetDlgItem(dialog, docscope::dlg::kTextEdit));
    dlg::TypeText("First");
    dlg::ClickDlgItem(dialog, IDOK);
  });
  Command(36297);  // sticky note
  Drag(POINT{30, 30}, POINT{40, 90});
  ASSERT_EQ(ObjectList().size(), 1u);
  auto* note = dynamic_cast<CDrawText*>(Last());
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->m_nTextKind, kTextSticky);
  EXPECT_EQ(note->m_logbrush.lbColor, 0x00FFFFu);
  CRect r = note->m_position;
  // A stored position can have its corners inverted, which would make Width negative. The copy is
  // normalised and the note is left as it was.
  r.NormalizeRect();
  EXPECT_EQ(r.Width(), 100) << "a narrow drag is made 100 wide";
}

TEST_F(ToolsTest, ShiftAndCtrlAddToTheSelection) {
  OpenBigPage();
  CDrawObj* a = ClickedRectangle(POINT{20, 20});
  CDrawObj* b = ClickedRectangle(POINT{300, 20});
  CDrawObj* c = ClickedRectangle(POINT{600, 20});
  SetCurrentTool(1);
  // A plain click on an object replaces the selection: c was still selected from being drawn, and
  // now a alone is.
  ClickAt(POINT{30, 30});
  ASSERT_TRUE(View()->IsSelected(a));
  EXPECT_FALSE(View()->IsSelected(c));
  // Shift on empty ground keeps the selection and adds what the area meets.
  Drag(POINT{280, 200}, POINT{320, 30}, {VK_SHIFT});
  EXPECT_TRUE(View()->IsSelected(a));
  EXPECT_TRUE(View()->IsSelected(b));
  // The point is inside c, which covers (600, 20)-(700, 70), so the count goes from two to three.
  ClickAt(POINT{620, 30}, {VK_CONTROL});
  EXPECT_EQ(View()->m_selection.GetCount(), 3) << "Ctrl adds an unselected object";
  // A plain click on empty ground clears it.
  ClickAt(POINT{900, 900});
  EXPECT_TRUE(View()->m_selection.IsEmpty());
}

TEST_F(ToolsTest, MovingAndSizingByTheHandles) {
  OpenBigPage();
  CDrawObj* box = ClickedRectangle(POINT{100, 100});  // (100,100)-(200,150) as normalised
  // Handle numbers follow the stored corners. Without this, handle 5 would lie at (100, 100), and
  // the drag from (200, 150) below would take hold of handle 1.
  box->m_position.NormalizeRect();
  // Creating the box changed the document, so the flag is cleared to let the checks below speak
  // for MoveTo and the drag.
  ActiveDoc()->SetModified(FALSE);
  SetCurrentTool(1);
  // Hovering over each handle of the selected rectangle shows its sizing cursor.
  const struct {
    POINT at;
    LPCSTR cursor;
  } hovers[] = {{{100, 100}, IDC_SIZENWSE}, {{150, 100}, IDC_SIZENS}, {{200, 100}, IDC_SIZENESW}, {{200, 125}, IDC_SIZEWE},
                {{202, 152}, IDC_SIZENWSE}, {{150, 150}, IDC_SIZENS}, {{100, 150}, IDC_SIZENESW}, {{98, 127}, IDC_SIZEWE},
                {{150, 125}, IDC_ARROW}};
  // Two of the points, (202, 152) and (98, 127), lie just outside the rectangle and still count as
  // on a handle. The centre is on none and shows the arrow.
  for (const auto& h : hovers) {
    SCOPED_TRACE(testing::Message() << h.at.x << "," << h.at.y);
    dlg::MovePointer(Wnd(), h.at);
    EXPECT_EQ(GetCursor(), LoadCursor(HINSTANCE(), h.cursor));
  }
  // The same rectangle given again changes nothing.
  box->MoveTo(box->m_position, View());
  EXPECT_FALSE(ActiveDoc()->IsModified());
  Drag(POINT{200, 150}, POINT{260, 190});
  EXPECT_EQ(box->m_position, CRect(100, 100, 260, 190)) << "handle 5 dragged";
  EXPECT_TRUE(ActiveDoc()->IsModified());
  // This drag starts inside the box and away from the handles, so it moves the box by (+20, -20)
  // and keeps its size of 160 x 90.
  Drag(POINT{150, 120}, POINT{170, 100});
  EXPECT_EQ(box->m_position, CRect(120, 80, 280, 170)) << "moved by the drag";
  // Scrolled, a handle is hit within 3 client pixels of it on each side.
  View()->ScrollToPosition(POINT{50, 40});
  Settle();
  const CPoint h = View()->DocToClient(CPoint(280, 170));
  // The area around a handle is half-open: 3 pixels up is still inside, 2 to the right is inside,
  // and 3 to the right is not. With the selected flag set, the answer is the handle's number, or 0
  // for a miss.
  EXPECT_EQ(box->HitTest(View()->ClientToDoc(CPoint(h.x + 2, h.y - 3)), View(), TRUE), 5);
  EXPECT_EQ(box->HitTest(View()->ClientToDoc(CPoint(h.x + 3, h.y)), View(), TRUE), 0);
}

TEST_F(ToolsTest, DoubleClicksOpenOrDeselect) {
  OpenBigPage();
  CDrawObj* box = ClickedRectangle(POINT{100, 100});
  SetCurrentTool(1);
  std::string title;
  Answer([&](HWND dialog) {
    char text[128] = {};
    GetWindowText(dialog, text, sizeof text);
    title = text;
    dlg::ClickDlgItem(dialog, IDCANCEL);
  });
  dlg::DoubleClick(Wnd(), POINT{150, 120});
  Settle();
  EXPECT_EQ(title, "Rectangle Properties");
  // With Shift held, the double click takes the box out of the selection.
  dlg::DoubleClick(Wnd(), POINT{150, 120}, {VK_SHIFT});
  Settle();
  EXPECT_FALSE(View()->IsSelected(box));
}

TEST_F(ToolsTest, NoToolOfKind4AndThePolygonTool) {
  OpenBigPage();
  EXPECT_EQ(CDrawTool::FindByKind(4), nullptr);
  // The kind can be made current although no tool object answers for it, and the drag must then
  // pass without creating anything.
  SetCurrentTool(4);
  Drag(POINT{10, 10}, POINT{200, 200});
  EXPECT_TRUE(ObjectList().empty()) << "the view ignores the mouse";

  SetCurrentTool(10);
  ClickAt(POINT{100, 100});
  ASSERT_EQ(ObjectList().size(), 1u) << "the first click starts the polygon";
  // The moving point follows the pointer to each next corner.
  for (POINT corner : {POINT{200, 100}, POINT{200, 200}, POINT{100, 100}}) {
    dlg::MovePointer(Wnd(), corner);
    ClickAt(corner);
  }
  ASSERT_EQ(ObjectList().size(), 1u);
  auto* poly = dynamic_cast<CDrawPoly*>(Last());
  ASSERT_NE(poly, nullptr);
  EXPECT_EQ(poly->m_nPoints, 3) << "the click on the first point closes it";
  EXPECT_EQ(CurrentTool(), 1);
  EXPECT_EQ(poly->m_position, CRect(100, 100, 200, 200));
  EXPECT_FLOAT_EQ(poly->m_fScale, 1.0f) << "in the units of zoom 100";

  SetCurrentTool(10);
  // Called directly and not through Drag, so the cursor is read straight after the gesture, with
  // no Settle in between.
  dlg::DragHolding(Wnd(), POINT{300, 300}, POINT{380, 340}, {});
  EXPECT_EQ(GetCursor(), Resource(3428)) << "freehand with the button held";
  // These two checks keep the cursor test meaningful: were 3428 the same handle as another cursor,
  // the comparison above could pass with the wrong one.
  EXPECT_NE(Resource(3428), Resource(docscope::kIdcAreaSelection));
  EXPECT_NE(Resource(3428), LoadCursor(HINSTANCE(), IDC_CROSS));
  // The outline is still in progress, so cancelling is what brings the selection tool back.
  CDrawTool::FindByKind(10)->OnCancel();
  EXPECT_EQ(CurrentTool(), 1);
}

TEST_F(ToolsTest, AClickOffAFloatingPasteDropsItIntoThePage) {
  OpenPage("PASTE.TIF", "-size 600x400 xc:white -fill black -draw 'rectangle 10,10 60,60' -monochrome", 100);
  SetCurrentTool(docscope::edit::kToolArea);
  Drag(POINT{5, 5}, POINT{70, 70});
  Command(docscope::edit::kCmdCopy);
  Command(docscope::edit::kCmdPaste);
  ASSERT_TRUE(View()->m_bPasteFloating);
  ASSERT_EQ(CurrentTool(), 1);
  Drag(POINT{20, 20}, POINT{320, 220});  // the paste moved by the selection tool
  // The click lies well away from the moved paste. It ends the floating state, merges the pixels
  // into the page bitmap and returns to area selection.
  ClickAt(POINT{550, 350});
  EXPECT_FALSE(View()->m_bPasteFloating);
  EXPECT_EQ(CurrentTool(), 0) << "area selection";
  EXPECT_EQ(GetCursor(), Resource(docscope::kIdcAreaSelection));
  KitBitmap* page = View()->GetPageBitmap();
  // A row of 600 one-bit pixels takes 75 bytes, so 128 is enough.
  std::uint8_t row[128] = {};
  KitGetRow(page, row, 230, sizeof row);
  // The leftmost pixel is the highest bit of its byte: pixel 330 is in byte 41, at position 2, so
  // the byte is shifted right by 5. The index then goes through the palette, since either entry of
  // a one-bit page may be the black one.
  const int index = (row[330 / 8] >> (7 - 330 % 8)) & 1;
  EXPECT_EQ(page->palette[index].rgbRed, 0) << "the pasted black square merged at its new place";
}

}  // namespace
}  // namespace docscope_test
