// Draws docscope's pictures and writes them as BMP (and one ICO) files:
//   docscope_pictures <folder>
// Toolbar strips of framed buttons, each with a glyph in its marker colour,
// the MDI background tile, the view's background and the program icon.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

struct Canvas {
  int w, h;
  std::vector<Rgb> px;
  Canvas(int width, int height, Rgb fill) : w(width), h(height), px(static_cast<std::size_t>(width * height), fill) {}
  void Set(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<std::size_t>(y * w + x)] = c;
  }
  void Fill(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Set(x, y, c);
  }
};

void Put(std::vector<std::uint8_t>& b, unsigned v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The 40-byte header and bottom-up 24-bit rows; `rows` counts twice for an icon.
std::vector<std::uint8_t> DibBytes(const Canvas& c, int header_height) {
  std::vector<std::uint8_t> b;
  const int stride = (c.w * 3 + 3) / 4 * 4;
  Put(b, 40, 4);
  Put(b, static_cast<unsigned>(c.w), 4);
  Put(b, static_cast<unsigned>(header_height), 4);
  Put(b, 1, 2);
  Put(b, 24, 2);
  Put(b, 0, 4);
  Put(b, static_cast<unsigned>(stride * c.h), 4);
  Put(b, 2835, 4);
  Put(b, 2835, 4);
  Put(b, 0, 4);
  Put(b, 0, 4);
  for (int y = c.h - 1; y >= 0; --y) {
    for (int x = 0; x < c.w; ++x) {
      const Rgb& p = c.px[static_cast<std::size_t>(y * c.w + x)];
      b.push_back(p.b);
      b.push_back(p.g);
      b.push_back(p.r);
    }
    for (int pad = c.w * 3; pad < stride; ++pad) b.push_back(0);
  }
  return b;
}

bool WriteBmp(const std::string& path, const Canvas& c) {
  std::vector<std::uint8_t> dib = DibBytes(c, c.h);
  std::vector<std::uint8_t> file{'B', 'M'};
  Put(file, static_cast<unsigned>(14 + dib.size()), 4);
  Put(file, 0, 4);
  Put(file, 54, 4);
  file.insert(file.end(), dib.begin(), dib.end());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return static_cast<bool>(out);
}

bool WriteIco(const std::string& path, const Canvas& c) {
  std::vector<std::uint8_t> image = DibBytes(c, c.h * 2);
  const int mask_stride = (c.w + 31) / 32 * 4;
  image.insert(image.end(), static_cast<std::size_t>(mask_stride * c.h), 0);  // every pixel shows
  std::vector<std::uint8_t> file;
  Put(file, 0, 2);
  Put(file, 1, 2);
  Put(file, 1, 2);
  file.push_back(static_cast<std::uint8_t>(c.w));
  file.push_back(static_cast<std::uint8_t>(c.h));
  file.push_back(0);
  file.push_back(0);
  Put(file, 1, 2);
  Put(file, 24, 2);
  Put(file, static_cast<unsigned>(image.size()), 4);
  Put(file, 22, 4);
  file.insert(file.end(), image.begin(), image.end());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return static_cast<bool>(out);
}

constexpr Rgb kFace{192, 192, 192};
constexpr Rgb kDark{64, 64, 64};
constexpr Rgb kWhite{255, 255, 255};

// `count` images of w x h: a page outline with a coloured glyph, which
// differs by index so the buttons tell apart.
Canvas Strip(int count, int w, int h, Rgb marker) {
  Canvas c(count * w, h, kFace);
  for (int i = 0; i < count; ++i) {
    const int x0 = i * w;
    c.Fill(x0 + w / 5, h / 8, x0 + w - w / 5, h - h / 8, kWhite);
    c.Fill(x0 + w / 5, h / 8, x0 + w - w / 5, h / 8 + 1, kDark);
    c.Fill(x0 + w / 5, h - h / 8 - 1, x0 + w - w / 5, h - h / 8, kDark);
    c.Fill(x0 + w / 5, h / 8, x0 + w / 5 + 1, h - h / 8, kDark);
    c.Fill(x0 + w - w / 5 - 1, h / 8, x0 + w - w / 5, h - h / 8, kDark);
    // Glyph: i + 1 bars in the marker colour.
    for (int bar = 0; bar <= i % 4; ++bar) {
      const int y = h / 4 + bar * (h / 8);
      c.Fill(x0 + w / 3, y, x0 + w - w / 3, y + std::max(1, h / 16), marker);
    }
  }
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: docscope_pictures <folder>\n");
    return 64;
  }
  const std::string dir = argv[1];
  bool ok = WriteBmp(dir + "/3400.bmp", Strip(9, 32, 34, Rgb{0, 0, 160}));       // main toolbar
  ok = WriteBmp(dir + "/3425.bmp", Strip(7, 32, 34, Rgb{200, 0, 0})) && ok;       // annotation toolbar
  ok = WriteBmp(dir + "/3524.bmp", Strip(3, 57, 19, Rgb{0, 140, 0})) && ok;       // e-mail toolbar
  Canvas tile(64, 64, kFace);
  for (int i = 0; i < 64; ++i) {
    tile.Set(i, i, Rgb{168, 168, 176});
    tile.Set(63 - i, i, Rgb{168, 168, 176});
  }
  ok = WriteBmp(dir + "/3527.bmp", tile) && ok;                                   // MDI background
  Canvas view(16, 16, Rgb{128, 128, 136});
  ok = WriteBmp(dir + "/3517.bmp", view) && ok;                                   // view background
  Canvas icon(32, 32, Rgb{0, 0, 128});
  icon.Fill(6, 4, 26, 28, kWhite);
  for (int y = 8; y < 24; y += 4) icon.Fill(9, y, 23, y + 2, Rgb{0, 0, 0});
  ok = WriteIco(dir + "/3400.ico", icon) && ok;
  return ok ? 0 : 1;
}
