// The JPEG decoder's row calls: MCU rows decoded as the input allows, and
// their rows delivered one a call in the output's layout.
#include <algorithm>
#include <cstring>

#include "devsupport/codecbox/codec_ops.h"
#include "devsupport/codecbox/jpeg/decoder.h"

namespace codecbox {

bool JpegDecoder::RowsShortAtEnd() const {
  if (height_ == 0) return false;  // the frame gave no height to reach
  // The marker is met where an MCU would start: an MCU row begun is cut
  // short; at a row's start, the rows delivered so far must be all of them.
  return mcuX_ != 0 || imageRowsDone_ < height_;
}

void JpegDecoder::WhitenMcuRowFrom(int mcu) {
  for (int i = 0; i < components_; ++i) {
    Component& c = comp_[i];
    const int from = 8 * c.h * mcu;
    for (int y = 0; y < 8 * c.v; ++y)
      std::memset(c.samples.data() + static_cast<std::size_t>(y) * c.stride + from, 255,
                  static_cast<std::size_t>(c.stride - from));
  }
}

std::size_t JpegDecoder::OutputRowBytes() const {
  if (!PackedOutput()) return static_cast<std::size_t>(components_) * width_;
  std::size_t perUnit = 0;
  for (int i = 0; i < components_; ++i) perUnit += static_cast<std::size_t>(comp_[i].h) * comp_[i].v;
  const std::size_t units = (width_ + maxH_ - 1) / maxH_;  // a last unit part covered by the width
  return units * perUnit;
}

std::size_t JpegDecoder::DeliverRow(std::uint8_t* out, std::size_t cap) {
  const int line = nextLine_;
  const std::size_t w = width_;
  std::size_t n = 0;
  bool packed420 = subsampledOutput_ && components_ == 3 && maxH_ == 2 && maxV_ == 2 && comp_[0].h == 2 &&
                    comp_[0].v == 2 && comp_[1].h == 1 && comp_[1].v == 1 && comp_[2].h == 1 && comp_[2].v == 1;
  if (components_ == 1) {
    n = std::min(w, cap);
    std::memcpy(out, comp_[0].samples.data() + static_cast<std::size_t>(line) * comp_[0].stride, n);
  } else if (packed420) {
    // Two image rows per output row: per pair of columns Y upper left, upper
    // right, lower left, lower right, then Cb and Cr.
    const std::uint8_t* y0 = comp_[0].samples.data() + static_cast<std::size_t>(2 * line) * comp_[0].stride;
    const std::uint8_t* y1 = y0 + comp_[0].stride;
    const std::uint8_t* cb = comp_[1].samples.data() + static_cast<std::size_t>(line) * comp_[1].stride;
    const std::uint8_t* cr = comp_[2].samples.data() + static_cast<std::size_t>(line) * comp_[2].stride;
    const std::size_t units = std::min((w + 1) / 2, cap / 6);
    for (std::size_t u = 0; u < units; ++u, n += 6) {
      std::uint8_t* o = out + 6 * u;
      o[0] = y0[2 * u];
      o[1] = y0[2 * u + 1];
      o[2] = y1[2 * u];
      o[3] = y1[2 * u + 1];
      o[4] = cb[u];
      o[5] = cr[u];
    }
  } else if (subsampledOutput_ && maxH_ * maxV_ > 1) {
    // Any other sampling: per unit of max H columns and max V rows, each
    // component's samples of the unit in row order.
    int perUnit = 0;
    for (int i = 0; i < components_; ++i) perUnit += comp_[i].h * comp_[i].v;
    const std::size_t units = std::min((w + maxH_ - 1) / maxH_, cap / static_cast<std::size_t>(perUnit));
    for (std::size_t u = 0; u < units; ++u)
      for (int i = 0; i < components_; ++i) {
        const Component& c = comp_[i];
        for (int yy = 0; yy < c.v; ++yy)
          for (int xx = 0; xx < c.h; ++xx)
            out[n++] = c.samples[static_cast<std::size_t>(line * c.v + yy) * c.stride + u * c.h + xx];
      }
  } else {
    n = std::min(w * components_, cap);
    const std::size_t pixels = n / components_;
    if (components_ == 3 && maxH_ == 2 && maxV_ == 2 && comp_[1].h == 1 && comp_[1].v == 1 && comp_[2].h == 1 &&
        comp_[2].v == 1 && comp_[0].h == 2 && comp_[0].v == 2) {
      const std::uint8_t* y = comp_[0].samples.data() + static_cast<std::size_t>(line) * comp_[0].stride;
      const std::uint8_t* cb = comp_[1].samples.data() + static_cast<std::size_t>(line / 2) * comp_[1].stride;
      const std::uint8_t* cr = comp_[2].samples.data() + static_cast<std::size_t>(line / 2) * comp_[2].stride;
      kernels_.upsample420(y, cb, cr, out, pixels);
    } else {
      for (int i = 0; i < components_; ++i) {
        const Component& c = comp_[i];
        const int srcRow = c.v * (line / maxV_) + std::min(line % maxV_, c.v - 1);
        const std::uint8_t* src = c.samples.data() + static_cast<std::size_t>(srcRow) * c.stride;
        for (std::size_t x = 0; x < pixels; ++x) out[x * components_ + i] = src[x * c.h / maxH_];
      }
    }
  }
  return n;
}

std::uint32_t JpegDecoder::DecodeRow(const std::uint8_t* in, std::size_t len, std::uint8_t* out, std::size_t cap,
                                     std::size_t* consumed, std::size_t* produced) {
  *consumed = 0;
  *produced = 0;
  if (failed_ || !haveFrame_ || mcusPerRow_ == 0) return kRowFatal;
  reader_.in = in;
  reader_.end = in + len;
  reader_.atMarker = false;
  std::uint32_t flags = 0;
  if (!rowReady_) {
    if (len == 0) return eoiSeen_ ? kRowFinished : (kRowConcealed | kRowFinished);
    if (eoiSeen_) {
      *consumed = len;
      return kRowDone;
    }
    // The first MCU unconditionally, more while a whole MCU's worth of input
    // is left; and on until some input is taken, so that every call shows
    // progress even when the bits of an MCU were all read ahead before.
    flags = DecodeMcus(in);
    if (flags & kRowFatal) {
      failed_ = true;
      return kRowFatal;
    }
    *consumed = static_cast<std::size_t>(reader_.in - in);
    // An MCU row cut short by the end marker is delivered as far as it came,
    // white past that.
    if (mcuX_ == mcusPerRow_ || (eoiSeen_ && mcuX_ > 0)) {
      if (mcuX_ < mcusPerRow_) WhitenMcuRowFrom(mcuX_);
      rowReady_ = true;
      nextLine_ = 0;
      mcuX_ = 0;
    }
    if (!rowReady_) return flags;
  } else {
    if (len && eoiSeen_) *consumed = len;
  }
  const bool packed = PackedOutput();
  const int lines = packed ? 8 : 8 * maxV_;
  const std::uint32_t imageRowsPerLine = packed ? static_cast<std::uint32_t>(maxV_) : 1;
  if (height_ == 0 || imageRowsDone_ < height_) {
    *produced = DeliverRow(out, cap);
    imageRowsDone_ += imageRowsPerLine;
    flags |= kRowProduced | kRowComplete;
  }
  ++nextLine_;
  // Every block of the next MCU row writes all its samples.
  if (nextLine_ >= lines || (height_ != 0 && imageRowsDone_ >= height_)) rowReady_ = false;
  return flags;
}

}  // namespace codecbox
