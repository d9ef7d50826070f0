// The device's own fax log, the list of block 6: one 66-byte entry for each
// send and each reception, little-endian: 2 bytes 0, u32 time (device
// clock, seconds since 1970) at 2, u32 connect seconds at 6, u8 direction
// (1 sent, 2 received) at 10, i16 device status at 11 (1 completed, 2
// communication error, 3 cancelled, 4 busy, 5 no answer, 6 no dial tone, 15
// blocked sender, 17 colour refused, 222 no fax), u8 pages at 13, the
// remote number or station within 23 bytes at 21, u32 sequence number at
// 44, u32 job number at 48, u8 colour at 63. At most 30 entries; the oldest
// goes first.
#pragma once

#include <cstdint>
#include <string>

#include "platform/device/sim/values.h"

namespace lumaro::device::sim {

inline constexpr std::uint16_t kFaxLogEntrySize = 66;
inline constexpr int kFaxLogBlock = 6;
inline constexpr std::size_t kFaxLogRoom = 30;
inline constexpr std::uint8_t kFaxLogSent = 1, kFaxLogReceived = 2;
inline constexpr std::int16_t kFaxLogCompleted = 1, kFaxLogCommError = 2, kFaxLogBlockedSender = 15;

struct FaxLogRecord {
  std::uint32_t time = 0;
  std::uint32_t connect_seconds = 0;
  std::uint8_t direction = kFaxLogSent;
  std::int16_t status = kFaxLogCompleted;
  std::uint8_t pages = 0;
  std::string remote;
  std::uint32_t sequence = 0;
  std::uint32_t job = 0;
  std::uint8_t colour = 0;
};

// The list with the record appended, the oldest dropped beyond 30; a list
// that is not one of 66-byte entries starts again empty.
Bytes WithFaxLogRecord(Bytes list, const FaxLogRecord& record);

}  // namespace lumaro::device::sim
