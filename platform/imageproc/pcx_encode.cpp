// X_PCX_ENCODE: rows to a PCX file image (version 5, run-length coded).
// Bi-level rows become one plane of 1 bit (PCX's 1 is white), grey rows one
// plane of 8 bits with a grey palette at the end, colour rows three planes of
// 8 bits. The header is written first with the rows the input traits give
// and again at position 0 once the page has ended, so a page of open length
// gets its true height.
//
// Header (128 bytes, little endian): 0 maker 10, 1 version 5, 2 coding 1,
// 3 bits per plane, 4..11 xmin ymin xmax ymax, 12 and 14 resolution in dots
// per inch, 16 the 16-colour palette (48 bytes), 65 planes, 66 bytes per
// plane line (even), 68 palette kind (1 colour or bi-level, 2 grey).
#include <algorithm>
#include <array>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/imageproc/pixel_stages.h"

namespace imageproc {
namespace {

constexpr std::size_t kHeaderBytes = 128;
constexpr std::uint8_t kPaletteMark = 0x0C;

class PcxEncode : public RowStage {
 public:
  bool Configure(const IpTraits& in, IpTraits* out) override {
    if (in.bits != 1 && in.bits != 8 && in.bits != 24) return false;
    planes_ = in.bits == 24 ? 3 : 1;
    std::size_t plane_bytes = in.bits == 1 ? (static_cast<std::size_t>(in.pixels) + 7) / 8 : in.pixels;
    line_bytes_ = (plane_bytes + 1) & ~std::size_t{1};
    plane_.resize(line_bytes_);
    out->bits = 8;
    out->components = 1;
    out->pixels = 0;  // a file image, not rows
    return true;
  }
  void Row(const std::uint8_t* row) override {
    if (rows_ == 0) EmitHeader(false);
    for (int p = 0; p < planes_; ++p) {
      if (in_.bits == 1) {
        std::fill(plane_.begin(), plane_.end(), 0xFF);
        for (std::size_t i = 0; i < in_row_bytes_; ++i) plane_[i] = static_cast<std::uint8_t>(~row[i]);
        // Pixels past the width in the last byte stay white.
        if (int spare = static_cast<int>(in_row_bytes_ * 8 - static_cast<std::size_t>(in_.pixels)); spare > 0) {
          plane_[in_row_bytes_ - 1] |= static_cast<std::uint8_t>((1 << spare) - 1);
        }
      } else {
        std::fill(plane_.begin(), plane_.end(), 0);
        for (LONG x = 0; x < in_.pixels; ++x) plane_[static_cast<std::size_t>(x)] = row[x * planes_ + p];
      }
      EncodeLine();
    }
    ++rows_;
  }
  void Finish() override {
    if (rows_ == 0) return;  // no rows, no file
    if (in_.bits == 8) {
      std::vector<std::uint8_t> palette(769);
      palette[0] = kPaletteMark;
      for (int i = 0; i < 256; ++i) std::fill_n(palette.begin() + 1 + 3 * i, 3, static_cast<std::uint8_t>(i));
      Emit(palette.data(), palette.size());
    }
    EmitHeader(true);
  }

 private:
  void EmitHeader(bool again) {
    std::array<std::uint8_t, kHeaderBytes> h{};
    h[0] = 10;
    h[1] = 5;
    h[2] = 1;
    h[3] = static_cast<std::uint8_t>(in_.bits == 1 ? 1 : 8);
    LONG rows = again ? rows_ : std::max<LONG>(in_.rows, 1);
    lumaro::StoreLE16(&h[8], static_cast<std::uint16_t>(in_.pixels - 1));
    lumaro::StoreLE16(&h[10], static_cast<std::uint16_t>(std::clamp<LONG>(rows, 1, 65535) - 1));
    lumaro::StoreLE16(&h[12], static_cast<std::uint16_t>(in_.x_resolution >> 16));
    lumaro::StoreLE16(&h[14], static_cast<std::uint16_t>(in_.y_resolution >> 16));
    if (in_.bits == 1) std::fill_n(&h[19], 3, 0xFF);  // entry 0 black, entry 1 white
    h[65] = static_cast<std::uint8_t>(planes_);
    lumaro::StoreLE16(&h[66], static_cast<std::uint16_t>(line_bytes_));
    lumaro::StoreLE16(&h[68], in_.bits == 8 ? 2 : 1);
    if (again) EmitAt(h.data(), h.size(), 0);
    else Emit(h.data(), h.size());
  }
  // Runs of up to 63; a single byte of the two top bits set needs a count.
  void EncodeLine() {
    coded_.clear();
    for (std::size_t i = 0; i < line_bytes_;) {
      std::size_t run = 1;
      while (i + run < line_bytes_ && run < 63 && plane_[i + run] == plane_[i]) ++run;
      if (run > 1 || plane_[i] >= 0xC0) coded_.push_back(static_cast<std::uint8_t>(0xC0 | run));
      coded_.push_back(plane_[i]);
      i += run;
    }
    Emit(coded_.data(), coded_.size());
  }

  int planes_ = 1;
  std::size_t line_bytes_ = 0;
  LONG rows_ = 0;
  std::vector<std::uint8_t> plane_;
  std::vector<std::uint8_t> coded_;
};

}  // namespace

std::unique_ptr<Stage> MakePcxEncode(const IpStep&) { return std::make_unique<PcxEncode>(); }

}  // namespace imageproc
