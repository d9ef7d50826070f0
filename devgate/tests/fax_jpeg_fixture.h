// Helpers of the fax tests that carry JPEG pages: pictures made by cjpeg,
// read back by djpeg, turned into the device's compact stream and back, and
// compared within a JPEG coder's tolerance.
#pragma once

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "devgate/tests/fax_fixture.h"
#include "platform/imageproc/jpeg_compact.h"

namespace devgate::test {

// The samples of a picture, grey or interleaved RGB.
struct Picture {
  int width = 0, height = 0, channels = 0;
  std::vector<std::uint8_t> samples;
  int at(int x, int y, int c) const {
    return samples[(static_cast<std::size_t>(y) * width + x) * channels + c];
  }
};

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// A binary PGM or PPM; empty when it is none.
inline Picture ReadPnm(const std::string& pnm) {
  Picture p;
  char kind = 0;
  int max = 0, used = 0;
  if (std::sscanf(pnm.c_str(), "P%c %d %d %d%n", &kind, &p.width, &p.height, &max, &used) != 4 || max != 255 ||
      (kind != '5' && kind != '6'))
    return {};
  p.channels = kind == '5' ? 1 : 3;
  std::size_t size = static_cast<std::size_t>(p.width) * p.height * p.channels;
  if (pnm.size() < used + 1 + size) return {};
  p.samples.assign(pnm.begin() + used + 1, pnm.begin() + used + 1 + static_cast<std::ptrdiff_t>(size));
  return p;
}

// A JPEG file as djpeg reads it.
inline Picture Djpeg(const std::string& path) { return ReadPnm(Shell("djpeg -pnm " + path + " 2>/dev/null")); }

inline void WritePnm(const std::string& path, const Picture& p) {
  std::ofstream out(path, std::ios::binary);
  out << (p.channels == 1 ? "P5\n" : "P6\n") << p.width << " " << p.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(p.samples.data()), static_cast<std::streamsize>(p.samples.size()));
}

// A page with smooth ramps, flat patches and hard edges, in every channel.
inline Picture RampPage(int width, int height, int channels) {
  Picture p{width, height, channels, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < channels; ++c) {
        int v = c == 0 ? x * 255 / width : c == 1 ? y * 255 / height : 160;
        if (x >= width / 2 && x < width / 2 + 120 && y >= height / 2) v = c == 0 ? 30 : 220;
        p.samples.push_back(static_cast<std::uint8_t>(v));
      }
  return p;
}

// The mean of the samples' differences in rows [from, to); -1 when the
// pictures differ in shape.
inline double MeanDifference(const Picture& a, const Picture& b, int from, int to) {
  if (a.width != b.width || a.height != b.height || a.channels != b.channels || from >= to) return -1;
  double total = 0;
  for (int y = from; y < to; ++y)
    for (int x = 0; x < a.width; ++x)
      for (int c = 0; c < a.channels; ++c) total += std::abs(a.at(x, y, c) - b.at(x, y, c));
  return total / (static_cast<double>(to - from) * a.width * a.channels);
}

// cjpeg's baseline stream at quality 50 (the standard tables, the typical
// Huffman tables, no restart interval) in the device's compact form: its
// entropy-coded data behind the compact header of Q 50. Empty when the
// stream is not such a one.
inline std::vector<std::uint8_t> JfifToCompact(const std::vector<std::uint8_t>& jfif, int x_dpi, int y_dpi) {
  imageproc::CompactJpegHeader h;
  h.quality = 50;
  h.x_dpi = static_cast<std::uint16_t>(x_dpi);
  h.y_dpi = static_cast<std::uint16_t>(y_dpi);
  std::size_t at = 2;
  while (at + 4 <= jfif.size() && jfif[at] == 0xFF) {
    std::uint8_t marker = jfif[at + 1];
    std::size_t length = static_cast<std::size_t>(jfif[at + 2] << 8 | jfif[at + 3]);
    const std::uint8_t* seg = jfif.data() + at + 4;
    if (at + 2 + length > jfif.size()) return {};
    if (marker == 0xC0) {
      h.rows = static_cast<std::uint16_t>(seg[1] << 8 | seg[2]);
      h.width = static_cast<std::uint16_t>(seg[3] << 8 | seg[4]);
      h.components = seg[5];
      for (int c = 0; c < h.components && c < 3; ++c) {
        std::uint8_t factors = seg[6 + 3 * c + 1];
        h.h_sampling = static_cast<std::uint16_t>(h.h_sampling | (factors >> 4) << (12 - 4 * c));
        h.v_sampling = static_cast<std::uint16_t>(h.v_sampling | (factors & 0xF) << (12 - 4 * c));
      }
    } else if (marker == 0xC1 || marker == 0xC2 || marker == 0xDD) {
      return {};  // not baseline, or with restarts
    }
    if (marker == 0xDA) {
      std::vector<std::uint8_t> out = imageproc::CompactHeaderBytes(h);
      out.insert(out.end(), jfif.begin() + static_cast<std::ptrdiff_t>(at + 2 + length), jfif.end());
      return out;
    }
    at += 2 + length;
  }
  return {};
}

// A compact stream as the JFIF stream it stands for (so that djpeg reads it);
// any other stream as it is.
inline std::vector<std::uint8_t> AsJfif(const std::vector<std::uint8_t>& stream) {
  imageproc::CompactJpegHeader h;
  if (!imageproc::StartsAsCompactJpeg(stream.data(), stream.size()) ||
      imageproc::ParseCompactJpeg(stream.data(), stream.size(), &h) != imageproc::CompactParse::kOk)
    return stream;
  return imageproc::CompactToJfif(stream, h);
}

inline std::vector<std::uint8_t> ReverseEveryByte(std::vector<std::uint8_t> bytes) {
  for (auto& b : bytes) {
    std::uint8_t r = 0;
    for (int i = 0; i < 8; ++i) r = static_cast<std::uint8_t>(r | ((b >> i) & 1) << (7 - i));
    b = r;
  }
  return bytes;
}

}  // namespace devgate::test
