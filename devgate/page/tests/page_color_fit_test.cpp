// The fit-to-page factor of a colour fax print page.
#include <gtest/gtest.h>

#include "devgate/page/page_color.h"

namespace devgate {
namespace {

// Letter paper with quarter-inch margins at 300 dpi: 2400 x 3150 printable.
constexpr WORD kLetter[7] = {600, 600, 600, 600, 20400, 26400, 300};

// The margins and paper sizes count 2400 to the inch: (20400 - 1200) / 2400 * 300 = 2400 pixels
// across and (26400 - 1200) / 2400 * 300 = 3150 rows. The expected factor starts from printer over
// page resolution, at most 2, and drops to fit: 4800 pixels give 2400 / 4800 = 0.5, and 4200 rows
// give 3150 / 4200 = 0.75. For 9000 rows 0.35 would be needed, so the factor stays at 0.5 and the
// page is not fitted.
TEST(FaxPrintFit, FactorsByPageAndPaper) {
  struct Case {
    const char* what;
    WORD m[7];
    DWORD object34;
    LONG pixels, rows, xdpi;
    double factor;
    bool fitted;
  } cases[] = {
      {"200 dpi on 300 fits enlarged by 1.5", {600, 600, 600, 600, 20400, 26400, 300}, 0, 1600, 2000, 200, 1.5, true},
      {"a wide page is reduced to the width", {600, 600, 600, 600, 20400, 26400, 300}, 0, 4800, 100, 300, 0.5, true},
      {"a long page is reduced to the height", {600, 600, 600, 600, 20400, 26400, 300}, 0, 1000, 4200, 300, 0.75, true},
      {"below half the height: half size, not fitted", {600, 600, 600, 600, 20400, 26400, 300}, 0, 1000, 9000, 300, 0.5, false},
      {"a low resolution is enlarged only twice", {600, 600, 600, 600, 20400, 26400, 300}, 0, 200, 200, 100, 2.0, true},
      {"object 34 fits the width only", {600, 600, 600, 600, 20400, 26400, 300}, 1, 1000, 4200, 300, 1.0, false},
  };
  for (const Case& c : cases) {
    FaxPrintFit fit;
    ASSERT_EQ(FitFaxPrintPage(c.m, c.object34, c.pixels, c.rows, c.xdpi, &fit), 0) << c.what;
    EXPECT_DOUBLE_EQ(fit.factor, c.factor) << c.what;
    EXPECT_EQ(fit.fittedToHeight, c.fitted) << c.what;
    EXPECT_EQ(fit.printableHeight, 3150) << c.what;
  }
}

// In the two margin cases the sums exceed the paper: 12000 + 12000 is more than 20400, and 14000 +
// 14000 more than 26400.
TEST(FaxPrintFit, ValuesThatWouldDivideByZeroOrLeaveNoPaperAreRefused) {
  struct Case {
    const char* what;
    WORD m[7];
    LONG pixels, rows, xdpi;
  } cases[] = {
      {"a page resolution of 0", {600, 600, 600, 600, 20400, 26400, 300}, 1000, 1000, 0},
      {"a page of no pixels", {600, 600, 600, 600, 20400, 26400, 300}, 0, 1000, 200},
      {"a page of no rows", {600, 600, 600, 600, 20400, 26400, 300}, 1000, 0, 200},
      {"a printer resolution of 0", {600, 600, 600, 600, 20400, 26400, 0}, 1000, 1000, 200},
      {"margins wider than the paper", {12000, 12000, 600, 600, 20400, 26400, 300}, 1000, 1000, 200},
      {"margins longer than the paper", {600, 600, 14000, 14000, 20400, 26400, 300}, 1000, 1000, 200},
  };
  for (const Case& c : cases) {
    FaxPrintFit fit;
    EXPECT_EQ(FitFaxPrintPage(c.m, 0, c.pixels, c.rows, c.xdpi, &fit), -1924) << c.what;
  }
  FaxPrintFit fit;
  // The same values succeed in the next call, so the refusal here comes from the null result
  // pointer.
  EXPECT_EQ(FitFaxPrintPage(kLetter, 0, 1, 1, 300, nullptr), kVdiBadParameter);
  EXPECT_EQ(FitFaxPrintPage(kLetter, 0, 1, 1, 300, &fit), 0);
}

}  // namespace
}  // namespace devgate
