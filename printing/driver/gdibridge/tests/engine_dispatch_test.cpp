// Calls through the real kernel-mode half into the user-mode half: each
// reaches its drawing function with the values the engine handed over.
// Fills, stroke-and-fill and Bézier paths, which the engine never offers
// this driver, enter through the kernel half's entries with engine objects
// built here.
#include <gtest/gtest.h>

#include <functional>

#include "printing/driver/gdibridge/tests/user_mode_fixture.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

// Each case calls one Drv entry on a DirectDevice's surface, with a fresh Objects supplying the
// arguments, and the user-mode spy records a text line for each drawing function reached. The
// line's start is then compared with the case's expected text, so a lost, swapped or altered
// argument shows up as a differing field. The spy is shared by all the cases and has to be cleared
// before each call. This mix holds R2_COPYPEN (13) in both bytes, which the spy prints as d0d.
constexpr MIX kCopy = MakeMix(R2_COPYPEN, R2_COPYPEN);

struct Objects {
  // The first bytes differ, 7 here and 5 in the mask, so the number after the colon in the spy's
  // line tells which bitmap arrived.
  std::uint8_t bits[16] = {7};
  std::uint8_t maskBits[16] = {5};
  SURFOBJ source{}, mask{};
  RECTL rect{0, 0, 4, 4};
  POINTL point{1, 2};
  BRUSHOBJ solid{0x00FF00, nullptr, 0};
  CLIPOBJ clip{0, RECTL{0, 0, 4, 4}, DC_RECT, FC_RECT, 0, 0};
  CLIPOBJ trivial{0, RECTL{0, 0, 320, 240}, DC_TRIVIAL, FC_RECT, 0, 0};
  PATHOBJ path{0, 1};
  PATHOBJ bezier{PO_BEZIERS, 4};
  LINEATTRS line{};
  // The surfaces point into this object's own arrays, so a copied Objects would still refer to the
  // original's bits. Four rows of 4 bytes make the 16 that the spy prints in 4x4/3/16, where 3 is
  // BMF_8BPP.
  Objects() {
    for (SURFOBJ* s : {&source, &mask}) {
      s->sizlBitmap = SIZEL{4, 4};
      s->cjBits = sizeof bits;
      s->lDelta = 4;
      s->iBitmapFormat = BMF_8BPP;
    }
    source.pvBits = source.pvScan0 = bits;
    mask.pvBits = mask.pvScan0 = maskBits;
  }
};

struct CallCase {
  const char* what;
  std::function<BOOL(SURFOBJ*, Objects&)> call;
  // Matched as a prefix: a bare name such as StrokePath checks only which function was reached,
  // not its values.
  const char* expected;  // the spy's line, or "" for no drawing
};

TEST_F(UserModeTest, EachCallReachesItsDrawingFunctionWithThePacketsValues) {
  const CallCase cases[] = {
      {"BitBlt: clip, mask and source",
       [](SURFOBJ* s, Objects& o) {
         return DrvBitBlt(s, &o.source, &o.mask, &o.clip, nullptr, &o.rect, &o.point, &o.point, &o.solid, nullptr,
                          0xCCAA);
       },
       "BitBlt clip=1[(0,0,4,4)] mask=4x4/3/16:5 source=4x4/3/16:7 target=(0,0,4,4) sp=(1,2) mp=(1,2) "
       "brush=solid:ff00 org=- rop=ccaa text=0"},
      {"StretchBlt: the mask first",
       [](SURFOBJ* s, Objects& o) {
         return DrvStretchBlt(s, &o.source, &o.mask, &o.clip, nullptr, nullptr, nullptr, &o.rect, &o.rect, &o.point,
                              COLORONCOLOR);
       },
       "StretchBlt clip=1[(0,0,4,4)] mask=4x4/3/16:5 source=4x4/3/16:7 ca=- ht=- target=(0,0,4,4) "
       "src=(0,0,4,4) mp=(1,2) mode=3"},
      {"CopyBits",
       [](SURFOBJ* s, Objects& o) { return DrvCopyBits(s, &o.source, &o.clip, nullptr, &o.rect, &o.point); },
       "CopyBits clip=1[(0,0,4,4)] source=4x4/3/16:7 target=(0,0,4,4) sp=(1,2)"},
      {"Paint with a trivial clip",
       [](SURFOBJ* s, Objects& o) { return DrvPaint(s, &o.trivial, &o.solid, nullptr, kCopy); },
       "Paint clip=1[(0,0,320,240)] brush=solid:ff00 org=- mix=d0d"},
      {"LineTo",
       [](SURFOBJ* s, Objects& o) { return DrvLineTo(s, &o.clip, &o.solid, 0, 0, 3, 3, &o.rect, kCopy); },
       "LineTo clip=1[(0,0,4,4)] brush=solid:ff00 0,0-3,3 bounds=(0,0,4,4) mix=d0d"},
      {"StrokePath with line attributes",
       [](SURFOBJ* s, Objects& o) { return DrvStrokePath(s, &o.path, &o.clip, nullptr, &o.solid, nullptr, &o.line, kCopy); },
       "StrokePath"},
      {"FillPath", [](SURFOBJ* s, Objects& o) { return DrvFillPath(s, &o.path, &o.clip, &o.solid, nullptr, kCopy, FP_ALTERNATEMODE); },
       "FillPath"},
      {"StrokeAndFillPath",
       [](SURFOBJ* s, Objects& o) {
         return DrvStrokeAndFillPath(s, &o.path, &o.clip, nullptr, &o.solid, &o.line, &o.solid, nullptr, kCopy,
                                     FP_WINDINGMODE);
       },
       "StrokeAndFillPath"},
      {"a Bezier stroke-and-fill is aborted",
       [](SURFOBJ* s, Objects& o) {
         // The result is dropped and TRUE returned, so this case rests only on the spy having
         // recorded nothing.
         DrvStrokeAndFillPath(s, &o.bezier, nullptr, nullptr, &o.solid, &o.line, &o.solid, nullptr, kCopy,
                              FP_WINDINGMODE);
         return TRUE;
       },
       ""},
  };
  DirectDevice d(printer_);
  ASSERT_NE(d.pdev()->jobContext, nullptr);
  for (const CallCase& c : cases) {
    Spy().Clear();
    // Built anew for each case, so nothing a call changes in its arguments carries over to the
    // next.
    Objects o;
    EXPECT_TRUE(c.call(d.surface(), o)) << c.what;
    if (std::string(c.expected).empty()) {
      EXPECT_TRUE(Spy().calls.empty()) << c.what;
      continue;
    }
    // Exactly one call must be recorded; stopping here also keeps calls[0] from being read when
    // there is none.
    ASSERT_EQ(Spy().calls.size(), 1u) << c.what;
    EXPECT_EQ(Spy().calls[0].rfind(c.expected, 0), 0u) << c.what << ": " << Spy().calls[0];
  }
}

}  // namespace
}  // namespace gdibridge_test
