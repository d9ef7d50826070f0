// Handles looked up again and again by one thread stay exact: a handle
// deleted, by this thread or another, is gone at the next call.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/gdi/tests/gdi_test_util.h"

TEST(HandleLookup, ABrushDeletedByAnotherThreadIsGoneForTheThreadThatUsedIt) {
  lumaro::test::MemoryCanvas canvas(4, 4);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT r{0, 0, 2, 2};
  ASSERT_EQ(FillRect(canvas.dc(), &r, red), 1);
  ASSERT_EQ(FillRect(canvas.dc(), &r, red), 1);
  std::thread([red] { EXPECT_TRUE(DeleteObject(red)); }).join();
  EXPECT_EQ(FillRect(canvas.dc(), &r, red), 0);
  LOGBRUSH lb{};
  EXPECT_EQ(GetObject(red, sizeof lb, &lb), 0);
}

TEST(HandleLookup, ADcDeletedByAnotherThreadIsGoneForTheThreadThatUsedIt) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_EQ(SetMapMode(dc, MM_TEXT), MM_TEXT);
  ASSERT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
  std::thread([dc] { EXPECT_TRUE(DeleteDC(dc)); }).join();
  EXPECT_EQ(GetObjectType(dc), 0u);
  EXPECT_EQ(SetMapMode(dc, MM_TEXT), 0);
}

TEST(HandleLookup, ObjectsDeletedOneAfterAnotherAreEachGone) {
  // More objects than a thread keeps at hand, each used and then deleted.
  lumaro::test::MemoryCanvas canvas(8, 1);
  std::vector<HBRUSH> brushes;
  for (int i = 0; i < 8; ++i) brushes.push_back(CreateSolidBrush(RGB(i * 30, 0, 0)));
  for (int i = 0; i < 8; ++i) {
    RECT r{i, 0, i + 1, 1};
    ASSERT_EQ(FillRect(canvas.dc(), &r, brushes[i]), 1);
  }
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(DeleteObject(brushes[i]));
    RECT r{0, 0, 1, 1};
    for (int j = 0; j < 8; ++j) EXPECT_EQ(FillRect(canvas.dc(), &r, brushes[j]), j <= i ? 0 : 1) << i << " " << j;
  }
  // Pixel 0 took the last brush still there each time.
  EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), RGB(7 * 30, 0, 0));
  for (int i = 1; i < 8; ++i) EXPECT_EQ(GetPixel(canvas.dc(), i, 0), RGB(i * 30, 0, 0)) << i;
}
