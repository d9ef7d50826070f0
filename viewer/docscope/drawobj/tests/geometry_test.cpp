// The objects' geometry: handles, hit tests, borders, scales, clones and
// the polygon's room.
#include "platform/paint/cursors.h"
#include "viewer/docscope/drawobj/tests/drawobj_test_support.h"

namespace docscope_test {
namespace {

using GeometryTest = DrawObjTest;

// Checks the geometry that drawing objects work out from their stored position: where the handles
// lie, what a point or area meets, and how borders and zoom change widths and coordinates. The
// objects are built directly and called with null where a view or document would go, so these
// tests open no page. The shape kind is a plain field set after construction, and it changes what
// the same CDrawRect methods answer. Expected values are whole pixels, so rounding is part of what
// is checked.
TEST_F(GeometryTest, HandlesOfARectangleAndALine) {
  CDrawRect box(CRect(0, 0, 9, 9));
  struct Case {
    const char* what;
    int handle;
    CPoint at;
    LPCSTR cursor;
  } cases[] = {
      {"handle 2 is the top middle", 2, {4, 0}, IDC_SIZENS},
      {"handle 4 the right middle", 4, {9, 4}, IDC_SIZEWE},
      {"handle 8 the left middle", 8, {0, 4}, IDC_SIZEWE},
      {"handle 3 the top right", 3, {9, 0}, IDC_SIZENESW},
      {"any other number is handle 1", 9, {0, 0}, IDC_SIZENWSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(box.GetHandle(c.handle), c.at);
    EXPECT_EQ(box.GetHandleCursor(c.handle), LoadCursor(HINSTANCE(), c.cursor));
  }
  // Guards the loop above: if LoadCursor gave one handle for every name, the cursor comparisons
  // would pass whatever GetHandleCursor chose.
  EXPECT_NE(LoadCursor(HINSTANCE(), IDC_SIZENS), LoadCursor(HINSTANCE(), IDC_ARROW));
  EXPECT_EQ(box.HitTest(CPoint(9, 9), nullptr, FALSE), 0) << "right and bottom are outside";
  EXPECT_EQ(box.HitTest(CPoint(8, 8), nullptr, FALSE), 1);

  CDrawRect line(CRect(10, 20, 60, 80));
  line.m_nShape = kDrawLine;
  EXPECT_EQ(line.GetHandleCount(), 2);
  EXPECT_EQ(line.GetHandle(2), CPoint(60, 80)) << "handle 2 is the end";
  EXPECT_EQ(line.GetHandleCursor(2), LoadCursor(HINSTANCE(), IDC_SIZENWSE));
  // On a line, handle 2 carries right and bottom together, so (60, 80) becomes (70, 90) while the
  // start stays at (10, 20). On a rectangle the same number is the top middle.
  line.MoveHandleTo(2, CPoint(70, 90), nullptr);
  EXPECT_EQ(line.m_position, CRect(10, 20, 70, 90)) << "dragging handle 2 moves the end";
}

TEST_F(GeometryTest, BordersAndScales) {
  struct BorderCase {
    const char* what;
    bool line;
    int border;
    BOOL pen;
    LONG width;
  } borders[] = {
      {"thin on a rectangle", false, 1, TRUE, 2},
      {"thick on a rectangle", false, 2, TRUE, 4},
      {"a line keeps its width", true, 1, TRUE, 7},
      {"none turns the pen off", false, 0, FALSE, 7},
  };
  for (const BorderCase& c : borders) {
    SCOPED_TRACE(c.what);
    CDrawRect shape(CRect(0, 0, 10, 10));
    if (c.line) shape.m_nShape = kDrawLine;
    // The odd width 7 is set first so that a border which leaves the width alone shows up as 7,
    // while borders 1 and 2 overwrite it with 2 and 4.
    shape.SetLineWidth(7);
    shape.SetBorder(c.border);
    EXPECT_EQ(shape.m_bPen, c.pen);
    EXPECT_EQ(shape.m_logpen.lopnWidth.x, c.width);
    EXPECT_EQ(shape.m_logpen.lopnWidth.y, c.width);
  }
  struct ScaleCase {
    const char* what;
    float new_scale, old_scale;
    CRect expected;
  } scales[] = {
      {"back to 1.0 from 2.0 doubles", 1.0f, 1.0f, CRect(20, 40, 200, 120)},
      {"2.0 with old 0.5 (the caller's old counts) quarters", 2.0f, 0.5f, CRect(3, 5, 25, 15)},
  };
  for (const ScaleCase& c : scales) {
    SCOPED_TRACE(c.what);
    CDrawRect shape(CRect(10, 20, 100, 60));
    shape.m_fScale = shape.m_fRenderScale = 2.0f;
    // In the first case the factor is the stored 2.0 over the new 1.0, although the caller passes
    // 1.0 as the old scale. In the second the caller's 0.5 over 2.0 gives 0.25, so 10 becomes 2.5
    // and rounds up to 3.
    shape.SetScale(c.new_scale, c.old_scale);
    EXPECT_EQ(shape.m_position, c.expected);
    EXPECT_EQ(shape.m_fScale, c.new_scale);
  }
  CDrawText text(CRect(0, 0, 10, 10), 1.0f);
  text.SetScale(2.0f, 1.0f);
  EXPECT_EQ(text.m_nDisplaySize, 9) << "18 at render scale 2.0";
  EXPECT_EQ(text.m_nLineHeight, 13) << "9 + 40 %, rounded";
}

TEST_F(GeometryTest, ClonesAndThePolygonsRoom) {
  CDrawText text(CRect(1, 2, 3, 4), 2.0f);
  std::unique_ptr<CDrawObj> text_clone(text.Clone(nullptr));
  ASSERT_NE(dynamic_cast<CDrawText*>(text_clone.get()), nullptr);
  EXPECT_EQ(text_clone->m_fRenderScale, 2.0f);
  EXPECT_EQ(text_clone->m_position, CRect(1, 2, 3, 4));

  CDrawPoly poly(CRect(0, 0, 0, 0));
  poly.AddPoint(CPoint(0, 0), nullptr);
  EXPECT_EQ(poly.m_nAllocPoints, 10) << "the first point makes room for 10";
  poly.AddPoint(CPoint(0, 0), nullptr);
  EXPECT_EQ(poly.m_nPoints, 1) << "a repeated point is ignored";
  // With (0, 0) already in, these ten make eleven points, one more than the first block of room
  // holds. The last is (10, 20), which sets the far corner of the bounds.
  for (int i = 1; i <= 10; ++i) poly.AddPoint(CPoint(i, i * 2), nullptr);
  EXPECT_EQ(poly.m_nPoints, 11);
  EXPECT_EQ(poly.m_nAllocPoints, 20) << "the 11th grows the room to 20";
  EXPECT_EQ(poly.m_position, CRect(0, 0, 10, 20)) << "bounds of the points";
  std::unique_ptr<CDrawObj> copy(poly.Clone(nullptr));
  auto* poly_copy = dynamic_cast<CDrawPoly*>(copy.get());
  ASSERT_NE(poly_copy, nullptr);
  EXPECT_EQ(poly_copy->m_nPoints, 11);
  EXPECT_EQ(poly_copy->m_nAllocPoints, 20);
  // Index 10 lies past the first block of ten, so this shows that the clone also took the points
  // added after the room grew.
  EXPECT_EQ(poly_copy->m_points[10].x, 10);
  EXPECT_EQ(poly_copy->m_points[10].y, 20);
  // Zoomed to 50 %, the points halve with the position (they once stayed put).
  poly.SetScale(2.0f, 1.0f);
  EXPECT_EQ(poly.m_position, CRect(0, 0, 5, 10));
  EXPECT_EQ(poly.m_points[10].x, 5);
  EXPECT_EQ(poly.m_points[10].y, 10);
}

TEST_F(GeometryTest, KindsOtherThanLinesHighlightsAndRectanglesAreNeverHit) {
  for (int kind : {18, 21, 23, 0, 99}) {
    SCOPED_TRACE(kind);
    CDrawRect other(CRect(0, 0, 50, 50));
    other.m_nShape = kind;
    EXPECT_FALSE(other.Intersects(CRect(10, 10, 11, 11)));
    // This area encloses the whole box, so the refusal comes from the kind and not from where the
    // area lies.
    EXPECT_FALSE(other.Intersects(CRect(-100, -100, 100, 100)));
  }
  CDrawRect highlight(CRect(50, 50, 0, 0));
  highlight.m_nShape = kDrawHighlight;
  EXPECT_TRUE(highlight.Intersects(CRect(10, 10, 11, 11))) << "an inverted box is met as normalised";
}

}  // namespace
}  // namespace docscope_test
