// Per-font memory of the glyphs a page has stored: a character code maps to a
// slot, and a slot remembers where the glyph lives (page serial, glyph set,
// index) and its bitmap's size and origin. Three classes differ in how codes
// find their slots.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace bandmill {

struct GlyphSlot {
  std::uint16_t height = 0;
  std::uint16_t width = 0;
  std::int16_t originX = 0;
  std::int16_t originY = 0;
  std::uint32_t pageSerial = 0;
  std::uint32_t glyphSet = 0;
  std::uint8_t glyphIndex = 0;
};

class GlyphCodeCache {
 public:
  virtual ~GlyphCodeCache() = default;

  GlyphSlot* Table() { return slots_.data(); }
  std::uint16_t GetHeight(int slot) const { return slots_[slot].height; }
  void SetHeight(int slot, std::uint16_t v) { slots_[slot].height = v; }
  std::uint16_t GetWidth(int slot) const { return slots_[slot].width; }
  void SetWidth(int slot, std::uint16_t v) { slots_[slot].width = v; }
  std::uint32_t GetPageSerial(int slot) const { return slots_[slot].pageSerial; }
  void SetPageSerial(int slot, std::uint32_t v) { slots_[slot].pageSerial = v; }
  std::uint32_t GetGlyphSet(int slot) const { return slots_[slot].glyphSet; }
  void SetGlyphSet(int slot, std::uint32_t v) { slots_[slot].glyphSet = v; }
  std::uint8_t GetGlyphIndex(int slot) const { return slots_[slot].glyphIndex; }
  void SetGlyphIndex(int slot, std::uint8_t v) { slots_[slot].glyphIndex = v; }
  void GetOrigin(int slot, std::int16_t* x, std::int16_t* y) const {
    *x = slots_[slot].originX;
    *y = slots_[slot].originY;
  }
  void SetOrigin(int slot, std::int16_t x, std::int16_t y) {
    slots_[slot].originX = x;
    slots_[slot].originY = y;
  }

  // 1 and the code's slot when it has one, else 0.
  virtual int FindSlot(std::uint16_t code, int* slot) = 0;
  // 1 and a slot given to the code, else 0.
  virtual int AssignSlot(std::uint16_t code, int* slot) = 0;
  // 1 when the code draws nothing in a font of the character set.
  virtual int IsBlank(std::uint16_t code, std::uint8_t charSet) const = 0;
  // 1 when the byte starts a double-byte code.
  virtual int IsLeadByte(std::uint8_t byte) const = 0;

  int SlotCount() const { return static_cast<int>(slots_.size()); }

 protected:
  explicit GlyphCodeCache(int slots) : slots_(static_cast<std::size_t>(slots)) {}

 private:
  std::vector<GlyphSlot> slots_;
};

// Single-byte fonts: the slot is the code.
class ByteGlyphCache final : public GlyphCodeCache {
 public:
  ByteGlyphCache() : GlyphCodeCache(256) {}
  int FindSlot(std::uint16_t code, int* slot) override;
  int AssignSlot(std::uint16_t code, int* slot) override;
  int IsBlank(std::uint16_t code, std::uint8_t charSet) const override;
  int IsLeadByte(std::uint8_t) const override { return 0; }
};

// Double-byte fonts: single bytes as above, up to 256 double-byte codes after
// them in the order they were first drawn.
class DbcsGlyphCache final : public GlyphCodeCache {
 public:
  DbcsGlyphCache() : GlyphCodeCache(512) {}
  int FindSlot(std::uint16_t code, int* slot) override;
  int AssignSlot(std::uint16_t code, int* slot) override;
  int IsBlank(std::uint16_t code, std::uint8_t charSet) const override;
  int IsLeadByte(std::uint8_t byte) const override;

 private:
  std::uint16_t codes_[256] = {};
  int held_ = 0;
};

// 16-bit code fonts: 128 codes, the oldest replaced when all are taken.
class WideGlyphCache final : public GlyphCodeCache {
 public:
  WideGlyphCache() : GlyphCodeCache(128) {}
  int FindSlot(std::uint16_t code, int* slot) override;
  int AssignSlot(std::uint16_t code, int* slot) override;
  int IsBlank(std::uint16_t, std::uint8_t) const override { return 0; }
  int IsLeadByte(std::uint8_t) const override { return 0; }

 private:
  std::uint16_t codes_[128] = {};
  bool used_[128] = {};
  int next_ = 0;
};

// The cache class a font needs: 16-bit codes (font type bit 0x20), double-byte
// or single-byte.
std::unique_ptr<GlyphCodeCache> MakeGlyphCodeCache(bool wideCodes, bool doubleByte);

}  // namespace bandmill
