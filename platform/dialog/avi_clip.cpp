// Reading the RIFF AVI container and its DIB frames. Layout, little-endian:
//   "RIFF" u32 size "AVI "  then chunks, each  fourcc  u32 size  data  (padded to even)
//   "LIST" chunks hold a fourcc and chunks of their own: "hdrl" (the main
//   header "avih": u32 microseconds per frame first) with one "strl" per
//   stream ("strh": fourcc type "vids" for video; "strf": its
//   BITMAPINFOHEADER, 40 bytes, then the palette of an 8-bit format), and
//   "movi" with the frames "00db" (uncompressed) or "00dc" (compressed) of
//   stream 0, directly or inside "rec " lists. An "idx1" index follows;
//   frames are taken in file order and the index is not needed.
#include "platform/dialog/avi_clip.h"

#include <algorithm>
#include <cstring>

#include "platform/base/byte_order.h"
#include "platform/kernel/rle_bitmap.h"

namespace lumaro::dialog {
namespace {

constexpr std::uint32_t kBiRgb = 0, kBiRle8 = 1;
constexpr std::size_t kBitmapInfoHeaderSize = 40;
constexpr int kMaxSide = 4096;  // larger than any wait animation; keeps the expanded frames bounded

bool IsId(std::span<const std::uint8_t> bytes, std::size_t at, const char* id) {
  return at + 4 <= bytes.size() && std::memcmp(bytes.data() + at, id, 4) == 0;
}

struct Format {
  bool found = false;
  std::int32_t width = 0, height = 0;
  std::uint16_t bits = 0;
  std::uint32_t compression = 0;
  std::vector<std::uint32_t> palette;
};

struct Walk {
  std::uint32_t frame_us = 0;
  bool next_strh_is_video = false;  // the "strf" after a video "strh" is the format
  bool stream_seen = false;
  Format format;
  std::vector<std::span<const std::uint8_t>> frames;
  std::string error;
};

bool ReadFormat(Walk& w, std::span<const std::uint8_t> data) {
  ByteReader r(data);
  const std::uint32_t size = r.LE32();
  Format& f = w.format;
  f.width = r.LE32s();
  f.height = r.LE32s();
  r.LE16();  // planes
  f.bits = r.LE16();
  f.compression = r.LE32();
  r.Skip(12);  // image size, resolutions
  std::uint32_t colours = r.LE32();
  if (!r.ok() || size < kBitmapInfoHeaderSize || size > data.size()) return w.error = "the stream's format is cut short", false;
  if (f.bits == 8) {
    if (colours == 0 || colours > 256) colours = 256;
    ByteReader p(data.subspan(size));
    for (std::uint32_t i = 0; i < colours; ++i) {
      const std::uint8_t b = p.U8(), g = p.U8(), red = p.U8();
      p.U8();
      f.palette.push_back((std::uint32_t{red} << 16) | (std::uint32_t{g} << 8) | b);
    }
    if (!p.ok()) return w.error = "the palette is cut short", false;
    f.palette.resize(256, 0);
  }
  f.found = true;
  return true;
}

// Walks the chunks of `data` (the inside of a RIFF or LIST).
bool WalkChunks(Walk& w, std::span<const std::uint8_t> data, bool in_movi) {
  std::size_t at = 0;
  while (at + 8 <= data.size()) {
    const std::uint32_t size = LoadLE32(data.data() + at + 4);
    if (size > data.size() - at - 8) return w.error = "a chunk runs past its end", false;
    auto body = data.subspan(at + 8, size);
    if (IsId(data, at, "LIST")) {
      if (size < 4) return w.error = "a list without its kind", false;
      if (!WalkChunks(w, body.subspan(4), in_movi || IsId(body, 0, "movi"))) return false;
    } else if (IsId(data, at, "avih")) {
      if (size < 4) return w.error = "the main header is cut short", false;
      w.frame_us = LoadLE32(body.data());
    } else if (IsId(data, at, "strh")) {
      w.next_strh_is_video = !w.stream_seen && IsId(body, 0, "vids");
      if (!w.stream_seen && !w.next_strh_is_video) return w.error = "the first stream is not video", false;
      w.stream_seen = true;
    } else if (IsId(data, at, "strf")) {
      if (w.next_strh_is_video && !ReadFormat(w, body)) return false;
      w.next_strh_is_video = false;
    } else if (in_movi && (IsId(data, at, "00db") || IsId(data, at, "00dc"))) {
      w.frames.push_back(body);
    }
    at += 8 + size + (size & 1);
  }
  // Past the last chunk only its padding byte may stand (or be missing at the very end).
  if (at < data.size() && data.size() - at > 1) return w.error = "the data ends inside a chunk header", false;
  return true;
}

// One frame's rows as the format stores them (bottom-up unless the height is negative) to pixels.
bool DecodeFrame(const Format& f, std::span<const std::uint8_t> data, std::vector<std::uint32_t>& out,
                 std::string& error) {
  const int width = f.width, height = std::abs(f.height);
  const std::size_t stride = (static_cast<std::size_t>(width) * f.bits + 31) / 32 * 4;
  std::vector<std::uint8_t> expanded;
  if (f.compression == kBiRle8) {
    if (!ExpandRleBitmap(data, 8, width, height, expanded, error)) return false;
    data = expanded;
  } else if (data.size() < stride * static_cast<std::size_t>(height)) {
    return error = "a frame is smaller than its format", false;
  }
  out.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    const int stored = f.height > 0 ? height - 1 - y : y;
    const std::uint8_t* row = data.data() + static_cast<std::size_t>(stored) * stride;
    std::uint32_t* to = out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      if (f.bits == 8) {
        to[x] = f.palette[row[x]];
      } else {
        const std::uint8_t* p = row + 3 * x;
        to[x] = (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
      }
    }
  }
  return true;
}

}  // namespace

std::optional<AviClip> ReadAviClip(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.size() < 12 || !IsId(bytes, 0, "RIFF") || !IsId(bytes, 8, "AVI ")) {
    error = "not a RIFF AVI file";
    return std::nullopt;
  }
  // A RIFF size larger than the file is a truncated file; a smaller one ends the walk there.
  const std::uint32_t riff = LoadLE32(bytes.data() + 4);
  if (riff < 4 || riff > bytes.size() - 8) {
    error = "the file is shorter than its RIFF size";
    return std::nullopt;
  }
  Walk w;
  if (!WalkChunks(w, bytes.subspan(12, riff - 4), false)) {
    error = w.error;
    return std::nullopt;
  }
  const Format& f = w.format;
  if (!f.found) {
    error = "no video stream";
    return std::nullopt;
  }
  const bool plain = f.compression == kBiRgb && (f.bits == 8 || f.bits == 24);
  const bool rle = f.compression == kBiRle8 && f.bits == 8 && f.height > 0;
  if (!plain && !rle) {
    error = "a frame format other than 8- or 24-bit DIBs or RLE8";
    return std::nullopt;
  }
  if (f.width <= 0 || f.width > kMaxSide || f.height == 0 || std::abs(f.height) > kMaxSide) {
    error = "a frame size out of range";
    return std::nullopt;
  }
  AviClip clip;
  clip.width = f.width;
  clip.height = std::abs(f.height);
  clip.frame_ms = std::max<std::uint32_t>(1, (w.frame_us + 500) / 1000);
  for (auto data : w.frames) {
    if (data.empty()) {  // a dropped frame: the one before it stays
      if (!clip.frames.empty()) clip.frames.push_back(clip.frames.back());
      continue;
    }
    std::vector<std::uint32_t> pixels;
    if (!DecodeFrame(f, data, pixels, error)) return std::nullopt;
    clip.frames.push_back(std::move(pixels));
  }
  if (clip.frames.empty()) {
    error = "no frames";
    return std::nullopt;
  }
  return clip;
}

}  // namespace lumaro::dialog
