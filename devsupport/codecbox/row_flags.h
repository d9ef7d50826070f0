// Flags a codec's row and header operations return to the conversion session.
#pragma once

#include <cstdint>

namespace codecbox {

inline constexpr std::uint32_t kRowEndOfData = 0x02;
inline constexpr std::uint32_t kRowFinished = 0x01 | 0x02;
inline constexpr std::uint32_t kRowProduced = 0x04;  // decoder: a row was produced; encoder: the row was taken
inline constexpr std::uint32_t kRowComplete = 0x08;
inline constexpr std::uint32_t kRowBlank = 0x10;
inline constexpr std::uint32_t kRowHasBlack = 0x20;
inline constexpr std::uint32_t kRowEndOfPage = 0x40;
inline constexpr std::uint32_t kRowDataError = 0x80;
inline constexpr std::uint32_t kRowFatal = 0x100;

inline constexpr std::uint32_t kHeaderWarning = 0x80;
inline constexpr std::uint32_t kHeaderFatal = 0x100;

}  // namespace codecbox
