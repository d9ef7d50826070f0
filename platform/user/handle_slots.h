// A per-process table of objects behind 32-bit handles (internal to
// platform): a handle is generation << 16 | slot + 1, so the handle of a
// removed object stays invalid after its slot is reused. Not locked: its
// owner holds its own lock around every call. A table whose handles must
// leave bits free narrows the generation (GenerationMask).
#pragma once

#include <cstdint>
#include <deque>

namespace lumaro::user {

template <class T, std::uint32_t GenerationMask = 0xFFFF>
class HandleSlots {
 public:
  // The new object's handle; 0 when the table is full.
  std::uint32_t Insert(T value) {
    std::size_t i = 0;
    while (i < slots_.size() && slots_[i].live) ++i;
    if (i == slots_.size()) {
      if (i >= kMaxSlots) return 0;
      slots_.emplace_back();
    } else {
      std::uint32_t& g = slots_[i].generation;
      g = (g + 1) & kGenerationMask;
      if (g == 0) g = 1;
    }
    slots_[i].live = true;
    slots_[i].value = std::move(value);
    return (slots_[i].generation << kSlotBits) | static_cast<std::uint32_t>(i + 1);
  }
  // The live object of a handle, or null; the address stays while it lives.
  T* Find(std::uint32_t handle) {
    std::size_t slot = handle & kSlotMask;
    if (slot == 0 || slot > slots_.size()) return nullptr;
    Slot& s = slots_[slot - 1];
    return s.live && s.generation == (handle >> kSlotBits) ? &s.value : nullptr;
  }
  bool Remove(std::uint32_t handle) {
    if (!Find(handle)) return false;
    Slot& s = slots_[(handle & kSlotMask) - 1];
    s.live = false;
    s.value = T{};
    return true;
  }

 private:
  static constexpr std::uint32_t kSlotBits = 16;
  static constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1;
  static constexpr std::uint32_t kGenerationMask = GenerationMask;
  static constexpr std::size_t kMaxSlots = kSlotMask - 1;
  struct Slot {
    std::uint32_t generation = 1;
    bool live = false;
    T value{};
  };
  std::deque<Slot> slots_;  // a deque: objects never move
};

}  // namespace lumaro::user
