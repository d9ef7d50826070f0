// The printing rendering: the source reaches the printer's driver unscaled,
// as one stretch, and the page shows it.
#include <gtest/gtest.h>

#include "platform/ddi/tests/print_fixture.h"
#include "platform/imagekit/imagekit.h"

namespace lumaro::kit::test {
namespace {

// Built on the printer fixture and not on KitTest, so nothing resets the display mode here: the
// test puts the old one back itself.
class KitPrintTest : public lumaro::test::PrinterTest {};

TEST_F(KitPrintTest, PrintingModeIsOneStretchTheDriverScales) {
  Set(u"Page", std::string("100,80"));
  Set(u"Hooks", HOOK_STRETCHBLT | HOOK_BITBLT | HOOK_COPYBITS);
  Set(u"Punt", 1);
  KitBitmap b;
  KitInitBitmap(&b);
  ASSERT_EQ(KitCreateBitmap(&b, 20, 10, 24, kKitBottomUp, nullptr, 0), 1);
  KitFillBitmap(&b, RGB(255, 0, 0));
  HDC dc = Create();
  ASSERT_TRUE(dc);
  Start(dc);
  StartPage(dc);
  // Drops what starting the document and page logged, so the lines counted later come from
  // painting.
  ClearLog();
  std::uint32_t before = KitSetDisplayMode(kKitDisplayPrinting);
  // 40 x 20 for a 20 x 10 record: the driver's log must show the source still at its own size.
  RECT dest{10, 10, 50, 30};
  EXPECT_EQ(KitPaint(dc, &b, nullptr, nullptr, &dest, nullptr, SRCCOPY), 1);
  KitSetDisplayMode(before);
  EndPage(dc);
  auto stretches = Lines("StretchBlt");
  ASSERT_EQ(stretches.size(), 1u) << Log();
  EXPECT_NE(stretches[0].find("target=(10,10,50,30) source=(0,0,20,10)"), std::string::npos) << stretches[0];
  EndDoc(dc);
  DeleteDC(dc);
  int w = 0, h = 0;
  std::vector<COLORREF> page = Page(&w, &h);
  ASSERT_EQ(w, 100);
  // Pixel (30, 20) lies inside the rectangle, (5, 5) outside on blank paper.
  EXPECT_EQ(page[20 * w + 30], RGB(255, 0, 0));
  EXPECT_EQ(page[5 * w + 5], RGB(255, 255, 255));
  KitFreeBitmap(&b);
}

}  // namespace
}  // namespace lumaro::kit::test
