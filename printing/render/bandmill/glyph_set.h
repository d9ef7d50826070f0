// The page's glyph set: up to 255 one-bit glyphs written as one object, which
// writes itself out and starts again when it fills or outgrows the budget.
#pragma once

#include <cstdint>

namespace bandmill {

class RBPage;

class RBGlyphSet {
 public:
  explicit RBGlyphSet(RBPage* page);
  ~RBGlyphSet();

  void reset();
  // Takes over the host block of the glyph's bits; returns its 1-based number.
  std::uint8_t add(std::uint32_t memoryHandle, const std::uint8_t* bits, std::uint16_t width, std::uint16_t height);
  void write();
  void close();

  std::uint32_t id() const { return id_; }
  std::uint16_t count() const { return count_; }
  std::uint16_t size() const { return size_; }

 private:
  struct Entry {
    std::uint16_t height = 0;
    std::uint16_t width = 0;
    std::uint32_t handle = 0;
    const std::uint8_t* bits = nullptr;
  };
  void FreeGlyphs();

  RBPage* page_;
  std::uint16_t size_ = 14;
  std::uint32_t id_ = 0;
  std::uint16_t count_ = 0;
  std::uint16_t offsets_[256] = {};
  Entry entries_[256] = {};
  std::uint16_t budget_;
};

}  // namespace bandmill
