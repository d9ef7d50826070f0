// The frames of a RIFF AVI file, as the animation control plays them: the
// first video stream's DIB frames, uncompressed (8-bit with its palette,
// 24-bit) or RLE8, each turned into top-down 0x00RRGGBB pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/export.h"

namespace lumaro::dialog {

struct AviClip {
  int width = 0, height = 0;
  std::uint32_t frame_ms = 0;  // the period the header gives, in milliseconds (at least 1)
  std::vector<std::vector<std::uint32_t>> frames;  // width x height pixels each, top row first
};

// Nothing, with `error` saying why, for bytes that are not a RIFF AVI, end
// inside a chunk, hold no video stream of a kind read here, or hold a frame
// whose size does not fit the stream's format. An empty frame chunk repeats
// the frame before it, as the format allows.
PLATFORM_API std::optional<AviClip> ReadAviClip(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace lumaro::dialog
