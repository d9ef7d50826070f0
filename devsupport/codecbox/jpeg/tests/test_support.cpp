/*
 * Generates deterministic pictures and runs them through libjpeg, so that a codec's output can be
 * measured against a reference. The generators fill a SampleImage with interleaved bytes; RgbToYcc
 * turns colour ones into the YCbCr form that LibjpegEncode takes and LibjpegDecode returns for
 * ordinary colour streams. The two measuring functions at the end reduce a pair of images to one
 * number. Nothing is shared between calls, so the helpers can be used in any order.
 */
#include "devsupport/codecbox/jpeg/tests/test_support.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <string>

#include <jpeglib.h>

namespace codecbox::test {
namespace {

// libjpeg knows only the jpeg_error_mgr part. It has to stay the first member, because OnError
// casts the manager's address back to the whole struct to reach the jump buffer.
struct ErrorTrap {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return to it, hence the jump back to the setjmp in
// LibjpegDecode, which then sees the value 1.
void OnError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorTrap*>(cinfo->err)->jump, 1); }

}  // namespace

// Copies one vector per image row; samples must hold at least width * height * components bytes.
std::vector<Bytes> SampleImage::Rows() const {
  std::vector<Bytes> rows;
  const std::size_t n = static_cast<std::size_t>(width) * components;
  for (int y = 0; y < height; ++y) rows.emplace_back(samples.begin() + y * n, samples.begin() + (y + 1) * n);
  return rows;
}

SampleImage MakeRgbPicture(int width, int height) {
  SampleImage img{width, height, 3, {}};
  img.samples.resize(static_cast<std::size_t>(width) * height * 3);
  // The fixed seed makes the picture depend on its size alone, so results repeat from run to run.
  // The generator relies on unsigned arithmetic wrapping at 32 bits.
  std::uint32_t seed = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      seed = seed * 1103515245u + 12345u;
      // The remainder 0 to 16 becomes noise of -8 to 8, added alike to all three channels, so it
      // changes brightness more than hue.
      const int noise = static_cast<int>((seed >> 16) % 17) - 8;
      const double fx = static_cast<double>(x) / width, fy = static_cast<double>(y) / height;
      int r = static_cast<int>(255 * fx), g = static_cast<int>(255 * fy);
      int b = static_cast<int>(128 + 100 * std::sin(fx * 20) * std::cos(fy * 13));
      // Tiles of 40 pixels in the right half. At width 320, x = 240 and y = 0 the tile sum is 6,
      // so r goes from 191 to 64.
      if ((x / 40 + y / 40) % 2 == 0 && x > width / 2) r = 255 - r, g = 40, b = 220;  // hard edges
      // The disc is drawn after the tiles and wins where they overlap.
      if (std::hypot(x - width / 3.0, y - height / 2.0) < height / 5.0) r = 250, g = 240, b = 30;
      std::uint8_t* p = &img.samples[(static_cast<std::size_t>(y) * width + x) * 3];
      p[0] = static_cast<std::uint8_t>(std::clamp(r + noise, 0, 255));
      p[1] = static_cast<std::uint8_t>(std::clamp(g + noise, 0, 255));
      p[2] = static_cast<std::uint8_t>(std::clamp(b + noise, 0, 255));
    }
  return img;
}

SampleImage MakeGreyPicture(int width, int height) {
  const SampleImage rgb = MakeRgbPicture(width, height);
  SampleImage img{width, height, 1, {}};
  for (std::size_t i = 0; i < rgb.samples.size(); i += 3)
    img.samples.push_back(static_cast<std::uint8_t>((rgb.samples[i] * 3 + rgb.samples[i + 1] * 5 + rgb.samples[i + 2] * 2) / 10));
  return img;
}

SampleImage RgbToYcc(const SampleImage& rgb) {
  SampleImage out = rgb;
  for (std::size_t i = 0; i < rgb.samples.size(); i += 3) {
    const double r = rgb.samples[i], g = rgb.samples[i + 1], b = rgb.samples[i + 2];
    // Clamping matters after rounding: pure blue gives Cb = 127.5 + 128 = 255.5, which rounds to
    // 256 and would wrap to 0 in a byte.
    auto c = [](double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
    out.samples[i] = c(0.299 * r + 0.587 * g + 0.114 * b);
    out.samples[i + 1] = c(-0.168736 * r - 0.331264 * g + 0.5 * b + 128);
    out.samples[i + 2] = c(0.5 * r - 0.418688 * g - 0.081312 * b + 128);
  }
  return out;
}

Bytes ToPnm(const SampleImage& image) {
  const std::string head = std::string(image.components == 1 ? "P5\n" : "P6\n") + std::to_string(image.width) +
                           " " + std::to_string(image.height) + "\n255\n";
  Bytes out(head.begin(), head.end());
  out.insert(out.end(), image.samples.begin(), image.samples.end());
  return out;
}

bool LibjpegDecode(const Bytes& file, SampleImage* out, bool accurateTransform) {
  jpeg_decompress_struct cinfo;
  ErrorTrap trap;
  cinfo.err = jpeg_std_error(&trap.mgr);
  trap.mgr.error_exit = OnError;
  // Armed before the first libjpeg call that can fail. Only fatal errors come here; libjpeg's
  // warnings about damaged data still let the decode return true. After a late failure the output
  // image may already be partly filled.
  if (setjmp(trap.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&cinfo, TRUE);
  // These settings must follow jpeg_read_header, which fills in the defaults, and precede
  // jpeg_start_decompress, which fixes them and computes the output size.
  cinfo.out_color_space = cinfo.jpeg_color_space;  // the stream's own components
  cinfo.do_fancy_upsampling = FALSE;
  cinfo.dct_method = accurateTransform ? JDCT_FLOAT : JDCT_IFAST;
  jpeg_start_decompress(&cinfo);
  out->width = static_cast<int>(cinfo.output_width);
  out->height = static_cast<int>(cinfo.output_height);
  out->components = cinfo.output_components;
  out->samples.assign(static_cast<std::size_t>(out->width) * out->height * out->components, 0);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out->samples.data() + static_cast<std::size_t>(cinfo.output_scanline) * out->width * out->components;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

Bytes LibjpegEncode(const SampleImage& image, int quality, bool fastTransform) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(image.width);
  cinfo.image_height = static_cast<JDIMENSION>(image.height);
  cinfo.input_components = image.components;
  cinfo.in_color_space = image.components == 1 ? JCS_GRAYSCALE : JCS_YCbCr;
  // The defaults are derived from in_color_space, so that is set first; the quality and transform
  // choices come after, or this call would overwrite them.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  if (fastTransform) cinfo.dct_method = JDCT_IFAST;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<std::uint8_t*>(image.samples.data()) +
                   static_cast<std::size_t>(cinfo.next_scanline) * image.width * image.components;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  // libjpeg allocated the buffer, and its pointer and size are final only after
  // jpeg_finish_compress. The bytes are copied out before the buffer is freed here.
  Bytes out(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  free(buffer);
  return out;
}

double Psnr(const SampleImage& a, const SampleImage& b) {
  // Unequal or empty images score 0, the bad end of the scale, so a minimum-quality check fails on
  // them. Only sample counts are compared, not width and height.
  if (a.samples.size() != b.samples.size() || a.samples.empty()) return 0;
  double sum = 0;
  for (std::size_t i = 0; i < a.samples.size(); ++i) {
    const double d = static_cast<double>(a.samples[i]) - b.samples[i];
    sum += d * d;
  }
  const double mse = sum / static_cast<double>(a.samples.size());
  // Identical images have no finite PSNR, so 99 stands for them. If all samples are off by 1, mse
  // is 1 and the result is about 48.1 dB.
  return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

int MaxDifference(const SampleImage& a, const SampleImage& b) {
  // 256 is one more than two bytes can differ by, so a size mismatch exceeds any tolerance up to
  // 255.
  if (a.samples.size() != b.samples.size()) return 256;
  int m = 0;
  for (std::size_t i = 0; i < a.samples.size(); ++i) m = std::max(m, std::abs(a.samples[i] - b.samples[i]));
  return m;
}

}  // namespace codecbox::test
