/*
 * Checks how a paper descriptor becomes a page format, how formats and print modes are laid out as
 * bytes, and how the mapper turns settings into type numbers. Descriptor measures are in 300ths of
 * an inch and are scaled to the resolution asked for; landscape, booklet and custom sizes change
 * the result from there. The byte tests fix field offsets and byte order, then read the record
 * back.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "printing/printcore/paper_format.h"
#include "printing/printcore/print_mode.h"

namespace {

PaperSizeDescriptor Letter() {
  PaperSizeDescriptor d{};
  d.paperId = 1;
  d.flags = 0x0004;
  d.width = 2550;
  d.length = 3300;
  d.offsets[0] = 6, d.offsets[1] = 6, d.offsets[2] = 3, d.offsets[3] = 3;
  // Left, right, top and bottom. All four differ, so a margin landing on the wrong side after a
  // turn is noticed.
  d.margins[0] = 75, d.margins[1] = 45, d.margins[2] = 30, d.margins[3] = 150;
  d.portraitAngle = 0;
  d.landscapeAngle = 90;
  return d;
}

TEST(PaperSizeDescriptor, ScalesTurnsCentresAndTakesCustomSizes) {
  PAPERFORMAT f{};
  PaperSizeDescriptor letter = Letter();
  ASSERT_EQ(letter.getPaperFormat(&f, 600, 300, 1, 0, 0, 0), 0);
  // The two directions scale apart: 2550 * 600 / 300 = 5100 across, while 3300 stays as it is at
  // 300 down.
  EXPECT_EQ(f.width, 5100);
  EXPECT_EQ(f.length, 3300);
  EXPECT_EQ(f.leftMargin, 150);
  EXPECT_EQ(f.rightMargin, 90);
  EXPECT_EQ(f.topMargin, 30);
  EXPECT_EQ(f.leftOffset, 12);
  EXPECT_EQ(f.landscapeAngle, 90);
  // Landscape turned as the band renderer turns the page: by 90 degrees a
  // landscape point (x, y) lands at (sheet width - 1 - y, x), so the sheet's
  // top edge becomes the page's left and its right edge the page's top.
  ASSERT_EQ(letter.getPaperFormat(&f, 300, 300, 2, 0, 0, 0), 0);
  EXPECT_EQ(f.width, 3300);
  EXPECT_EQ(f.length, 2550);
  EXPECT_EQ(f.leftMargin, 30);
  EXPECT_EQ(f.rightMargin, 150);
  EXPECT_EQ(f.topMargin, 45);
  EXPECT_EQ(f.bottomMargin, 75);
  EXPECT_EQ(f.leftOffset, 3);
  EXPECT_EQ(f.topOffset, 6);
  // By 270 degrees the other way: the sheet's bottom becomes the left.
  PaperSizeDescriptor turnedRight = Letter();
  turnedRight.landscapeAngle = 270;
  ASSERT_EQ(turnedRight.getPaperFormat(&f, 300, 300, 2, 0, 0, 0), 0);
  EXPECT_EQ(f.leftMargin, 150);
  EXPECT_EQ(f.rightMargin, 30);
  EXPECT_EQ(f.topMargin, 75);
  EXPECT_EQ(f.bottomMargin, 45);
  // Booklet: half the sheet, turned upright.
  ASSERT_EQ(letter.getPaperFormat(&f, 300, 300, 1, 0, 0, 1), 0);
  EXPECT_EQ(f.width, 1650);
  EXPECT_EQ(f.length, 2550);
  letter.flags = 0x0008;  // no booklets; centred
  ASSERT_EQ(letter.getPaperFormat(&f, 300, 300, 1, 0, 0, 1), 0);
  EXPECT_EQ(f.width, 2550);
  // Centring shares the side margins equally: (75 + 45) / 2 = 60 on both sides, which keeps the
  // printable width.
  EXPECT_EQ(f.leftMargin, 60);
  EXPECT_EQ(f.rightMargin, 60);
  PaperSizeDescriptor custom = Letter();
  custom.paperId = kCustomPaperSize;
  // For the custom ID the size comes from the arguments, in 300ths of an inch, not from the
  // descriptor: 1200 by 1800 doubles at 600 per inch.
  ASSERT_EQ(custom.getPaperFormat(&f, 600, 600, 1, 1200, 1800, 0), 0);
  EXPECT_EQ(f.width, 2400);
  EXPECT_EQ(f.length, 3600);
  // A resolution of 0 is refused with -1.
  EXPECT_EQ(custom.getPaperFormat(&f, 0, 600, 1, 0, 0, 0), -1);
}

TEST(PAPERFORMAT, GoldenBytes) {
  PAPERFORMAT f{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 90, -1};
  std::uint8_t bytes[24];
  WritePaperFormat(f, bytes);
  // Twelve 16-bit fields, low byte first, without gaps; the angle is signed, so -1 is stored as FF
  // FF and must come back as -1.
  const std::uint8_t expected[24] = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0, 10, 0, 90, 0, 0xFF, 0xFF};
  EXPECT_EQ(std::memcmp(bytes, expected, 24), 0);
  PAPERFORMAT back{};
  ReadPaperFormat(bytes, &back);
  EXPECT_EQ(back.landscapeAngle, -1);
  EXPECT_EQ(back.bottomMargin, 10);
}

TEST(PrintMode, RecordGoldenBytesAndQueries) {
  PrintMode m{};
  m.modeId = 0x0102;
  // Sets the bits behind both flag queries at the end of this test.
  m.flags = 0x0018;
  m.colorDepthKind = -2;
  m.modeType = 0x11223344;
  m.modeEntrySelector = 3;
  m.dyes[2] = {300, 150, 32, 2};
  m.mediaIndex = 5;
  m.colorDoubling = 1;
  std::uint8_t r[kPrintModeRecordSize];
  WritePrintMode(m, r);
  EXPECT_EQ(r[0], 0x02);
  EXPECT_EQ(r[1], 0x01);
  EXPECT_EQ(r[14], 0xFE);
  EXPECT_EQ(r[15], 0xFF);
  EXPECT_EQ(r[18], 0x44);
  EXPECT_EQ(r[21], 0x11);
  EXPECT_EQ(r[22], 3);
  // Dye entries start at 26 and take 8 bytes each, so dye 2 is at 42; 300 is 0x012C, low byte 2C.
  // The fourth dye value is kept apart, one byte per dye from 74.
  EXPECT_EQ(r[26 + 16], 0x2C);  // 300
  EXPECT_EQ(r[30 + 16], 32);
  EXPECT_EQ(r[74 + 2], 2);
  EXPECT_EQ(r[96], 5);
  EXPECT_EQ(r[98], 1);
  PrintMode back{};
  ReadPrintMode(r, &back);
  EXPECT_EQ(back.modeType, 0x11223344);
  EXPECT_EQ(back.getDyeInfoCMYBitDepth(), 2u);
  EXPECT_TRUE(back.isDisableFWDepletion());
  EXPECT_TRUE(back.isMidPageModeSwitchAllowed());
}

TEST(PrintModeTypeMapper, Tables) {
  EXPECT_EQ(PrintModeTypeMapper::pageType(1, 1, 10), 1);
  // The third argument counts only when the first is 0 and the second 1: 10, 11 and 12 then give
  // 3, 4 and 5.
  EXPECT_EQ(PrintModeTypeMapper::pageType(0, 0, 10), 2);
  EXPECT_EQ(PrintModeTypeMapper::pageType(0, 1, 10), 3);
  EXPECT_EQ(PrintModeTypeMapper::pageType(0, 1, 11), 4);
  EXPECT_EQ(PrintModeTypeMapper::pageType(0, 1, 12), 5);
  // Pairs of input and expected type; 0 gives the same type as 22.
  const int pens[][2] = {{20, 0}, {21, 1}, {24, 3}, {22, 2}, {0, 2}};
  for (auto& p : pens) EXPECT_EQ(PrintModeTypeMapper::pensType(p[0]), p[1]);
  // Values outside 0 to 2 fall back to 1, among them 3, the default outputQuality of a query.
  const int qualities[][2] = {{0, 0}, {2, 2}, {1, 1}, {3, 1}, {-1, 1}};
  for (auto& q : qualities) EXPECT_EQ(PrintModeTypeMapper::qualityType(q[0]), q[1]);
  GetPrintModeParams query;
  EXPECT_EQ(query.mediaType, -1);
  EXPECT_EQ(query.pageColorMetric, 0);
  EXPECT_EQ(query.availablePens, 4);
  EXPECT_EQ(query.outputQuality, 3);
}

}  // namespace
