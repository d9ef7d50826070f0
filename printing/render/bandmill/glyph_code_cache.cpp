/*
 * Decides which slot of a font's table each character code owns, by one of three schemes chosen in
 * the factory at the end. Callers take the slot number from here and reach the slot's data through
 * the base class. Assigning looks for an existing slot first, so a repeated code keeps its slot. A
 * return of 0 leaves the slot output untouched.
 */
#include "printing/render/bandmill/glyph_code_cache.h"

#include "platform/kernel/codepage.h"

namespace bandmill {

namespace {
constexpr std::uint16_t kLineFeed = 10;
constexpr std::uint16_t kSpace = 32;

bool SingleByteBlank(std::uint16_t code) { return code == kLineFeed || code == kSpace; }
}  // namespace

int ByteGlyphCache::FindSlot(std::uint16_t code, int* slot) {
  if (code > 0xFF) return 0;
  *slot = code;
  return 1;
}

int ByteGlyphCache::AssignSlot(std::uint16_t code, int* slot) { return FindSlot(code, slot); }

int ByteGlyphCache::IsBlank(std::uint16_t code, std::uint8_t) const { return SingleByteBlank(code) ? 1 : 0; }

int DbcsGlyphCache::FindSlot(std::uint16_t code, int* slot) {
  if (code <= 0xFF) {
    *slot = code;
    return 1;
  }
  for (int i = 0; i < held_; ++i) {
    if (codes_[i] == code) {
      *slot = 256 + i;
      return 1;
    }
  }
  return 0;
}

int DbcsGlyphCache::AssignSlot(std::uint16_t code, int* slot) {
  if (FindSlot(code, slot) != 0) return 1;
  // Slots are not given up here, so once 256 double-byte codes are held a further one gets 0,
  // while those held are still found.
  if (held_ >= 256) return 0;
  codes_[held_] = code;
  *slot = 256 + held_;
  ++held_;
  return 1;
}

int DbcsGlyphCache::IsBlank(std::uint16_t code, std::uint8_t charSet) const {
  if (code <= 0xFF) return SingleByteBlank(code) ? 1 : 0;
  switch (charSet) {
    case 128: return code == 0x8140 ? 1 : 0;
    case 129:
    case 134: return code == 0xA1A1 ? 1 : 0;
    case 136: return code == 0xA140 ? 1 : 0;
    default: return 0;
  }
}

int DbcsGlyphCache::IsLeadByte(std::uint8_t byte) const { return IsDBCSLeadByte(byte) ? 1 : 0; }

int WideGlyphCache::FindSlot(std::uint16_t code, int* slot) {
  for (int i = 0; i < 128; ++i) {
    // codes_ starts zeroed, so without the used flag code 0 would match an empty slot.
    if (used_[i] && codes_[i] == code) {
      *slot = i;
      return 1;
    }
  }
  return 0;
}

int WideGlyphCache::AssignSlot(std::uint16_t code, int* slot) {
  if (FindSlot(code, slot) != 0) return 1;
  const int position = next_;
  // Finding a code does not move next_, so replacement follows the order of assignment, not last
  // use; slot 0 follows slot 127.
  next_ = (next_ + 1) % 128;
  codes_[position] = code;
  used_[position] = true;
  // The replaced code's glyph is no longer this slot's.
  Table()[position] = GlyphSlot{};
  *slot = position;
  return 1;
}

std::unique_ptr<GlyphCodeCache> MakeGlyphCodeCache(bool wideCodes, bool doubleByte) {
  if (wideCodes) return std::make_unique<WideGlyphCache>();
  if (doubleByte) return std::make_unique<DbcsGlyphCache>();
  return std::make_unique<ByteGlyphCache>();
}

}  // namespace bandmill
