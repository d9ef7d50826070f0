// The client list block, a shared-memory format read and written field by
// field, little-endian:
//   0 u16 entries   2 u16 capacity   4 u16 entry size (56)   6 name[20]
//   26 entries of 56 bytes: 0 u32 ID, 4 name[40], 44 u32 companion module,
//   48 u32 owning process (set only for lists that ask, else 0), 52 4 bytes
//   reserved
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/base/byte_order.h"

namespace suitecommon {

inline constexpr std::size_t kListHeaderSize = 26;
inline constexpr std::size_t kListEntrySize = 56;
inline constexpr std::size_t kListNameField = 20;
inline constexpr std::size_t kEntryNameField = 40;
inline constexpr std::uint16_t kListInitialCapacity = 5;
inline constexpr std::uint16_t kListGrowth = 5;

inline constexpr std::size_t ListBlockSize(std::size_t capacity) { return kListHeaderSize + kListEntrySize * capacity; }

// A view of a locked list block of `size` bytes; every access stays inside it.
class ClientListRecord {
 public:
  ClientListRecord(std::uint8_t* bytes, std::size_t size) : p_(bytes), size_(size) {}

  void Init(const char* name, std::uint16_t capacity) {
    std::memset(p_, 0, ListBlockSize(capacity));
    lumaro::StoreLE16(p_ + 2, capacity);
    lumaro::StoreLE16(p_ + 4, kListEntrySize);
    StoreText(p_ + 6, kListNameField, name);
  }

  // Entries that are really there: never more than the block holds.
  std::uint16_t count() const {
    std::uint16_t n = lumaro::LoadLE16(p_);
    std::size_t room = (size_ - kListHeaderSize) / kListEntrySize;
    return static_cast<std::uint16_t>(n < room ? n : room);
  }
  std::uint16_t capacity() const { return lumaro::LoadLE16(p_ + 2); }
  std::string name() const { return LoadText(p_ + 6, kListNameField); }
  void set_count(std::uint16_t n) { lumaro::StoreLE16(p_, n); }
  void set_capacity(std::uint16_t n) { lumaro::StoreLE16(p_ + 2, n); }

  std::uint32_t id(std::size_t i) const { return lumaro::LoadLE32(Entry(i)); }
  std::string entry_name(std::size_t i) const { return LoadText(Entry(i) + 4, kEntryNameField); }
  std::uint32_t module(std::size_t i) const { return lumaro::LoadLE32(Entry(i) + 44); }
  std::uint32_t process(std::size_t i) const { return lumaro::LoadLE32(Entry(i) + 48); }
  void set_process(std::size_t i, std::uint32_t process_id) { lumaro::StoreLE32(Entry(i) + 48, process_id); }

  void SetEntry(std::size_t i, std::uint32_t id, const char* name, std::uint32_t module) {
    std::uint8_t* e = Entry(i);
    std::memset(e, 0, kListEntrySize);
    lumaro::StoreLE32(e, id);
    StoreText(e + 4, kEntryNameField, name);
    lumaro::StoreLE32(e + 44, module);
  }
  // Moves the entries after `i` up by one over it.
  void Erase(std::size_t i) {
    std::size_t n = count();
    std::memmove(Entry(i), Entry(i + 1), (n - i - 1) * kListEntrySize);
    std::memset(Entry(n - 1), 0, kListEntrySize);
    set_count(static_cast<std::uint16_t>(n - 1));
  }
  bool HasRoomFor(std::size_t entries) const { return ListBlockSize(entries) <= size_; }

 private:
  std::uint8_t* Entry(std::size_t i) const { return p_ + kListHeaderSize + kListEntrySize * i; }
  static void StoreText(std::uint8_t* field, std::size_t width, const char* text) {
    std::size_t n = text ? strnlen(text, width - 1) : 0;
    std::memcpy(field, text ? text : "", n);
    std::memset(field + n, 0, width - n);
  }
  static std::string LoadText(const std::uint8_t* field, std::size_t width) {
    const char* s = reinterpret_cast<const char*>(field);
    return std::string(s, strnlen(s, width));
  }

  std::uint8_t* p_;
  std::size_t size_;
};

}  // namespace suitecommon
