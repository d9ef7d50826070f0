// The mark on a kept colour fax page (fax_colour_page.h).
#include "platform/device/sim/fax_colour_page.h"

#include <cstring>
#include <iterator>

namespace lumaro::device::sim {
namespace {

constexpr std::uint8_t kApp0 = 0xE0, kApp14 = 0xEE, kScan = 0xDA;

// APP14 "Adobe": version 100, both flag words 0, transform 0 (none).
constexpr std::uint8_t kAdobeSegment[] = {0xFF, kApp14, 0x00, 0x0E, 'A', 'd', 'o', 'b', 'e',
                                          0x00, 0x64, 0x00, 0x00, 0x00, 0x00, 0x00};

bool Names(const std::uint8_t* segment, std::size_t length, const char* tag) {
  std::size_t n = std::strlen(tag);
  // The length counts its own two bytes but not the marker's two, so the tag starts at byte 4 and
  // "JFIF" needs a length of at least 6.
  return length >= 2 + n && std::memcmp(segment + 4, tag, n) == 0;
}

}  // namespace

std::vector<std::uint8_t> MarkedAsUntransformed(const std::vector<std::uint8_t>& jpeg) {
  if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) return jpeg;
  std::vector<std::uint8_t> out(jpeg.begin(), jpeg.begin() + 2);
  out.insert(out.end(), std::begin(kAdobeSegment), std::end(kAdobeSegment));
  int components = 0;
  std::size_t at = 2;
  // Stops at the scan header, since the coded data after it is not built of segments with lengths.
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF && jpeg[at + 1] != kScan) {
    std::uint8_t marker = jpeg[at + 1];
    std::size_t length = static_cast<std::size_t>(jpeg[at + 2] << 8 | jpeg[at + 3]);
    // A length under 2 could not cover its own field, and a longer one than the data would read
    // past the end.
    if (length < 2 || at + 2 + length > jpeg.size()) return jpeg;
    const std::uint8_t* segment = jpeg.data() + at;
    // The component count follows marker, length, precision, height and width (2+2+1+2+2 = 9);
    // length 8 makes byte 9 the last one present. Without a baseline frame header the count stays
    // 0 and the input is returned unchanged.
    if (marker == 0xC0 && length >= 8) components = segment[9];
    bool dropped = (marker == kApp0 && Names(segment, length, "JFIF")) ||
                   (marker == kApp14 && Names(segment, length, "Adobe"));
    if (!dropped) out.insert(out.end(), segment, segment + 2 + length);
    at += 2 + length;
  }
  if (components != 3 || at + 4 > jpeg.size()) return jpeg;
  out.insert(out.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(at), jpeg.end());
  return out;
}

}  // namespace lumaro::device::sim
