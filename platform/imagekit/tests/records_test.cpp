// Bitmap records: drawing through a DC on a record, the DDB and packed-DIB
// conversions, rows and height changes.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/imagekit/imagekit.h"
#include "platform/imagekit/tests/kit_test_support.h"
#include "platform/kernel/global_memory.h"

namespace lumaro::kit::test {
namespace {

// Checks what kit calls do to records in memory, mostly without files. The tests fill the
// fixture's bitmap_ by creating or loading it, run one group of calls on it, and read the result
// back through RgbOf or KitGetRow. Further records are local: they go through KitInitBitmap before
// their first use and KitFreeBitmap at the end.
class RecordsTest : public KitTest {};

TEST_F(RecordsTest, ALineDrawnThroughTheRecordsDCChangesItsPixels) {
  struct Case { const char* what; int depth; int perspective; } cases[] = {
      {"1-bit bottom-up", 1, kKitBottomUp}, {"24-bit top-down", 24, kKitTopDown}, {"8-bit bottom-up", 8, kKitBottomUp}};
  for (const Case& c : cases) {
    ASSERT_EQ(KitCreateBitmap(&bitmap_, 20, 10, c.depth, c.perspective, nullptr, 0), 1);
    // The fill value is a colour at 24 bits but a palette index at 8 and 1 bits, where 255 and 1
    // are the white entries the checks below rely on.
    KitFillBitmap(&bitmap_, c.depth == 24 ? RGB(255, 255, 255) : static_cast<std::uint32_t>(c.depth == 8 ? 255 : 1));
    HDC dc = nullptr;
    ASSERT_EQ(KitCreateDC(&bitmap_, &dc), 1);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 0, 2, nullptr);
    // LineTo leaves out its end point, so going to x = 20 paints columns 0 to 19, the full width.
    LineTo(dc, 20, 2);
    // The pen has to leave the DC before it is deleted, because GDI does not delete a pen that is
    // still selected.
    SelectObject(dc, old);
    DeleteObject(pen);
    KitDeleteDC(dc);
    Rgb rgb = RgbOf(bitmap_);
    // Tests the first byte of column 5 in row 2, at (2 * 20 + 5) * 3 = 135. A bottom-up record
    // drawn upside down would have the line in row 7 and fail here.
    EXPECT_EQ(rgb.pixels[(2 * 20 + 5) * 3], 0) << c.what << ": the line";
    EXPECT_EQ(rgb.pixels[(3 * 20 + 5) * 3], 255) << c.what << ": below it";
    EXPECT_EQ(rgb.pixels[(1 * 20 + 5) * 3], 255) << c.what << ": above it";
  }
}

TEST_F(RecordsTest, DdbAndPackedDibRoundTripExactly) {
  MakePhoto("photo", 33, 21);
  Sh("convert photo.ppm -compress none photo.tif");
  ASSERT_EQ(KitLoadFile(Win("photo.tif").c_str(), &bitmap_, 0), 1);
  // Each depth starts from a fresh copy of the 24-bit original, so losses do not add up. At 33
  // pixels wide, the 4-bit and 1-bit rows end inside a byte.
  for (int depth : {24, 32, 16, 8, 4, 1}) {
    KitBitmap copy, back;
    KitInitBitmap(&copy);
    KitInitBitmap(&back);
    KitCopyBitmap(&copy, &bitmap_);
    if (depth != 24) KitColorRes(&copy, depth, kKitPaletteOptimised | kKitDitherDiffusion, nullptr, 0);
    HBITMAP ddb = nullptr;
    ASSERT_EQ(KitToDDB(&copy, nullptr, &ddb), 1);
    ASSERT_EQ(KitFromDDB(&back, nullptr, ddb, nullptr), 1);
    DeleteObject(ddb);
    EXPECT_EQ(back.bits_per_pixel, depth);
    // Compared with the converted copy, not the photo, so only the DDB trip is judged and not the
    // colour reduction.
    EXPECT_EQ(MaxDifference(RgbOf(back), RgbOf(copy)), 0) << depth << " bits through a DDB";
    HGLOBAL dib = nullptr;
    ASSERT_EQ(KitToPackedDib(&copy, &dib), 1);
    auto* header = static_cast<const std::uint8_t*>(GlobalLock(dib));
    EXPECT_EQ(header[0], 40);  // the 40-byte header first
    // Bytes 8 and 9 are the low half of biHeight. A top-down height of -21 would read as 65515
    // here.
    EXPECT_EQ(static_cast<int>(header[8] | header[9] << 8), 21);  // positive height: bottom-up rows
    GlobalUnlock(dib);
    // `back` still holds the DDB result, so this also covers replacing a filled record.
    ASSERT_EQ(KitFromPackedDib(&back, dib), 1);
    GlobalFree(dib);
    EXPECT_EQ(MaxDifference(RgbOf(back), RgbOf(copy)), 0) << depth << " bits through a packed DIB";
    KitFreeBitmap(&copy);
    KitFreeBitmap(&back);
  }
}

TEST_F(RecordsTest, HeightChangesKeepTheRows) {
  ASSERT_EQ(KitCreateBitmap(&bitmap_, 4, 6, 8, kKitBottomUp, nullptr, 0), 1);
  for (int y = 0; y < 6; ++y) {
    // The first byte of row y is y * 10, so a value read back tells which row it came from.
    std::uint8_t row[4] = {static_cast<std::uint8_t>(y * 10), 0, 0, 0};
    KitPutRow(&bitmap_, row, y, 4);
  }
  std::uint8_t* bits = bitmap_.bits;
  ASSERT_EQ(KitSetHeight(&bitmap_, 3), 1);
  // Lowering the height must keep the same buffer, not just equal pixels.
  EXPECT_EQ(bitmap_.bits, bits);
  std::uint8_t row[4];
  KitGetRow(&bitmap_, row, 2, 4);
  EXPECT_EQ(row[0], 20);
  // With the height at 3 the last row is 2, so row 3 is refused although it was written earlier.
  EXPECT_EQ(KitGetRow(&bitmap_, row, 3, 4), kKitBadArgument);
  ASSERT_EQ(KitGrowRows(&bitmap_, 10), 1);
  EXPECT_EQ(bitmap_.height, 10);
  KitGetRow(&bitmap_, row, 2, 4);
  EXPECT_EQ(row[0], 20);
  KitBitmap other;
  KitInitBitmap(&other);
  ASSERT_EQ(KitTakeOver(&other, &bitmap_), 1);
  // After the take-over only `other` holds the pixels, so it is the one freed.
  EXPECT_EQ(bitmap_.allocated, 0);
  EXPECT_EQ(other.height, 10);
  KitGetRow(&other, row, 1, 4);
  EXPECT_EQ(row[0], 10);
  KitFreeBitmap(&other);
}

TEST_F(RecordsTest, CopyRectTakesThePartAsDisplayed) {
  ASSERT_EQ(KitCreateBitmap(&bitmap_, 16, 4, 4, kKitBottomUp, nullptr, 0), 1);
  for (int y = 0; y < 4; ++y) {
    std::uint8_t row[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    row[0] = static_cast<std::uint8_t>(y);
    KitPutRow(&bitmap_, row, y, 8);
  }
  KitBitmap part;
  KitInitBitmap(&part);
  // Takes columns 3 to 7 of rows 1 and 2. The pixels there are 3, 4, 5, 6, 7, so the odd start
  // makes each output byte join nibbles from two source bytes: 0x34, 0x56, then 7 in a high
  // nibble.
  ASSERT_EQ(KitCopyRect(&part, &bitmap_, 3, 1, 5, 2), 1);
  std::uint8_t row[4];
  KitGetRow(&part, row, 1, 4);
  EXPECT_EQ(row[0], 0x34);
  EXPECT_EQ(row[1], 0x56);
  // Five pixels end in the middle of this byte; its low nibble lies outside the part and is not
  // checked.
  EXPECT_EQ(row[2] >> 4, 0x7);
  // Columns 12 to 16 pass the last column, 15. The rectangle is refused rather than trimmed.
  EXPECT_EQ(KitCopyRect(&part, &bitmap_, 12, 0, 5, 2), kKitBadArgument);
  KitFreeBitmap(&part);
}

TEST_F(RecordsTest, CopyRectOfOneBitShiftsTheBitsAndClearsPastThem) {
  ASSERT_EQ(KitCreateBitmap(&bitmap_, 20, 1, 1, kKitTopDown, nullptr, 0), 1);
  const std::uint8_t source[4] = {0xA5, 0x3C, 0xF0, 0};
  KitPutRow(&bitmap_, source, 0, 4);
  struct Case {
    int left, width;
    std::uint8_t first, second;
  } cases[] = {{3, 12, 0x29, 0xE0}, {9, 11, 0x79, 0xE0}, {8, 10, 0x3C, 0xC0}};
  for (const Case& c : cases) {
    KitBitmap part;
    KitInitBitmap(&part);
    ASSERT_EQ(KitCopyRect(&part, &bitmap_, c.left, 0, c.width, 1), 1);
    // Starts non-zero, so the zero expected in the third byte must come from KitGetRow.
    std::uint8_t row[4] = {1, 1, 1, 1};
    KitGetRow(&part, row, 0, 4);
    EXPECT_EQ(row[0], c.first) << c.left;
    EXPECT_EQ(row[1], c.second) << c.left;
    EXPECT_EQ(row[2], 0) << c.left;
    KitFreeBitmap(&part);
  }
}

}  // namespace
}  // namespace lumaro::kit::test
