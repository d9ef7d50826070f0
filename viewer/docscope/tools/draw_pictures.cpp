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

// An 8-bit BMP whose palette is the canvas's own colours (at most 256).
bool WriteBmp8(const std::string& path, const Canvas& c) {
  std::vector<Rgb> colours;
  std::vector<std::uint8_t> index(c.px.size());
  for (std::size_t i = 0; i < c.px.size(); ++i) {
    const Rgb& p = c.px[i];
    std::size_t k = 0;
    while (k < colours.size() && (colours[k].r != p.r || colours[k].g != p.g || colours[k].b != p.b)) ++k;
    if (k == colours.size()) {
      if (colours.size() == 256) return false;
      colours.push_back(p);
    }
    index[i] = static_cast<std::uint8_t>(k);
  }
  const int stride = (c.w + 3) / 4 * 4;
  std::vector<std::uint8_t> file{'B', 'M'};
  const unsigned offset = 14 + 40 + 4 * static_cast<unsigned>(colours.size());
  Put(file, offset + static_cast<unsigned>(stride * c.h), 4);
  Put(file, 0, 4);
  Put(file, offset, 4);
  Put(file, 40, 4);
  Put(file, static_cast<unsigned>(c.w), 4);
  Put(file, static_cast<unsigned>(c.h), 4);
  Put(file, 1, 2);
  Put(file, 8, 2);
  Put(file, 0, 4);
  Put(file, static_cast<unsigned>(stride * c.h), 4);
  Put(file, 2835, 4);
  Put(file, 2835, 4);
  Put(file, static_cast<unsigned>(colours.size()), 4);
  Put(file, 0, 4);
  for (const Rgb& p : colours) {
    file.push_back(p.b);
    file.push_back(p.g);
    file.push_back(p.r);
    file.push_back(0);
  }
  for (int y = c.h - 1; y >= 0; --y) {
    for (int x = 0; x < c.w; ++x) file.push_back(index[static_cast<std::size_t>(y * c.w + x)]);
    for (int pad = c.w; pad < stride; ++pad) file.push_back(0);
  }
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

// A pane button: a framed plate in the command's colour with a glyph of
// `bars` bars; pressed a shade darker and one pixel down, disabled grey.
Canvas PaneButton(Rgb colour, int bars, int state) {
  constexpr int kW = 84, kH = 26;
  Canvas c(kW, kH, Rgb{0, 0, 0});
  const Rgb plate = state == 2 ? Rgb{160, 160, 160}
                    : state == 1 ? Rgb{static_cast<std::uint8_t>(colour.r * 3 / 4),
                                       static_cast<std::uint8_t>(colour.g * 3 / 4),
                                       static_cast<std::uint8_t>(colour.b * 3 / 4)}
                                 : colour;
  const int shift = state == 1 ? 1 : 0;
  c.Fill(0, 0, kW, kH, kDark);
  c.Fill(1, 1, kW - 1, kH - 1, plate);
  c.Fill(1, 1, kW - 1, 2, state == 1 ? kDark : kWhite);
  c.Fill(1, 1, 2, kH - 1, state == 1 ? kDark : kWhite);
  const Rgb ink = state == 2 ? Rgb{208, 208, 208} : kWhite;
  for (int i = 0; i < bars; ++i) c.Fill(10 + shift + i * 8, 7 + shift, 15 + shift + i * 8, kH - 7 + shift, ink);
  return c;
}

struct PaneButtonPictures {
  int normal, pressed, disabled;  // 0: none
  Rgb colour;
  int bars;
};

bool DrawAdjustPictures(const std::string& dir) {
  const PaneButtonPictures buttons[] = {
      {3530, 3532, 0, Rgb{0, 96, 160}, 1},      // Copy To
      {3534, 3557, 0, Rgb{0, 128, 96}, 2},      // Send Mail
      {3549, 3548, 0, Rgb{160, 96, 0}, 3},      // Send Fax, Close Preview
      {3547, 3546, 3568, Rgb{0, 0, 160}, 4},    // Save
      {3569, 3570, 3571, Rgb{64, 0, 160}, 5},   // Save As
      {3545, 3544, 0, Rgb{96, 96, 0}, 6},       // Print
      {3559, 3554, 0, Rgb{0, 128, 0}, 7},       // Zoom in
      {3533, 3558, 0, Rgb{128, 0, 0}, 1},       // Zoom out
      {3541, 3540, 3564, Rgb{0, 112, 112}, 2},  // Next Page
      {3543, 3542, 3561, Rgb{112, 0, 112}, 3},  // Previous Page
      {3563, 3562, 3560, Rgb{144, 48, 48}, 4},  // Undo
  };
  bool ok = true;
  for (const PaneButtonPictures& b : buttons) {
    ok = WriteBmp(dir + "/" + std::to_string(b.normal) + ".bmp", PaneButton(b.colour, b.bars, 0)) && ok;
    ok = WriteBmp(dir + "/" + std::to_string(b.pressed) + ".bmp", PaneButton(b.colour, b.bars, 1)) && ok;
    if (b.disabled)
      ok = WriteBmp(dir + "/" + std::to_string(b.disabled) + ".bmp", PaneButton(b.colour, b.bars, 2)) && ok;
  }
  ok = WriteBmp(dir + "/3537.bmp", Canvas(84, 26, Rgb{0, 0, 0})) && ok;  // the shared mask: all opaque
  // The gradient strips under the sliders, 8-bit.
  Canvas brightness(202, 22, kFace), contrast(202, 22, kFace), hue(128, 16, kFace), saturation(128, 16, kFace);
  for (int x = 0; x < 202; ++x) {
    const auto level = static_cast<std::uint8_t>(x * 255 / 201);
    brightness.Fill(x, 0, x + 1, 22, Rgb{level, level, level});
    // Contrast: the two halves' levels drawn apart from grey toward black and white.
    const int spread = x * 127 / 201;
    contrast.Fill(x, 0, x + 1, 11, Rgb{static_cast<std::uint8_t>(128 - spread), static_cast<std::uint8_t>(128 - spread),
                                      static_cast<std::uint8_t>(128 - spread)});
    contrast.Fill(x, 11, x + 1, 22, Rgb{static_cast<std::uint8_t>(128 + spread), static_cast<std::uint8_t>(128 + spread),
                                       static_cast<std::uint8_t>(128 + spread)});
  }
  for (int x = 0; x < 128; ++x) {
    // Hue: around the colour circle from cyan (-180) through red (0) back to cyan.
    const double h = (x / 127.0) * 6.0;
    const int sector = static_cast<int>(h) % 6;
    const double f = h - static_cast<int>(h);
    const auto up = static_cast<std::uint8_t>(255 * f), down = static_cast<std::uint8_t>(255 * (1 - f));
    const Rgb table[6] = {Rgb{0, 255, up}, Rgb{0, down, 255}, Rgb{up, 0, 255},
                          Rgb{255, 0, down}, Rgb{255, up, 0}, Rgb{down, 255, 0}};
    hue.Fill(x, 0, x + 1, 16, table[sector]);
    const auto grey = static_cast<std::uint8_t>(160 - x * 160 / 127 + x * 60 / 127);
    saturation.Fill(x, 0, x + 1, 16, Rgb{static_cast<std::uint8_t>(160 + x * 95 / 127), grey, grey});
  }
  ok = WriteBmp8(dir + "/3503.bmp", brightness) && ok;
  ok = WriteBmp8(dir + "/3502.bmp", contrast) && ok;
  ok = WriteBmp8(dir + "/3504.bmp", hue) && ok;
  ok = WriteBmp8(dir + "/3505.bmp", saturation) && ok;
  // Sharpness: soft grey on the left to hard black and white stripes on the right.
  Canvas sharpness(128, 16, kFace);
  for (int x = 0; x < 128; ++x) {
    const int swing = x * 127 / 127;
    const auto level = static_cast<std::uint8_t>((x / 4) % 2 ? 128 + swing : 127 - swing);
    sharpness.Fill(x, 0, x + 1, 16, Rgb{level, level, level});
  }
  ok = WriteBmp8(dir + "/3506.bmp", sharpness) && ok;
  // The angle scale: ticks every 45 degrees, the middle one long.
  Canvas scale(145, 12, kFace);
  for (int i = 0; i <= 8; ++i) scale.Fill(i * 18, 0, i * 18 + 1, i == 4 ? 12 : 6, kDark);
  ok = WriteBmp8(dir + "/3507.bmp", scale) && ok;
  // The turn buttons: a page with an arrow along its top edge.
  auto turn = [](bool right) {
    Canvas c(34, 34, kFace);
    c.Fill(9, 10, 25, 30, kWhite);
    c.Fill(9, 10, 25, 11, kDark);
    c.Fill(9, 29, 25, 30, kDark);
    c.Fill(9, 10, 10, 30, kDark);
    c.Fill(24, 10, 25, 30, kDark);
    c.Fill(8, 4, 26, 6, Rgb{0, 0, 160});
    const int tip = right ? 26 : 7;
    for (int i = 0; i < 4; ++i) c.Fill(right ? tip - i - 1 : tip + i, 1 + i, right ? tip - i : tip + i + 1, 9 - i,
                                       Rgb{0, 0, 160});
    return c;
  };
  ok = WriteBmp(dir + "/3508.bmp", turn(false)) && ok;
  ok = WriteBmp(dir + "/3509.bmp", turn(true)) && ok;
  Canvas flip(34, 34, kFace);
  flip.Fill(6, 8, 16, 26, kWhite);
  flip.Fill(18, 8, 28, 26, Rgb{200, 200, 200});
  flip.Fill(16, 4, 18, 30, Rgb{0, 0, 160});
  ok = WriteBmp(dir + "/3510.bmp", flip) && ok;
  ok = WriteBmp(dir + "/3522.bmp", Canvas(34, 34, Rgb{0, 0, 0})) && ok;
  return ok;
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
  ok = DrawAdjustPictures(dir) && ok;
  return ok ? 0 : 1;
}
