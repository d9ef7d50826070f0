// JPEG test helpers: sample images, libjpeg's own coding through its API (the
// judge our codec is compared with), and PSNR.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devsupport/codecbox/tests/stream_driver.h"

namespace codecbox::test {

// Interleaved 8-bit samples, `components` per pixel.
struct SampleImage {
  int width = 0;
  int height = 0;
  int components = 1;
  std::vector<std::uint8_t> samples;
  std::vector<Bytes> Rows() const;
};

// A photo-like RGB test picture (gradients, edges, texture).
SampleImage MakeRgbPicture(int width, int height);
SampleImage MakeGreyPicture(int width, int height);
// The JFIF YCbCr samples of an RGB picture.
SampleImage RgbToYcc(const SampleImage& rgb);
Bytes ToPnm(const SampleImage& image);  // P5 or P6

// libjpeg decoding in the stream's own components: no colour conversion,
// upsampling by repetition, the fast integer transform (or, when asked, the
// accurate floating-point one).
bool LibjpegDecode(const Bytes& file, SampleImage* out, bool accurateTransform = false);
// libjpeg encoding of YCbCr (or grey) samples with its defaults at `quality`
// (4:2:0 for colour), optionally with its fast integer transform.
Bytes LibjpegEncode(const SampleImage& image, int quality, bool fastTransform = false);

double Psnr(const SampleImage& a, const SampleImage& b);
int MaxDifference(const SampleImage& a, const SampleImage& b);

}  // namespace codecbox::test
