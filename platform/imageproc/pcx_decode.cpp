// X_PCX_DECODE: a PCX file image (the forms X_PCX_ENCODE writes: one plane
// of 1 bit, one of 8 bits, three of 8 bits) to rows. An 8-bit image with a
// palette at its end gives the luminance of each pixel's entry. A page cut short keeps
// the rows decoded and reports damaged input.
#include <algorithm>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/imageproc/pixel_stages.h"

namespace imageproc {
namespace {

constexpr std::size_t kHeaderBytes = 128;
constexpr LONG kMaxWidth = 20000;

class PcxDecode : public ImageDecoder {
 protected:
  bool ParseHeader(const std::vector<std::uint8_t>& image, IpTraits* out) override {
    if (image.size() < kHeaderBytes) return false;
    const std::uint8_t* h = image.data();
    LONG width = static_cast<LONG>(lumaro::LoadLE16(h + 8)) - lumaro::LoadLE16(h + 4) + 1;
    LONG height = static_cast<LONG>(lumaro::LoadLE16(h + 10)) - lumaro::LoadLE16(h + 6) + 1;
    bits_ = h[3];
    planes_ = h[65];
    line_bytes_ = lumaro::LoadLE16(h + 66);
    bool form = (bits_ == 1 && planes_ == 1) || (bits_ == 8 && (planes_ == 1 || planes_ == 3));
    std::size_t needed = bits_ == 1 ? (static_cast<std::size_t>(std::max<LONG>(width, 0)) + 7) / 8
                                    : static_cast<std::size_t>(std::max<LONG>(width, 0));
    if (h[0] != 10 || h[2] != 1 || !form || width <= 0 || width > kMaxWidth || height <= 0 || line_bytes_ < needed) {
      Fail(kIpEventDataError);
      return true;
    }
    *out = IpTraits{width, planes_ == 3 ? 24 : bits_, planes_ == 3 ? 3 : 1, 0, 0, height, -1, 1};
    ApplyResolution(out, lumaro::LoadLE16(h + 12), lumaro::LoadLE16(h + 14));
    row_bytes_ = RowBytes(*out);
    return true;
  }

  void Decode(const std::vector<std::uint8_t>& image) override {
    std::size_t at = kHeaderBytes;
    std::uint8_t grey[256];
    for (int i = 0; i < 256; ++i) grey[i] = static_cast<std::uint8_t>(i);
    constexpr std::size_t kPalette = 769;  // 0x0C and 256 RGB entries
    if (bits_ == 8 && planes_ == 1 && image.size() >= kHeaderBytes + kPalette && image[image.size() - kPalette] == 0x0C) {
      const std::uint8_t* p = &image[image.size() - kPalette + 1];
      for (int i = 0; i < 256; ++i, p += 3) grey[i] = static_cast<std::uint8_t>((299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000);
    }
    std::vector<std::uint8_t> line(static_cast<std::size_t>(line_bytes_) * planes_);
    std::vector<std::uint8_t> row(row_bytes_);
    for (LONG y = 0; y < out_.rows; ++y) {
      // Runs may cross from one plane line into the next.
      std::size_t filled = 0;
      while (filled < line.size() && at < image.size()) {
        std::uint8_t b = image[at++];
        std::size_t run = 1;
        if ((b & 0xC0) == 0xC0) {
          run = b & 0x3F;
          if (at >= image.size()) break;
          b = image[at++];
        }
        run = std::min(run, line.size() - filled);
        std::fill_n(line.begin() + static_cast<std::ptrdiff_t>(filled), run, b);
        filled += run;
      }
      if (filled < line.size()) return Fail(kIpEventDataError);
      if (planes_ == 3) {
        for (LONG x = 0; x < out_.pixels; ++x) {
          for (int p = 0; p < 3; ++p) row[static_cast<std::size_t>(x) * 3 + p] = line[p * line_bytes_ + x];
        }
      } else if (bits_ == 1) {
        for (std::size_t i = 0; i < row_bytes_; ++i) row[i] = static_cast<std::uint8_t>(~line[i]);  // PCX 1 is white
        if (int spare = static_cast<int>(row_bytes_ * 8 - static_cast<std::size_t>(out_.pixels)); spare > 0) {
          row[row_bytes_ - 1] &= static_cast<std::uint8_t>(0xFF << spare);
        }
      } else {
        for (std::size_t i = 0; i < row_bytes_; ++i) row[i] = grey[line[i]];
      }
      Emit(row.data(), row.size());
    }
  }

 private:
  int bits_ = 0, planes_ = 0;
  std::size_t line_bytes_ = 0, row_bytes_ = 0;
};

}  // namespace

std::unique_ptr<Stage> MakePcxDecode(const IpStep&) { return std::make_unique<PcxDecode>(); }

}  // namespace imageproc
