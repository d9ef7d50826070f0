// A drawn page written as PNG, judged by ImageMagick.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/gdi/tests/gdi_test_util.h"
#include "platform/gdi/window_dc.h"
#include "platform/testing/test_root.h"

namespace {

// Draws a red rectangle on a white canvas, writes it as a PNG under the test root and compares
// what ImageMagick's tools say of it. RunCommand returns a command's standard output, empty if
// nothing could be run, so a missing tool shows as a mismatch.
std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[256];
  while (fgets(buf, sizeof(buf), p)) out += buf;
  pclose(p);
  return out;
}

}  // namespace

TEST(PngOracle, ImageMagickReadsSizeAndPixels) {
  lumaro::test::TestRoot root;
  lumaro::test::MemoryCanvas c(17, 9);
  RECT r{2, 3, 5, 7};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(c.dc(), &r, red);
  DeleteObject(red);
  std::string path = root.path() + "/page.png";
  ASSERT_TRUE(lumaro::gdi::WriteDCPng(c.dc(), path));
  EXPECT_EQ(RunCommand("identify -format '%w %h' " + path), "17 9");
  // The rectangle covers columns 2 to 4 and rows 3 to 6: two probes hit opposite corners, two lie
  // just outside.
  EXPECT_EQ(RunCommand("convert " + path + " -format '%[pixel:p{2,3}]' info:"), "srgb(255,0,0)");
  EXPECT_EQ(RunCommand("convert " + path + " -format '%[pixel:p{5,3}]' info:"), "srgb(255,255,255)");
  EXPECT_EQ(RunCommand("convert " + path + " -format '%[pixel:p{4,6}]' info:"), "srgb(255,0,0)");
  EXPECT_EQ(RunCommand("convert " + path + " -format '%[pixel:p{4,7}]' info:"), "srgb(255,255,255)");
}
