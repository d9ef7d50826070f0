/*
 * Builds small bitmaps and checks the descriptor, row cursor, pixel writes and half-turn against
 * byte positions worked out by hand. A Context lends the device context its memory collection,
 * BITMAP_OBJ takes the descriptor from there, and the outcome comes back through the error
 * argument. The planes of one row lie together, so plane p of row r starts at (r * planes + p) *
 * bmWidthBytes. NextScan and GotoScan choose the row, and GetScanlinePtr adds the plane.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "printing/common/cs_mem_collection.h"
#include "printing/printcore/bitmap_obj.h"
#include "printing/printcore/vp_device_context.h"

namespace {

struct Context {
  // The device context gets the bare pointer while the collection stays owned here. Members are
  // destroyed in reverse order, so dc goes before the memory it points to; a bitmap declared after
  // the Context goes before both.
  Context() { dc.memory = memory.get(); }
  std::unique_ptr<CSMemCollection> memory{new CSMemCollection};
  VPDeviceContext dc;
};

TEST(BITMAP_OBJ, BuildsDescriptorWithRowsRoundedToFourBytes) {
  struct Case {
    std::uint16_t width;
    std::uint8_t planes, bpp;
    // Bytes of one row of one plane: 33 pixels of 1 bit need 5 bytes, rounded up to 8; 101 pixels
    // of 8 bits need 101, rounded up to 104. The plane count does not enter.
    std::uint16_t rowBytes;
  } cases[] = {{1, 1, 1, 4}, {32, 1, 1, 4}, {33, 1, 1, 8}, {100, 3, 8, 100}, {101, 3, 8, 104}, {7, 3, 1, 4}};
  for (const Case& c : cases) {
    Context ctx;
    std::int32_t error = 1;
    BITMAP_OBJ bitmap(&ctx.dc, c.width, 5, c.planes, c.bpp, 0, &error, 0xFF, 1);
    ASSERT_EQ(error, 0);
    QXBITMAP* h = bitmap.GetHeader();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->bmType, 0);
    EXPECT_EQ(h->bmWidth, c.width);
    EXPECT_EQ(h->bmHeight, 5);
    EXPECT_EQ(h->bmWidthBytes, c.rowBytes) << c.width;
    EXPECT_EQ(h->bmPlanes, c.planes);
    EXPECT_EQ(h->bmBitsPixel, c.bpp);
    EXPECT_EQ(h->bmPlaneSize, c.rowBytes * 5u);
    EXPECT_EQ(h->bmDevice, &ctx.dc);
    EXPECT_EQ(ctx.memory->GetAmountAllocated(), sizeof(QXBITMAP));  // the descriptor
    auto* bits = static_cast<unsigned char*>(h->bmBits);
    for (std::size_t i = 0; i < std::size_t{c.rowBytes} * c.planes * 5; ++i) ASSERT_EQ(bits[i], 0xFF);
    EXPECT_EQ(bitmap.CurrentRow(), 0);
  }
}

TEST(BITMAP_OBJ, ErrorCodes) {
  Context ctx;
  std::int32_t error = 0;
  // A sixth argument other than 0 is refused with -5.
  BITMAP_OBJ reserved(&ctx.dc, 8, 8, 1, 1, 1, &error, 0, 1);
  EXPECT_EQ(error, -5);
  // A limited collection that cannot hold the descriptor.
  std::unique_ptr<CSMemCollection> tiny(new CSMemCollection(4));
  VPDeviceContext small;
  small.memory = tiny.get();
  BITMAP_OBJ noMemory(&small, 8, 8, 1, 1, 0, &error, 0, 1);
  EXPECT_EQ(error, -3);
  // After a failed construction the object can still be called: the calls answer -4 or null
  // instead of touching a bitmap.
  EXPECT_EQ(noMemory.GotoScan(0), -4);
  EXPECT_EQ(noMemory.NextScan(), -4);
  EXPECT_EQ(noMemory.FillBitmap(0), -4);
  EXPECT_EQ(noMemory.GetScanlinePtr(0), nullptr);
  BITMAP_OBJ wrapNull(nullptr, &error);
  EXPECT_EQ(error, -4);
}

TEST(BITMAP_OBJ, RowCursorAddressesPlanesAndStopsAt1000) {
  Context ctx;
  std::int32_t error = 0;
  BITMAP_OBJ bitmap(&ctx.dc, 10, 3, 3, 8, 0, &error, 0, 1);
  ASSERT_EQ(error, 0);
  auto* bits = static_cast<unsigned char*>(bitmap.GetHeader()->bmBits);
  // 10 pixels of 8 bits take 10 bytes, rounded up to 12.
  const int rowBytes = 12;
  EXPECT_EQ(bitmap.GetScanlinePtr(0), bits);
  EXPECT_EQ(bitmap.GetScanlinePtr(2), bits + 2 * rowBytes);
  EXPECT_EQ(bitmap.GetScanlinePtr(3), nullptr);
  EXPECT_EQ(bitmap.NextScan(), 0);
  // The cursor is on row 1, which starts after three planes of 12 bytes, at 36; plane 1 adds 12,
  // giving 48.
  EXPECT_EQ(bitmap.GetScanlinePtr(1), bits + 3 * rowBytes + rowBytes);
  EXPECT_EQ(bitmap.NextScan(), 0);
  // The step past row 2, the last, answers 1000 and leaves no current row, so plane 0 has no
  // address until GotoScan names a valid row again.
  EXPECT_EQ(bitmap.NextScan(), 1000);
  EXPECT_EQ(bitmap.GetScanlinePtr(0), nullptr);
  EXPECT_EQ(bitmap.GotoScan(3), 1000);
  EXPECT_EQ(bitmap.GotoScan(2), 0);
  EXPECT_EQ(bitmap.GetScanlinePtr(0), bits + 2 * 3 * rowBytes);
}

TEST(BITMAP_OBJ, Rotate180OneBitAndSetPixelZero) {
  Context ctx;
  std::int32_t error = 0;
  // 10 pixels wide: the reversal must keep the 22 padding bits at the row's end.
  BITMAP_OBJ bitmap(&ctx.dc, 10, 3, 1, 1, 0, &error, 0xFF, 1);
  ASSERT_EQ(error, 0);
  bitmap.SetPixelZero(0, 0);  // top left black
  bitmap.SetPixelZero(3, 1);
  bitmap.SetPixelZero(10, 0);  // outside: nothing
  auto* bits = static_cast<unsigned char*>(bitmap.GetHeader()->bmBits);
  // The leftmost pixel is the highest bit: pixel 0 clears 0x80 of byte 0, and pixel 3 of row 1
  // clears 0x10 of byte 4, the first byte of that row.
  EXPECT_EQ(bits[0], 0x7F);
  EXPECT_EQ(bits[4], 0xEF);
  bitmap.Rotate180(2);  // rows 0 and 1 exchanged and reversed; row 2 untouched
  // Row 0 now holds old row 1 reversed: pixel 3 -> pixel 6.
  EXPECT_EQ(bits[0], 0xFD);
  EXPECT_EQ(bits[1], 0xFF);
  // Row 1 holds old row 0 reversed: pixel 0 -> pixel 9.
  EXPECT_EQ(bits[4], 0xFF);
  EXPECT_EQ(bits[5], 0xBF);
  EXPECT_EQ(bits[8], 0xFF);
}

TEST(BITMAP_OBJ, Rotate180EightBitPlanes) {
  Context ctx;
  std::int32_t error = 0;
  BITMAP_OBJ bitmap(&ctx.dc, 3, 2, 3, 8, 0, &error, 0, 1);
  ASSERT_EQ(error, 0);
  auto* bits = static_cast<unsigned char*>(bitmap.GetHeader()->bmBits);
  // row 0 plane 0 = 1 2 3, row 1 plane 2 = 7 8 9
  bits[0] = 1, bits[1] = 2, bits[2] = 3;
  // A row takes three planes of 4 bytes, so row 1 starts at 12 and its plane 2 at 12 + 8. The turn
  // swaps rows and reverses pixels but keeps the plane: 7 8 9 arrives as 9 8 7 at byte 8.
  bits[12 + 8] = 7, bits[12 + 9] = 8, bits[12 + 10] = 9;
  bitmap.Rotate180(2);
  EXPECT_EQ(bits[8], 9);
  EXPECT_EQ(bits[9], 8);
  EXPECT_EQ(bits[10], 7);
  EXPECT_EQ(bits[12 + 0], 3);
  EXPECT_EQ(bits[12 + 2], 1);
}

TEST(BITMAP_OBJ, WrapsForeignDescriptorWithoutFreeingIt) {
  unsigned char storage[8 * 2] = {};
  QXBITMAP header{};
  header.bmWidth = 64;
  header.bmHeight = 2;
  header.bmWidthBytes = 8;
  header.bmPlanes = 1;
  header.bmBitsPixel = 1;
  header.bmBits = storage;
  {
    std::int32_t error = 1;
    BITMAP_OBJ wrap(&header, &error);
    EXPECT_EQ(error, 0);
    // The wrapper works on the caller's array directly. The fill covers 2 rows of 8 bytes, and the
    // last byte, 15, is read again once the wrapper is gone.
    EXPECT_EQ(wrap.FillBitmap(0xAA), 0);
    EXPECT_EQ(wrap.NextScan(), 0);
    EXPECT_EQ(wrap.GetScanlinePtr(0), storage + 8);
  }
  EXPECT_EQ(storage[15], 0xAA);
}

}  // namespace
