// Writes the status window's pictures as the resource script's BITMAP and
// ICON statements take them, into the folder given: the background whose
// colour table is the window's palette, the front-panel cell, the picture
// animation strips and their masks, and the tray icon sets.
//
// Every animation frame and tray icon carries a marker: its top left 4 x 4
// pixels are (kMarkerRed, 16 x set, 16 x frame) for icons and (kMarkerRed,
// bitmap id - 2200, frame) for strips, so a test reads back which picture
// and frame was drawn.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

// The palette: the front panel's colours first, then the background's shades.
const std::vector<Rgb> kPalette = {
    {188, 225, 186}, {89, 87, 87},    {99, 140, 81},  {105, 145, 78}, {123, 181, 90}, {255, 255, 255},
    {244, 244, 179}, {0, 0, 0},       {32, 64, 112},  {40, 76, 128},  {48, 88, 144},  {56, 100, 160},
    {64, 112, 176},  {72, 124, 192},  {24, 52, 96},   {16, 40, 80},
};
constexpr int kBackgroundWidth = 64, kBackgroundHeight = 120;
constexpr std::uint8_t kMarkerRed = 250;
constexpr int kFrame = 100, kPitch = 101, kFramesPerRow = 11;

void Put16(std::vector<std::uint8_t>& o, unsigned v) {
  o.push_back(v & 0xFF);
  o.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& o, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) o.push_back((v >> (8 * i)) & 0xFF);
}

// A 40-byte bitmap header: bottom-up, uncompressed.
void InfoHeader(std::vector<std::uint8_t>& o, int w, int h, int bits, int colours, std::uint32_t image_size) {
  Put32(o, 40);
  Put32(o, static_cast<std::uint32_t>(w));
  Put32(o, static_cast<std::uint32_t>(h));
  Put16(o, 1);
  Put16(o, static_cast<unsigned>(bits));
  Put32(o, 0);
  Put32(o, image_size);
  Put32(o, 2835);
  Put32(o, 2835);
  Put32(o, static_cast<std::uint32_t>(colours));
  Put32(o, 0);
}

struct Image {
  int w, h;
  std::vector<Rgb> px;
  Image(int width, int height, Rgb fill) : w(width), h(height), px(static_cast<std::size_t>(width) * height, fill) {}
  void Set(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<std::size_t>(y) * w + x] = c;
  }
  void Fill(int x0, int y0, int cw, int ch, Rgb c) {
    for (int y = y0; y < y0 + ch; ++y)
      for (int x = x0; x < x0 + cw; ++x) Set(x, y, c);
  }
};

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool WriteBmp24(const std::string& path, const Image& img) {
  std::uint32_t stride = (static_cast<std::uint32_t>(img.w) * 3 + 3) & ~3u;
  std::vector<std::uint8_t> o{'B', 'M'};
  Put32(o, 54 + stride * img.h);
  Put32(o, 0);
  Put32(o, 54);
  InfoHeader(o, img.w, img.h, 24, 0, stride * img.h);
  for (int y = img.h - 1; y >= 0; --y) {
    std::size_t row = o.size();
    for (int x = 0; x < img.w; ++x) {
      Rgb c = img.px[static_cast<std::size_t>(y) * img.w + x];
      o.insert(o.end(), {c.b, c.g, c.r});
    }
    o.resize(row + stride, 0);
  }
  return WriteFile(path, o);
}

// An 8-bit bitmap whose colour table is the palette; `index` per pixel.
bool WriteBmp8(const std::string& path, int w, int h, const std::vector<std::uint8_t>& index) {
  std::uint32_t stride = (static_cast<std::uint32_t>(w) + 3) & ~3u;
  std::uint32_t table = 4 * static_cast<std::uint32_t>(kPalette.size());
  std::vector<std::uint8_t> o{'B', 'M'};
  Put32(o, 54 + table + stride * h);
  Put32(o, 0);
  Put32(o, 54 + table);
  InfoHeader(o, w, h, 8, static_cast<int>(kPalette.size()), stride * h);
  for (Rgb c : kPalette) o.insert(o.end(), {c.b, c.g, c.r, 0});
  for (int y = h - 1; y >= 0; --y) {
    std::size_t row = o.size();
    o.insert(o.end(), index.begin() + static_cast<long>(y) * w, index.begin() + static_cast<long>(y + 1) * w);
    o.resize(row + stride, 0);
  }
  return WriteFile(path, o);
}

// An icon file of one 16 x 16 image, 32 bits with its AND mask (all drawn).
bool WriteIcon(const std::string& path, const Image& img) {
  std::vector<std::uint8_t> dib;
  InfoHeader(dib, 16, 32, 32, 0, 16 * 16 * 4);
  for (int y = 15; y >= 0; --y)
    for (int x = 0; x < 16; ++x) {
      Rgb c = img.px[static_cast<std::size_t>(y) * 16 + x];
      dib.insert(dib.end(), {c.b, c.g, c.r, 255});
    }
  dib.resize(dib.size() + 16 * 4, 0);  // the mask: 16 rows of 32 bits, all 0
  std::vector<std::uint8_t> o;
  Put16(o, 0);
  Put16(o, 1);
  Put16(o, 1);
  o.insert(o.end(), {16, 16, 0, 0});
  Put16(o, 1);
  Put16(o, 32);
  Put32(o, static_cast<std::uint32_t>(dib.size()));
  Put32(o, 22);
  o.insert(o.end(), dib.begin(), dib.end());
  return WriteFile(path, o);
}

bool Background(const std::string& dir) {
  std::vector<std::uint8_t> index(static_cast<std::size_t>(kBackgroundWidth) * kBackgroundHeight);
  for (int y = 0; y < kBackgroundHeight; ++y)
    for (int x = 0; x < kBackgroundWidth; ++x) {
      // Shades from the top, then a band pattern that repeats below row 50.
      int shade = y < 50 ? 8 + (y / 10) % 6 : 8 + ((y - 50) / 6 + x / 16) % 2;
      index[static_cast<std::size_t>(y) * kBackgroundWidth + x] = static_cast<std::uint8_t>(shade);
    }
  return WriteBmp8(dir + "/bg1850.bmp", kBackgroundWidth, kBackgroundHeight, index);
}

bool Cell(const std::string& dir) {
  Image cell(8, 8, {188, 225, 186});
  cell.Fill(2, 2, 4, 4, {170, 208, 168});
  return WriteBmp24(dir + "/cell2037.bmp", cell);
}

// A strip of `frames` frames (two rows past 20) and its mask: the picture a
// disc that moves with the frame, its marker in the corner.
bool Strip(const std::string& dir, int image_id, int mask_id, int frames) {
  int columns = frames > 20 ? kFramesPerRow : frames;
  int rows = frames > 20 ? 2 : 1;
  int w = kPitch * columns - 1, h = kPitch * rows - 1;
  Image image(w, h, {0, 0, 0}), mask(w, h, {255, 255, 255});
  for (int k = 0; k < frames; ++k) {
    int x0 = frames > 20 && k >= kFramesPerRow ? kPitch * (k - kFramesPerRow) : kPitch * k;
    int y0 = frames > 20 && k >= kFramesPerRow ? kPitch : 0;
    int cx = x0 + 30 + (k * 40) / (frames > 1 ? frames - 1 : 1), cy = y0 + 50;
    for (int y = y0; y < y0 + kFrame; ++y)
      for (int x = x0; x < x0 + kFrame; ++x) {
        int dx = x - cx, dy = y - cy;
        if (dx * dx + dy * dy <= 24 * 24) {
          image.Set(x, y, {255, static_cast<std::uint8_t>(160 + 4 * k), 40});
          mask.Set(x, y, {0, 0, 0});
        }
      }
    Rgb marker{kMarkerRed, static_cast<std::uint8_t>(image_id - 2200), static_cast<std::uint8_t>(k)};
    image.Fill(x0, y0, 4, 4, marker);
    mask.Fill(x0, y0, 4, 4, {0, 0, 0});
  }
  return WriteBmp24(dir + "/a" + std::to_string(image_id) + ".bmp", image) &&
         WriteBmp24(dir + "/a" + std::to_string(mask_id) + ".bmp", mask);
}

bool TrayIcon(const std::string& dir, int id, int set, int frame) {
  Image icon(16, 16, {32, 64, 112});
  icon.Fill(4, 4, 8, 8, {static_cast<std::uint8_t>(100 + 10 * frame), 200, 255});
  icon.Fill(0, 0, 4, 4, {kMarkerRed, static_cast<std::uint8_t>(16 * set), static_cast<std::uint8_t>(16 * frame)});
  return WriteIcon(dir + "/i" + std::to_string(id) + ".ico", icon);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: stat_artbuild <folder>\n");
    return 64;
  }
  std::string dir = argv[1];
  bool ok = Background(dir) && Cell(dir);
  // Image, mask and the most frames any row shows of the strip.
  const int kStrips[][3] = {{2254, 2255, 5},  {2256, 2257, 12}, {2258, 2259, 22}, {2260, 2261, 20}, {2262, 2263, 11},
                            {2264, 2265, 13}, {2269, 2270, 1},  {2271, 2272, 1},  {2273, 2275, 1},  {2276, 2277, 1},
                            {2280, 2281, 1},  {2282, 2283, 1},  {2284, 2285, 1},  {2286, 2287, 1},  {2288, 2289, 1},
                            {2266, 2267, 5},  {2304, 2305, 1}};
  for (const auto& s : kStrips) ok = ok && Strip(dir, s[0], s[1], s[2]);
  const int kSets[][2] = {{1808, 1}, {1809, 1}, {1810, 8}, {1818, 8}, {1826, 8}, {1834, 8}, {1842, 8},
                          {2292, 2}, {2202, 8}, {2218, 8}, {2226, 8}, {2234, 8}, {2242, 8}, {1804, 1}};
  for (int set = 0; set < 14; ++set)
    for (int k = 0; k < kSets[set][1]; ++k) ok = ok && TrayIcon(dir, kSets[set][0] + k, set, k);
  ok = ok && TrayIcon(dir, 1805, 15, 0) && TrayIcon(dir, 2308, 14, 0);
  if (!ok) std::fprintf(stderr, "stat_artbuild: cannot write into %s\n", dir.c_str());
  return ok ? 0 : 1;
}
