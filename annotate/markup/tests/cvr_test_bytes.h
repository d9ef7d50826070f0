// CVR bytes made by hand from the format's tables, for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace markup::test {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& b, unsigned v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
inline void Put32(Bytes& b, unsigned long v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
inline void PutText(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }

// The signature, the format word 4098 and the record count.
inline Bytes Header(unsigned count) {
  Bytes b;
  PutText(b, "CoverPage Template");
  b.push_back(0x1A);
  b.push_back(0x00);
  Put32(b, 4098);
  Put16(b, count);
  return b;
}

}  // namespace markup::test
