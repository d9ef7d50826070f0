// The built library loaded by its file name, as the printer object library
// loads it, and driven through its C interface.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/kernel/modules.h"
#include "platform/testing/test_root.h"
#include "printing/halftone/tonemill.h"

namespace {

int Dots(const std::vector<std::uint8_t>& row) {
  int n = 0;
  for (std::uint8_t b : row) n += __builtin_popcount(static_cast<std::uint8_t>(~b));
  return n;
}

class Tonemill : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    module_ = LoadLibrary("tonemill.dll");
    ASSERT_TRUE(module_);
    open_ = reinterpret_cast<HTOpenDitherProc>(GetProcAddress(module_, "HTOpenDither"));
    row_ = reinterpret_cast<HTDitherRowProc>(GetProcAddress(module_, "HTDitherRow"));
    close_ = reinterpret_cast<HTCloseDitherProc>(GetProcAddress(module_, "HTCloseDither"));
    ASSERT_TRUE(open_ && row_ && close_);
    HTDitherSetup setup{sizeof(HTDitherSetup), HT_PLANE_CYAN, 300, 300};
    ASSERT_EQ(open_(&setup, &dither_), HT_OK);
    ASSERT_NE(dither_, nullptr);
  }
  void TearDown() override {
    if (close_) close_(dither_);
    if (module_) FreeLibrary(module_);
  }

  HMODULE module_ = nullptr;
  HTOpenDitherProc open_ = nullptr;
  HTDitherRowProc row_ = nullptr;
  HTCloseDitherProc close_ = nullptr;
  HTDither* dither_ = nullptr;
};

// Over an 8 x 8 cell the flat levels print exactly: white none, black all,
// the middle grey half.
TEST_F(Tonemill, FlatLevelsAreExact) {
  struct Case {
    std::uint8_t sample;
    int dots;
  };
  for (const Case c : {Case{255, 0}, Case{0, 64}, Case{128, 32}, Case{192, 16}}) {
    int dots = 0;
    for (std::uint32_t y = 0; y < 8; ++y) {
      std::vector<std::uint8_t> samples(8, c.sample), row(1, 0xFF);
      ASSERT_EQ(row_(dither_, samples.data(), 8, 0, y, row.data(), 1), HT_OK);
      dots += Dots(row);
    }
    EXPECT_EQ(dots, c.dots) << "sample " << int{c.sample};
  }
}

// The dither is tied to the page, not to the band: a span at column 8 of row
// 3 prints what a whole row's columns 8 to 15 print.
TEST_F(Tonemill, PatternFollowsPageCoordinates) {
  std::vector<std::uint8_t> whole(24, 100), row(3, 0xFF);
  ASSERT_EQ(row_(dither_, whole.data(), 24, 0, 3, row.data(), 3), HT_OK);
  // Darkness 155 prints where the threshold is 38 or less: on row 3 of the
  // Bayer matrix (60 28 52 20 62 30 54 22) every second column.
  EXPECT_EQ(row, (std::vector<std::uint8_t>{0xAA, 0xAA, 0xAA}));
  std::vector<std::uint8_t> part(8, 100), span(3, 0xFF);
  ASSERT_EQ(row_(dither_, part.data(), 8, 8, 3, span.data(), 3), HT_OK);
  EXPECT_EQ(span[1], row[1]);
  EXPECT_EQ(span[0], 0xFF);  // columns it was not given stay as they were
  EXPECT_EQ(span[2], 0xFF);
}

TEST_F(Tonemill, SamplesOutsideTheRowAreSkippedAndBadArgumentsRefused) {
  std::vector<std::uint8_t> black(20, 0), row(1, 0xFF);
  ASSERT_EQ(row_(dither_, black.data(), 20, -6, 0, row.data(), 1), HT_OK);
  EXPECT_EQ(row[0], 0x00);  // columns 0 to 7 from samples 6 to 13; the rest fell outside
  EXPECT_EQ(row_(nullptr, black.data(), 1, 0, 0, row.data(), 1), HT_BAD_ARGUMENT);
  EXPECT_EQ(row_(dither_, nullptr, 1, 0, 0, row.data(), 1), HT_BAD_ARGUMENT);
  EXPECT_EQ(row_(dither_, nullptr, 0, 0, 0, nullptr, 0), HT_OK);

  HTDither* other = reinterpret_cast<HTDither*>(1);
  HTDitherSetup old{sizeof(HTDitherSetup) - 2, HT_PLANE_BLACK, 300, 300};
  EXPECT_EQ(open_(&old, &other), HT_BAD_ARGUMENT);
  EXPECT_EQ(other, nullptr);
  HTDitherSetup plane{sizeof(HTDitherSetup), 4, 300, 300};
  EXPECT_EQ(open_(&plane, &other), HT_BAD_ARGUMENT);
  EXPECT_EQ(open_(nullptr, &other), HT_BAD_ARGUMENT);
  close_(nullptr);
}

}  // namespace
