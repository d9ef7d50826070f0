// The device's own fax log, as vdiFLogGetLast hands it out and as
// "device.log" keeps the last merged copy (6 + 66 x count bytes,
// little-endian): 2 bytes unused, s16 count (0..30), 2 bytes unused, then
// entries of 66 bytes: 2 unused, u32 time (device clock, seconds since
// 1970), u32 connect seconds, u8 direction (1 sent, 2 received), s16 device
// status, u8 pages, 2 bytes compared only, 5 unused, remote text[23],
// u32 sequence number, u32 job number, 11 unused, u8 colour, 2 unused.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fax/control/faxflow/logs/fclog.h"

namespace faxflow {

inline constexpr std::size_t kDeviceLogHead = 6;
inline constexpr std::size_t kDeviceEntrySize = 66;
inline constexpr LONG kDeviceLogRoom = 30;

struct DeviceLogEntry {
  std::array<std::uint8_t, kDeviceEntrySize> bytes{};
  DWORD time() const;
  DWORD connect_seconds() const;
  std::uint8_t direction() const { return bytes[10]; }
  SHORT status() const;
  std::uint8_t pages() const { return bytes[13]; }
  std::string remote() const;  // within its 23 bytes
  DWORD sequence() const;
  DWORD job() const;
  std::uint8_t colour() const { return bytes[63]; }
  // A job number, a status and a direction of 1 or 2.
  bool valid() const;
  // Time, connect time, status, bytes 13-15, sequence, colour or text.
  bool DiffersFrom(const DeviceLogEntry& other) const;
};

// The entries of a block; -6 when it is shorter than its count says, -5
// for a count above 30 or below 0.
LONG ParseDeviceLog(std::span<const std::uint8_t> bytes, std::vector<DeviceLogEntry>& out);
std::vector<std::uint8_t> DeviceLogBytes(const std::vector<DeviceLogEntry>& entries);

LONG LogStatusOfDeviceStatus(SHORT status);
// The log entry of a device entry: the device's time taken as local, the
// remote text as station and as name (when it holds a letter) or number.
FCLogEntry EntryOfDeviceEntry(const DeviceLogEntry& d);

}  // namespace faxflow
