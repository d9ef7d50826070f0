// The event table block, read and written field by field, little-endian.
//
// Header (60 bytes): 0 u16 entries, 2 u16 capacity, 4 u16 entry size (30),
// 6 u16 header size (60), 8 name[50], 58 u16 flags (bit 0: an entry was added).
// Entry (30 bytes): 0 u32 object, 4 u32 registration, 8 u32 device ID,
// 12 u16 filter, 14 u32 process ID, 18 u32 extra value, 22 u32 window,
// 26 u32 message.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/base/byte_order.h"

namespace objbus {

inline constexpr std::size_t kEventHeaderSize = 60;
inline constexpr std::size_t kEventEntrySize = 30;
inline constexpr std::uint16_t kEventGrowth = 5;

inline constexpr std::size_t EventTableSize(std::size_t capacity) {
  return kEventHeaderSize + kEventEntrySize * capacity;
}
// The most entries a block of at most 65535 bytes holds.
inline constexpr std::uint16_t kEventMaxCapacity = (0xFFFF - kEventHeaderSize) / kEventEntrySize;

struct EventEntry {
  std::uint32_t object = 0;
  std::uint32_t registration = 0;
  std::uint32_t device_id = 0;
  std::uint16_t filter = 0;
  std::uint32_t process_id = 0;
  std::uint32_t extra = 0;
  std::uint32_t window = 0;
  std::uint32_t message = 0;
};

class EventTableRecord {
 public:
  explicit EventTableRecord(std::uint8_t* p) : p_(p) {}

  void Init(std::uint16_t capacity) {
    std::memset(p_, 0, EventTableSize(capacity));
    lumaro::StoreLE16(p_ + 2, capacity);
    lumaro::StoreLE16(p_ + 4, kEventEntrySize);
    lumaro::StoreLE16(p_ + 6, kEventHeaderSize);
  }

  // The capacity the block was made with, bounded, so that every access stays
  // inside the block even when the header is damaged.
  std::uint16_t capacity() const {
    std::uint16_t c = lumaro::LoadLE16(p_ + 2);
    return c < kEventMaxCapacity ? c : kEventMaxCapacity;
  }
  std::uint16_t count() const {
    std::uint16_t n = lumaro::LoadLE16(p_);
    return n < capacity() ? n : capacity();
  }
  void set_count(std::uint16_t n) { lumaro::StoreLE16(p_, n); }
  void set_capacity(std::uint16_t n) { lumaro::StoreLE16(p_ + 2, n); }
  void mark_added() { lumaro::StoreLE16(p_ + 58, lumaro::LoadLE16(p_ + 58) | 1); }

  EventEntry Get(std::size_t i) const {
    const std::uint8_t* e = Entry(i);
    EventEntry out;
    out.object = lumaro::LoadLE32(e);
    out.registration = lumaro::LoadLE32(e + 4);
    out.device_id = lumaro::LoadLE32(e + 8);
    out.filter = lumaro::LoadLE16(e + 12);
    out.process_id = lumaro::LoadLE32(e + 14);
    out.extra = lumaro::LoadLE32(e + 18);
    out.window = lumaro::LoadLE32(e + 22);
    out.message = lumaro::LoadLE32(e + 26);
    return out;
  }
  void Put(std::size_t i, const EventEntry& in) {
    std::uint8_t* e = Entry(i);
    lumaro::StoreLE32(e, in.object);
    lumaro::StoreLE32(e + 4, in.registration);
    lumaro::StoreLE32(e + 8, in.device_id);
    lumaro::StoreLE16(e + 12, in.filter);
    lumaro::StoreLE32(e + 14, in.process_id);
    lumaro::StoreLE32(e + 18, in.extra);
    lumaro::StoreLE32(e + 22, in.window);
    lumaro::StoreLE32(e + 26, in.message);
  }
  // Removes entry i, moving the later ones up.
  void Erase(std::size_t i) {
    std::size_t n = count();
    std::memmove(Entry(i), Entry(i + 1), (n - i - 1) * kEventEntrySize);
    std::memset(Entry(n - 1), 0, kEventEntrySize);
    set_count(static_cast<std::uint16_t>(n - 1));
  }

 private:
  std::uint8_t* Entry(std::size_t i) const { return p_ + kEventHeaderSize + kEventEntrySize * i; }
  std::uint8_t* p_;
};

}  // namespace objbus
