// Module message 11's argument as the UI manager and the status window read
// it: the device window's value-change record (dev_watch_objects.h), whose
// entry starts with the object's id (a shared object's 1000 to 1014, a
// management object's table index) and holds its value at byte 36.
#pragma once

#include <cstdint>

#include "devgate/dev/dev_watch_objects.h"
#include "platform/base/byte_order.h"

namespace devgate {

inline constexpr std::size_t kValueChangeValueAt = 36;

struct ValueChange {
  std::uint8_t* record = nullptr;
  DWORD id = 0;
  LONG value = 0;
};

inline ValueChange ReadValueChange(ULONG_PTR argument) {
  ValueChange change;
  const auto* r = reinterpret_cast<const VdiValueChange*>(argument);
  if (!r) return change;
  change.record = r->record;
  change.id = lumaro::LoadLE16(r->entry);
  change.value = static_cast<LONG>(lumaro::LoadLE32(r->entry + kValueChangeValueAt));
  return change;
}

}  // namespace devgate
