// The BMP, PCX and DCX headers the kit writes itself, byte for byte.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/imagekit/imagekit.h"
#include "platform/imagekit/tests/kit_test_support.h"

namespace lumaro::kit::test {
namespace {

class GoldenHeaderTest : public KitTest {
 protected:
  // A 10 x 2 one-bit record, black first, 200 dpi, pixel (0, 0) white.
  void MakeRecord() {
    RGBQUAD bw[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    ASSERT_EQ(KitCreateBitmap(&bitmap_, 10, 2, 1, kKitTopDown, bw, 2), 1);
    std::uint8_t row[4] = {0x80, 0x00, 0, 0};
    KitPutRow(&bitmap_, row, 0, 4);
    bitmap_.x_resolution = 200;
    bitmap_.y_resolution = 200;
  }
  std::string Saved(const std::string& name, int format, int page = 1) {
    KitSaveOptions options{sizeof(KitSaveOptions), page};
    KitSetSaveOptions(&options);
    EXPECT_EQ(KitSaveFile(Win(name).c_str(), &bitmap_, format, 0, 0), 1);
    return ReadHost(name);
  }
};

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

TEST_F(GoldenHeaderTest, BmpFileAndInformationHeaders) {
  MakeRecord();
  std::string file = Saved("g.bmp", kKitFormatBmp);
  std::string expected = Bytes({'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,  // file header
                                40, 0, 0, 0, 10, 0, 0, 0, 2, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0,
                                8, 0, 0, 0,                              // image bytes
                                0xC2, 0x1E, 0, 0, 0xC2, 0x1E, 0, 0,      // 7874 pixels a metre
                                2, 0, 0, 0, 0, 0, 0, 0,                  // colours used, important
                                0, 0, 0, 0, 255, 255, 255, 0,            // palette
                                0, 0, 0, 0, 0x80, 0, 0, 0});             // bottom row first
  EXPECT_EQ(file, expected);
}

TEST_F(GoldenHeaderTest, PcxHeader) {
  MakeRecord();
  std::string file = Saved("g.pcx", kKitFormatPcx);
  ASSERT_GE(file.size(), 128u);
  std::string expected = Bytes({10, 5, 1, 1, 0, 0, 0, 0, 9, 0, 1, 0, 200, 0, 200, 0, 0, 0, 0, 255, 255, 255});
  expected += std::string(42, '\0');
  expected += Bytes({0, 1, 2, 0, 1, 0, 0, 0, 0, 0});
  expected += std::string(54, '\0');
  EXPECT_EQ(file.substr(0, 128), expected);
  // Line 0 as two literal bytes (bit 1 is white: pixel 0 white), line 1 a run of two zeros.
  EXPECT_EQ(file.substr(128), Bytes({0x80, 0x00, 0xC2, 0x00}));
}

TEST_F(GoldenHeaderTest, DcxSignatureAndOffsetTable) {
  MakeRecord();
  Saved("g.dcx", kKitFormatPcx, 1);
  std::string file = Saved("g.dcx", kKitFormatPcx, 2);
  ASSERT_GE(file.size(), 4100u + 128u);
  std::string page = file.substr(4100, 132);
  EXPECT_EQ(file.substr(0, 16), Bytes({0xB1, 0x68, 0xDE, 0x3A, 0x04, 0x10, 0, 0, 0x88, 0x10, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(file.substr(16, 4084), std::string(4084, '\0'));
  EXPECT_EQ(file.substr(4100 + 132, 132), page);
  EXPECT_EQ(file.size(), 4100u + 2 * 132u);
}

}  // namespace
}  // namespace lumaro::kit::test
