// Draws alertbox's pictures and writes them as BMP files into a folder:
//   alertbox_pictures <folder>
// 4-bit pictures on the 16-colour palette over the button-face grey, and
// 1-bit masks (black where the picture shows, white where it is clear).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Paints each picture on a small canvas of palette indices and encodes it as a BMP named after its
// resource ID. The shape methods of Canvas all end in Set, which clips, so the drawing functions
// can place shapes freely, and later shapes cover earlier ones. WriteBmp turns the finished canvas
// into bytes: 4 bits a pixel for pictures, 1 bit for masks. A badge's mask comes from a separate
// test of its outline, which must match the badge's drawing. The values here are the pixel values
// and index kPalette, so both must keep the same order.
enum Colour : std::uint8_t {
  kBlack, kMaroon, kGreen, kOlive, kNavy, kPurple, kTeal, kSilver,
  kGray, kRed, kLime, kYellow, kBlue, kFuchsia, kAqua, kWhite
};

// Red, green, blue for each colour, in the order of the enum; WriteBmp reverses the bytes for the
// file.
const std::uint8_t kPalette[16][3] = {
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

// A grid of palette indices stored row by row from the top, so pixel (x, y) is at y * w + x.
struct Canvas {
  int w, h;
  std::vector<std::uint8_t> px;
  Canvas(int width, int height, std::uint8_t fill) : w(width), h(height), px(static_cast<std::size_t>(width * height), fill) {}
  // Drops points outside the canvas, so a shape may run over the edge. At has no such check and
  // needs coordinates within the canvas.
  void Set(int x, int y, std::uint8_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<std::size_t>(y * w + x)] = c;
  }
  std::uint8_t At(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
  // [x0, x1) x [y0, y1)
  void Fill(int x0, int y0, int x1, int y1, std::uint8_t c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Set(x, y, c);
  }
  // The border lies inside the half-open rectangle, so a Fill with the same corners is framed
  // without growing.
  void Frame(int x0, int y0, int x1, int y1, std::uint8_t c) {
    Fill(x0, y0, x1, y0 + 1, c);
    Fill(x0, y1 - 1, x1, y1, c);
    Fill(x0, y0, x0 + 1, y1, c);
    Fill(x1 - 1, y0, x1, y1, c);
  }
  // A box with a dark outline, a light top-left and a shaded bottom-right.
  void Box(int x0, int y0, int x1, int y1, std::uint8_t face) {
    // The order matters: the shading goes over the light edges where they meet, and the outline
    // comes last.
    Fill(x0, y0, x1, y1, face);
    Fill(x0 + 1, y0 + 1, x1 - 1, y0 + 2, kWhite);
    Fill(x0 + 1, y0 + 1, x0 + 2, y1 - 1, kWhite);
    Fill(x0 + 1, y1 - 2, x1 - 1, y1 - 1, kGray);
    Fill(x1 - 2, y0 + 1, x1 - 1, y1 - 1, kGray);
    Frame(x0, y0, x1, y1, kBlack);
  }
  // Tests the centre of each pixel, hence the 0.5. For a disc at 16, 16 with radius 14, pixel (2,
  // 16) is in, as 13.5² + 0.5² = 182.5 is below 196, while pixel (1, 16) is out.
  void Disc(double cx, double cy, double r, std::uint8_t c) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r) Set(x, y, c);
  }
  void Line(double x0, double y0, double x1, double y1, double width, std::uint8_t c) {
    double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        double px0 = x + 0.5 - x0, py0 = y + 0.5 - y0;
        // The position of the nearest point on the line, held between 0 and 1 so that the ends
        // come out round. A line of no length would divide by zero and is drawn as a dot instead.
        double t = len2 > 0 ? std::fmax(0, std::fmin(1, (px0 * dx + py0 * dy) / len2)) : 0;
        double ex = px0 - t * dx, ey = py0 - t * dy;
        // Compares squares to avoid a root: half the width squared is width² / 4, so a width of 5
        // reaches 2.5 pixels to each side.
        if (ex * ex + ey * ey <= width * width / 4) Set(x, y, c);
      }
  }
  // Pixels whose centre lies inside the triangle.
  void Triangle(double ax, double ay, double bx, double by, double qx, double qy, std::uint8_t c) {
    // The sign of this cross product tells on which side of the edge the point lies, and 0 means
    // on the edge.
    auto side = [](double x0, double y0, double x1, double y1, double x, double y) {
      return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0);
    };
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        double px = x + 0.5, py = y + 0.5;
        double s1 = side(ax, ay, bx, by, px, py), s2 = side(bx, by, qx, qy, px, py), s3 = side(qx, qy, ax, ay, px, py);
        // Accepts all signs positive or all negative, so the corners may be given in either
        // direction.
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) Set(x, y, c);
      }
  }
  // A sheet of paper with printed lines.
  void Sheet(int x0, int y0, int x1, int y1, int lines) {
    Fill(x0, y0, x1, y1, kWhite);
    Frame(x0, y0, x1, y1, kBlack);
    // One-pixel lines every third row, with each third one grey. Sheet(14, 6, 34, 20, 3) draws
    // them at rows 10, 13 and 16, and the caller has to choose a count that fits the height.
    for (int i = 0; i < lines; ++i) Fill(x0 + 3, y0 + 4 + 3 * i, x1 - 3, y0 + 5 + 3 * i, i % 3 == 2 ? kGray : kNavy);
  }
};

// Low byte first, as BMP files need on any machine: 2835, or 0x0B13, is written as 13 0B.
void Put16(std::vector<std::uint8_t>& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& b, unsigned v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A bottom-up BMP of 4 (pictures) or 1 bit (masks) a pixel.
bool WriteBmp(const std::string& path, const Canvas& c, int bits, bool mask) {
  int colours = bits == 4 ? 16 : 2;
  // BMP rows are padded to a multiple of 4 bytes. A picture 48 wide at 4 bits gives (192 + 31) /
  // 32 = 6 words, so 24 bytes; a mask 32 wide at 1 bit gives 4.
  int row = ((c.w * bits + 31) / 32) * 4;
  // The pixels follow the 14-byte file header, the 40-byte info header and 4 bytes for each
  // colour: 118 for a picture, 62 for a mask.
  unsigned offset = 14 + 40 + static_cast<unsigned>(colours) * 4;
  std::vector<std::uint8_t> b;
  b.push_back('B');
  b.push_back('M');
  Put32(b, offset + static_cast<unsigned>(row * c.h));
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, 40);
  Put32(b, static_cast<unsigned>(c.w));
  // A positive height declares the rows bottom-up, which the loop over y below must match.
  Put32(b, static_cast<unsigned>(c.h));
  Put16(b, 1);
  Put16(b, static_cast<unsigned>(bits));
  Put32(b, 0);
  Put32(b, static_cast<unsigned>(row * c.h));
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, static_cast<unsigned>(colours));
  Put32(b, 0);
  for (int i = 0; i < colours; ++i) {
    // A 1-bit file has a palette of its own, with 0 black and 1 white, independent of the enum's
    // numbers.
    const std::uint8_t* rgb = bits == 4 ? kPalette[i] : (i ? kPalette[kWhite] : kPalette[kBlack]);
    b.push_back(rgb[2]);
    b.push_back(rgb[1]);
    b.push_back(rgb[0]);
    b.push_back(0);
  }
  for (int y = c.h - 1; y >= 0; --y) {
    std::vector<std::uint8_t> line(static_cast<std::size_t>(row), 0);
    for (int x = 0; x < c.w; ++x) {
      std::uint8_t v = c.At(x, y);
      if (bits == 4) {
        // Two pixels share a byte, the left one in the high half: the values 7 and 9 give 0x79.
        line[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 ? v : v << 4);
      } else if (!mask || v) {  // a mask: the picture's clear pixels are white (1)
        // The leftmost pixel is the highest bit, so x = 9 sets 0x40 in byte 1. Any nonzero value
        // counts as white, which lets kWhite, 15 on the canvas, become the bit 1.
        line[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
    b.insert(b.end(), line.begin(), line.end());
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  // False when the file could not be opened or written; the stream does not create a missing
  // folder.
  return static_cast<bool>(out);
}

constexpr int kSize = 48;
constexpr int kBadge = 32;

// The all-in-one device: body, scanner lid, control panel with its light.
void Device(Canvas& c, int top, std::uint8_t light) {
  c.Box(5, top, 43, top + 22, kSilver);
  c.Box(7, top - 5, 41, top + 1, kWhite);
  c.Fill(30, top + 4, 40, top + 9, kTeal);
  c.Frame(30, top + 4, 40, top + 9, kBlack);
  c.Fill(9, top + 6, 12, top + 9, light);
  c.Fill(10, top + 16, 38, top + 19, kGray);
  c.Frame(10, top + 16, 38, top + 19, kBlack);
}

Canvas DevicePicture() {
  Canvas c(kSize, kSize, kSilver);
  // Drawn before the device, so that the lid hides the lower part of the sheet and the paper seems
  // to stick out behind it.
  c.Sheet(14, 6, 34, 20, 3);
  Device(c, 18, kLime);
  return c;
}

Canvas PrintPicture() {
  Canvas c(kSize, kSize, kSilver);
  Device(c, 12, kLime);
  // Drawn after the device, the other way round, so the sheet lies in front of the output slot.
  c.Sheet(12, 30, 36, 46, 4);
  return c;
}

Canvas ScanPicture() {
  Canvas c(kSize, kSize, kSilver);
  c.Box(5, 22, 43, 42, kSilver);
  c.Fill(8, 20, 40, 23, kAqua);
  c.Frame(8, 20, 40, 23, kBlack);
  // The lid, raised.
  c.Triangle(6, 21, 42, 21, 40, 6, kWhite);
  c.Line(6, 21, 40, 6, 1.5, kBlack);
  c.Line(40, 6, 42, 21, 1.5, kBlack);
  c.Fill(9, 28, 12, 31, kLime);
  return c;
}

Canvas FaxPicture() {
  Canvas c(kSize, kSize, kSilver);
  Device(c, 20, kLime);
  // The handset on the left.
  c.Line(4, 10, 4, 24, 5, kBlack);
  c.Disc(6, 9, 4, kBlack);
  c.Disc(6, 25, 4, kBlack);
  c.Sheet(20, 4, 38, 16, 2);
  return c;
}

Canvas ConnectionPicture() {
  Canvas c(kSize, kSize, kSilver);
  c.Box(2, 4, 26, 22, kSilver);
  c.Fill(5, 7, 23, 19, kNavy);
  c.Fill(10, 22, 18, 25, kGray);
  c.Box(5, 25, 23, 29, kSilver);
  c.Box(28, 30, 46, 42, kSilver);
  c.Fill(30, 27, 44, 30, kWhite);
  c.Frame(30, 27, 44, 30, kBlack);
  // The cable runs down from the computer and then across to the device, in two strokes that meet
  // at (14, 36).
  c.Line(14, 29, 14, 36, 1.5, kBlack);
  c.Line(14, 36, 28, 36, 1.5, kBlack);
  c.Fill(31, 35, 33, 37, kLime);
  return c;
}

Canvas InkPicture() {
  Canvas c(kSize, kSize, kSilver);
  c.Box(14, 6, 34, 38, kGray);
  c.Fill(17, 10, 31, 15, kAqua);
  c.Fill(17, 17, 31, 22, kFuchsia);
  c.Fill(17, 24, 31, 29, kYellow);
  c.Fill(20, 38, 28, 42, kBlack);
  c.Disc(24, 45, 2.2, kBlue);
  return c;
}

Canvas CopyPicture() {
  Canvas c(kSize, kSize, kSilver);
  c.Sheet(6, 4, 28, 32, 7);
  c.Sheet(18, 14, 40, 42, 7);
  c.Line(30, 8, 38, 8, 1.5, kBlack);
  c.Triangle(38, 4, 38, 12, 43, 8, kBlack);
  return c;
}

Canvas PaperPicture() {
  Canvas c(kSize, kSize, kSilver);
  // Counts down so that the rearmost sheet, at (14, 17), is painted first and the front one, at
  // (8, 8), ends on top.
  for (int i = 3; i >= 0; --i) {
    int x = 8 + 2 * i, y = 8 + 3 * i;
    c.Fill(x, y, x + 26, y + 30, kWhite);
    c.Frame(x, y, x + 26, y + 30, kBlack);
  }
  return c;
}

Canvas DocumentPicture() {
  Canvas c(kSize, kSize, kSilver);
  c.Fill(9, 3, 39, 45, kWhite);
  c.Frame(9, 3, 39, 45, kBlack);
  c.Fill(13, 7, 35, 27, kAqua);
  c.Triangle(13, 27, 22, 14, 31, 27, kGreen);
  c.Triangle(23, 27, 29, 18, 35, 27, kOlive);
  c.Disc(30, 11, 2.6, kYellow);
  c.Frame(13, 7, 35, 27, kBlack);
  for (int i = 0; i < 4; ++i) c.Fill(13, 31 + 3 * i, i == 3 ? 27 : 35, 32 + 3 * i, kNavy);
  return c;
}

// The badges beside the headline draw on black, which their masks clear.
Canvas InformationBadge() {
  Canvas c(kBadge, kBadge, kBlack);
  // A black disc one pixel larger than the blue one leaves a dark outline. On the black canvas it
  // cannot be seen, but the mask includes it, and so it shows in the finished badge.
  c.Disc(16, 16, 15, kBlack);
  c.Disc(16, 16, 14, kBlue);
  c.Disc(16, 8.5, 2.6, kWhite);
  c.Fill(14, 13, 19, 26, kWhite);
  c.Fill(12, 13, 14, 15, kWhite);
  c.Fill(12, 24, 21, 26, kWhite);
  return c;
}

Canvas WarningBadge() {
  Canvas c(kBadge, kBadge, kBlack);
  // The outer triangle is the outline; InTriangle repeats these corners, so a change here must be
  // made there too.
  c.Triangle(16, 0.5, 31.5, 30, 0.5, 30, kBlack);
  c.Triangle(16, 3.5, 29, 28.5, 3, 28.5, kYellow);
  c.Fill(14, 10, 18, 21, kBlack);
  c.Fill(14, 23, 18, 26, kBlack);
  return c;
}

Canvas ErrorBadge() {
  Canvas c(kBadge, kBadge, kBlack);
  c.Disc(16, 16, 15, kBlack);
  c.Disc(16, 16, 14, kRed);
  c.Line(10, 10, 22, 22, 3.2, kWhite);
  c.Line(22, 10, 10, 22, 3.2, kWhite);
  return c;
}

// Black (shown) where the badge has its outline or colour.
Canvas BadgeMask(const Canvas& badge, bool (*inside)(int x, int y)) {
  // Starts all clear and blackens the pixels that the given test accepts.
  Canvas m(badge.w, badge.h, kWhite);
  for (int y = 0; y < badge.h; ++y)
    for (int x = 0; x < badge.w; ++x)
      if (inside(x, y)) m.Set(x, y, kBlack);
  return m;
}

// The same circle as the outer disc of the round badges, centre 16 and radius 15. If they differ,
// the mask cuts the outline or lets the black background show.
bool InDisc(int x, int y) { return (x + 0.5 - 16) * (x + 0.5 - 16) + (y + 0.5 - 16) * (y + 0.5 - 16) <= 15 * 15; }

bool InTriangle(int x, int y) {
  Canvas probe(kBadge, kBadge, 0);
  static std::vector<std::uint8_t> shape;
  // The shape is drawn on the first call and kept, so the calls for the other pixels just look it
  // up.
  if (shape.empty()) {
    probe.Triangle(16, 0.5, 31.5, 30, 0.5, 30, 1);
    shape = probe.px;
  }
  return shape[static_cast<std::size_t>(y * kBadge + x)] != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: alertbox_pictures <folder>\n");
    return 64;
  }
  std::string dir = argv[1];
  struct Picture {
    int id;
    Canvas canvas;
  } pictures[] = {
      {1218, DevicePicture()},     {1219, PrintPicture()}, {1220, ScanPicture()},     {1223, FaxPicture()},
      {1224, ConnectionPicture()}, {1225, InkPicture()},   {1230, CopyPicture()},     {1231, PaperPicture()},
      {1232, DocumentPicture()},   {1221, InformationBadge()}, {1228, WarningBadge()}, {1226, ErrorBadge()},
  };
  bool ok = true;
  // Using &= on the flag still calls WriteBmp after a failure, so one bad file does not keep the
  // others from being written.
  for (const auto& p : pictures) ok &= WriteBmp(dir + "/" + std::to_string(p.id) + ".bmp", p.canvas, 4, false);
  // Each mask has the ID after its badge: 1221 with 1222, 1226 with 1227 and 1228 with 1229.
  ok &= WriteBmp(dir + "/1222.bmp", BadgeMask(InformationBadge(), InDisc), 1, true);
  ok &= WriteBmp(dir + "/1227.bmp", BadgeMask(ErrorBadge(), InDisc), 1, true);
  ok &= WriteBmp(dir + "/1229.bmp", BadgeMask(WarningBadge(), InTriangle), 1, true);
  return ok ? 0 : 1;
}
