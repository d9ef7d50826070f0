// Draws scanport's wait picture (an hourglass) and its mask as BMP files:
//   scanport_pictures <folder>    writes 4107.bmp and 4108.bmp
// The picture is 4-bit on the 16-colour palette; the mask is 1-bit, black
// where the picture shows and white where it is clear.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 32;
enum Ink : std::uint8_t { kClear = 0, kOutline = 1, kGlass = 2, kSand = 3, kFrame = 4 };
// Palette index of each ink in the 16-colour palette.
constexpr std::uint8_t kPaletteIndex[] = {7, 0, 15, 11, 3};
const std::uint8_t kPalette[16][3] = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};

using Picture = std::vector<std::uint8_t>;  // kSide * kSide inks, top row first

// Two wooden bars and, between them, two glass bulbs meeting at a neck;
// sand fills the lower bulb and runs down the neck.
Picture Hourglass() {
  Picture p(kSide * kSide, kClear);
  auto at = [&](int x, int y) -> std::uint8_t& { return p[static_cast<std::size_t>(y * kSide + x)]; };
  for (int y = 0; y < kSide; ++y)
    for (int x = 4; x < 28; ++x) {
      if (y < 3 || y >= 29) {
        at(x, y) = (y == 0 || y == 31 || x == 4 || x == 27) ? kOutline : kFrame;
        continue;
      }
      double centre = 15.5, half = 1.5 + std::fabs(y - 15.5) * 0.78;
      double d = std::fabs(x - centre);
      if (d > half + 0.5) continue;
      bool edge = d > half - 0.5;
      bool sand = (y > 21 && !edge) || (y >= 15 && y <= 21 && d < 0.8) || (y > 6 && y < 10 && !edge);
      at(x, y) = edge ? kOutline : sand ? kSand : kGlass;
    }
  return p;
}

void Put(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A bottom-up BMP of `bits` (4 or 1) per pixel from per-pixel palette indexes.
bool Write(const std::string& path, const std::vector<std::uint8_t>& indexes, int bits) {
  int colours = 1 << bits, stride = ((kSide * bits + 31) / 32) * 4;
  std::uint32_t offset = 54 + static_cast<std::uint32_t>(colours) * 4, data = static_cast<std::uint32_t>(stride * kSide);
  std::vector<std::uint8_t> b = {'B', 'M'};
  Put(b, offset + data, 4); Put(b, 0, 4); Put(b, offset, 4);
  Put(b, 40, 4); Put(b, kSide, 4); Put(b, kSide, 4); Put(b, 1, 2); Put(b, static_cast<std::uint32_t>(bits), 2);
  Put(b, 0, 4); Put(b, data, 4); Put(b, 2835, 4); Put(b, 2835, 4); Put(b, static_cast<std::uint32_t>(colours), 4); Put(b, 0, 4);
  for (int i = 0; i < colours; ++i) {
    const std::uint8_t* rgb = bits == 4 ? kPalette[i] : kPalette[i ? 15 : 0];
    b.insert(b.end(), {rgb[2], rgb[1], rgb[0], 0});
  }
  for (int y = kSide - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(stride), 0);
    for (int x = 0; x < kSide; ++x) {
      unsigned v = indexes[static_cast<std::size_t>(y * kSide + x)];
      std::size_t at = static_cast<std::size_t>(x * bits / 8);
      int shift = 8 - bits - (x * bits) % 8;
      row[at] = static_cast<std::uint8_t>(row[at] | (v << shift));
    }
    b.insert(b.end(), row.begin(), row.end());
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: scanport_pictures <folder>\n");
    return 64;
  }
  Picture p = Hourglass();
  std::vector<std::uint8_t> colour(p.size()), mask(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) {
    colour[i] = kPaletteIndex[p[i]];
    mask[i] = p[i] == kClear ? 1 : 0;
  }
  std::string dir = argv[1];
  return Write(dir + "/4107.bmp", colour, 4) && Write(dir + "/4108.bmp", mask, 1) ? 0 : 1;
}
