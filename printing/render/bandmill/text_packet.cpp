// Layout of the text packet, little-endian:
//   0   4  identifier            4   4  total size in bytes
//   8   4  clip present         12   4  opaque rectangle present
//  16  16  background box (left, top, right, bottom; signed 32-bit)
//  32  16  opaque rectangle
//  48   4  font units per em    52   4  character set
//  56   4  pitch and family     60   4  selection flags
//  64  24  notional-to-device transform, six 32-bit floats
//  88   4  glyph count          92   4  acceleration flags
//  96   4  text colour         100   4  opaque colour       104  4  mix
// 108   4  simulated italic    112   4  simulated bold
// 116   4  text call number    120   4  reserved
// 124   4  offset of the face name (UTF-16, zero-terminated)
// 128   4  offset of the characters (UTF-16, one per glyph)
// 132   4  offset of the glyph origins (signed 32-bit x, y per glyph)
#include "printing/render/bandmill/text_packet.h"

#include <bit>
#include <cstring>
#include <span>

#include "platform/base/byte_order.h"

namespace bandmill {
namespace {

constexpr std::uint32_t kFixedPart = 136;

bool Within(std::uint32_t offset, std::uint64_t bytes, std::uint32_t size) {
  return offset <= size && bytes <= size - offset;
}

}  // namespace

bool ReadTextPacket(const std::uint8_t* packet, TextPacket* out) {
  if (packet == nullptr) return false;
  const std::uint32_t size = lumaro::LoadLE32(packet + 4);
  if (size < kFixedPart) return false;
  lumaro::ByteReader r(std::span<const std::uint8_t>(packet, size));
  TextPacket p;
  r.Seek(16);
  p.boxLeft = r.LE32s();
  p.boxTop = r.LE32s();
  p.boxRight = r.LE32s();
  p.boxBottom = r.LE32s();
  r.Seek(48);
  p.unitsPerEm = r.LE32s();
  p.charSet = static_cast<std::uint8_t>(r.LE32());
  p.pitchAndFamily = static_cast<std::uint8_t>(r.LE32());
  p.selection = r.LE32();
  for (float& f : p.transform) f = std::bit_cast<float>(r.LE32());
  const std::uint32_t count = r.LE32();
  r.Skip(4);
  p.textColour = r.LE32();
  r.Skip(8);
  p.simulatedItalic = r.LE32();
  p.simulatedBold = r.LE32();
  p.textCallNumber = r.LE32();
  r.Skip(4);
  const std::uint32_t nameOffset = r.LE32();
  const std::uint32_t textOffset = r.LE32();
  const std::uint32_t positionOffset = r.LE32();
  if (!r.ok()) return false;
  if (!Within(textOffset, 2ull * count, size) || !Within(positionOffset, 8ull * count, size)) return false;
  // The face name ends at its terminator, which must lie inside the packet.
  if (nameOffset > size) return false;
  r.Seek(nameOffset);
  for (;;) {
    if (r.remaining() < 2) return false;
    const char16_t c = static_cast<char16_t>(r.LE16());
    if (c == 0) break;
    p.faceName.push_back(c);
  }
  r.Seek(textOffset);
  p.characters.resize(count);
  for (char16_t& c : p.characters) c = static_cast<char16_t>(r.LE16());
  r.Seek(positionOffset);
  p.positions.resize(count);
  for (TextPacketPoint& q : p.positions) {
    q.x = r.LE32s();
    q.y = r.LE32s();
  }
  if (!r.ok()) return false;
  *out = std::move(p);
  return true;
}

}  // namespace bandmill
