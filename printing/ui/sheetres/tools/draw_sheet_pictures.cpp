// Draws the driver sheet's pictures and writes them as BMP files:
//   draw_sheet_pictures <folder>
// Every picture lies on the key colour (dark cyan) that its top-left pixel
// carries, and holds a marker block in its middle whose colour is
// (200, id / 256, id % 256), so a test reading a drawn window can tell
// which picture it shows. The printer pictures (965, 967) are 8-bit with a
// colour table of their own; their masks (966, 968) are white where the
// page shows through and black under the printer.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Rgb {
  std::uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

constexpr Rgb kKey{0, 128, 128};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kLight{224, 224, 224};
constexpr Rgb kGrey{160, 160, 160};

Rgb Marker(int id) { return {200, static_cast<std::uint8_t>(id / 256), static_cast<std::uint8_t>(id % 256)}; }

struct Canvas {
  int w, h;
  std::vector<Rgb> px;
  Canvas(int width, int height, Rgb fill = kKey) : w(width), h(height), px(static_cast<std::size_t>(width * height), fill) {}
  void Fill(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<std::size_t>(y * w + x)] = c;
  }
  void Box(int x0, int y0, int x1, int y1, Rgb face) {
    Fill(x0, y0, x1, y1, kBlack);
    Fill(x0 + 1, y0 + 1, x1 - 1, y1 - 1, face);
  }
  void Mark(int id) { Fill(w / 2 - 3, h / 2 - 3, w / 2 + 3, h / 2 + 3, Marker(id)); }
};

void Put16(std::ofstream& o, std::uint32_t v) { o.put(char(v & 0xFF)).put(char((v >> 8) & 0xFF)); }
void Put32(std::ofstream& o, std::uint32_t v) { Put16(o, v & 0xFFFF), Put16(o, v >> 16); }

// 24 bits, or 8 bits with a colour table of the canvas's own colours.
bool WriteBmp(const std::string& path, const Canvas& c, bool indexed) {
  std::vector<Rgb> table;
  std::vector<std::uint8_t> index;
  if (indexed) {
    for (const Rgb& p : c.px) {
      std::size_t i = 0;
      while (i < table.size() && !(table[i] == p)) ++i;
      if (i == table.size()) table.push_back(p);
      index.push_back(static_cast<std::uint8_t>(i));
    }
  }
  // A whole table of 256 entries: readers that size the table by the depth
  // alone find it complete.
  if (indexed) table.resize(256, kBlack);
  const int bpp = indexed ? 8 : 24;
  const std::uint32_t stride = ((static_cast<std::uint32_t>(c.w) * bpp / 8) + 3) & ~3u;
  const std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(table.size()) * 4;
  std::ofstream o(path, std::ios::binary);
  o.put('B').put('M');
  Put32(o, offset + stride * static_cast<std::uint32_t>(c.h));
  Put32(o, 0);
  Put32(o, offset);
  Put32(o, 40);
  Put32(o, static_cast<std::uint32_t>(c.w));
  Put32(o, static_cast<std::uint32_t>(c.h));
  Put16(o, 1);
  Put16(o, static_cast<std::uint32_t>(bpp));
  Put32(o, 0);
  Put32(o, stride * static_cast<std::uint32_t>(c.h));
  Put32(o, 2835), Put32(o, 2835);
  Put32(o, 0);  // colours used: all the depth allows
  Put32(o, 0);
  for (const Rgb& t : table) o.put(char(t.b)).put(char(t.g)).put(char(t.r)).put(0);
  for (int y = c.h - 1; y >= 0; --y) {
    std::uint32_t written = 0;
    for (int x = 0; x < c.w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * c.w + x);
      if (indexed) {
        o.put(char(index[i]));
        written += 1;
      } else {
        o.put(char(c.px[i].b)).put(char(c.px[i].g)).put(char(c.px[i].r));
        written += 3;
      }
    }
    for (; written < stride; ++written) o.put(0);
  }
  return static_cast<bool>(o);
}

// A sheet of paper with its corner turned, scaled by `percent` of the frame.
Canvas Page(int id, int percent) {
  Canvas c(64, 48);
  const int pw = 28 * percent / 100, ph = 40 * percent / 100;
  c.Box(32 - pw / 2, 24 - ph / 2, 32 + pw / 2, 24 + ph / 2, kWhite);
  c.Mark(id);
  return c;
}

// Two sheets, the document's and the printed one: enlarging or reducing.
Canvas Scale(int id, bool enlarge) {
  Canvas c(64, 48);
  c.Box(4, enlarge ? 16 : 4, enlarge ? 24 : 30, 44, kLight);
  c.Box(enlarge ? 30 : 38, enlarge ? 4 : 20, 60, 44, kWhite);
  c.Mark(id);
  return c;
}

// A desktop printer: body, paper tray, output slot; and its mask.
Canvas Printer(int id, Rgb body) {
  Canvas c(96, 72);
  c.Box(20, 4, 76, 30, kWhite);    // paper in the tray
  c.Box(6, 26, 90, 62, body);      // body
  c.Fill(14, 44, 82, 48, kBlack);  // output slot
  c.Box(16, 60, 80, 68, kGrey);    // output tray
  c.Mark(id);
  return c;
}

Canvas MaskOf(const Canvas& picture) {
  Canvas m(picture.w, picture.h, kWhite);
  for (std::size_t i = 0; i < m.px.size(); ++i)
    if (!(picture.px[i] == kKey)) m.px[i] = kBlack;
  return m;
}

// The picture drawn over a mask: black where the page shows through.
Canvas OverMask(Canvas picture) {
  for (Rgb& p : picture.px)
    if (p == kKey) p = kBlack;
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 64;
  const std::string dir = argv[1];
  bool ok = true;
  Canvas page(32, 32);
  page.Box(6, 2, 26, 30, kWhite);
  page.Fill(10, 8, 22, 9, kGrey), page.Fill(10, 12, 22, 13, kGrey), page.Fill(10, 16, 18, 17, kGrey);
  page.Mark(338);
  ok &= WriteBmp(dir + "/338.bmp", page, false);
  const Canvas setupOnly = Printer(965, kLight), groupB = Printer(967, Rgb{176, 196, 222});
  ok &= WriteBmp(dir + "/965.bmp", OverMask(setupOnly), true);
  ok &= WriteBmp(dir + "/966.bmp", MaskOf(setupOnly), true);
  ok &= WriteBmp(dir + "/967.bmp", OverMask(groupB), true);
  ok &= WriteBmp(dir + "/968.bmp", MaskOf(groupB), true);
  ok &= WriteBmp(dir + "/2103.bmp", Scale(2103, true), false);
  ok &= WriteBmp(dir + "/2104.bmp", Scale(2104, false), false);
  for (int percent = 50; percent <= 100; percent += 10)
    ok &= WriteBmp(dir + "/" + std::to_string(2100 + percent) + ".bmp", Page(2100 + percent, percent), false);
  // The about page's model pictures: 340 the usual desk printer, 101 and 104 two others.
  ok &= WriteBmp(dir + "/340.bmp", Printer(340, kLight), false);
  ok &= WriteBmp(dir + "/101.bmp", Printer(101, Rgb{176, 196, 222}), false);
  ok &= WriteBmp(dir + "/104.bmp", Printer(104, Rgb{205, 170, 125}), false);
  return ok ? 0 : 1;
}
