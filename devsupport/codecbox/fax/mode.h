// The three fax codings share one encoder and one decoder, switched by a mode.
#pragma once

#include <cstdint>

namespace codecbox {

enum class FaxMode : std::uint8_t { kMH = 0, kMR = 1, kMMR = 2 };

// Bytes of one bilevel row.
constexpr int FaxRowBytes(int width) { return (width + 7) / 8; }

// Room a caller may leave past a row buffer; the fax coder reads and writes
// only the row's own bytes.
inline constexpr int kFaxRowSlack = 12;

}  // namespace codecbox
