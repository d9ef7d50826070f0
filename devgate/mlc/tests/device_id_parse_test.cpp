// The device ID parser on texts of the device's form.
#include <gtest/gtest.h>

#include <string>

#include "devgate/mlc/mlc_device_id.h"

namespace devgate {
namespace {

TEST(DeviceIdParseTest, StoresValuePositionsAndAnswersTheStatus) {
  char text[] = "MFG:ACME;MDL:Model 9;CMD:MLC;STATUS:12;";
  SHORT fields[9] = {77, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(VdiParseDeviceId(text, fields), 12);
  const SHORT expected[9] = {77, 4, 13, 25, -1, -1, -1, -1, 36};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(fields[k], expected[k]) << "entry " << k;
  EXPECT_STREQ(text + fields[2], "Model 9") << "values stand zero-terminated in place";
  EXPECT_STREQ(text + fields[8], "12");
}

TEST(DeviceIdParseTest, KeysAreMatchedByTheirStart) {
  struct Case {
    const char* what;
    const char* text;
    int entry;
    SHORT expected;
  } cases[] = {
      {"MODEL is not MDL", "MODEL:X;", 2, -1},
      {"a key longer than the name", "MDLX:X;", 2, 5},
      {"three blanks are a key", "   :x;", 4, 4},
      {"a pair without its colon runs into the next", "MFG;MDL:Y;", 1, 8},
      {"the last pair needs no semicolon", "REV:A.01", 7, 4},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    SHORT fields[9] = {};
    VdiParseDeviceId(text.data(), fields);
    EXPECT_EQ(fields[c.entry], c.expected) << c.what;
  }
}

TEST(DeviceIdParseTest, AStatusIsReadFromAtMost255Digits) {
  std::string text = "STATUS:" + std::string(300, '0') + "7;";
  SHORT fields[9] = {};
  EXPECT_EQ(VdiParseDeviceId(text.data(), fields), 0) << "the digit past 255 is not read";
  std::string empty;
  EXPECT_EQ(VdiParseDeviceId(empty.data(), fields), 0);
}

}  // namespace
}  // namespace devgate
