// Encoder of the fax codings MH, MR and MMR: one row, or a run of rows, per
// call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "devsupport/codecbox/fax/bit_writer.h"
#include "devsupport/codecbox/fax/mode.h"

namespace codecbox {

class FaxEncoder {
 public:
  FaxEncoder() { Configure(0, FaxMode::kMH, 0, 0); }
  // verticalResolution is 16.16 dots per inch; it picks MR's K factor.
  void Configure(int width, FaxMode mode, std::uint32_t verticalResolution, std::uint32_t minRowBits);

  std::size_t InputRowBytes() const { return static_cast<std::size_t>(FaxRowBytes(width_)); }
  // The most one row's codes can take.
  std::size_t OutputRoom() const;
  int KFactor() const { return k_; }

  // Encodes one row (inLen > 0; a short row is white past its end) or
  // finishes the page (inLen == 0). Returns the row flags.
  std::uint32_t EncodeRow(const std::uint8_t* in, std::size_t inLen, std::uint8_t* out, std::size_t outCap,
                          std::size_t* consumed, std::size_t* produced);

  // Encodes whole rows lying one after another in `in`: the first, and then
  // as many of the `rows` as outCap surely holds. *taken says how many.
  std::uint32_t EncodeRows(const std::uint8_t* in, std::size_t rows, std::uint8_t* out, std::size_t outCap,
                           std::size_t* taken, std::size_t* produced);

 private:
  void EncodeWholeRow(const std::uint8_t* row, FaxBitWriter& w);
  void FinishRow(std::size_t start, FaxBitWriter& w) const;
  void Encode1D(FaxBitWriter& w) const;
  void Encode2D(FaxBitWriter& w) const;

  int width_ = 0;
  FaxMode mode_ = FaxMode::kMH;
  int k_ = 2;
  std::uint32_t minRowBits_ = 0;
  int kPhase_ = 0;  // MR: rows since the last one-dimensional row, up to K
  std::uint32_t whiteRowCode_ = 0;  // FaxWhiteRowCode of the width
  // A short row made whole; the changing elements of the row being coded.
  // The previous row's changes are the reference for MR and MMR.
  std::vector<std::uint8_t> row_;
  std::vector<std::int32_t> changes_;
  std::vector<std::int32_t> reference_;
  int changeCount_ = 0;
  int referenceCount_ = 0;
  FaxBitWriter writer_;  // the bits held between calls; each call writes through a copy
};

}  // namespace codecbox
