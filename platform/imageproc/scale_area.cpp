// Pixel mixing. Across a row, an input pixel spans `out_pixels` units and an
// output pixel `in_pixels`, so every overlap is a whole number; down the
// page the same holds with the row counts (known length) or with the 8.24
// factor against 1.0 (open length). Sums stay below 2^64: 255 x 20000 across
// times at most 2^31 down. Either way the output stops at kMaxRows: a known
// length beyond it is refused, an open page that grows past it is damaged.
#include "platform/imageproc/scale_area.h"

#include <algorithm>

namespace imageproc {

bool AreaScale::Configure(const IpTraits& in, IpTraits* out) {
  if (in.bits != 1 && in.bits != 8 && in.bits != 24) return false;
  shape_ = ScaleShape{};
  shape_.out_bits = in.bits;
  if (!Shape(in, &shape_) || shape_.vertical == 0) return false;
  out->pixels = shape_.out_pixels;
  out->bits = shape_.out_bits;
  out->components = shape_.out_bits == 24 ? 3 : 1;
  if (!RowTraitsUsable(*out) || (in.bits == 24) != (shape_.out_bits == 24)) return false;
  if (in.rows > 0) {
    std::uint64_t rows = (static_cast<std::uint64_t>(in.rows) * shape_.vertical + kScaleOne / 2) / kScaleOne;
    rows = std::max<std::uint64_t>(rows, 1);
    if (rows > static_cast<std::uint64_t>(kMaxRows)) return false;
    rows_limit_ = static_cast<LONG>(rows);
    v_in_ = rows;
    v_out_ = static_cast<std::uint64_t>(in.rows);
  } else {
    rows_limit_ = -1;
    v_in_ = shape_.vertical;
    v_out_ = kScaleOne;
  }
  out->rows = rows_limit_;
  pass_ = shape_.out_pixels == in.pixels && shape_.out_bits == in.bits && v_in_ == v_out_;
  if (pass_) return true;

  channels_ = in.bits == 24 ? 3 : 1;
  // Bi-level output counts black coverage; grey output from bi-level input
  // counts light.
  black_ = shape_.out_bits == 1 ? 1 : 0;
  white_ = shape_.out_bits == 1 ? 0 : 255;
  const std::uint64_t a = static_cast<std::uint64_t>(shape_.out_pixels);
  const std::uint64_t b = static_cast<std::uint64_t>(in.pixels);
  h_total_ = b;
  taps_begin_.assign(1, 0);
  taps_.clear();
  for (std::uint64_t j = 0; j < a; ++j) {
    const std::uint64_t lo = j * b, hi = lo + b;
    for (std::uint64_t i = lo / a; i * a < hi && i < b; ++i) {
      std::uint64_t w = std::min((i + 1) * a, hi) - std::max(i * a, lo);
      if (w) taps_.push_back(Tap{static_cast<std::uint32_t>(i * channels_), static_cast<std::uint32_t>(w)});
    }
    taps_begin_.push_back(static_cast<std::uint32_t>(taps_.size()));
  }
  const std::size_t samples = static_cast<std::size_t>(in.pixels) * channels_;
  expanded_.assign(samples, 0);
  mixed_.assign(static_cast<std::size_t>(shape_.out_pixels) * channels_, 0);
  sums_.assign(mixed_.size(), 0);
  out_row_.assign(RowBytes(*out), 0);
  v_at_ = 0;
  rows_out_ = 0;
  return true;
}

void AreaScale::MixRow(const std::uint8_t* row) {
  if (in_.bits == 1) {
    for (LONG x = 0; x < in_.pixels; ++x) {
      bool black = (row[x / 8] >> (7 - x % 8)) & 1;
      expanded_[static_cast<std::size_t>(x)] = black ? black_ : white_;
    }
  } else {
    std::copy_n(row, expanded_.size(), expanded_.begin());
  }
  const std::size_t pixels = taps_begin_.size() - 1;
  for (std::size_t j = 0; j < pixels; ++j) {
    for (int c = 0; c < channels_; ++c) {
      std::uint64_t sum = 0;
      for (std::uint32_t t = taps_begin_[j]; t < taps_begin_[j + 1]; ++t) {
        sum += static_cast<std::uint64_t>(taps_[t].weight) * expanded_[taps_[t].source + c];
      }
      mixed_[j * channels_ + c] = sum;
    }
  }
}

void AreaScale::Row(const std::uint8_t* row) {
  if (pass_) return Emit(row, in_row_bytes_);
  if (rows_limit_ >= 0 && rows_out_ >= rows_limit_) return;  // more rows than the page said
  MixRow(row);
  std::uint64_t remaining = v_in_;
  while (remaining && (rows_limit_ < 0 || rows_out_ < rows_limit_) && !failed()) {
    std::uint64_t seg = std::min(remaining, v_out_ - v_at_);
    for (std::size_t i = 0; i < sums_.size(); ++i) sums_[i] += seg * mixed_[i];
    v_at_ += seg;
    remaining -= seg;
    if (v_at_ == v_out_) EmitRow(v_out_ * h_total_);
  }
}

void AreaScale::Finish() {
  if (pass_ || v_at_ == 0) return;
  // The last output row, partly covered: kept when the page is short of its
  // stated length, or on an open page when at least half of it is there.
  bool keep = rows_limit_ >= 0 ? rows_out_ < rows_limit_ : 2 * v_at_ >= v_out_;
  if (keep) EmitRow(v_at_ * h_total_);
}

void AreaScale::EmitRow(std::uint64_t total) {
  // An open page stretched past the most rows a page has (a few rows blown
  // up by chained large factors) is a bad page, not one to make: the rows
  // made are kept.
  if (rows_out_ >= kMaxRows) return Fail(kIpEventDataError);
  if (shape_.out_bits == 1) {
    std::fill(out_row_.begin(), out_row_.end(), 0);
    for (std::size_t x = 0; x < sums_.size(); ++x) {
      bool black = shape_.keep_thin_black ? sums_[x] > 0 : 2 * sums_[x] >= total;
      if (black) out_row_[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  } else {
    for (std::size_t i = 0; i < sums_.size(); ++i) out_row_[i] = static_cast<std::uint8_t>((sums_[i] + total / 2) / total);
  }
  std::fill(sums_.begin(), sums_.end(), 0);
  v_at_ = 0;
  ++rows_out_;
  Emit(out_row_.data(), out_row_.size());
}

}  // namespace imageproc
