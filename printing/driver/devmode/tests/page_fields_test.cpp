// A devmode's page fitted to the printer: the defaults are the printer's own
// pages; a page the devmode's paper and orientation do not hold is the
// paper's; a resolution the printer lacks is its nearest one.
#include <gtest/gtest.h>

#include <functional>

#include "printing/driver/devmode/tests/devmode_fixture.h"

namespace devmode_test {
namespace {

struct Geometry {
  std::uint16_t xResolution, yResolution;
  std::uint16_t paperWidth, paperLength, leftMargin, topMargin, printableWidth, printableLength;
  std::uint16_t widthMm, lengthMm;
  bool operator==(const Geometry&) const = default;
};

Geometry GeometryOf(const NTDEVMODE& d) {
  const BRENMARDEVMODE& p = d.dmPrivate;
  return {p.xResolution,     p.yResolution,   p.paperWidth,       p.paperLength,      p.leftMargin,
          p.topMargin,       p.printableWidth, p.printableLength, p.printableWidthMm, p.printableLengthMm};
}

std::ostream& operator<<(std::ostream& out, const Geometry& g) {
  return out << g.xResolution << "x" << g.yResolution << " paper " << g.paperWidth << "x" << g.paperLength
             << " at " << g.leftMargin << "," << g.topMargin << " printable " << g.printableWidth << "x"
             << g.printableLength << " (" << g.widthMm << "x" << g.lengthMm << " mm)";
}

// The default devmode describes the printer's letter and A4 pages exactly:
// one set of numbers, so that fitting it to the printer changes nothing.
TEST_F(DevmodeTest, TheDefaultsAreThePrintersOwnPages) {
  for (int country : {1, 49}) {
    Country(country);
    const NTDEVMODE defaults = Defaults();
    NTDEVMODE fitted = defaults;
    ASSERT_EQ(FitDevModeToPrinter(&fitted, printer_, FALSE), 0) << country;
    EXPECT_EQ(GeometryOf(fitted), GeometryOf(defaults)) << "country " << country;
    // And the paper's own numbers, worked out whatever the devmode held.
    NTDEVMODE worked = defaults;
    worked.dmPrivate.paperWidth = 60000;  // a page no paper holds
    ASSERT_EQ(FitDevModeToPrinter(&worked, printer_, FALSE), 0) << country;
    EXPECT_EQ(GeometryOf(worked), GeometryOf(defaults)) << "country " << country;
  }
}

TEST_F(DevmodeTest, APageThePaperDoesNotHoldIsThePapers) {
  const struct {
    const char* what;
    int country;
    std::function<void(NTDEVMODE&)> change;
    Geometry expected;
  } cases[] = {
      {"letter turned to landscape", 1, [](NTDEVMODE& d) { d.dmPublic.dmOrientation = 2; },
       {300, 300, 3300, 2550, 12, 75, 3138, 2400, 265, 203}},
      {"A4 turned to landscape", 49, [](NTDEVMODE& d) { d.dmPublic.dmOrientation = 2; },
       {300, 300, 3507, 2478, 12, 39, 3321, 2400, 281, 203}},
      {"A4 asked on the letter defaults", 1, [](NTDEVMODE& d) { d.dmPublic.dmPaperSize = 9; },
       {300, 300, 2478, 3507, 39, 12, 2400, 3321, 203, 281}},
      {"a page smaller than the paper is kept", 1,
       [](NTDEVMODE& d) {
         BRENMARDEVMODE& p = d.dmPrivate;
         p.paperWidth = 340, p.paperLength = 260, p.leftMargin = p.topMargin = 10;
         p.printableWidth = 320, p.printableLength = 240, p.printableWidthMm = 27, p.printableLengthMm = 20;
       },
       {300, 300, 340, 260, 10, 10, 320, 240, 27, 20}},
      {"1200 dpi takes 600, the page in its pixels", 1,
       [](NTDEVMODE& d) { d.dmPrivate.xResolution = d.dmPrivate.yResolution = 1200; },
       {600, 600, 5100, 6600, 150, 24, 4800, 6276, 203, 265}},
      {"450 dpi is as near 300 as 600: the first listed", 1,
       [](NTDEVMODE& d) { d.dmPrivate.xResolution = d.dmPrivate.yResolution = 450; },
       {300, 300, 2550, 3300, 75, 12, 2400, 3138, 203, 265}},
      {"a banner job on letter takes the banner paper, the first size when unlisted", 1,
       [](NTDEVMODE& d) {
         d.dmPrivate.banner = 1;
         d.dmPublic.dmOrientation = 2;
       },
       {300, 300, 3300, 2550, 12, 75, 3138, 2400, 265, 203}},
  };
  for (const auto& c : cases) {
    Country(c.country);
    NTDEVMODE d = Defaults();
    c.change(d);
    ASSERT_EQ(FitDevModeToPrinter(&d, printer_, FALSE), 0) << c.what;
    EXPECT_EQ(GeometryOf(d), c.expected) << c.what;
    EXPECT_EQ(d.dmPublic.dmPrintQuality, static_cast<SHORT>(c.expected.xResolution)) << c.what;
    EXPECT_EQ(d.dmPublic.dmYResolution, static_cast<SHORT>(c.expected.yResolution)) << c.what;
  }
}

TEST_F(DevmodeTest, FittingWithoutThePrintersCapabilitiesChangesNothing) {
  NTDEVMODE d = Defaults();
  d.dmPublic.dmOrientation = 2;
  d.dmPrivate.xResolution = 1200;
  const NTDEVMODE before = d;
  HANDLE other = AddPrinter(u"No Capabilities");
  ASSERT_NE(other, nullptr);
  SetText(other, u"QXCFileName", "~C:\\NONE.QXC");
  EXPECT_EQ(FitDevModeToPrinter(&d, other, FALSE), -1);
  EXPECT_EQ(GeometryOf(d), GeometryOf(before));
  // A fax printer keeps its resolution: its pages are the fax's.
  d = Defaults(TRUE);
  ASSERT_EQ(FitDevModeToPrinter(&d, printer_, TRUE), 0);
  EXPECT_EQ(d.dmPrivate.xResolution, 216);
}

}  // namespace
}  // namespace devmode_test
