// The shared records of the library, read and written field by field,
// little-endian, in blocks of its shared area.
//
// Object record (134 bytes): 0 u32 own handle, 4 u32 reference count,
// 8 u32 device ID, 12 name[30], 42 u16 value type, 44 u32 integer value or
// length, 48 u32 lock owner's process ID, 52 u16 locked flag, 54 owner text[80].
//
// Registration record (8 bytes): 0 u32 object handle, 4 u32 trap window.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/base/byte_order.h"

namespace objbus {

inline constexpr std::size_t kObjectRecordSize = 134;
inline constexpr std::size_t kRegistrationRecordSize = 8;
inline constexpr std::size_t kObjectNameMax = 29;
inline constexpr std::size_t kOwnerTextMax = 79;

inline void StoreText(std::uint8_t* field, std::size_t width, const char* text) {
  std::size_t n = text ? strnlen(text, width - 1) : 0;
  std::memcpy(field, text ? text : "", n);
  std::memset(field + n, 0, width - n);
}

inline std::string LoadText(const std::uint8_t* field, std::size_t width) {
  const char* s = reinterpret_cast<const char*>(field);
  return std::string(s, strnlen(s, width));
}

class ObjectRecord {
 public:
  explicit ObjectRecord(std::uint8_t* p) : p_(p) {}

  void Init(std::uint32_t self, std::uint32_t device_id, const char* name) {
    std::memset(p_, 0, kObjectRecordSize);
    lumaro::StoreLE32(p_, self);
    lumaro::StoreLE32(p_ + 8, device_id);
    StoreText(p_ + 12, 30, name);
    lumaro::StoreLE16(p_ + 42, 1);
  }

  std::uint32_t self() const { return lumaro::LoadLE32(p_); }
  std::uint32_t refs() const { return lumaro::LoadLE32(p_ + 4); }
  std::uint32_t device_id() const { return lumaro::LoadLE32(p_ + 8); }
  std::string name() const { return LoadText(p_ + 12, 30); }
  std::uint16_t type() const { return lumaro::LoadLE16(p_ + 42); }
  std::uint32_t value() const { return lumaro::LoadLE32(p_ + 44); }
  std::uint32_t lock_owner() const { return lumaro::LoadLE32(p_ + 48); }
  bool locked() const { return lumaro::LoadLE16(p_ + 52) == 1; }
  std::string owner_text() const { return LoadText(p_ + 54, 80); }

  void set_refs(std::uint32_t n) { lumaro::StoreLE32(p_ + 4, n); }
  void set_value(std::uint16_t type, std::uint32_t value) {
    lumaro::StoreLE16(p_ + 42, type);
    lumaro::StoreLE32(p_ + 44, value);
  }
  void Lock(std::uint32_t pid, const char* owner) {
    lumaro::StoreLE32(p_ + 48, pid);
    lumaro::StoreLE16(p_ + 52, 1);
    StoreText(p_ + 54, 80, owner);
  }
  void Unlock() {
    lumaro::StoreLE32(p_ + 48, 0);
    lumaro::StoreLE16(p_ + 52, 0);
    std::memset(p_ + 54, 0, 80);
  }

 private:
  std::uint8_t* p_;
};

class RegistrationRecord {
 public:
  explicit RegistrationRecord(std::uint8_t* p) : p_(p) {}
  void Init(std::uint32_t object) {
    lumaro::StoreLE32(p_, object);
    lumaro::StoreLE32(p_ + 4, 0);  // no window until a trap sets one
  }
  std::uint32_t object() const { return lumaro::LoadLE32(p_); }
  std::uint32_t window() const { return lumaro::LoadLE32(p_ + 4); }
  void set_window(std::uint32_t hwnd) { lumaro::StoreLE32(p_ + 4, hwnd); }

 private:
  std::uint8_t* p_;
};

}  // namespace objbus
