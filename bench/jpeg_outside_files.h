// Baseline JPEG files written by libjpeg-turbo's cjpeg, made once when first
// asked for: a photo (ImageMagick's plasma fractal, softened) and a page of
// body text (ImageMagick), grey and 4:2:0 colour, at qualities 50 to 90, with
// restart markers and without.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jpeg_bench {

struct OutsideFile {
  std::string name;  // picture, colour, quality and restart interval
  int width = 0;
  int height = 0;
  int components = 1;
  std::vector<std::uint8_t> bytes;
};

// How many files the set holds, known without making them.
int OutsideFileCount();

// Every file of the set; empty when a tool failed (the reason on stderr).
const std::vector<OutsideFile>& OutsideFiles();

}  // namespace jpeg_bench
