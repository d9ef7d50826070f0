// Run-time classes: creation by class and by name, kind tests.
#include <gtest/gtest.h>

#include "platform/framework/afxwin.h"

// Test classes (outside an anonymous namespace: their run-time records are registered by name).
class CShape : public CObject {
  DECLARE_DYNCREATE(CShape)
 public:
  int sides = 0;
};

class CSquare : public CShape {
  DECLARE_DYNCREATE(CSquare)
 public:
  CSquare() { sides = 4; }
};

class CLabel : public CObject {
  DECLARE_DYNAMIC(CLabel)
};

IMPLEMENT_DYNCREATE(CShape, CObject)
IMPLEMENT_DYNCREATE(CSquare, CShape)
IMPLEMENT_DYNAMIC(CLabel, CObject)

TEST(RuntimeClass, CreatesByClassAndTellsKinds) {
  CObject* made = RUNTIME_CLASS(CSquare)->CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CSquare)));
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CShape)));
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(made->IsKindOf(RUNTIME_CLASS(CLabel)));
  EXPECT_EQ(DYNAMIC_DOWNCAST(CShape, made)->sides, 4);
  EXPECT_EQ(DYNAMIC_DOWNCAST(CLabel, made), nullptr);
  EXPECT_STREQ(made->GetRuntimeClass()->m_lpszClassName, "CSquare");
  delete made;
  // A class without a factory makes nothing; classes are found by name.
  EXPECT_EQ(RUNTIME_CLASS(CLabel)->CreateObject(), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName("CShape"), RUNTIME_CLASS(CShape));
  EXPECT_EQ(CRuntimeClass::FromName("CNothing"), nullptr);
  EXPECT_TRUE(RUNTIME_CLASS(CWnd)->IsDerivedFrom(RUNTIME_CLASS(CObject)));
}

TEST(Geometry, RectHelpersKeepExclusiveEdges) {
  CRect r(10, 20, 30, 60);
  EXPECT_EQ(r.Width(), 20);
  EXPECT_EQ(r.Height(), 40);
  EXPECT_EQ(r.CenterPoint(), CPoint(20, 40));
  EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
  EXPECT_FALSE(r.PtInRect(CPoint(30, 20)));
  r.DeflateRect(4, 4);
  EXPECT_EQ(r, CRect(14, 24, 26, 56));
  r.OffsetRect(1, -1);
  EXPECT_EQ(r.TopLeft(), CPoint(15, 23));
  EXPECT_EQ(CPoint(static_cast<LPARAM>(MAKELONG(static_cast<WORD>(-3), 7))), CPoint(-3, 7));
}
