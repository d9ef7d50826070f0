// Writes propdeck's pictures as the resource script's BITMAP statements take
// them, into the folder given: the fax sheets' header image (a fax machine
// with a sheet of paper) and its mask, the contrast ends (a pale and a dark
// sun), the ring-pattern tip's picture and the tip button's bulb. All are
// 8-bit bitmaps whose colour table is one palette.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

enum Colour : std::uint8_t { kBlack, kWhite, kFace, kShadow, kDark, kPaper, kBlue, kNavy, kYellow, kOrange, kGreen, kRed };
const std::vector<Rgb> kPalette = {{0, 0, 0},     {255, 255, 255}, {192, 192, 192}, {128, 128, 128},
                                   {64, 64, 64},   {248, 248, 240}, {48, 96, 200},   {16, 32, 96},
                                   {255, 224, 64}, {240, 144, 32},  {40, 160, 72},   {200, 40, 40}};

struct Image {
  int w, h;
  std::vector<std::uint8_t> px;
  Image(int width, int height, std::uint8_t fill) : w(width), h(height), px(static_cast<std::size_t>(width) * height, fill) {}
  void Set(int x, int y, std::uint8_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<std::size_t>(y) * w + x] = c;
  }
  void Rect(int x0, int y0, int x1, int y1, std::uint8_t c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Set(x, y, c);
  }
  void Frame(int x0, int y0, int x1, int y1, std::uint8_t c) {
    Rect(x0, y0, x1, y0 + 1, c);
    Rect(x0, y1 - 1, x1, y1, c);
    Rect(x0, y0, x0 + 1, y1, c);
    Rect(x1 - 1, y0, x1, y1, c);
  }
  void Disc(int cx, int cy, int r, std::uint8_t c) {
    for (int y = -r; y <= r; ++y)
      for (int x = -r; x <= r; ++x)
        if (x * x + y * y <= r * r) Set(cx + x, cy + y, c);
  }
};

void Put16(std::vector<std::uint8_t>& o, unsigned v) {
  o.push_back(v & 0xFF);
  o.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& o, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) o.push_back((v >> (8 * i)) & 0xFF);
}

// A bottom-up 8-bit bitmap file: file header, 40-byte info header, the
// palette as its colour table, rows padded to 4 bytes.
bool WriteBmp8(const std::string& path, const Image& img) {
  int stride = (img.w + 3) & ~3;
  std::uint32_t image_size = static_cast<std::uint32_t>(stride * img.h);
  std::uint32_t colours = static_cast<std::uint32_t>(kPalette.size());
  std::uint32_t offset = 14 + 40 + 4 * colours;
  std::vector<std::uint8_t> o;
  o.push_back('B');
  o.push_back('M');
  Put32(o, offset + image_size);
  Put32(o, 0);
  Put32(o, offset);
  Put32(o, 40);
  Put32(o, static_cast<std::uint32_t>(img.w));
  Put32(o, static_cast<std::uint32_t>(img.h));
  Put16(o, 1);
  Put16(o, 8);
  Put32(o, 0);
  Put32(o, image_size);
  Put32(o, 2835);
  Put32(o, 2835);
  Put32(o, colours);
  Put32(o, 0);
  for (const Rgb& c : kPalette) {
    o.push_back(c.b);
    o.push_back(c.g);
    o.push_back(c.r);
    o.push_back(0);
  }
  for (int y = img.h - 1; y >= 0; --y) {
    for (int x = 0; x < stride; ++x) o.push_back(x < img.w ? img.px[static_cast<std::size_t>(y) * img.w + x] : 0);
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(o.data()), static_cast<std::streamsize>(o.size()));
  return static_cast<bool>(out);
}

// The header image on black (the transparent part), and its mask: black
// where the picture is, white around it.
void FaxMachine(Image& img) {
  img.Rect(14, 2, 36, 20, kPaper);  // the sheet coming out
  img.Frame(14, 2, 36, 20, kShadow);
  for (int y = 6; y < 18; y += 3) img.Rect(17, y, 33, y + 1, kBlue);
  img.Rect(4, 16, 46, 38, kFace);  // the body
  img.Frame(4, 16, 46, 38, kDark);
  img.Rect(8, 20, 24, 26, kNavy);  // the display
  img.Rect(9, 21, 23, 25, kGreen);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) img.Rect(28 + 5 * c, 20 + 5 * r, 32 + 5 * c, 24 + 5 * r, kDark);
  img.Rect(8, 30, 24, 34, kShadow);  // the paper slot
}

// The device settings' header: the all-in-one with its lid, paper tray and
// an ink cartridge beside it.
void Device(Image& img) {
  img.Rect(4, 10, 40, 34, kFace);
  img.Frame(4, 10, 40, 34, kDark);
  img.Rect(6, 6, 38, 10, kShadow);  // the lid
  img.Rect(10, 28, 34, 32, kPaper);  // the tray
  img.Rect(28, 14, 36, 18, kGreen);  // the panel
  img.Rect(40, 18, 48, 34, kNavy);  // the cartridge
  img.Rect(42, 20, 46, 24, kBlue);
}

// The scan-to-e-mail header: a page going into an envelope.
void Envelope(Image& img) {
  img.Rect(16, 2, 34, 22, kPaper);
  img.Frame(16, 2, 34, 22, kShadow);
  for (int y = 6; y < 20; y += 3) img.Rect(19, y, 31, y + 1, kBlue);
  img.Rect(4, 16, 46, 38, kYellow);
  img.Frame(4, 16, 46, 38, kDark);
  for (int i = 0; i < 21; ++i) {
    img.Set(4 + i, 16 + i / 2, kDark);
    img.Set(46 - i, 16 + i / 2, kDark);
  }
}

Image MaskOf(const Image& img) {
  Image mask(img.w, img.h, kWhite);
  for (std::size_t i = 0; i < img.px.size(); ++i)
    if (img.px[i] != kBlack) mask.px[i] = kBlack;
  return mask;
}

Image Sun(std::uint8_t body, std::uint8_t rays) {
  Image img(16, 16, kFace);
  for (int i = 0; i < 16; i += 2) {
    img.Set(i, 8, rays);
    img.Set(8, i, rays);
    img.Set(i, i, rays);
    img.Set(15 - i, i, rays);
  }
  img.Disc(8, 8, 4, body);
  return img;
}

Image TipPicture() {
  Image img(326, 210, kWhite);
  img.Rect(0, 0, 326, 36, kNavy);
  img.Disc(30, 110, 18, kYellow);  // a bulb
  img.Rect(24, 128, 37, 140, kShadow);
  // Three telephones ringing: one, two and three rings.
  for (int set = 0; set < 3; ++set) {
    int x = 90 + set * 78;
    img.Rect(x, 90, x + 50, 130, kDark);
    img.Rect(x + 6, 80, x + 44, 90, kDark);
    for (int ring = 0; ring <= set; ++ring) img.Rect(x + 4 + ring * 16, 140, x + 14 + ring * 16, 150, kOrange);
  }
  return img;
}

Image Bulb() {
  Image img(20, 20, kFace);
  img.Disc(10, 8, 6, kYellow);
  img.Rect(7, 14, 14, 18, kShadow);
  img.Set(10, 8, kOrange);
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: propdeck_artbuild FOLDER\n");
    return 64;
  }
  std::string dir = argv[1];
  Image header(50, 40, kBlack);
  FaxMachine(header);
  Image device(50, 40, kBlack), mail(50, 40, kBlack);
  Device(device);
  Envelope(mail);
  bool ok = WriteBmp8(dir + "/device4300.bmp", device) && WriteBmp8(dir + "/device4301.bmp", MaskOf(device)) &&
            WriteBmp8(dir + "/mail4343.bmp", mail) && WriteBmp8(dir + "/mail4344.bmp", MaskOf(mail)) &&
            WriteBmp8(dir + "/fax4320.bmp", header) && WriteBmp8(dir + "/fax4321.bmp", MaskOf(header)) &&
            WriteBmp8(dir + "/light4330.bmp", Sun(kYellow, kOrange)) &&
            WriteBmp8(dir + "/dark4331.bmp", Sun(kDark, kBlack)) && WriteBmp8(dir + "/tip4346.bmp", TipPicture()) &&
            WriteBmp8(dir + "/bulb5701.bmp", Bulb());
  return ok ? 0 : 1;
}
