// The fixture module with the bitmap resources, loaded under a test root.
#pragma once

#include <gtest/gtest.h>

#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace widgetlib_test {

// Resource IDs of fixtures.rc.
inline constexpr UINT kImage = 101;     // 8x6: blue square (2,1)-(5,4) on black, 1 bit
inline constexpr UINT kMask = 102;      // 8x6: black square (2,1)-(5,4) on white, 1 bit
inline constexpr UINT kRed = 103;       // 8x6 red
inline constexpr UINT kGreen = 104;     // 8x6 rgb(0,128,0)
inline constexpr UINT kCopy = 105;      // 16x16: white page (3,1)-(12,14) with blue lines on black
inline constexpr UINT kCopyMask = 106;  // 16x16: black page (3,1)-(12,14) on white, 1 bit
inline constexpr UINT kCopyGrey = 107;  // 16x16: grey page (3,1)-(12,14) on black
inline constexpr UINT kPalette4 = 201;  // 16x8, 4 bits
inline constexpr UINT kTrueColor = 202; // 4x4, 24 bits, rgb(200,100,50)
inline constexpr UINT kNetpbm8 = 203;   // 3x1, 8 bits, from ppmtobmp

class FixtureTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    module_ = LoadLibrary("wlfixtures.dll");
    ASSERT_TRUE(module_);
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }
  HMODULE module_;
};

}  // namespace widgetlib_test
