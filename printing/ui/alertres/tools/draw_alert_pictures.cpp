// Draws the status monitor's pictures and writes them as 24-bit BMP files:
//   draw_alert_pictures <folder>
// Each picture lies on the key colour (dark cyan), which its top-left pixel
// carries, so the error dialog draws it with a transparent background.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

// A new Canvas is filled with this colour. Drawings have to leave pixel (0, 0) alone, or another
// colour would become the transparent one.
constexpr Rgb kKey{0, 128, 128};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kLight{224, 224, 224};
constexpr Rgb kGrey{160, 160, 160};
constexpr Rgb kDark{96, 96, 96};
constexpr Rgb kRed{208, 0, 0};
constexpr Rgb kYellow{255, 208, 0};
constexpr Rgb kCyan{0, 176, 240};
constexpr Rgb kMagenta{224, 0, 144};
constexpr Rgb kBlue{0, 64, 192};
constexpr Rgb kGreen{0, 160, 64};

// Pixels are stored row by row from the top. The shapes paint through Set, which drops points
// outside the canvas, so they need no clipping of their own; later shapes cover earlier ones.
struct Canvas {
  int w, h;
  std::vector<Rgb> px;
  Canvas(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width * height), kKey) {}
  void Set(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<std::size_t>(y * w + x)] = c;
  }
  // [x0, x1) x [y0, y1)
  void Fill(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Set(x, y, c);
  }
  // The outline is one pixel thick and lies inside the half-open rectangle: for x from 30 to 58
  // the black columns are 30 and 57.
  void Frame(int x0, int y0, int x1, int y1, Rgb c) {
    Fill(x0, y0, x1, y0 + 1, c);
    Fill(x0, y1 - 1, x1, y1, c);
    Fill(x0, y0, x0 + 1, y1, c);
    Fill(x1 - 1, y0, x1, y1, c);
  }
  void Box(int x0, int y0, int x1, int y1, Rgb face) {
    Fill(x0, y0, x1, y1, face);
    Frame(x0, y0, x1, y1, kBlack);
  }
  void Disc(double cx, double cy, double r, Rgb c) {
    // Pixels are tested at their centres, hence the 0.5.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r) Set(x, y, c);
  }
  void Line(double x0, double y0, double x1, double y1, double width, Rgb c) {
    double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        double px0 = x + 0.5 - x0, py0 = y + 0.5 - y0;
        // t is the nearest point's place along the segment, held between 0 and 1, which gives the
        // line round ends. A segment of length zero takes t = 0 and becomes a dot instead of
        // dividing by zero.
        double t = len2 > 0 ? std::fmin(1.0, std::fmax(0.0, (px0 * dx + py0 * dy) / len2)) : 0;
        double ex = px0 - t * dx, ey = py0 - t * dy;
        // Compares squared distances, so no root is needed: width 2 paints centres up to 1 away.
        if (ex * ex + ey * ey <= width * width / 4) Set(x, y, c);
      }
  }
};

// A desk printer: body, paper slot, a sheet coming out and a lamp.
void Printer(Canvas& c, int x, int y, int w, int h, bool sheet) {
  // The sheet goes first because the body must cover its lower part: with y = 8 and h = 44 the
  // sheet spans rows 8 to 29 and the body starts at row 22.
  if (sheet) c.Box(x + w / 5, y, x + w - w / 5, y + h / 2, kWhite);
  c.Box(x, y + h / 3, x + w, y + h, kLight);
  c.Fill(x + 1, y + h - h / 5, x + w - 1, y + h - 1, kGrey);
  c.Fill(x + w / 6, y + h / 3 + h / 6, x + w - w / 6, y + h / 3 + h / 6 + 2, kDark);
  c.Disc(x + w - w / 8.0, y + h / 3.0 + h / 8.0, h / 14.0 + 1, kGreen);
}

// An ink cartridge with a window showing its ink.
void Cartridge(Canvas& c, int x, int y, int w, int h, Rgb ink) {
  c.Box(x, y, x + w, y + h, kLight);
  c.Box(x + 3, y + h / 3, x + w - 3, y + h - 4, kWhite);
  // The ink starts at half height, below the window's top, and stops inside its frame: for y = 10
  // and h = 40 the window takes rows 23 to 45 and the ink rows 30 to 44.
  c.Fill(x + 4, y + h / 2, x + w - 4, y + h - 5, ink);
  // This strip lies below the box, so a cartridge takes h + 3 rows.
  c.Fill(x + w / 3, y + h, x + w - w / 3, y + h + 3, kDark);
}

void Cross(Canvas& c, double cx, double cy, double r) {
  c.Disc(cx, cy, r, kRed);
  // The bar ends lie about 0.71 r from the centre and their round caps add r / 6, so the white
  // stays within the red disc.
  c.Line(cx - r / 2, cy - r / 2, cx + r / 2, cy + r / 2, r / 3, kWhite);
  c.Line(cx - r / 2, cy + r / 2, cx + r / 2, cy - r / 2, r / 3, kWhite);
}

bool WriteBmp(const std::string& path, const Canvas& c) {
  // BMP rows are padded to a multiple of four bytes: 30 pixels would take 90 bytes and be stored
  // as 92, while widths 32 and 64 need no padding.
  int stride = (c.w * 3 + 3) & ~3;
  // The pixels start after a 14-byte file header and a 40-byte info header. A 32 x 32 picture has
  // 3072 pixel bytes and a file size of 3126.
  std::uint32_t image = static_cast<std::uint32_t>(stride * c.h), offset = 54;
  std::vector<std::uint8_t> out;
  // Writes the low byte first, as BMP requires whatever the machine's own byte order; u32 builds
  // on it.
  auto u16 = [&](std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto u32 = [&](std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  out.push_back('B');
  out.push_back('M');
  u32(offset + image);
  u32(0);
  u32(offset);
  u32(40);
  u32(static_cast<std::uint32_t>(c.w));
  // A positive height means the rows are stored bottom-up, which is why the loop below starts at
  // the last row.
  u32(static_cast<std::uint32_t>(c.h));
  u16(1);
  u16(24);
  u32(0);
  u32(image);
  u32(2835);
  u32(2835);
  u32(0);
  u32(0);
  for (int y = c.h - 1; y >= 0; --y) {
    for (int x = 0; x < c.w; ++x) {
      const Rgb& p = c.px[static_cast<std::size_t>(y * c.w + x)];
      // BMP stores blue, green, red.
      out.push_back(p.b);
      out.push_back(p.g);
      out.push_back(p.r);
    }
    for (int pad = c.w * 3; pad < stride; ++pad) out.push_back(0);
  }
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // The folder is not created here; a file that can't be opened makes this false.
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  // The exit code is 64 for a wrong argument count, 1 if a picture could not be written, otherwise
  // 0.
  if (argc != 2) return 64;
  std::string dir = argv[1];
  bool ok = true;
  {  // 117: the status monitor's own small printer.
    Canvas c(32, 32);
    Printer(c, 2, 4, 28, 24, true);
    // &= does not short-circuit, so the remaining pictures are still drawn and written after a
    // failure.
    ok &= WriteBmp(dir + "/117.bmp", c);
  }
  {  // 0x300: a printing error.
    Canvas c(64, 64);
    Printer(c, 4, 8, 50, 44, true);
    Cross(c, 46, 46, 13);
    // File names are the decimal form of the hexadecimal numbers: 0x300 is 768.
    ok &= WriteBmp(dir + "/768.bmp", c);
  }
  {  // 0x301: paper: an empty printer and a sheet to load.
    Canvas c(64, 64);
    Printer(c, 4, 16, 50, 40, false);
    c.Box(30, 4, 58, 40, kWhite);
    c.Line(36, 14, 52, 14, 2, kBlue);
    c.Line(36, 22, 52, 22, 2, kBlue);
    c.Line(36, 30, 48, 30, 2, kBlue);
    ok &= WriteBmp(dir + "/769.bmp", c);
  }
  {  // 0x302: ink: the four cartridges.
    Canvas c(64, 64);
    const Rgb inks[] = {kBlack, kCyan, kMagenta, kYellow};
    // A step of 15 with width 12 leaves gaps of 3; the last cartridge spans x 49 to 60 and fits
    // the 64 columns.
    for (int i = 0; i < 4; ++i) Cartridge(c, 4 + i * 15, 10, 12, 40, inks[i]);
    ok &= WriteBmp(dir + "/770.bmp", c);
  }
  {  // 0x303: the photo pen: a colour cartridge with a picture on it.
    Canvas c(64, 64);
    Cartridge(c, 12, 8, 40, 48, kMagenta);
    c.Fill(18, 12, 46, 22, kCyan);
    c.Disc(40, 15, 3, kYellow);
    c.Line(18, 21, 28, 14, 2, kGreen);
    c.Line(28, 14, 36, 21, 2, kGreen);
    ok &= WriteBmp(dir + "/771.bmp", c);
  }
  return ok ? 0 : 1;
}
