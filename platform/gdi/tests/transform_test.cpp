// World transforms of the advanced graphics mode: shapes and text scaled and moved.
#include <gtest/gtest.h>

#include "platform/gdi/tests/gdi_test_util.h"

using lumaro::test::MemoryCanvas;
using Picture = std::vector<std::string>;

TEST(WorldTransform, OnlyTheAdvancedModeTakesOne) {
  MemoryCanvas c(4, 4);
  XFORM twice{2, 0, 0, 2, 0, 0};
  EXPECT_FALSE(SetWorldTransform(c.dc(), &twice));
  EXPECT_EQ(SetGraphicsMode(c.dc(), GM_ADVANCED), GM_COMPATIBLE);
  EXPECT_TRUE(SetWorldTransform(c.dc(), &twice));
  EXPECT_EQ(SetGraphicsMode(c.dc(), GM_COMPATIBLE), 0);  // not while transformed
  XFORM shift{1, 0, 0, 1, 5, 7};
  EXPECT_TRUE(ModifyWorldTransform(c.dc(), &shift, MWT_RIGHTMULTIPLY));  // scale, then shift
  POINT p{1, 1};
  LPtoDP(c.dc(), &p, 1);
  EXPECT_EQ(p.x, 7);
  EXPECT_EQ(p.y, 9);
  DPtoLP(c.dc(), &p, 1);
  EXPECT_EQ(p.x, 1);
  EXPECT_EQ(p.y, 1);
  EXPECT_TRUE(ModifyWorldTransform(c.dc(), &shift, MWT_LEFTMULTIPLY));  // shift, then the rest
  XFORM now;
  GetWorldTransform(c.dc(), &now);
  EXPECT_FLOAT_EQ(now.eDx, 15);
  EXPECT_FLOAT_EQ(now.eDy, 21);
  EXPECT_TRUE(ModifyWorldTransform(c.dc(), nullptr, MWT_IDENTITY));
  EXPECT_EQ(SetGraphicsMode(c.dc(), GM_COMPATIBLE), GM_ADVANCED);
  EXPECT_TRUE(GdiFlush());
  EXPECT_EQ(SetMapperFlags(c.dc(), 1), 0u);
}

TEST(WorldTransform, ShapesAreScaledAndMoved) {
  MemoryCanvas c(8, 6);
  SetGraphicsMode(c.dc(), GM_ADVANCED);
  XFORM m{2, 0, 0, 2, 1, 1};
  SetWorldTransform(c.dc(), &m);
  RECT r{0, 0, 2, 2};
  FillRect(c.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  MoveToEx(c.dc(), 0, 2, nullptr);
  LineTo(c.dc(), 3, 2);
  ModifyWorldTransform(c.dc(), nullptr, MWT_IDENTITY);  // read back untransformed
  EXPECT_EQ(c.Picture(RGB(0, 0, 0)),
            (Picture{"........", ".####...", ".####...", ".####...", ".####...", ".######."}));
}

TEST(WorldTransform, TextIsDrawnAtTheScaledSizeAndPlace) {
  HFONT font = CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  MemoryCanvas plain(80, 60), scaled(80, 60);
  for (MemoryCanvas* c : {&plain, &scaled}) {
    SelectObject(c->dc(), font);
    SetBkMode(c->dc(), TRANSPARENT);
    SetTextAlign(c->dc(), TA_BASELINE);
  }
  TextOutW(plain.dc(), 10, 40, u"H", 1);
  // Half the font at half the coordinates, drawn twice as large.
  HFONT half = CreateFont(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  SelectObject(scaled.dc(), half);
  SetGraphicsMode(scaled.dc(), GM_ADVANCED);
  XFORM twice{2, 0, 0, 2, 0, 0};
  SetWorldTransform(scaled.dc(), &twice);
  TextOutW(scaled.dc(), 5, 20, u"H", 1);
  ModifyWorldTransform(scaled.dc(), nullptr, MWT_IDENTITY);
  RECT a = plain.InkBox(80, 60), b = scaled.InkBox(80, 60);
  EXPECT_EQ(a.bottom, 40);
  EXPECT_EQ(b.bottom, 40);
  EXPECT_NEAR(b.left, a.left, 1);
  EXPECT_NEAR(b.right - b.left, a.right - a.left, 1);
  EXPECT_NEAR(b.top, a.top, 1);
  SelectObject(plain.dc(), GetStockObject(SYSTEM_FONT));
  SelectObject(scaled.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  DeleteObject(half);
}

// A blit under a scaling transform once kept its unscaled extent: a page
// metafile played at half size drew its pictures at half their place but
// whole size.
TEST(WorldTransform, BlitsCoverTheScaledRectangle) {
  MemoryCanvas src(2, 2, 32, RGB(255, 0, 0));
  MemoryCanvas c(8, 6);
  SetGraphicsMode(c.dc(), GM_ADVANCED);
  XFORM m{2, 0, 0, 2, 1, 1};
  SetWorldTransform(c.dc(), &m);
  StretchBlt(c.dc(), 0, 0, 2, 2, src.dc(), 0, 0, 2, 2, SRCCOPY);
  ModifyWorldTransform(c.dc(), nullptr, MWT_IDENTITY);
  EXPECT_EQ(c.Picture(RGB(255, 0, 0)),
            (Picture{"........", ".####...", ".####...", ".####...", ".####...", "........"}));
}

// A print preview's DC: a bitmap of screen pixels standing for a page of
// printer pixels. The anisotropic extents are kept and read back, the clip
// box comes in printer pixels, and MM_TEXT gives screen pixels again.
TEST(AnisotropicMapping, KeepsTheExtentsAndGivesTheClipBoxInThem) {
  MemoryCanvas c(240, 320);
  SIZE ext{};
  EXPECT_TRUE(SetWindowExtEx(c.dc(), 4800, 6400, nullptr)) << "taken and ignored under MM_TEXT";
  GetWindowExtEx(c.dc(), &ext);
  EXPECT_EQ(ext.cx, 1);
  EXPECT_EQ(SetMapMode(c.dc(), MM_ANISOTROPIC), MM_TEXT);
  EXPECT_TRUE(SetWindowExtEx(c.dc(), 4800, 6400, nullptr));
  EXPECT_TRUE(SetViewportExtEx(c.dc(), 240, 320, nullptr));
  EXPECT_FALSE(SetViewportExtEx(c.dc(), 0, 320, nullptr)) << "no extent of 0";
  GetWindowExtEx(c.dc(), &ext);
  EXPECT_EQ(ext.cx, 4800);
  EXPECT_EQ(ext.cy, 6400);
  GetViewportExtEx(c.dc(), &ext);
  EXPECT_EQ(ext.cx, 240);
  EXPECT_EQ(ext.cy, 320);
  RECT box{};
  EXPECT_EQ(GetClipBox(c.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 4800);
  EXPECT_EQ(box.bottom, 6400);
  const int saved = SaveDC(c.dc());
  EXPECT_EQ(SetMapMode(c.dc(), MM_TEXT), MM_ANISOTROPIC);
  GetViewportExtEx(c.dc(), &ext);
  EXPECT_EQ(ext.cx, 1);
  GetClipBox(c.dc(), &box);
  EXPECT_EQ(box.right, 240);
  EXPECT_EQ(box.bottom, 320);
  RestoreDC(c.dc(), saved);
  EXPECT_EQ(GetMapMode(c.dc()), MM_ANISOTROPIC) << "the mode and extents are kept by SaveDC";
  GetClipBox(c.dc(), &box);
  EXPECT_EQ(box.right, 4800);
}
