// Container items as the standard lays them out in memory (little-endian,
// a TW_FIX32 as its whole part then its fraction), held in 32 bits: signed
// types sign-extended, a TW_FIX32 as whole part in the upper half and
// fraction in the lower.
#pragma once

#include <cstdint>

#include "platform/base/byte_order.h"
#include "platform/twain/twain.h"

namespace lumaro::twain {

// The size of an item of `type`, 0 for a type without one (strings, frames).
constexpr unsigned ItemSize(TW_UINT16 type) {
  switch (type) {
    case TWTY_INT8:
    case TWTY_UINT8:
      return 1;
    case TWTY_INT16:
    case TWTY_UINT16:
    case TWTY_BOOL:
      return 2;
    case TWTY_INT32:
    case TWTY_UINT32:
    case TWTY_FIX32:
      return 4;
    default:
      return 0;
  }
}

inline TW_UINT32 LoadItem(const std::uint8_t* p, TW_UINT16 type) {
  switch (ItemSize(type)) {
    case 1:
      return type == TWTY_INT8 ? static_cast<TW_UINT32>(static_cast<TW_INT8>(p[0])) : p[0];
    case 2:
      return type == TWTY_INT16 ? static_cast<TW_UINT32>(static_cast<TW_INT16>(LoadLE16(p))) : LoadLE16(p);
    case 4:
      return type == TWTY_FIX32 ? (static_cast<TW_UINT32>(LoadLE16(p)) << 16) | LoadLE16(p + 2) : LoadLE32(p);
    default:
      return 0;
  }
}

inline void StoreItem(std::uint8_t* p, TW_UINT16 type, TW_UINT32 v) {
  switch (ItemSize(type)) {
    case 1:
      p[0] = static_cast<std::uint8_t>(v);
      break;
    case 2:
      StoreLE16(p, static_cast<std::uint16_t>(v));
      break;
    case 4:
      if (type == TWTY_FIX32) {
        StoreLE16(p, static_cast<std::uint16_t>(v >> 16));
        StoreLE16(p + 2, static_cast<std::uint16_t>(v));
      } else {
        StoreLE32(p, v);
      }
      break;
    default:
      break;
  }
}

}  // namespace lumaro::twain
