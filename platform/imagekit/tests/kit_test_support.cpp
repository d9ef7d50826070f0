// The kit's test root, outside tools and PNM comparison.
#include "platform/imagekit/tests/kit_test_support.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/testing/shell_output.h"

namespace lumaro::kit::test {

namespace {

// Skips blanks and comments between PNM header fields.
int NextNumber(const std::string& s, size_t& pos) {
  // Comments and blanks can follow each other in any mix. A comment is skipped up to its newline,
  // which the next turn then takes as a blank.
  while (pos < s.size()) {
    if (s[pos] == '#') {
      while (pos < s.size() && s[pos] != '\n') ++pos;
    } else if (std::isspace(static_cast<unsigned char>(s[pos]))) {
      ++pos;
    } else {
      break;
    }
  }
  // With no digit at pos the result is 0. After a number, pos stands on the first character behind
  // it, which ParsePnm relies on.
  int v = 0;
  while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) v = v * 10 + (s[pos++] - '0');
  return v;
}

}  // namespace

// The header fields must be read in file order, since each NextNumber call moves pos on to the
// next one.
Rgb ParsePnm(const std::string& s) {
  Rgb out;
  if (s.size() < 3 || s[0] != 'P') return out;
  char kind = s[1];
  size_t pos = 2;
  int w = NextNumber(s, pos), h = NextNumber(s, pos);
  // P4 has no maximum field. Reading one would run on into the raster.
  int max = kind == '4' ? 1 : NextNumber(s, pos);
  // Exactly one blank separates the header from the raster. Skipping more would swallow samples
  // that happen to be 0x20 or 0x0A.
  ++pos;
  out.width = w;
  out.height = h;
  out.pixels.resize(static_cast<size_t>(w) * h * 3);
  int bytes = max > 255 ? 2 : 1;
  auto sample = [&](size_t at) -> int {
    // Samples past the end of a short file read as 0 and so come out black, while missing P4 bits
    // come out white.
    if (at + bytes > s.size()) return 0;
    int v = bytes == 2 ? (static_cast<unsigned char>(s[at]) << 8 | static_cast<unsigned char>(s[at + 1]))
                       : static_cast<unsigned char>(s[at]);
    // Rescales to 0..255 with rounding: of a maximum of 65535, 32768 gives (8355840 + 32767) /
    // 65535 = 128. With a maximum of 255 the value stays the same.
    return (v * 255 + max / 2) / max;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &out.pixels[(static_cast<size_t>(y) * w + x) * 3];
      if (kind == '4') {
        // P4 rows are padded to whole bytes: at width 10 a row takes 2 bytes, and pixel 9 is bit 6
        // of the second.
        size_t at = pos + static_cast<size_t>(y) * ((w + 7) / 8) + x / 8;
        bool black = at < s.size() && ((static_cast<unsigned char>(s[at]) >> (7 - x % 8)) & 1);
        p[0] = p[1] = p[2] = black ? 0 : 255;
      } else if (kind == '5') {
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(sample(pos + (static_cast<size_t>(y) * w + x) * bytes));
      } else {
        for (int k = 0; k < 3; ++k)
          p[k] = static_cast<std::uint8_t>(sample(pos + ((static_cast<size_t>(y) * w + x) * 3 + k) * bytes));
      }
    }
  return out;
}

Rgb RgbOf(const KitBitmap& b) {
  Rgb out;
  out.width = b.width;
  out.height = b.height;
  out.pixels.resize(static_cast<size_t>(b.width) * b.height * 3);
  std::vector<std::uint8_t> row(static_cast<size_t>(b.bytes_per_line));
  for (int y = 0; y < b.height; ++y) {
    KitGetRow(&b, row.data(), y, b.bytes_per_line);
    for (int x = 0; x < b.width; ++x) {
      std::uint8_t* p = &out.pixels[(static_cast<size_t>(y) * b.width + x) * 3];
      int bpp = b.bits_per_pixel;
      if (bpp <= 8) {
        // The leftmost pixel sits in the highest bits: in 4 bits, x = 5 is the low half of row[2];
        // in 1 bit, x = 0 is bit 7.
        int index = bpp == 8 ? row[x] : bpp == 4 ? (x & 1 ? row[x / 2] & 15 : row[x / 2] >> 4) : (row[x / 8] >> (7 - x % 8)) & 1;
        p[0] = b.palette[index].rgbRed;
        p[1] = b.palette[index].rgbGreen;
        p[2] = b.palette[index].rgbBlue;
      } else if (bpp == 16) {
        unsigned v = row[x * 2] | row[x * 2 + 1] << 8;
        // Five bits become eight by repeating the top ones below, so 31 gives 248 | 7 = 255 and 16
        // gives 128 | 4 = 132.
        p[0] = static_cast<std::uint8_t>(((v >> 10) & 31) << 3 | ((v >> 10) & 31) >> 2);
        p[1] = static_cast<std::uint8_t>(((v >> 5) & 31) << 3 | ((v >> 5) & 31) >> 2);
        p[2] = static_cast<std::uint8_t>((v & 31) << 3 | (v & 31) >> 2);
      } else {
        int n = bpp / 8;
        // Samples lie blue, green, red in memory. At 32 bits n is 4 and the fourth byte is
        // ignored.
        p[0] = row[x * n + 2];
        p[1] = row[x * n + 1];
        p[2] = row[x * n];
      }
    }
  }
  return out;
}

// Two empty images of equal size differ by 0, not -1.
int MaxDifference(const Rgb& a, const Rgb& b) {
  if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) return -1;
  int worst = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) worst = std::max(worst, std::abs(a.pixels[i] - b.pixels[i]));
  return worst;
}

// Empty or unequal sample counts give 1e9, which fails any sensible upper limit. Only the counts
// are compared, so 10 x 20 and 20 x 10 would be measured against each other.
double MeanDifference(const Rgb& a, const Rgb& b) {
  if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 1e9;
  double sum = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(a.pixels[i] - b.pixels[i]);
  return sum / static_cast<double>(a.pixels.size());
}

// Options, callback and display mode outlive a test, so each test starts by putting them back to
// page 1, no callback and mode 0.
KitTest::KitTest() {
  std::filesystem::create_directories(Host(""));
  KitInitBitmap(&bitmap_);
  KitLoadOptions load{sizeof(KitLoadOptions), 1};
  KitSetLoadOptions(&load);
  KitSaveOptions save{sizeof(KitSaveOptions), 1};
  KitSetSaveOptions(&save);
  KitSetStatusCallback(nullptr, nullptr);
  KitSetDisplayMode(0);
}

KitTest::~KitTest() { KitFreeBitmap(&bitmap_); }

std::string KitTest::Host(const std::string& name) const { return root_.HostPath("C:\\KIT") + "/" + name; }

// The parentheses make the redirection cover a whole chain of commands. ASSERT_EQ leaves only this
// method: the test is marked as failed, but its body runs on.
void KitTest::Sh(const std::string& command) const {
  std::string full = "cd '" + Host("") + "' && ( " + command + " ) >/dev/null 2>&1";
  ASSERT_EQ(std::system(full.c_str()), 0) << command;
}

std::string KitTest::Out(const std::string& command) const {
  return lumaro::test::ShellOutput("cd '" + Host("") + "' && " + command + " 2>/dev/null");
}

// A file that cannot be opened gives an empty string, not a failure.
std::string KitTest::ReadHost(const std::string& name) const {
  std::ifstream in(Host(name), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void KitTest::WriteHost(const std::string& name, const std::string& bytes) const {
  // The temporary stream closes at the end of the statement, so the bytes are written before a
  // later command reads the file.
  std::ofstream(Host(name), std::ios::binary) << bytes;
}

void KitTest::MakeFaxPage(const std::string& name, int width, int height, const std::string& text) const {
  // The text stands between single quotes in the shell command, so it must not contain one itself.
  // At a height of 160 the type is max(12, 8) = 12 points and the block spans rows 80 to 100.
  Sh("convert -size " + std::to_string(width) + "x" + std::to_string(height) +
     " xc:white -fill black -font DejaVu-Sans -pointsize " + std::to_string(std::max(12, height / 20)) +
     " -annotate +20+" + std::to_string(height / 6) + " '" + text + "' -draw 'line 10,10 " +
     std::to_string(width - 10) + "," + std::to_string(height - 10) + "' -draw 'rectangle 30," +
     std::to_string(height / 2) + " 60," + std::to_string(height / 2 + 20) + "' -monochrome " + name + ".pbm");
}

void KitTest::MakePhoto(const std::string& name, int width, int height) const {
  std::string size = std::to_string(width) + "x" + std::to_string(height);
  // The rotated gradient has its sides swapped, and the "!" forces it back to the exact size for
  // blending. At 200 x 300 the circle has its centre at 100,150 and a radius of 90.
  Sh("convert -size " + size + " gradient:'#ff2020-#2040ff' \\( -size " + size +
     " gradient:'#00ff00-#ffff80' -rotate 90 -resize " + size + "! \\) -compose blend -define compose:args=50 -composite " +
     "-fill '#803010' -draw 'circle " + std::to_string(width / 2) + "," + std::to_string(height / 2) + " " +
     std::to_string(width / 2) + "," + std::to_string(height / 5) + "' -alpha off -depth 8 " + name + ".ppm");
}

}  // namespace lumaro::kit::test
