#include "devgate/frame/frame_global_block.h"

#include <cstring>

#include "devgate/frame/frame_sections.h"

namespace devgate {

GlobalBlock::GlobalBlock() : bytes_(GlobalSection()) {}

DWORD GlobalBlock::Word(std::size_t offset) const {
  if (!bytes_) return 0;
  return std::atomic_ref<std::uint32_t>(*reinterpret_cast<std::uint32_t*>(bytes_ + offset)).load();
}

void GlobalBlock::SetWord(std::size_t offset, DWORD value) {
  if (bytes_) std::atomic_ref<std::uint32_t>(*reinterpret_cast<std::uint32_t*>(bytes_ + offset)).store(value);
}

DWORD GlobalBlock::AddToCounter(std::size_t offset, int delta) {
  if (!bytes_) return 0;
  std::atomic_ref<std::uint32_t> word(*reinterpret_cast<std::uint32_t*>(bytes_ + offset));
  std::uint32_t old = word.load();
  std::uint32_t next;
  do {
    next = delta < 0 && old < static_cast<std::uint32_t>(-delta) ? 0 : old + static_cast<std::uint32_t>(delta);
  } while (!word.compare_exchange_weak(old, next));
  return old;
}

bool GlobalBlock::ClaimStart() {
  if (!bytes_) return false;
  std::uint32_t clear = 0;
  return std::atomic_ref<std::uint32_t>(*reinterpret_cast<std::uint32_t*>(bytes_ + kGlobalStartFlag))
      .compare_exchange_strong(clear, 1);
}

void GlobalBlock::ClearManager() {
  SetCallerId(0);
  SetManagerWindow(nullptr);
  SetStartFlag(false);
}

std::string GlobalBlock::Version() const {
  if (!bytes_) return {};
  const char* text = reinterpret_cast<const char*>(bytes_ + kGlobalVersion);
  return std::string(text, strnlen(text, kGlobalVersionSize));
}

void GlobalBlock::SetVersion(const std::string& text) {
  if (!bytes_) return;
  char field[kGlobalVersionSize] = {};
  std::memcpy(field, text.data(), std::min(text.size(), kGlobalVersionSize - 1));
  std::memcpy(bytes_ + kGlobalVersion, field, kGlobalVersionSize);
}

}  // namespace devgate
