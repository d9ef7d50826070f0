// Resampling rows by pixel mixing (area averaging): each output pixel is the
// mean of the input it covers, weighted by the covered area, in exact integer
// arithmetic. Rows stream through: the vertical direction accumulates input
// rows until an output row is covered, so a page of open length scales as it
// arrives.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/imageproc/stage.h"

namespace imageproc {

inline constexpr DWORD kScaleOne = 0x1000000;  // 1.0 in 8.24

// The shape of a resampling, chosen by the transform from its input.
struct ScaleShape {
  LONG out_pixels = 0;
  DWORD vertical = kScaleOne;  // 8.24; used for the output rows and, on an open page, the mapping
  LONG out_bits = 0;           // 1, 8 or 24; 8 from 1-bit input gives grey
  bool keep_thin_black = false;  // bi-level output: black wherever any black falls
};

class AreaScale : public RowStage {
 protected:
  // The shape for the input; false refuses it.
  virtual bool Shape(const IpTraits& in, ScaleShape* shape) = 0;

 private:
  bool Configure(const IpTraits& in, IpTraits* out) override;
  void Row(const std::uint8_t* row) override;
  void Finish() override;
  void MixRow(const std::uint8_t* row);
  void EmitRow(std::uint64_t total);

  struct Tap {
    std::uint32_t source;  // input sample index of the pixel's first component
    std::uint32_t weight;
  };
  ScaleShape shape_;
  bool pass_ = false;
  int channels_ = 1;
  std::uint32_t white_ = 255;  // the sample of a white 1-bit pixel; black is the other
  std::uint32_t black_ = 0;
  std::vector<std::uint32_t> taps_begin_;  // per output pixel, into taps_ (one past the end last)
  std::vector<Tap> taps_;
  std::uint64_t h_total_ = 1;             // weight of a whole output pixel across
  std::vector<std::uint32_t> expanded_;   // the input row as samples
  std::vector<std::uint64_t> mixed_;      // the row mixed across
  std::vector<std::uint64_t> sums_;       // the output row gathering input rows
  std::vector<std::uint8_t> out_row_;
  // Vertical mapping: an input row spans `v_in_` units, an output row `v_out_`.
  std::uint64_t v_in_ = 1, v_out_ = 1;
  std::uint64_t v_at_ = 0;       // units gathered into the current output row
  LONG rows_out_ = 0;
  LONG rows_limit_ = -1;         // the output rows when the page length is known
};

}  // namespace imageproc
