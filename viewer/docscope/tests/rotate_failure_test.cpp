// Blocks that cannot be had: the rotation is abandoned before it writes, and
// the source stays as it was; a product-table row that cannot be had switches
// to direct products with the same output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "viewer/docscope/rotate_buffer.h"
#include "viewer/docscope/rotate_memory.h"
#include "viewer/docscope/tests/rotate_test_support.h"

namespace docscope {
namespace {

using rotate_detail::FailRotateAllocation;
using rotate_detail::RotateBlock;

class RotateFailures : public ::testing::Test {
 protected:
  void TearDown() override { FailRotateAllocation(RotateBlock::kRowBuffer, -1); }
};

TEST_F(RotateFailures, AFailedBlockLeavesTheSourceIntact) {
  struct Case {
    const char* what;
    RotateBlock block;
    SHORT mode;
    float angle;  // 0 in place goes without a queue, through the row buffer
    SHORT width;  // mode 2 with a larger output takes a new buffer
  };
  const Case cases[] = {
      {"the row buffer", RotateBlock::kRowBuffer, 1, 0, 40},
      {"the queue", RotateBlock::kQueue, 1, 120, 40},
      {"a mode-0 destination", RotateBlock::kDestination, 0, 30, 40},
      {"a mode-2 destination", RotateBlock::kDestination, 2, 30, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::Picture in = test::TestPicture(c.width, 30, 3);
    const std::vector<BYTE> bytes = test::ToLayout(in, true);
    const RotatedSize size = RotateOutputSize(c.width, 30, 3, c.angle, 1, 1);
    BYTE* source = test::MallocCopy(bytes, size.bytes);
    const std::vector<BYTE> before(source, source + std::max(bytes.size(), size.bytes));
    FailRotateAllocation(c.block, 0);
    SHORT w = 9, h = 9;
    EXPECT_EQ(RotateBuffer(source, nullptr, c.width, 30, 3, c.angle, 1, c.mode, 1, -1, 0, 0, 0, 255, 255, 255, &w,
                           &h),
              nullptr);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(0, std::memcmp(source, before.data(), before.size()));
    FailRotateAllocation(c.block, -1);
    std::free(source);  // still the caller's, also in mode 2
  }
}

TEST_F(RotateFailures, AFailedProductRowGivesTheTablesOutput) {
  const test::Picture in = test::TestPicture(41, 27, 3);
  const std::vector<BYTE> src = test::ToLayout(in, false);
  std::vector<std::vector<BYTE>> outputs;
  for (int failAt : {-1, 0, 100, 255}) {
    SCOPED_TRACE(failAt);
    FailRotateAllocation(RotateBlock::kProductRow, failAt);
    SHORT w = 0, h = 0;
    auto* out = static_cast<BYTE*>(RotateBuffer(const_cast<BYTE*>(src.data()), nullptr, 41, 27, 3, 23.5f, 1, 0, 0,
                                                -1, 0, 0, 0, 10, 200, 90, &w, &h));
    ASSERT_NE(out, nullptr);
    outputs.emplace_back(out, out + std::size_t(w) * h * 3);
    std::free(out);
  }
  for (std::size_t i = 1; i < outputs.size(); ++i) EXPECT_EQ(outputs[i], outputs[0]);
}

}  // namespace
}  // namespace docscope
