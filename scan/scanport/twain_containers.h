// The TWAIN containers the source builds in movable memory and reads from
// the application's: one value, enumeration and array, their items held
// here as 32 bits (a TW_FIX32 as whole part in the upper half, fraction in
// the lower). Reading never goes past the block the application allocated.
#pragma once

#include <optional>
#include <vector>

#include "platform/twain/twain.h"

namespace scanport {

inline constexpr TW_UINT32 kNotFound = 255;

// The item size of a type, 0 for a type without one (strings, frames).
unsigned TwainItemSize(TW_UINT16 type);

// Each puts a new container into the capability (handle and ConType); false
// when it cannot be allocated.
bool MakeOneValue(TW_CAPABILITY& cap, TW_UINT16 type, TW_UINT32 item);
bool MakeEnumeration(TW_CAPABILITY& cap, TW_UINT16 type, const std::vector<TW_UINT32>& items, TW_UINT32 current,
                     TW_UINT32 default_index);
bool MakeArray(TW_CAPABILITY& cap, TW_UINT16 type, const std::vector<TW_UINT32>& items);

// The application's container as read: its item type, its items, the
// enumeration's current index (which is below the count).
struct ContainerItems {
  TW_UINT16 type;
  std::vector<TW_UINT32> items;
  TW_UINT32 current;
};

// Nothing for a container that is not of that kind, whose handle cannot be
// locked, whose block is smaller than its header or its items, that holds
// no item, whose current index is not below its count, or whose item type
// is not `type`.
std::optional<ContainerItems> ReadOneValue(const TW_CAPABILITY& cap, TW_UINT16 type);
std::optional<ContainerItems> ReadEnumeration(const TW_CAPABILITY& cap, TW_UINT16 type);
// The item of a one value, or the current item of an enumeration.
std::optional<TW_UINT32> SetValue(const TW_CAPABILITY& cap, TW_UINT16 type, bool enumeration_too = true);

// The index of the first item equal to `value` (16-bit types compare 16
// bits), kNotFound when none is.
TW_UINT32 FindItem(TW_UINT16 type, const std::vector<TW_UINT32>& list, TW_UINT32 value);

// A real number as TW_FIX32 bits: rounded to the nearest 65536th, halves up.
TW_UINT32 ToFix32(double value);
inline TW_UINT32 Fix32Bits(TW_FIX32 f) { return (static_cast<TW_UINT32>(static_cast<TW_UINT16>(f.Whole)) << 16) | f.Frac; }
inline TW_FIX32 Fix32Of(TW_UINT32 bits) {
  return {static_cast<TW_INT16>(bits >> 16), static_cast<TW_UINT16>(bits & 0xFFFF)};
}

}  // namespace scanport
