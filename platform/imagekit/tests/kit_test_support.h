// Shared pieces of the kit's tests: a root of their own, files made and
// judged by outside tools, PNM images to compare pixels with.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/imagekit/imagekit.h"
#include "platform/testing/test_root.h"

namespace lumaro::kit::test {

// An RGB image, three bytes a pixel, rows from the top.
struct Rgb {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// Reads P4, P5 and P6 (8 or 16 bits); an empty image when it cannot.
Rgb ParsePnm(const std::string& bytes);
// The record's pixels as RGB, row 0 the top as displayed.
Rgb RgbOf(const KitBitmap& b);
// The largest difference of any sample; -1 when the sizes differ.
int MaxDifference(const Rgb& a, const Rgb& b);
double MeanDifference(const Rgb& a, const Rgb& b);

class KitTest : public ::testing::Test {
 protected:
  KitTest();
  ~KitTest() override;
  // The host path of a file of the kit's folder (C:\KIT\name).
  std::string Host(const std::string& name) const;
  std::string Win(const std::string& name) const { return "C:\\KIT\\" + name; }
  // Runs a shell command in the kit's folder; fails the test when it fails.
  void Sh(const std::string& command) const;
  std::string Out(const std::string& command) const;
  std::string ReadHost(const std::string& name) const;
  void WriteHost(const std::string& name, const std::string& bytes) const;
  // A 1-bit page of text drawn by ImageMagick: name.pbm.
  void MakeFaxPage(const std::string& name, int width, int height, const std::string& text) const;
  // A colour photo-like picture: name.ppm.
  void MakePhoto(const std::string& name, int width, int height) const;

  lumaro::test::TestRoot root_;
  KitBitmap bitmap_{};
};

}  // namespace lumaro::kit::test
