// Draws the driver sheet's pictures and writes them as BMP files:
//   draw_sheet_pictures <folder>
// Every picture lies on the key colour (dark cyan) that its top-left pixel
// carries, and holds a marker block in its middle whose colour is
// (200, id / 256, id % 256), so a test reading a drawn window can tell
// which picture it shows. The printer pictures (965, 967) are 8-bit with a
// colour table of their own; their masks (966, 968) are white where the
// page shows through and black under the printer. The features page's
// icons (32 x 32, 24 bits with a mask) are written as icon files, the key
// colour transparent.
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

// An icon file of one 24-bit image: the mask is set where the key colour
// lies, and the image is black there.
bool WriteIco(const std::string& path, const Canvas& c) {
  const std::uint32_t stride = static_cast<std::uint32_t>(c.w) * 3, maskStride = ((static_cast<std::uint32_t>(c.w) + 31) / 32) * 4;
  const std::uint32_t bytes = 40 + (stride + maskStride) * static_cast<std::uint32_t>(c.h);
  std::ofstream o(path, std::ios::binary);
  Put16(o, 0), Put16(o, 1), Put16(o, 1);
  o.put(char(c.w)).put(char(c.h)).put(0).put(0);
  Put16(o, 1), Put16(o, 24), Put32(o, bytes), Put32(o, 22);
  Put32(o, 40), Put32(o, static_cast<std::uint32_t>(c.w)), Put32(o, static_cast<std::uint32_t>(c.h * 2));
  Put16(o, 1), Put16(o, 24);
  for (int i = 0; i < 6; ++i) Put32(o, 0);
  for (int y = c.h - 1; y >= 0; --y)
    for (int x = 0; x < c.w; ++x) {
      Rgb p = c.px[static_cast<std::size_t>(y * c.w + x)];
      if (p == kKey) p = kBlack;
      o.put(char(p.b)).put(char(p.g)).put(char(p.r));
    }
  for (int y = c.h - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(maskStride, 0);
    for (int x = 0; x < c.w; ++x)
      if (c.px[static_cast<std::size_t>(y * c.w + x)] == kKey) row[static_cast<std::size_t>(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
    o.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size()));
  }
  return static_cast<bool>(o);
}

// A page of text lines inside (x0, y0)-(x1, y1); mirrored pages run their
// lines from the right.
void TextPage(Canvas& c, int x0, int y0, int x1, int y1, bool mirrored) {
  c.Box(x0, y0, x1, y1, kWhite);
  for (int y = y0 + 3; y + 1 < y1 - 2; y += 3) {
    const int len = (x1 - x0 - 6) * ((y / 3) % 2 ? 3 : 2) / 3;
    if (mirrored)
      c.Fill(x1 - 3 - len, y, x1 - 3, y + 1, kGrey);
    else
      c.Fill(x0 + 3, y, x0 + 3 + len, y + 1, kGrey);
  }
}

// The features page's icons by ID.
Canvas FeatureIcon(int id) {
  Canvas c(32, 32);
  const Rgb blue{70, 110, 190};
  switch (id) {
    case 609: TextPage(c, 7, 2, 25, 30, false); break;
    case 610: TextPage(c, 2, 7, 30, 25, false); break;
    case 102: TextPage(c, 7, 2, 25, 30, true); break;
    case 101: TextPage(c, 2, 7, 30, 25, true); break;
    case 660: case 663: TextPage(c, 6, 3, 24, 29, false); break;
    case 661: case 664:  // two pages opened like a book, bound at the long edge
      TextPage(c, 1, 5, 16, 27, false), TextPage(c, 16, 5, 31, 27, false), c.Fill(15, 4, 17, 28, blue);
      break;
    case 662: case 665:  // turned over like a tablet, bound at the top
      TextPage(c, 5, 1, 27, 16, false), TextPage(c, 5, 16, 27, 31, false), c.Fill(4, 15, 28, 17, blue);
      break;
    case 1529: case 1530: case 1531: {
      const int n = id - 1527, step = 28 / n;
      c.Box(2, 2, 2 + step * n + 1, 2 + step * n + 1, kWhite);
      for (int i = 1; i < n; ++i) c.Fill(2 + i * step, 2, 3 + i * step, 3 + step * n, blue), c.Fill(2, 2 + i * step, 3 + step * n, 3 + i * step, blue);
      break;
    }
    case 1528: c.Box(2, 6, 30, 26, kWhite), TextPage(c, 4, 8, 16, 24, false), TextPage(c, 16, 8, 28, 24, false); break;
    case 1526:
      c.Box(6, 2, 26, 30, kWhite);
      TextPage(c, 7, 3, 16, 16, false), TextPage(c, 16, 3, 25, 16, false);
      TextPage(c, 7, 16, 16, 29, false), TextPage(c, 16, 16, 25, 29, false);
      break;
    default: break;
  }
  c.Mark(id);
  return c;
}

// The colour page's picture: colour bars above a gray wedge.
Canvas ColorPicture(int id) {
  Canvas c(96, 96);
  const Rgb bars[] = {{0, 255, 255}, {255, 0, 255}, {255, 255, 0}, {255, 0, 0}, {0, 160, 0}, {0, 0, 255}};
  for (int i = 0; i < 6; ++i) c.Box(4 + i * 15, 6, 4 + i * 15 + 14, 50, bars[i]);
  for (int i = 0; i < 8; ++i) {
    const std::uint8_t v = static_cast<std::uint8_t>(255 - i * 36);
    c.Box(4 + i * 11, 62, 4 + i * 11 + 11, 90, Rgb{v, v, v});
  }
  c.Mark(id);
  return c;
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
  ok &= WriteBmp(dir + "/132.bmp", ColorPicture(132), false);
  for (int id : {609, 610, 101, 102, 660, 661, 662, 663, 664, 665, 1526, 1528, 1529, 1530, 1531})
    ok &= WriteIco(dir + "/" + std::to_string(id) + ".ico", FeatureIcon(id));
  // The about page's model pictures: 340 the usual desk printer, 101 and 104 two others.
  ok &= WriteBmp(dir + "/340.bmp", Printer(340, kLight), false);
  ok &= WriteBmp(dir + "/101.bmp", Printer(101, Rgb{176, 196, 222}), false);
  ok &= WriteBmp(dir + "/104.bmp", Printer(104, Rgb{205, 170, 125}), false);
  return ok ? 0 : 1;
}
