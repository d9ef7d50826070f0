// Running an outside judge and reading the netpbm image it writes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace imageproc::test {

// The command's exit status and its standard output.
inline int RunCommand(const std::string& command, std::string* out) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[65536];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out->append(buffer, n);
  return pclose(pipe);
}

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// A P4, P5 or P6 image, as 8-bit samples (P4 expanded to 0 black, 255 white).
struct Pnm {
  int kind = 0;
  int width = 0, height = 0;
  int channels = 0;
  std::vector<std::uint8_t> samples;
  std::uint8_t at(int x, int y, int c = 0) const {
    return samples[(static_cast<std::size_t>(y) * width + x) * channels + c];
  }
};

inline bool ParsePnm(const std::string& data, Pnm* p) {
  std::istringstream in(data);
  std::string magic;
  in >> magic;
  if (magic.size() != 2 || magic[0] != 'P') return false;
  p->kind = magic[1] - '0';
  int maxval = 1;
  in >> p->width >> p->height;
  if (p->kind != 4) in >> maxval;
  in.get();
  if (!in || p->width <= 0 || p->height <= 0 || maxval != (p->kind == 4 ? 1 : 255)) return false;
  std::size_t at = static_cast<std::size_t>(in.tellg());
  p->channels = p->kind == 6 ? 3 : 1;
  std::size_t count = static_cast<std::size_t>(p->width) * p->height * p->channels;
  if (p->kind == 4) {
    std::size_t stride = (static_cast<std::size_t>(p->width) + 7) / 8;
    if (data.size() < at + stride * p->height) return false;
    for (int y = 0; y < p->height; ++y) {
      for (int x = 0; x < p->width; ++x) {
        bool black = (static_cast<std::uint8_t>(data[at + y * stride + x / 8]) >> (7 - x % 8)) & 1;
        p->samples.push_back(black ? 0 : 255);
      }
    }
    return true;
  }
  if (data.size() < at + count) return false;
  p->samples.assign(data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(at + count));
  return true;
}

// Runs `command` and reads its standard output as an image; false when it
// fails or writes no image.
inline bool Judge(const std::string& command, Pnm* p) {
  std::string out;
  return RunCommand(command, &out) == 0 && ParsePnm(out, p);
}

}  // namespace imageproc::test
