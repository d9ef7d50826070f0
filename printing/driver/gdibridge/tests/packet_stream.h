// A reader of the writes the kernel-mode half makes, written from the packet
// tables alone (it shares no code or constant with the senders): it gathers
// each call's packets the way the user-mode dispatcher does, puts surface
// chunks with their header, and notes every rule of the framing a write
// breaks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "printing/driver/gdibridge/tests/job_recorder.h"

namespace gdibridge_test {

namespace block {
inline constexpr std::uint32_t kBitBlt = 0x1, kStrokeAndFill = 0x2, kStroke = 0x4, kFill = 0x8, kClip = 0x10,
                               kPath = 0x20, kSurface = 0x80, kLineAttrs = 0x100, kBrush = 0x200,
                               kStretchBlt = 0x400, kPaint = 0x800, kLineTo = 0x1000, kCopyBits = 0x2000,
                               kStartDoc = 0x4000, kStartPage = 0x8000, kStartBanding = 0x10000,
                               kNextBand = 0x20000, kError = 0x40000, kAbort = 0x100000, kTextOut = 0x200000,
                               kFontQuery = 0x400000, kLast = 0x80000000;
}  // namespace block

struct Packet {
  std::uint32_t id;  // without the mark
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> bits;          // a surface's chunks, joined
  std::vector<std::uint32_t> chunk_sizes;  // a surface's chunks as they came
  std::uint32_t U32(std::size_t at) const;
  std::uint16_t U16(std::size_t at) const;
};

struct Call {
  std::vector<Packet> packets;  // the main (or control) packet first
  std::size_t first_write = 0;
  std::size_t writes = 0;
  bool aborted = false;
  std::uint32_t Id() const { return packets.empty() ? 0 : packets[0].id; }
  // The identifiers after the main packet, runs of clip and path packets
  // counted once.
  std::vector<std::uint32_t> SubBlocks() const;
};

struct Stream {
  std::vector<Call> calls;  // completed calls, in order
  std::vector<std::int32_t> errors;  // codes of error packets
  std::vector<std::string> faults;   // rules of the framing a write broke
  bool call_open = false;            // a call was left incomplete
};

Stream ReadStream(const std::vector<gdibridge::RecordedWrite>& writes);

// The sub-blocks the main packet announces, in the order they must come.
std::vector<std::uint32_t> AnnouncedSubBlocks(const Packet& main);

// The calls between the first band's start and the page's last NEXTBAND:
// the first play's and the second play's.
struct Plays {
  std::vector<Call> first, second;
};
Plays SplitPlays(const std::vector<Call>& calls);

std::string Describe(const Call& call);

}  // namespace gdibridge_test
