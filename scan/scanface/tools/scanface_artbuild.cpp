// Draws scanface's pictures as the resource script's BITMAP statements take
// them (24-bit, bottom-up), into the folder given, as <id>.bmp.
//
// Every picture carries a marker: its top left 4 x 4 pixels are
// (kMarkerRed, id / 256, id % 256), so a test reads back which picture a
// window shows.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Draws a fixed table of pictures in memory and writes each one as an uncompressed 24-bit BMP
// named after its id. For each table entry, main creates a white Image, runs the entry's draw
// function, stamps the id marker over the top left corner and hands the result to WriteBmp24. The
// shapes all end in Image::Set, which clips, so a drawing may overhang its edges. The marker has
// to go on last, or a background fill would cover it.
struct Rgb {
  std::uint8_t r, g, b;
};
// The tests' Pictures function looks for this same red, 251, and takes the other two channels as
// an id. No drawing colour may have it, or a false id would be found; the sun's red, 250, is just
// beside it.
constexpr std::uint8_t kMarkerRed = 251;
constexpr Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kSky{120, 176, 232}, kGrass{70, 150, 60}, kSun{250, 210, 40},
    kPaper{248, 248, 240}, kInk{40, 40, 48}, kFace{192, 192, 192}, kBlue{32, 80, 168};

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
  // Compares squares, so no root is needed. The centre counts as well: radius 5 is 11 pixels
  // across, and radius 0 is one pixel.
  void Disc(int cx, int cy, int r, Rgb c) {
    for (int y = -r; y <= r; ++y)
      for (int x = -r; x <= r; ++x)
        if (x * x + y * y <= r * r) Set(cx + x, cy + y, c);
  }
  void Frame(int x0, int y0, int cw, int ch, Rgb c) {
    Fill(x0, y0, cw, 1, c);
    Fill(x0, y0 + ch - 1, cw, 1, c);
    Fill(x0, y0, 1, ch, c);
    Fill(x0 + cw - 1, y0, 1, ch, c);
  }
};

// BMP numbers are little-endian, so the low byte goes first: 24 becomes 0x18, 0x00.
void Put16(std::vector<std::uint8_t>& o, unsigned v) {
  o.push_back(v & 0xFF);
  o.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& o, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) o.push_back((v >> (8 * i)) & 0xFF);
}

bool WriteBmp24(const std::string& path, const Image& img) {
  // Each BMP row takes a multiple of 4 bytes. A width of 90 needs 270 bytes and gets 272, while 20
  // needs 60 and gets no padding.
  std::uint32_t stride = (static_cast<std::uint32_t>(img.w) * 3 + 3) & ~3u;
  std::vector<std::uint8_t> o{'B', 'M'};
  Put32(o, 54 + stride * img.h);
  Put32(o, 0);
  // Pixels start after the 14-byte file header and the 40-byte info header; adding or dropping a
  // header field would shift this and the file size above.
  Put32(o, 54);
  Put32(o, 40);
  Put32(o, static_cast<std::uint32_t>(img.w));
  // A positive height declares the rows bottom-up, which is why the loop below starts at the last
  // row.
  Put32(o, static_cast<std::uint32_t>(img.h));
  Put16(o, 1);
  Put16(o, 24);
  Put32(o, 0);
  Put32(o, stride * img.h);
  Put32(o, 2835);
  Put32(o, 2835);
  Put32(o, 0);
  Put32(o, 0);
  for (int y = img.h - 1; y >= 0; --y) {
    std::size_t row = o.size();
    for (int x = 0; x < img.w; ++x) {
      Rgb c = img.px[static_cast<std::size_t>(y) * img.w + x];
      o.insert(o.end(), {c.b, c.g, c.r});
    }
    o.resize(row + stride, 0);
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(o.data()), static_cast<std::streamsize>(o.size()));
  return static_cast<bool>(out);
}

// The weights add up to 100, so white stays 255 and the result always fits a byte. kBlue gives
// (960 + 4720 + 1848) / 100 = 75.
Rgb Grey(Rgb c) {
  auto v = static_cast<std::uint8_t>((c.r * 30 + c.g * 59 + c.b * 11) / 100);
  return {v, v, v};
}

// A landscape photo in a white border.
void Photo(Image& img, int x0, int y0, int w, int h, bool grey) {
  auto c = [grey](Rgb v) { return grey ? Grey(v) : v; };
  img.Fill(x0, y0, w, h, kWhite);
  img.Fill(x0 + 3, y0 + 3, w - 6, h - 6, c(kSky));
  img.Fill(x0 + 3, y0 + h * 2 / 3, w - 6, h / 3 - 3, c(kGrass));
  img.Disc(x0 + w * 3 / 4, y0 + h / 3, h / 7, c(kSun));
  img.Frame(x0, y0, w, h, kInk);
}

// Lines of text on a page.
void TextLines(Image& img, int x0, int y0, int w, int h) {
  // Bars 3 high every 7 pixels, every fourth one cut to two thirds like the end of a paragraph.
  // Which one is short depends on the absolute y: from y0 = 20 it is the second, as 27 / 7 = 3.
  for (int y = y0; y + 3 < y0 + h; y += 7) img.Fill(x0, y, (y / 7) % 4 == 3 ? w * 2 / 3 : w, 3, kInk);
}

void Page(Image& img, int x0, int y0, int w, int h) {
  img.Fill(x0, y0, w, h, kPaper);
  img.Frame(x0, y0, w, h, kInk);
}

// A slider with its thumb at `at` of 4.
void Slider(Image& img, int x0, int y0, int w, int at, Rgb thumb) {
  img.Fill(x0, y0 + 3, w, 2, kInk);
  // The thumb is 6 wide, so it travels w - 6: with w = 70, `at` 1 puts it 16 pixels along and `at`
  // 4 ends flush with the track.
  img.Fill(x0 + at * (w - 6) / 4, y0, 6, 8, thumb);
}

// Id 3950 becomes (251, 15, 110), read back as 15 * 256 + 110. The tests sample every second
// pixel, which a 4 x 4 block cannot slip through wherever the picture lands.
void Mark(Image& img, int id) {
  img.Fill(0, 0, 4, 4, Rgb{kMarkerRed, static_cast<std::uint8_t>(id / 256), static_cast<std::uint8_t>(id % 256)});
}

struct Picture {
  int id, w, h;
  std::function<void(Image&)> draw;
};

// Built on the first call and kept for the whole run. Ids have to be unique, since the file name
// is the id alone and a repeated one would overwrite the earlier picture.
const std::vector<Picture>& Pictures() {
  static const std::vector<Picture> pictures = {
      {3950, 200, 150, [](Image& i) { Photo(i, 30, 20, 140, 110, false); }},
      {4035, 200, 150, [](Image& i) { Photo(i, 30, 20, 140, 110, true); }},
      {3944, 200, 150, [](Image& i) { Page(i, 50, 10, 100, 130); TextLines(i, 60, 20, 80, 110); }},
      {4003, 200, 150, [](Image& i) { Page(i, 50, 10, 100, 130); Photo(i, 60, 20, 80, 50, false); TextLines(i, 60, 78, 80, 55); }},
      {4036, 200, 150, [](Image& i) { Page(i, 50, 10, 100, 130); Photo(i, 60, 20, 80, 50, true); TextLines(i, 60, 78, 80, 55); }},
      {3946, 200, 150, [](Image& i) {
         Page(i, 50, 10, 100, 130);
         for (int k = 0; k < 4; ++k) Slider(i, 65, 30 + 25 * k, 70, k, kBlue);
       }},
      {4037, 200, 150, [](Image& i) {
         Page(i, 50, 10, 100, 130);
         for (int k = 0; k < 4; ++k) Slider(i, 65, 30 + 25 * k, 70, k, Grey(kBlue));
       }},
      // The dialog's banner: a scanner lid and a page, and its mask (black shows).
      {3953, 180, 34, [](Image& i) {
         i.Fill(0, 0, 180, 34, kFace);
         i.Fill(6, 10, 70, 18, kInk);
         i.Fill(10, 6, 62, 6, Rgb{90, 90, 100});
         i.Fill(84, 12, 90, 4, kBlue);
         i.Fill(84, 20, 60, 4, kBlue);
       }},
      {3965, 180, 34, [](Image& i) { i.Fill(0, 0, 180, 34, kBlack); }},
      {3967, 20, 20, [](Image& i) { i.Fill(0, 0, 20, 20, kFace); i.Disc(10, 10, 5, kSun); }},
      {3968, 20, 20, [](Image& i) { i.Fill(0, 0, 20, 20, kFace); i.Disc(10, 10, 6, kInk); i.Disc(13, 8, 5, kFace); }},
      {3979, 20, 20, [](Image& i) {
         i.Fill(0, 0, 20, 20, kFace);
         i.Disc(10, 10, 8, kBlue);
         i.Fill(9, 5, 2, 2, kWhite);
         i.Fill(9, 9, 2, 7, kWhite);
       }},
      // The tips: a fine grid (600) and a finer one (1200) beside a magnifier.
      {3983, 300, 180, [](Image& i) {
         Page(i, 20, 20, 260, 140);
         for (int y = 30; y < 150; y += 6) i.Fill(30, y, 120, 1, kBlue);
         i.Disc(210, 90, 40, kSky);
       }},
      {3984, 300, 180, [](Image& i) {
         Page(i, 20, 20, 260, 140);
         for (int y = 30; y < 150; y += 3) i.Fill(30, y, 120, 1, kBlue);
         i.Disc(210, 90, 40, kSky);
       }},
      // What is OCR: a page of text turning into an editable document.
      {3995, 300, 180, [](Image& i) {
         Page(i, 20, 20, 110, 140);
         TextLines(i, 30, 30, 90, 120);
         i.Fill(140, 85, 20, 10, kBlue);
         Page(i, 170, 20, 110, 140);
         i.Fill(170, 20, 110, 12, kBlue);
         TextLines(i, 180, 40, 90, 110);
       }},
      {4008, 120, 60, [](Image& i) { i.Fill(0, 0, 120, 60, kFace); i.Fill(10, 20, 100, 34, kInk); i.Fill(20, 10, 80, 12, kBlue); }},
      {4009, 120, 60, [](Image& i) { i.Fill(0, 0, 120, 60, kBlack); }},
      {4010, 120, 90, [](Image& i) { Page(i, 30, 5, 60, 80); Photo(i, 36, 10, 48, 30, false); TextLines(i, 36, 46, 48, 34); }},
      {4012, 120, 90, [](Image& i) { Page(i, 30, 5, 60, 80); TextLines(i, 36, 12, 48, 68); }},
      {4013, 90, 60, [](Image& i) {
         i.Fill(0, 0, 90, 60, kFace);
         for (int k = 0; k < 3; ++k) Page(i, 8 + 12 * k, 8 + 6 * k, 30, 40);
         // The last page reaches x = 102 on an image 90 wide; Set drops the overhang.
         for (int k = 0; k < 3; ++k) Page(i, 48 + 12 * k, 8 + 6 * k, 30, 40);
       }},
      {4014, 90, 60, [](Image& i) {
         i.Fill(0, 0, 90, 60, kFace);
         for (int k = 0; k < 6; ++k) Page(i, 8 + 10 * k, 10, 30, 40);
       }},
      {4015, 90, 60, [](Image& i) { i.Fill(0, 0, 90, 60, kBlack); }},
      {4028, 300, 180, [](Image& i) {
         Page(i, 20, 20, 80, 140);
         Page(i, 110, 20, 80, 140);
         Page(i, 200, 20, 80, 140);
         for (int k = 0; k < 3; ++k) TextLines(i, 30 + 90 * k, 30, 60, 120 - 35 * k);
       }},
  };
  return pictures;
}

}  // namespace

// Exits with 64 for a wrong argument count and with 1 at the first picture that cannot be written,
// leaving the files already made. The folder has to exist, because opening an output stream
// creates no directories.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: scanface_artbuild <folder>\n");
    return 64;
  }
  for (const Picture& p : Pictures()) {
    Image img(p.w, p.h, kWhite);
    p.draw(img);
    Mark(img, p.id);
    if (!WriteBmp24(std::string(argv[1]) + "/" + std::to_string(p.id) + ".bmp", img)) return 1;
  }
  return 0;
}
