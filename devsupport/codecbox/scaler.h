// Resolution scaling: turns one decoded row into zero or more rows of the
// output width. Factors are 16.16 (0x10000 is 1.0).
#pragma once

#include <cstdint>
#include <memory>

namespace codecbox {

enum class ScalerKind : std::uint8_t {
  kSmoothingBilevel = 0,
  kGrey = 1,
  kColour = 2,
  kFastBilevel = 99,
};

// Row flag of a blank row.
constexpr std::uint8_t kScaleRowBlank = 1;

class Scaler {
 public:
  virtual ~Scaler() = default;
  // Rows of white the converter feeds at the end of the page to empty the scaler.
  virtual std::uint32_t FlushRows() const = 0;
  // Scales one input row; writes the output rows (each outRowBytes long) into
  // out[0..] and a flag byte for each into outFlags. out has MaxRowsPerInput()
  // entries. Returns the number of rows written.
  virtual std::uint32_t Row(const std::uint8_t* in, std::uint8_t inFlags, std::uint8_t* const* out,
                            std::uint8_t* outFlags) = 0;
};

// The most rows one input row can yield at vertical factor v.
inline std::uint32_t MaxRowsPerInput(std::uint32_t v) { return (v >> 16) + 1; }

// Null when the factors cannot be served (or memory runs out). outRowBytes is the
// row length the converter allots; rows are cut or padded with white to it.
std::unique_ptr<Scaler> CreateScaler(ScalerKind kind, std::uint32_t inWidth, std::uint32_t h,
                                     std::uint32_t v, bool scaleFast, std::uint32_t outRowBytes);

}  // namespace codecbox
