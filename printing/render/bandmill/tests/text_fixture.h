// Text runs for the text entries' tests: the driver's text packets built byte
// by byte, a printer below the test's root for the system-drawn text, and the
// face files FreeType judges the pixels with.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/testing/test_root.h"

namespace bandmill::test {

struct PacketSpec {
  std::int32_t box[4] = {0, 0, 0, 0};  // left, top, right, bottom
  std::int32_t unitsPerEm = 2048;
  std::uint32_t charSet = 0;
  std::uint32_t pitchAndFamily = 0;
  std::uint32_t selection = 0;
  float transform[6] = {1, 0, 0, 1, 0, 0};
  std::uint32_t colour = 0x000000;
  std::u16string face = u"Arial";
  std::u16string text;
  std::vector<std::int32_t> positions;  // x, y per character
};

std::vector<std::uint8_t> BuildPacket(const PacketSpec& wanted);

// A run of `text` in Liberation Sans at `ppem` pixels per em, its first
// origin at (x, y) and the next ones by the face's own advances; the box
// spans the advances from the face's ascent to its descent.
PacketSpec FaceRun(const std::u16string& text, int ppem, std::int32_t x, std::int32_t y);

// The face file fontconfig finds for a family.
std::string FaceFile(const char* family);

class TextPrinterTest : public lumaro::test::RootedTest {
 public:
  static constexpr const char16_t* kPrinter = u"Text Printer";

 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  HANDLE printer_ = nullptr;
};

}  // namespace bandmill::test
