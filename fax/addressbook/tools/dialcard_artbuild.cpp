// Writes dialcard's pictures as the resource script's ICON and BITMAP
// statements take them, into the folder given: the list's person (i3004.ico)
// and group (i3005.ico) at 16 x 16, the dialogs' big icon (i3097.ico) at
// 32 x 32 and 16 x 16, each masked (pixels outside the picture transparent),
// the reports' logo (b3093.bmp, 24-bit, on white), and the phone book
// window's pictures (24-bit): the arrow under "Add to Phone Book" (3058, mask
// 3077), the groups' picture in the empty group panel (3047, mask 3067), the
// group panel's arrows beside "Add to Group" (3060, mask 3062) and under
// "Add to Group" for the selection (3061, mask 3063), the tips button's bulb
// (5701) and the two tips' pictures (3101 the keypad's speed dials reaching
// the phone book, 3102 a group with its speed dial).
//
// Every picture carries a marker colour no other part of it uses, so a test
// finds which picture a row, a caption or a page drew: the person's shirt,
// the front figure's shirt of the group, the big icon's book cover, the
// logo's paper tray, the arrows' shafts, the groups' front figure, the bulb's
// glass and the tips' central piece. A mask is white where its picture is
// transparent and black where it is drawn; the picture is black there.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

// The markers, also read by the tests (fax/addressbook/tests).
constexpr Rgb kPersonMarker{16, 96, 248};
constexpr Rgb kGroupMarker{168, 40, 168};
constexpr Rgb kBookMarker{24, 120, 72};
constexpr Rgb kLogoMarker{208, 56, 24};
constexpr Rgb kAddArrowMarker{232, 200, 16};
constexpr Rgb kGroupsMarker{112, 8, 120};
constexpr Rgb kAddTypedMarker{200, 72, 152};
constexpr Rgb kAddSelectedMarker{144, 48, 200};
constexpr Rgb kBulbMarker{248, 216, 40};
constexpr Rgb kSyncTipMarker{40, 160, 200};
constexpr Rgb kGroupTipMarker{96, 40, 176};
// The send-fax dialogs'.
constexpr Rgb kSendNowMarker{24, 168, 96};
constexpr Rgb kSendLaterMarker{216, 120, 24};
constexpr Rgb kSendLaterPressedMarker{176, 96, 16};
constexpr Rgb kPreviewMarker{64, 120, 216};
constexpr Rgb kListArrowMarker{16, 200, 168};
constexpr Rgb kAddToListMarker{104, 184, 24};
constexpr Rgb kCoverMarker{200, 24, 88};
constexpr Rgb kCoverArrowMarker{232, 104, 136};
constexpr Rgb kTrayMarker{136, 88, 40};
constexpr Rgb kTrayArrowMarker{184, 152, 96};
constexpr Rgb kColorTipMarker{248, 96, 200};
constexpr Rgb kSwatchMarker{8, 136, 232};

constexpr Rgb kSkin{240, 192, 144}, kOutline{48, 32, 24}, kBackFigure{120, 136, 200}, kPaper{250, 250, 240},
    kHandset{20, 20, 20}, kBinding{12, 64, 36}, kWhite{255, 255, 255}, kCase{72, 80, 96}, kCaseLight{168, 176, 192},
    kSheet{236, 236, 228}, kInk{24, 40, 120}, kBlack{0, 0, 0}, kFace{192, 192, 192}, kKey{224, 224, 216};

void Put16(std::vector<std::uint8_t>& o, unsigned v) {
  o.push_back(v & 0xFF);
  o.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& o, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) o.push_back((v >> (8 * i)) & 0xFF);
}

// A square picture; pixels never drawn stay transparent.
struct Picture {
  int n;
  std::vector<Rgb> px;
  std::vector<bool> drawn;
  explicit Picture(int size)
      : n(size), px(static_cast<std::size_t>(size) * size, Rgb{0, 0, 0}), drawn(px.size(), false) {}
  void Set(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= n || y >= n) return;
    px[static_cast<std::size_t>(y) * n + x] = c;
    drawn[static_cast<std::size_t>(y) * n + x] = true;
  }
  void Fill(int x, int y, int w, int h, Rgb c) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) Set(i, j, c);
  }
  // A filled disc with a one-pixel outline (centre and radius in tenths of
  // a pixel, so that small discs come out round).
  void Disc(int cx10, int cy10, int r10, Rgb fill) {
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        int dx = x * 10 + 5 - cx10, dy = y * 10 + 5 - cy10, d2 = dx * dx + dy * dy;
        if (d2 <= r10 * r10) Set(x, y, d2 > (r10 - 10) * (r10 - 10) ? kOutline : fill);
      }
  }
  // Shoulders: rows widening downwards from `top` to the bottom edge.
  void Body(int cx, int top, int half, int rows, Rgb fill) {
    for (int j = 0; j < rows; ++j) {
      int w = std::min(half, 2 + j);
      for (int i = -w; i <= w; ++i) Set(cx + i, top + j, (i == -w || i == w || j == 0) ? kOutline : fill);
    }
  }
};

// One image of an icon file: 32-bit colour rows, bottom-up, and the 1-bit
// AND mask (1: transparent, with black in the colour rows).
std::vector<std::uint8_t> Dib(const Picture& p) {
  std::vector<std::uint8_t> o;
  Put32(o, 40);
  Put32(o, static_cast<std::uint32_t>(p.n));
  Put32(o, static_cast<std::uint32_t>(2 * p.n));
  Put16(o, 1);
  Put16(o, 32);
  Put32(o, 0);
  const int mask_stride = ((p.n + 31) / 32) * 4;
  Put32(o, static_cast<std::uint32_t>(p.n * p.n * 4 + mask_stride * p.n));
  for (int i = 0; i < 4; ++i) Put32(o, 0);
  for (int y = p.n - 1; y >= 0; --y)
    for (int x = 0; x < p.n; ++x) {
      std::size_t at = static_cast<std::size_t>(y) * p.n + x;
      Rgb c = p.drawn[at] ? p.px[at] : Rgb{0, 0, 0};
      o.insert(o.end(), {c.b, c.g, c.r, static_cast<std::uint8_t>(p.drawn[at] ? 255 : 0)});
    }
  for (int y = p.n - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(mask_stride), 0);
    for (int x = 0; x < p.n; ++x)
      if (!p.drawn[static_cast<std::size_t>(y) * p.n + x]) row[static_cast<std::size_t>(x / 8)] |= 0x80 >> (x % 8);
    o.insert(o.end(), row.begin(), row.end());
  }
  return o;
}

bool WriteIcon(const std::string& path, const std::vector<Picture>& images) {
  std::vector<std::uint8_t> o;
  Put16(o, 0);
  Put16(o, 1);
  Put16(o, static_cast<unsigned>(images.size()));
  std::vector<std::vector<std::uint8_t>> dibs;
  for (const Picture& p : images) dibs.push_back(Dib(p));
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    o.insert(o.end(), {static_cast<std::uint8_t>(images[i].n), static_cast<std::uint8_t>(images[i].n), 0, 0});
    Put16(o, 1);
    Put16(o, 32);
    Put32(o, static_cast<std::uint32_t>(dibs[i].size()));
    Put32(o, offset);
    offset += static_cast<std::uint32_t>(dibs[i].size());
  }
  for (const auto& d : dibs) o.insert(o.end(), d.begin(), d.end());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(o.data()), static_cast<std::streamsize>(o.size()));
  return static_cast<bool>(out);
}

// The figures keep to rows 1 to 13: the list's rows are the dialog font's
// height and one (14 pixels), and a row's icon must not reach the next row.
Picture Person() {
  Picture p(16);
  p.Disc(80, 45, 35, kSkin);
  p.Body(8, 8, 6, 6, kPersonMarker);
  return p;
}

// Two figures, the front one carrying the group's marker.
Picture Group() {
  Picture p(16);
  p.Disc(110, 40, 30, kSkin);
  p.Body(11, 7, 4, 5, kBackFigure);
  p.Disc(55, 65, 30, kSkin);
  p.Body(5, 10, 5, 4, kGroupMarker);
  return p;
}

// A bound phone book with a handset on its cover.
Picture Book(int n) {
  Picture p(n);
  int s = n / 16;  // drawn on a 16-unit grid
  p.Fill(2 * s, 1 * s, 12 * s, 14 * s, kPaper);
  p.Fill(2 * s, 1 * s, 11 * s, 13 * s, kBookMarker);
  p.Fill(2 * s, 1 * s, 2 * s, 13 * s, kBinding);
  // The handset: two ear pieces joined by a bar.
  p.Fill(6 * s, 5 * s, 6 * s, 1 * s + (s > 1 ? 1 : 0), kHandset);
  p.Fill(5 * s, 5 * s, 2 * s, 3 * s, kHandset);
  p.Fill(11 * s, 5 * s, 2 * s, 3 * s, kHandset);
  p.Fill(6 * s, 10 * s, 6 * s, 2 * s, kPaper);  // the label
  return p;
}

// The reports' logo, 96 x 32: the all-in-one seen from the front (scanner
// lid, body with its panel, a sheet coming out over the paper tray) beside
// three bars standing for the suite's print, scan and fax.
Picture Logo(int& width) {
  width = 96;
  Picture p(96);  // square canvas; the rows below 32 are not written
  p.Fill(0, 0, 96, 32, kWhite);
  p.Fill(4, 6, 36, 4, kCaseLight);   // the scanner lid
  p.Fill(2, 10, 40, 14, kCase);      // the body
  p.Fill(30, 13, 8, 4, kCaseLight);  // the panel
  p.Fill(32, 14, 2, 2, kBookMarker);
  p.Fill(8, 2, 24, 6, kSheet);       // a page going in at the top
  p.Fill(10, 20, 24, 6, kSheet);     // the printed page coming out
  for (int x = 12; x < 32; x += 4) p.Fill(x, 22, 3, 1, kInk);
  p.Fill(6, 26, 32, 3, kLogoMarker);  // the paper tray
  for (int i = 0; i < 3; ++i) p.Fill(50, 6 + 8 * i, 40 - 8 * i, 5, i == 1 ? kLogoMarker : kInk);
  return p;
}

// A bottom-up 24-bit BMP of the first `height` rows of a picture.
bool WriteBitmap(const std::string& path, const Picture& p, int width, int height) {
  const int stride = ((width * 3 + 3) / 4) * 4;
  const std::uint32_t bits = static_cast<std::uint32_t>(stride * height), offset = 14 + 40;
  std::vector<std::uint8_t> o = {'B', 'M'};
  Put32(o, offset + bits);
  Put32(o, 0);
  Put32(o, offset);
  Put32(o, 40);
  Put32(o, static_cast<std::uint32_t>(width));
  Put32(o, static_cast<std::uint32_t>(height));
  Put16(o, 1);
  Put16(o, 24);
  Put32(o, 0);
  Put32(o, bits);
  Put32(o, 2835);
  Put32(o, 2835);
  Put32(o, 0);
  Put32(o, 0);
  for (int y = height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(stride), 0);
    for (int x = 0; x < width; ++x) {
      const Rgb& c = p.px[static_cast<std::size_t>(y) * p.n + x];
      row[static_cast<std::size_t>(3 * x)] = c.b;
      row[static_cast<std::size_t>(3 * x + 1)] = c.g;
      row[static_cast<std::size_t>(3 * x + 2)] = c.r;
    }
    o.insert(o.end(), row.begin(), row.end());
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(o.data()), static_cast<std::streamsize>(o.size()));
  return static_cast<bool>(out);
}

// An arrow of `w` x `h` pixels pointing right (a shaft and a head) or down.
Picture Arrow(int w, int h, bool down, Rgb shaft) {
  Picture p(std::max(w, h));
  int along = down ? h : w, across = down ? w : h, head = std::min(across / 2 + 1, along / 2);
  int mid = across / 2, half_shaft = std::max(1, across / 6);
  auto put = [&](int a, int c, Rgb colour) { down ? p.Set(c, a, colour) : p.Set(a, c, colour); };
  for (int a = 0; a < along - head; ++a)
    for (int c = mid - half_shaft; c <= mid + half_shaft - (across % 2 ? 0 : 1); ++c) put(a, c, shaft);
  for (int k = 0; k < head; ++k) {
    int reach = (across / 2) * (head - k) / head;
    for (int c = mid - reach; c <= mid + reach; ++c) put(along - head + k, c, c == mid - reach || c == mid + reach ? kOutline : shaft);
  }
  return p;
}

// A figure of the groups' picture: head and shoulders at (cx, top), `s`
// pixels a unit.
void Figure(Picture& p, int cx, int top, int s, Rgb shirt) {
  for (int y = 0; y < 4 * s; ++y)
    for (int x = -2 * s; x < 2 * s; ++x) {
      int dx = 2 * x + 1, dy = 2 * y + 1 - 4 * s, d2 = dx * dx + dy * dy, r = 4 * s;
      if (d2 <= r * r) p.Set(cx + x, top + y, d2 > (r - 2) * (r - 2) ? kOutline : kSkin);
    }
  for (int j = 0; j < 5 * s; ++j) {
    int half = std::min(4 * s, s + j);
    for (int i = -half; i <= half; ++i)
      p.Set(cx + i, top + 4 * s + j, (i == -half || i == half || j == 0) ? kOutline : shirt);
  }
}

// Three figures standing together, the front one in the picture's marker.
Picture Groups(int& width, int& height) {
  width = 96;
  height = 64;
  Picture p(96);
  Figure(p, 24, 8, 5, kBackFigure);
  Figure(p, 72, 8, 5, kBackFigure);
  Figure(p, 48, 18, 5, kGroupsMarker);
  return p;
}

// The tips button's bulb: the glass, its base and a highlight.
Picture Bulb() {
  Picture p(10);
  p.Fill(0, 0, 10, 10, kFace);  // the button's face
  p.Disc(50, 37, 37, kBulbMarker);
  p.Fill(3, 7, 4, 3, kCase);
  p.Set(3, 2, kWhite);
  return p;
}

// A tip's picture, 480 x 330 on the dialog's face: the device's keypad on
// the left, a phone book on the right, and the tip's marker between them
// (the speed dials travelling across, or the group's speed-dial key).
Picture Tip(Rgb marker, bool group) {
  Picture p(480);
  p.Fill(0, 0, 480, 330, kFace);
  p.Fill(30, 60, 150, 210, kCase);
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 3; ++col) p.Fill(50 + 40 * col, 90 + 40 * row, 30, 30, kKey);
  p.Fill(300, 60, 150, 210, kBookMarker);
  p.Fill(300, 60, 20, 210, kBinding);
  p.Fill(340, 120, 90, 40, kPaper);
  if (group) {
    Figure(p, 345, 175, 6, kBackFigure);
    Figure(p, 405, 175, 6, kBackFigure);
    p.Fill(90, 130, 30, 30, marker);  // the group's key on the keypad
    p.Fill(200, 150, 80, 30, marker);
  } else {
    for (int i = 0; i < 3; ++i) p.Fill(195 + 30 * i, 150, 20, 30, marker);
  }
  return p;
}

// The send-fax buttons' pictures, 20 x 16: a fax machine with a sheet going
// out, a clock, a magnifying glass over a sheet.
Picture FaxMachine(Rgb marker) {
  Picture p(20);
  p.Fill(2, 7, 16, 8, kCase);
  p.Fill(4, 9, 8, 2, kCaseLight);
  p.Fill(5, 1, 10, 7, kPaper);
  p.Fill(6, 3, 8, 2, marker);
  p.Fill(14, 10, 3, 3, marker);
  return p;
}
Picture Clock(Rgb marker) {
  Picture p(20);
  p.Disc(100, 80, 75, kPaper);
  p.Fill(9, 3, 2, 6, marker);
  p.Fill(9, 7, 6, 2, marker);
  return p;
}
Picture Magnifier(Rgb marker) {
  Picture p(20);
  p.Fill(2, 1, 11, 14, kPaper);
  for (int r = 3; r < 13; r += 3) p.Fill(4, r, 7, 1, kInk);
  p.Disc(120, 80, 45, marker);
  for (int k = 0; k < 5; ++k) p.Fill(14 + k, 12 + k, 2, 2, kOutline);
  return p;
}
// A cover sheet, 12 x 16: a page with its heading in the marker.
Picture CoverSheet(Rgb marker) {
  Picture p(16);
  p.Fill(1, 0, 10, 16, kPaper);
  p.Fill(2, 2, 8, 3, marker);
  for (int r = 7; r < 15; r += 2) p.Fill(2, r, 8, 1, kInk);
  return p;
}
// The document tray, 16 x 12: sheets on a tray.
Picture Tray(Rgb marker) {
  Picture p(16);
  p.Fill(3, 0, 10, 8, kPaper);
  p.Fill(4, 2, 8, 1, kInk);
  p.Fill(0, 8, 16, 4, marker);
  return p;
}
// The colour group's picture, 16 x 10: a strip of colours.
Picture Swatch() {
  Picture p(16);
  const Rgb colours[] = {{220, 40, 40}, {240, 200, 40}, {40, 170, 60}, kSwatchMarker};
  for (int i = 0; i < 4; ++i) p.Fill(4 * i, 0, 4, 10, colours[i]);
  return p;
}
// The colour tip's picture, 480 x 330: a colour page beside a black one,
// the marker between them.
Picture ColorTip() {
  Picture p(480);
  p.Fill(0, 0, 480, 330, kFace);
  p.Fill(40, 50, 160, 230, kPaper);
  for (int r = 0; r < 5; ++r) p.Fill(60, 80 + 40 * r, 120, 20, kInk);
  p.Fill(280, 50, 160, 230, kPaper);
  const Rgb colours[] = {{220, 40, 40}, {240, 200, 40}, {40, 170, 60}, {40, 80, 200}, {160, 40, 160}};
  for (int r = 0; r < 5; ++r) p.Fill(300, 80 + 40 * r, 120, 20, colours[r]);
  p.Fill(215, 140, 50, 50, kColorTipMarker);
  return p;
}

// The mask of a picture: black where it is drawn, white elsewhere.
Picture MaskOf(const Picture& p) {
  Picture m(p.n);
  for (std::size_t i = 0; i < p.px.size(); ++i) m.px[i] = p.drawn[i] ? kBlack : kWhite;
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: dialcard_artbuild <folder>\n");
    return 64;
  }
  std::string dir = argv[1];
  bool ok = WriteIcon(dir + "/i3004.ico", {Person()}) && WriteIcon(dir + "/i3005.ico", {Group()}) &&
            WriteIcon(dir + "/i3097.ico", {Book(32), Book(16)});
  int logo_width = 0;
  Picture logo = Logo(logo_width);
  ok = ok && WriteBitmap(dir + "/b3093.bmp", logo, logo_width, 32);
  auto pair = [&](const Picture& p, int w, int h, const std::string& image, const std::string& mask) {
    return WriteBitmap(dir + "/" + image, p, w, h) && WriteBitmap(dir + "/" + mask, MaskOf(p), w, h);
  };
  int groups_width = 0, groups_height = 0;
  Picture groups = Groups(groups_width, groups_height);
  ok = ok && pair(Arrow(20, 6, true, kAddArrowMarker), 20, 6, "b3058.bmp", "b3077.bmp") &&
       pair(groups, groups_width, groups_height, "b3047.bmp", "b3067.bmp") &&
       pair(Arrow(24, 12, false, kAddTypedMarker), 24, 12, "b3060.bmp", "b3062.bmp") &&
       pair(Arrow(20, 5, true, kAddSelectedMarker), 20, 5, "b3061.bmp", "b3063.bmp") &&
       WriteBitmap(dir + "/b5701.bmp", Bulb(), 10, 10) &&
       WriteBitmap(dir + "/b3101.bmp", Tip(kSyncTipMarker, false), 480, 330) &&
       WriteBitmap(dir + "/b3102.bmp", Tip(kGroupTipMarker, true), 480, 330);
  // The send-fax dialogs' buttons, the arrows at their controls, the colour
  // group's strip and the colour tip.
  ok = ok && WriteBitmap(dir + "/b3054.bmp", FaxMachine(kSendNowMarker), 20, 16) &&
       WriteBitmap(dir + "/b3044.bmp", Clock(kSendLaterMarker), 20, 16) &&
       WriteBitmap(dir + "/b3064.bmp", Clock(kSendLaterPressedMarker), 20, 16) &&
       WriteBitmap(dir + "/b3046.bmp", Magnifier(kPreviewMarker), 20, 16) &&
       pair(Arrow(20, 6, true, kListArrowMarker), 20, 6, "b3048.bmp", "b3068.bmp") &&
       pair(Arrow(20, 6, true, kAddToListMarker), 20, 6, "b3049.bmp", "b3069.bmp") &&
       pair(CoverSheet(kCoverMarker), 12, 16, "b3050.bmp", "b3072.bmp") &&
       pair(Arrow(12, 6, false, kCoverArrowMarker), 12, 6, "b3045.bmp", "b3065.bmp") &&
       pair(Tray(kTrayMarker), 16, 12, "b3057.bmp", "b3076.bmp") &&
       pair(Arrow(12, 6, false, kTrayArrowMarker), 12, 6, "b3051.bmp", "b3073.bmp") &&
       pair(Swatch(), 16, 10, "b3106.bmp", "b3107.bmp") && WriteBitmap(dir + "/b3103.bmp", ColorTip(), 480, 330);
  return ok ? 0 : 1;
}
