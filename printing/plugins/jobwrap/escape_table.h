// The printer's escape table: 55 numbered command strings of up to 38 bytes,
// kept in the capability file as a 2208-byte block (entry k at 4 + 40k: a
// little-endian length, then 38 bytes), and the day stamp some printers take
// in their job header.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace jobwrap {

struct EscapeStruct {
  static constexpr std::size_t kBytes = 2208;
  static constexpr int kEntries = 55;
  static constexpr std::size_t kEntryBytes = 38;

  struct Entry {
    std::uint16_t length = 0;
    std::array<std::uint8_t, kEntryBytes> bytes{};
    std::span<const std::uint8_t> data() const { return {bytes.data(), length}; }
  };

  // Reads the block; nothing when it is short or an entry claims more than 38 bytes.
  static std::optional<EscapeStruct> Parse(std::span<const std::uint8_t> block);

  const Entry& operator[](int k) const { return entries[static_cast<std::size_t>(k)]; }

  std::array<Entry, kEntries> entries{};
};

// Days since the start of 1994 as the printer counts them: 365-day years
// (leap days are not counted), 1 January 1994 being day 1; 0 before 1994.
std::uint16_t DayStamp(int year, int month, int dayOfMonth);

}  // namespace jobwrap
