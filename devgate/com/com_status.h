// Status records (VdiStatusRecord, 92 bytes in shared blocks): i32 result
// code, i32 value, i32 time (seconds since 1970), char text[80] (the code's
// error text, cut to 79 characters and a zero). Little-endian.
#pragma once

#include <cstdint>

#include "devgate/devgate.h"

namespace devgate {

inline constexpr std::size_t kStatusRecordSize = 92;

// VdiSetStatus: fills the record at `record` with the code, the value, now
// and the code's text; answers the text (as VdiErrorText keeps it).
LPCSTR VdiSetStatus(std::uint8_t* record, VdiError code, LONG value);
VdiStatusRecord ReadStatusRecord(const std::uint8_t* record);

}  // namespace devgate
