// The device's fax log list of fax_log.h.
#include "platform/device/sim/fax_log.h"

#include <algorithm>
#include <cstring>

#include "platform/base/byte_order.h"

namespace lumaro::device::sim {
namespace {

constexpr std::size_t kHead = 6, kRemoteAt = 21, kRemoteRoom = 23;

}  // namespace

Bytes WithFaxLogRecord(Bytes list, const FaxLogRecord& r) {
  // The size must match the count exactly, so the erase and the count below can rely on whole
  // entries; 30 entries make 6 + 30 * 66 = 1986 bytes.
  if (list.size() < kHead || LoadLE16(list.data() + 4) != kFaxLogEntrySize ||
      list.size() != kHead + LoadLE16(list.data() + 2) * std::size_t{kFaxLogEntrySize})
    list = {2, 0, 0, 0, static_cast<std::uint8_t>(kFaxLogEntrySize), 0};
  std::size_t count = LoadLE16(list.data() + 2);
  if (count >= kFaxLogRoom) {
    // Entries are appended, so the first after the head is the oldest.
    list.erase(list.begin() + kHead, list.begin() + kHead + kFaxLogEntrySize);
    --count;
  }
  Bytes e(kFaxLogEntrySize, 0);
  StoreLE32(e.data() + 2, r.time);
  StoreLE32(e.data() + 6, r.connect_seconds);
  e[10] = r.direction;
  StoreLE16(e.data() + 11, static_cast<std::uint16_t>(r.status));
  e[13] = r.pages;
  // Copies at most 22 of the 23 bytes; the zero fill leaves a terminator even after a longer text
  // is cut.
  std::memcpy(e.data() + kRemoteAt, r.remote.data(), std::min(r.remote.size(), kRemoteRoom - 1));
  StoreLE32(e.data() + 44, r.sequence);
  StoreLE32(e.data() + 48, r.job);
  e[63] = r.colour;
  list.insert(list.end(), e.begin(), e.end());
  // A full list went down to 29 above, so it is stored as 30 again.
  StoreLE16(list.data() + 2, static_cast<std::uint16_t>(count + 1));
  return list;
}

}  // namespace lumaro::device::sim
