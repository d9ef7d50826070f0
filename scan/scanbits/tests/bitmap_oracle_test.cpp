// ImageMagick and netpbm read the finished block as a BMP file once a
// 14-byte file header is put before it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/testing/shell_output.h"
#include "platform/testing/test_root.h"
#include "scan/scanbits/scanbits.h"

namespace {

using lumaro::test::ShellOutput;

class ScanBitsOracleTest : public lumaro::test::RootedTest {
 protected:
  void TearDown() override { bDeleteColorScanBitmap(); }
};

std::string WriteBmp(const std::string& path, const std::uint8_t* block, std::uint32_t size) {
  std::uint8_t file_header[14] = {'B', 'M'};
  lumaro::StoreLE32(file_header + 2, 14 + size);
  lumaro::StoreLE32(file_header + 10, 14 + 40);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file_header), 14);
  out.write(reinterpret_cast<const char*>(block), size);
  return path;
}

TEST_F(ScanBitsOracleTest, OutsideReadersSeeTheFirstRowFedAtTheTop) {
  constexpr WORD kWidth = 5, kHeight = 3;  // stride 16: a padded row
  ASSERT_TRUE(bStartColorScanBitmap(kWidth, kHeight, 0, 300));
  // Rows in stored order (blue, green, red): A red, B green, C blue.
  const std::uint8_t colours[3][3] = {{0, 0, 200}, {0, 200, 0}, {200, 0, 0}};
  for (const auto& bgr : colours) {
    std::vector<std::uint8_t> row(16, 0);
    for (int x = 0; x < kWidth; ++x) std::copy(bgr, bgr + 3, row.begin() + x * 3);
    ASSERT_TRUE(bFeedColorScanBitmap(row.data()));
  }
  ASSERT_TRUE(bEndColorScanBitmap());
  auto* block = static_cast<const std::uint8_t*>(hGetColorScanBitmap());
  ASSERT_NE(block, nullptr);
  std::string bmp = WriteBmp(root_.path() + "/scan.bmp", block, 40 + 16 * kHeight);

  EXPECT_EQ(ShellOutput("identify -format '%w %h %z' " + bmp), "5 3 8") << "8 bits a channel, 24 a pixel";
  EXPECT_EQ(ShellOutput("identify -format '%[bit-depth] %[channels]' " + bmp), "8 srgb");
  // Plain PPM: the header, then the rows from the top.
  std::string ppm = ShellOutput("bmptopnm " + bmp + " 2>/dev/null | pnmtoplainpnm");
  EXPECT_EQ(ppm,
            "P3\n5 3\n255\n"
            "200 0 0 200 0 0 200 0 0 200 0 0 200 0 0 \n"
            "0 200 0 0 200 0 0 200 0 0 200 0 0 200 0 \n"
            "0 0 200 0 0 200 0 0 200 0 0 200 0 0 200 \n");
}

}  // namespace
