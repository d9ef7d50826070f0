// Draws the results dialog's picture (a PC above, the device below, the
// cable between them) and writes it as a 24-bit BMP file:
//   cablecheck_picture <file>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

constexpr Rgb kFace{192, 192, 192}, kDark{64, 64, 64}, kScreen{0, 0, 128}, kGlow{0, 128, 128}, kLight{255, 255, 255},
    kCable{32, 32, 32}, kBody{160, 160, 168}, kPanel{0, 128, 0}, kPaper{255, 255, 255};

class Picture {
 public:
  Picture(int width, int height) : w_(width), h_(height), px_(static_cast<std::size_t>(width * height), kFace) {}
  void Box(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<std::size_t>(y * w_ + x)] = c;
  }
  // A filled box with a dark outline.
  void Framed(int x0, int y0, int x1, int y1, Rgb fill) {
    Box(x0, y0, x1, y1, kDark);
    Box(x0 + 1, y0 + 1, x1 - 1, y1 - 1, fill);
  }
  bool Write(const char* path) const {
    int row = (w_ * 3 + 3) & ~3;
    std::uint32_t image = static_cast<std::uint32_t>(row * h_);
    std::vector<std::uint8_t> out(54 + image, 0);
    auto le32 = [&](std::size_t at, std::uint32_t v) {
      for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    out[0] = 'B';
    out[1] = 'M';
    le32(2, static_cast<std::uint32_t>(out.size()));
    le32(10, 54);
    le32(14, 40);
    le32(18, static_cast<std::uint32_t>(w_));
    le32(22, static_cast<std::uint32_t>(h_));
    out[26] = 1;
    out[28] = 24;
    le32(34, image);
    for (int y = 0; y < h_; ++y)  // bottom row first
      for (int x = 0; x < w_; ++x) {
        const Rgb& c = px_[static_cast<std::size_t>((h_ - 1 - y) * w_ + x)];
        std::size_t at = 54 + static_cast<std::size_t>(y * row + x * 3);
        out[at] = c.b;
        out[at + 1] = c.g;
        out[at + 2] = c.r;
      }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
  }

 private:
  int w_, h_;
  std::vector<Rgb> px_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cablecheck_picture <file>\n");
    return 2;
  }
  Picture p(120, 258);
  // The PC: a monitor on its case.
  p.Framed(14, 8, 105, 72, kBody);
  p.Framed(22, 15, 97, 63, kScreen);
  p.Box(28, 22, 70, 25, kGlow);
  p.Box(28, 31, 84, 34, kGlow);
  p.Box(28, 40, 60, 43, kGlow);
  p.Framed(8, 78, 111, 100, kBody);
  p.Box(16, 88, 50, 90, kDark);
  p.Box(96, 86, 101, 91, kPanel);
  // The cable, from the back of the PC down to the device.
  p.Box(58, 101, 61, 104, kDark);
  p.Box(59, 104, 60, 176, kCable);
  p.Box(56, 176, 63, 182, kDark);
  // The device: a body with paper in its tray and a front panel.
  p.Box(34, 184, 85, 196, kPaper);
  p.Framed(10, 195, 109, 244, kBody);
  p.Framed(18, 203, 62, 215, kPanel);
  p.Box(72, 206, 78, 212, kDark);
  p.Box(84, 206, 90, 212, kDark);
  p.Box(24, 228, 96, 234, kDark);
  p.Box(26, 229, 94, 233, kLight);
  return p.Write(argv[1]) ? 0 : 1;
}
