// Writes the fax log's icon (i3700.ico) into the folder given, as the
// resource script's ICON statement takes it: a log sheet with ruled lines
// beside a fax machine, at 32 x 32 and 16 x 16, 32-bit with an AND mask
// (transparent outside the picture). The sheet's lines are the marker
// colour kLineMarker, which no other part of the picture uses, so a test
// finds the icon on a window's picture.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Colour {
  std::uint8_t r, g, b;
};

constexpr Colour kLineMarker{40, 88, 200};  // also read by the tests
constexpr Colour kPaper{252, 252, 244}, kEdge{40, 40, 48}, kBody{112, 120, 136}, kKeys{200, 204, 212},
    kSlot{24, 24, 28};

class Canvas {
 public:
  explicit Canvas(int size) : size_(size), colour_(Count()), drawn_(Count(), false) {}
  int size() const { return size_; }
  void Box(int x, int y, int w, int h, Colour c) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) Put(i, j, c);
  }
  // A filled box with a one-pixel edge.
  void Framed(int x, int y, int w, int h, Colour fill) {
    Box(x, y, w, h, kEdge);
    Box(x + 1, y + 1, w - 2, h - 2, fill);
  }
  // The bytes of one icon image: the header, the colour rows and the mask
  // rows, both bottom-up.
  std::vector<std::uint8_t> Image() const {
    std::vector<std::uint8_t> out;
    int mask_stride = (size_ + 31) / 32 * 4;
    Word(out, 40);
    Word(out, static_cast<std::uint32_t>(size_));
    Word(out, static_cast<std::uint32_t>(2 * size_));  // colour and mask
    Half(out, 1);
    Half(out, 32);
    Word(out, 0);
    Word(out, static_cast<std::uint32_t>(size_ * size_ * 4 + mask_stride * size_));
    for (int i = 0; i < 4; ++i) Word(out, 0);
    for (int y = size_ - 1; y >= 0; --y)
      for (int x = 0; x < size_; ++x) {
        std::size_t at = Index(x, y);
        Colour c = drawn_[at] ? colour_[at] : Colour{0, 0, 0};
        out.insert(out.end(), {c.b, c.g, c.r, static_cast<std::uint8_t>(drawn_[at] ? 255 : 0)});
      }
    for (int y = size_ - 1; y >= 0; --y) {
      std::vector<std::uint8_t> row(static_cast<std::size_t>(mask_stride), 0);
      for (int x = 0; x < size_; ++x)
        if (!drawn_[Index(x, y)]) row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      out.insert(out.end(), row.begin(), row.end());
    }
    return out;
  }
  static void Half(std::vector<std::uint8_t>& out, unsigned v) { out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); }
  static void Word(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Half(out, v & 0xFFFF);
    Half(out, v >> 16);
  }

 private:
  std::size_t Count() const { return static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_); }
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(x); }
  void Put(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= size_ || y >= size_) return;
    colour_[Index(x, y)] = c;
    drawn_[Index(x, y)] = true;
  }
  int size_;
  std::vector<Colour> colour_;
  std::vector<bool> drawn_;
};

// Drawn in sixteenths of the icon, so both sizes share one drawing.
Canvas FaxLog(int size) {
  Canvas c(size);
  auto at = [size](int sixteenths) { return sixteenths * size / 16; };
  c.Framed(at(1), at(0), at(9), at(12), kPaper);
  for (int line = 2; line <= 10; line += 2) c.Box(at(2), at(line), at(7), 1, kLineMarker);
  c.Framed(at(6), at(9), at(10), at(7), kBody);
  c.Box(at(7), at(10), at(8), std::max(1, at(1) / 2), kSlot);
  for (int key = 0; key < 3; ++key) c.Box(at(8 + 2 * key), at(12) + 1, std::max(1, at(1)), std::max(1, at(1)), kKeys);
  return c;
}

bool WriteIcon(const std::string& path, const std::vector<Canvas>& images) {
  std::vector<std::uint8_t> out;
  Canvas::Half(out, 0);
  Canvas::Half(out, 1);
  Canvas::Half(out, static_cast<unsigned>(images.size()));
  std::vector<std::vector<std::uint8_t>> bodies;
  for (const Canvas& image : images) bodies.push_back(image.Image());
  auto offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    auto n = static_cast<std::uint8_t>(images[i].size());
    out.insert(out.end(), {n, n, 0, 0});
    Canvas::Half(out, 1);
    Canvas::Half(out, 32);
    Canvas::Word(out, static_cast<std::uint32_t>(bodies[i].size()));
    Canvas::Word(out, offset);
    offset += static_cast<std::uint32_t>(bodies[i].size());
  }
  for (const auto& body : bodies) out.insert(out.end(), body.begin(), body.end());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: faxjournal_icon <folder>\n");
    return 64;
  }
  return WriteIcon(std::string(argv[1]) + "/i3700.ico", {FaxLog(32), FaxLog(16)}) ? 0 : 1;
}
