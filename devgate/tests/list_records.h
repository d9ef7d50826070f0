// List records and scripted values for the simulated device: the bytes of
// a list (u8 2, u8 0, i16 count, i16 entry size, entries) and the "hex:"
// text that the device's scripting commands take.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace devgate::test {

inline std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out = "hex:";
  for (auto b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// A list record with `count` announced and the entries given.
inline std::vector<std::uint8_t> List(std::int16_t count, std::int16_t size, const std::vector<std::uint8_t>& entries) {
  std::vector<std::uint8_t> list = {2, 0, static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8),
                                    static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8)};
  list.insert(list.end(), entries.begin(), entries.end());
  return list;
}

}  // namespace devgate::test
