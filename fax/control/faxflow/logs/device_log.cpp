// The device log records of device_log.h.
#include "fax/control/faxflow/logs/device_log.h"

#include <cctype>
#include <cstring>
#include <ctime>

#include "fax/control/faxflow/logs/log_entry.h"
#include "fax/control/faxflow/logs/queue_entry.h"
#include "platform/base/byte_order.h"

namespace faxflow {
namespace {

// Decodes the device's fax log and turns its records into entries of the PC's log. A record stays
// as its raw 66 bytes and the accessors pick fields out on demand, so bytes without an accessor
// survive the way from ParseDeviceLog back through DeviceLogBytes. EntryOfDeviceEntry builds on
// the accessors and on LogStatusOfDeviceStatus.
constexpr std::size_t kRemoteAt = 21;
constexpr std::size_t kRemoteSize = 23;
constexpr std::size_t kStationRoom = 20;

}  // namespace

DWORD DeviceLogEntry::time() const { return lumaro::LoadLE32(bytes.data() + 2); }
DWORD DeviceLogEntry::connect_seconds() const { return lumaro::LoadLE32(bytes.data() + 6); }
// Starts at an odd offset, as the direction takes the single byte 10; loading from bytes avoids an
// unaligned read.
SHORT DeviceLogEntry::status() const { return static_cast<SHORT>(lumaro::LoadLE16(bytes.data() + 11)); }
DWORD DeviceLogEntry::sequence() const { return lumaro::LoadLE32(bytes.data() + 44); }
DWORD DeviceLogEntry::job() const { return lumaro::LoadLE32(bytes.data() + 48); }

std::string DeviceLogEntry::remote() const {
  // A text that fills all 23 bytes has no closing zero, so the count stops at the field's end,
  // just before the sequence number at 44.
  std::size_t n = 0;
  while (n < kRemoteSize && bytes[kRemoteAt + n]) ++n;
  return std::string(reinterpret_cast<const char*>(bytes.data() + kRemoteAt), n);
}

bool DeviceLogEntry::valid() const { return job() != 0 && status() != 0 && (direction() == 1 || direction() == 2); }

// Job and direction are left out: the merge pairs records by job before it asks. The remote text
// is compared up to its zero, so leftovers behind it do not count as a change.
bool DeviceLogEntry::DiffersFrom(const DeviceLogEntry& o) const {
  return time() != o.time() || connect_seconds() != o.connect_seconds() || status() != o.status() ||
         std::memcmp(bytes.data() + 13, o.bytes.data() + 13, 3) != 0 || sequence() != o.sequence() ||
         colour() != o.colour() || remote() != o.remote();
}

LONG ParseDeviceLog(std::span<const std::uint8_t> bytes, std::vector<DeviceLogEntry>& out) {
  out.clear();
  if (bytes.size() < kDeviceLogHead) return kFCLogNoMemory;
  SHORT count = static_cast<SHORT>(lumaro::LoadLE16(bytes.data() + 2));
  // Checked before the size below, where a negative count would turn into a huge unsigned one.
  if (count < 0 || count > kDeviceLogRoom) return kFCLogBadArgument;
  // A count of 2 needs 6 + 2 x 66 = 138 bytes; a longer block is accepted and its tail ignored.
  if (bytes.size() < kDeviceLogHead + kDeviceEntrySize * static_cast<std::size_t>(count)) return kFCLogNoMemory;
  for (SHORT i = 0; i < count; ++i) {
    DeviceLogEntry e;
    std::memcpy(e.bytes.data(), bytes.data() + kDeviceLogHead + kDeviceEntrySize * static_cast<std::size_t>(i),
                kDeviceEntrySize);
    out.push_back(e);
  }
  return 0;
}

std::vector<std::uint8_t> DeviceLogBytes(const std::vector<DeviceLogEntry>& entries) {
  std::vector<std::uint8_t> out(kDeviceLogHead, 0);
  lumaro::StoreLE16(out.data() + 2, static_cast<std::uint16_t>(entries.size()));
  for (const DeviceLogEntry& e : entries) out.insert(out.end(), e.bytes.begin(), e.bytes.end());
  return out;
}

LONG LogStatusOfDeviceStatus(SHORT s) {
  // 222 is left out of the ranges for its own case below: 221 and 223 give 8, 222 gives 15. Values
  // not listed, 16 among them, give 0.
  if (s == 2 || (s >= 200 && s <= 221) || (s >= 223 && s <= 399)) return 8;
  switch (s) {
    case 1: return 2;
    case 3: return 7;
    case 4: return 10;
    case 5: return 11;
    case 6: return 12;
    case 7: return 17;
    case 8: return 18;
    case 9: return 19;
    case 10: return 21;
    case 11: return 13;
    case 12: case 13: return 20;
    case 14: return 14;
    case 15: return 16;
    case 17: return 22;
    case 222: return 15;
    default: return 0;
  }
}

FCLogEntry EntryOfDeviceEntry(const DeviceLogEntry& d) {
  FCLogEntry e{};
  e.flags = kFCLogValid;
  e.job_number = d.job();
  e.device_sequence = static_cast<LONG>(d.sequence());
  // The device's clock counts local time as if it were UTC.
  std::time_t at = static_cast<std::time_t>(d.time());
  // gmtime_r splits the count without a zone shift: 52200 gives 14:30, which LocalSecondsOf then
  // takes as 14:30 local time.
  std::tm t{};
  if (gmtime_r(&at, &t))
    e.time = LocalSecondsOf(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  else
    e.time = 0xFFFFFFFFu;
  e.connect_seconds = d.connect_seconds();
  e.pages = d.pages();
  e.colour = d.colour();
  e.status = LogStatusOfDeviceStatus(d.status());
  std::string remote = d.remote();
  SetEntryText(e.station, sizeof e.station, remote.substr(0, kStationRoom));
  bool named = false;
  // The unsigned type matters, as isalpha is undefined for negative values. Bytes from 0x80 up
  // count as letters, so an accented name is not taken for a number; an empty text goes to the
  // number field.
  for (unsigned char c : remote) named = named || std::isalpha(c) || c >= 0x80;
  if (named)
    SetEntryText(e.name, sizeof e.name, remote);
  else
    SetEntryText(e.fax_number, sizeof e.fax_number, remote);
  return e;
}

}  // namespace faxflow
