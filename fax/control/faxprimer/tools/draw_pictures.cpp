// Draws the wizard's pictures 2826 to 2833 (one a page kind: the test page,
// the name, the line, the numbers, the phone, the modem, the answering
// machine and the device) and writes them as 8-bit BMP files sharing one
// palette, so that the wizard palette made from 2833 fits them all:
//   faxprimer_pictures <directory>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

// The shared palette; a picture names its colours by index.
enum Colour : std::uint8_t { kSky, kWhite, kDark, kFace, kBody, kScreen, kGlow, kPaper, kInk, kRed, kGreen, kYellow,
                             kShade, kCount };
constexpr Rgb kPalette[kCount] = {{0, 64, 128},    {255, 255, 255}, {48, 48, 48},  {192, 192, 192}, {160, 160, 168},
                                  {0, 0, 128},     {0, 160, 160},   {250, 250, 240}, {20, 20, 90},  {200, 40, 40},
                                  {40, 150, 60},   {240, 200, 40},  {0, 40, 90}};

constexpr int kWidth = 110, kHeight = 170;

class Picture {
 public:
  Picture() : px_(static_cast<std::size_t>(kWidth * kHeight), kSky) {
    for (int y = 0; y < kHeight; y += 2) Box(0, y, kWidth - 1, y, y < kHeight / 2 ? kSky : kShade);
  }
  void Box(int x0, int y0, int x1, int y1, Colour c) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) px_[static_cast<std::size_t>(y * kWidth + x)] = c;
  }
  void Framed(int x0, int y0, int x1, int y1, Colour fill) {
    Box(x0, y0, x1, y1, kDark);
    Box(x0 + 1, y0 + 1, x1 - 1, y1 - 1, fill);
  }
  // Lines of "text" on a sheet.
  void Lines(int x0, int y0, int x1, int count, int step, Colour c) {
    for (int i = 0; i < count; ++i) Box(x0, y0 + i * step, x1 - (i % 3) * 6, y0 + i * step + 1, c);
  }
  bool Write(const std::string& path) const {
    const int row = (kWidth + 3) & ~3;
    const std::uint32_t offset = 54 + 4 * 256;
    std::vector<std::uint8_t> out(offset + static_cast<std::size_t>(row * kHeight), 0);
    auto le32 = [&](std::size_t at, std::uint32_t v) {
      for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    out[0] = 'B';
    out[1] = 'M';
    le32(2, static_cast<std::uint32_t>(out.size()));
    le32(10, offset);
    le32(14, 40);
    le32(18, kWidth);
    le32(22, kHeight);
    out[26] = 1;
    out[28] = 8;
    le32(34, static_cast<std::uint32_t>(row * kHeight));
    le32(46, 256);
    for (int i = 0; i < kCount; ++i) {
      out[54 + 4 * i] = kPalette[i].b;
      out[54 + 4 * i + 1] = kPalette[i].g;
      out[54 + 4 * i + 2] = kPalette[i].r;
    }
    for (int y = 0; y < kHeight; ++y)  // bottom row first
      for (int x = 0; x < kWidth; ++x)
        out[offset + static_cast<std::size_t>(y * row + x)] = px_[static_cast<std::size_t>((kHeight - 1 - y) * kWidth + x)];
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
  }

 private:
  std::vector<std::uint8_t> px_;
};

// The all-in-one: a body with its paper tray and control panel.
void Device(Picture& p, int top) {
  p.Framed(10, top + 20, 99, top + 70, kBody);
  p.Framed(25, top, 84, top + 22, kPaper);
  p.Lines(32, top + 6, 78, 3, 5, kInk);
  p.Framed(16, top + 28, 50, top + 40, kScreen);
  p.Box(20, top + 32, 44, top + 34, kGlow);
  for (int i = 0; i < 4; ++i) p.Framed(58 + i * 9, top + 30, 64 + i * 9, top + 36, i == 0 ? kGreen : kFace);
  p.Box(20, top + 56, 89, top + 60, kDark);
}

void Phone(Picture& p, int top) {
  p.Framed(20, top + 20, 89, top + 60, kFace);
  p.Framed(14, top, 95, top + 16, kDark);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) p.Framed(32 + c * 16, top + 26 + r * 10, 42 + c * 16, top + 32 + r * 10, kWhite);
}

void Sheet(Picture& p, int top, Colour ink) {
  p.Framed(22, top, 87, top + 80, kPaper);
  p.Lines(30, top + 10, 80, 10, 7, ink);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: faxprimer_pictures <directory>\n");
    return 2;
  }
  std::string dir = argv[1];
  bool ok = true;
  auto save = [&](int id, Picture& p) { ok = p.Write(dir + "/" + std::to_string(id) + ".bmp") && ok; };

  Picture test_page;  // 2826: the device printing a page
  Sheet(test_page, 14, kInk);
  Device(test_page, 90);
  save(2826, test_page);

  Picture name;  // 2827: a fax header with the sender's name
  Sheet(name, 30, kShade);
  name.Box(30, 40, 80, 46, kRed);
  name.Box(30, 50, 66, 53, kInk);
  save(2827, name);

  Picture line;  // 2828: the wall socket and the line to the device
  line.Framed(8, 40, 30, 70, kWhite);
  line.Box(16, 50, 22, 60, kDark);
  line.Box(22, 54, 60, 56, kDark);
  line.Box(58, 56, 60, 100, kDark);
  Device(line, 96);
  save(2828, line);

  Picture fax_number;  // 2829: a page with its number line
  Sheet(fax_number, 20, kShade);
  for (int i = 0; i < 7; ++i) fax_number.Box(30 + i * 7, 30, 34 + i * 7, 38, kInk);
  Device(fax_number, 100);
  save(2829, fax_number);

  Picture phone;  // 2830: the phone beside the line
  Phone(phone, 50);
  save(2830, phone);

  Picture modem;  // 2831: a PC and its modem
  modem.Framed(14, 20, 95, 80, kBody);
  modem.Framed(22, 27, 87, 72, kScreen);
  modem.Lines(28, 34, 80, 4, 8, kGlow);
  modem.Framed(8, 90, 101, 110, kBody);
  modem.Framed(30, 120, 80, 132, kFace);
  modem.Box(36, 125, 40, 127, kGreen);
  modem.Box(46, 125, 50, 127, kYellow);
  save(2831, modem);

  Picture machine;  // 2832: an answering machine with its tape
  machine.Framed(12, 60, 97, 110, kDark);
  machine.Framed(24, 70, 60, 95, kFace);
  machine.Framed(68, 74, 88, 84, kRed);
  save(2832, machine);

  Picture intro;  // 2833: the device under its stars
  for (int i = 0; i < 12; ++i) intro.Box(8 + (i * 37) % 94, 8 + (i * 23) % 60, 9 + (i * 37) % 94, 9 + (i * 23) % 60, kYellow);
  Device(intro, 80);
  save(2833, intro);

  if (!ok) std::fprintf(stderr, "faxprimer_pictures: cannot write below %s\n", dir.c_str());
  return ok ? 0 : 1;
}
