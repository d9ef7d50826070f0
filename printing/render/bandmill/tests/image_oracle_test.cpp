// Images through the drawing entries judged by programs we did not write:
// run-length DIBs written by ImageMagick, and by our own encoder, decoded by
// ImageMagick and netpbm and compared with the replayed band; enlargements
// at whole factors against pixman's nearest filter; whole-factor box means
// against netpbm's pamscale.
#include <gtest/gtest.h>
#include <pixman.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "printing/render/bandmill/tests/dib_fixture.h"
#include "printing/render/bandmill/tests/replay_harness.h"

namespace bandmill::test {
namespace {

constexpr std::uint32_t kSrcCopy = 0x00CC0020;
constexpr std::uint32_t kRgbRenderer = 15;

// A directory of the test's own below /tmp, removed with the object.
struct ScratchDir {
  std::string path;
  ScratchDir() {
    // mkdtemp overwrites the six X's in place, so the name must be a writable array, not a pointer
    // to a literal. When it fails, path stays empty, which the tests check before they build file
    // names.
    char name[] = "/tmp/bandmill-images-XXXXXX";
    if (mkdtemp(name) != nullptr) path = name;
  }
  ~ScratchDir() {
    if (!path.empty()) RunShell("rm -rf " + path);
  }
  std::string operator/(const std::string& file) const { return path + "/" + file; }
};

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a judging program whose picture goes to standard output: its
// messages stay out of the file and come back for a failure to print.
std::string RunInto(const std::string& command, const std::string& out) { return RunShell("{ " + command + " > " + out + "; }"); }

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A P6 picture as 0x00BBGGRR values, top row first; empty when the file is
// not one (a refused decode writes nothing).
struct Rgb {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Rgb ReadPpm(const std::string& path) {
  Rgb p;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return p;
  int maxval = 0;
  // After the last %d the file stands at the one whitespace byte that ends the header, and fgetc
  // takes exactly that byte. Whitespace at the end of the format would also swallow first samples
  // that have the value of a space or newline. Maxval 255 means one byte per sample.
  if (std::fscanf(f, "P6 %d %d %d", &p.width, &p.height, &maxval) == 3 && maxval == 255 && std::fgetc(f) != EOF &&
      p.width > 0 && p.height > 0) {
    std::vector<std::uint8_t> bytes(3u * p.width * p.height);
    if (std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size()) {
      for (std::size_t i = 0; i < bytes.size(); i += 3) {
        p.pixels.push_back(bytes[i] | bytes[i + 1] << 8 | static_cast<std::uint32_t>(bytes[i + 2]) << 16);
      }
    }
  }
  std::fclose(f);
  // A short raster leaves width and height already set. Clearing them as well makes the callers'
  // width checks fail before At can index an empty vector.
  if (p.pixels.empty()) p = Rgb{};
  return p;
}

bool WritePpm(const std::string& path, int width, int height, const std::function<std::uint32_t(int, int)>& pixel) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t v = pixel(x, y);
      std::fputc(static_cast<int>(v & 0xFF), f), std::fputc(static_cast<int>(v >> 8 & 0xFF), f);
      std::fputc(static_cast<int>(v >> 16), f);
    }
  }
  return std::fclose(f) == 0;
}

// A BMP file's DIB: the header and table after the 14-byte file header, the
// bits from the file header's offset.
Dib DibOfBmp(const std::vector<std::uint8_t>& file) {
  Dib d;
  if (file.size() < 54) return d;
  std::uint32_t offset;
  std::memcpy(&offset, &file[10], 4);
  // This range keeps both slices below inside the file. An offset equal to the file size passes
  // and gives empty bits.
  if (offset > file.size() || offset < 54) return d;
  d.info.assign(file.begin() + 14, file.begin() + offset);
  d.bits.assign(file.begin() + offset, file.end());
  return d;
}

std::vector<std::uint8_t> BmpOfDib(const Dib& d) {
  std::vector<std::uint8_t> file(14, 0);
  file[0] = 'B', file[1] = 'M';
  const std::uint32_t offset = 14 + static_cast<std::uint32_t>(d.info.size());
  const std::uint32_t size = offset + static_cast<std::uint32_t>(d.bits.size());
  std::memcpy(&file[2], &size, 4);
  std::memcpy(&file[10], &offset, 4);
  file.insert(file.end(), d.info.begin(), d.info.end());
  file.insert(file.end(), d.bits.begin(), d.bits.end());
  return file;
}

std::uint32_t PagePixel(const PageImage& p, int x, int y) {
  // Each row holds three planes of widthBytes bytes one after another, the first of which becomes
  // the low byte. With widthBytes 64, row 2 starts at 2 * 3 * 64 = 384, and the samples of x = 3
  // lie at 387, 451 and 515.
  const std::uint8_t* row = p.bits.data() + static_cast<std::size_t>(y) * 3 * p.widthBytes;
  return row[x] | (row[p.widthBytes + x] << 8) | (static_cast<std::uint32_t>(row[2 * p.widthBytes + x]) << 16);
}

std::int16_t Draw(RBPAGEHANDLE* handle, void* device, const Dib& d, int x, int y, int w, int h) {
  DRAWMODE mode{};
  mode.Rop2 = 13, mode.bkMode = 2, mode.bkColor = 0xFFFFFF;
  return RBStretchDIBits(handle, device, 0, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                         static_cast<std::int16_t>(w), static_cast<std::int16_t>(h), 0, 0,
                         static_cast<std::int16_t>(d.header()->biWidth), static_cast<std::int16_t>(d.header()->biHeight),
                         d.bits.data(), d.header(), nullptr, kSrcCopy, nullptr, &mode, nullptr, 65528, 0, nullptr);
}

// The DIB recorded at 1:1 at (x0, y0) of a kind 3 page of three bands.
PageImage ReplayOneToOne(const Dib& d, int x0, int y0, int pageWidth) {
  // Three bands of 16 rows make a page of 48, so y0 plus the image height must stay within that.
  // Both callers' images end at row 12.
  const PAGESTUFFtag page = MakePage(static_cast<std::uint16_t>(pageWidth), 3, 16, 16);
  auto rec = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) {
    EXPECT_EQ(Draw(h, dev, d, x0, y0, d.header()->biWidth, d.header()->biHeight), d.header()->biHeight);
  }, kRgbRenderer);
  EXPECT_EQ(rec->closeResult, 0);
  return Replay(*rec, kRgbRenderer, 2);
}

// An image with no rows would pass without comparing anything, so callers check the decoded width
// first. The ASSERT stops at the first wrong pixel but leaves only this function, not the calling
// test.
void ExpectBandHolds(const PageImage& page, int x0, int y0, const Rgb& decoded, const std::string& what) {
  for (int y = 0; y < decoded.height; ++y) {
    for (int x = 0; x < decoded.width; ++x) {
      ASSERT_EQ(PagePixel(page, x0 + x, y0 + y), decoded.At(x, y)) << what << " at " << x << ", " << y;
    }
  }
}

// Palette pictures with runs, repeats and single pixels, and no black (a
// copy keeps black apart only for 24-bit images).
std::uint32_t Palette(int x, int y) {
  static const std::uint32_t kColours[] = {0x2040E0, 0xE04020, 0x20C060, 0xFFFFFF, 0x808080, 0x10A0F0};
  // Every third row has runs of five: columns 0 to 4 give colour 0, 5 to 9 colour 1. Other rows
  // mix white with a cycle of the six colours: in row 1, x = 0 gives 1 % 11 < 4 and so colour 3,
  // while x = 1 gives 8 and so colour (1 + 1) % 6 = 2.
  const int band = (y % 3 == 0) ? x / 5 : (x * 7 + y) % 11 < 4 ? 3 : (x + y) % 6;
  return kColours[band % 6];
}

TEST(ImageOracle, RunLengthEightFilesOfImageMagickReplayAsTheyDecode) {
  ScratchDir dir;
  ASSERT_FALSE(dir.path.empty());
  for (int width : {16, 24, 13, 7}) {
    const std::string what = "width " + std::to_string(width);
    const int height = 11;
    ASSERT_TRUE(WritePpm(dir / "in.ppm", width, height, Palette));
    // The BMP3 prefix asks for the Windows 3 form of the file, with the 40-byte header that
    // DibOfBmp expects and no longer later one.
    RunShell("convert " + (dir / "in.ppm") + " -type Palette -compress RLE BMP3:" + (dir / "rle8.bmp"));
    const Dib d = DibOfBmp(ReadFile(dir / "rle8.bmp"));
    ASSERT_FALSE(d.info.empty()) << what;
    // Without these two checks a file written uncompressed or at another depth would still replay
    // correctly, and the run-length path would go untested.
    ASSERT_EQ(d.header()->biBitCount, 8) << what;
    ASSERT_EQ(d.header()->biCompression, 1u) << what;
    const std::string said = RunShell("convert " + (dir / "rle8.bmp") + " -depth 8 ppm:" + (dir / "magick.ppm")) +
                             RunInto("bmptopnm " + (dir / "rle8.bmp"), dir / "netpbm.ppm");
    const Rgb magick = ReadPpm(dir / "magick.ppm");
    const Rgb netpbm = ReadPpm(dir / "netpbm.ppm");
    ASSERT_EQ(magick.width, width) << what << ": " << said;
    // ImageMagick's rows of widths that are not multiples of 4 run past the
    // width, which netpbm refuses.
    if (width % 4 == 0) {
      ASSERT_EQ(netpbm.width, width) << what << ": " << said;
      EXPECT_EQ(netpbm.pixels, magick.pixels) << what;
    }
    // Six colours fit an 8-bit palette with no loss, so the decoded picture must equal the one
    // written, not just resemble it.
    EXPECT_EQ(magick.pixels, ReadPpm(dir / "in.ppm").pixels) << what;
    ExpectBandHolds(ReplayOneToOne(d, 3, 2, 64), 3, 2, magick, what);
  }
}

TEST(ImageOracle, RunLengthFourFixturesDecodeAlikeAndReplayAsTheyDecode) {
  ScratchDir dir;
  ASSERT_FALSE(dir.path.empty());
  const std::vector<std::uint32_t> table = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0x808080, 0x10A0F0};
  // Index 0 only where deltas skip, so that every decoder leaves it as is.
  auto pixel = [](int x, int y) -> std::uint32_t {
    // Rows 4 and 5 are wholly index 0, and so are columns 5 to 11 of rows 1 and 7. Elsewhere the
    // index is 1 to 6: row 3 has index 1 in columns 0 to 5 and 2 from column 6, and in row 2, x =
    // 3 gives 1 + (9 + 2) % 6 = 6.
    if (y == 4 || y == 5 || (y % 3 == 1 && x >= 5 && x < 12)) return 0;
    if (y % 3 == 0) return 1 + static_cast<std::uint32_t>(x / 6) % 6;  // runs
    if (y % 3 == 1) return x % 2 ? 2 : 4;                               // two alternating
    return 1 + static_cast<std::uint32_t>(x * x + y) % 6;               // literals
  };
  struct Case {
    int width;
    bool deltas;
  };
  for (const Case k : {Case{20, false}, Case{17, false}, Case{6, false}, Case{20, true}, Case{17, true}}) {
    const std::string what = "width " + std::to_string(k.width) + (k.deltas ? " with deltas" : "");
    Dib d = MakeDib(k.width, 10, 4, pixel, table);
    // The copy keeps the uncompressed bits: the encoder reads them here, and ColourAt needs them
    // again below, after d's own bits have been replaced by the run-length ones.
    const Dib plain = d;
    d.bits = EncodeRle4(plain, k.deltas);
    // 2 is BI_RLE4. The compressed length does not follow from width and height, so biSizeImage
    // has to carry it, and both must be set before the file is written.
    d.header()->biCompression = 2;
    d.header()->biSizeImage = static_cast<DWORD>(d.bits.size());
    WriteFile(dir / "rle4.bmp", BmpOfDib(d));
    const std::string said = RunShell("convert " + (dir / "rle4.bmp") + " -depth 8 ppm:" + (dir / "magick.ppm")) +
                             RunInto("bmptopnm " + (dir / "rle4.bmp"), dir / "netpbm.ppm");
    const Rgb magick = ReadPpm(dir / "magick.ppm");
    const Rgb netpbm = ReadPpm(dir / "netpbm.ppm");
    ASSERT_EQ(magick.width, k.width) << what << ": " << said;
    // netpbm reads no deltas.
    if (!k.deltas) {
      ASSERT_EQ(netpbm.width, k.width) << what << ": " << said;
      EXPECT_EQ(netpbm.pixels, magick.pixels) << what;
    }
    // The encoder is judged too: the decoders give the plain picture back.
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < k.width; ++x) {
        ASSERT_EQ(magick.At(x, y), ColourAt(plain, x, y)) << what << " at " << x << ", " << y;
      }
    }
    ExpectBandHolds(ReplayOneToOne(d, 5, 3, 48), 5, 3, magick, what);
  }
}

// An RGB picture with no black pixel (a copy turns black into blue 1).
std::uint32_t Photo(int x, int y) {
  // The | 1 keeps the low byte odd, so no pixel can be zero: (0, 0) gives 0x000001. At (1, 0) the
  // bytes are 37, 5 and 7, which makes 0x070525.
  return static_cast<std::uint32_t>(((x * 37 + y * 11) & 0xFF) | 1) | static_cast<std::uint32_t>(((x * 5) ^ (y * 29)) & 0xFF) << 8 |
         static_cast<std::uint32_t>(((x + y * 3) * 7) & 0xFF) << 16;
}

// The replayed kind 3 page of `d` drawn at (x0, y0) in w x h.
PageImage ReplayScaled(const Dib& d, int x0, int y0, int w, int h, int pageWidth, int pageHeight) {
  // The page height is divided by 13 and rounded up, and the last band takes what remains. A page
  // of 37 rows gets 49 / 13 = 3 bands, the last of 37 - 26 = 11 rows; one of 26 rows gets two full
  // bands.
  const auto bands = static_cast<std::uint16_t>((pageHeight + 12) / 13);
  const PAGESTUFFtag page =
      MakePage(static_cast<std::uint16_t>(pageWidth), bands, 13, static_cast<std::uint16_t>(pageHeight - 13 * (bands - 1)));
  auto rec = RecordEntries(page, [&](RBPAGEHANDLE* hd, void* dev) {
    EXPECT_EQ(Draw(hd, dev, d, x0, y0, w, h), d.header()->biHeight);
  }, kRgbRenderer);
  EXPECT_EQ(rec->closeResult, 0);
  return Replay(*rec, kRgbRenderer, 3);
}

TEST(ImageOracle, WholeFactorEnlargementsEqualPixmansNearestFilter) {
  constexpr int kW = 23, kH = 17;
  const Dib d = MakeDib(kW, kH, 24, Photo);
  std::vector<std::uint32_t> source(kW * kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const std::uint32_t v = Photo(x, y);
      // Pixman wants red in bits 16 to 23, so the outer bytes change places: 0x070525 becomes
      // 0x250507. The comparison below swaps them back.
      source[y * kW + x] = (v & 0xFF) << 16 | (v & 0xFF00) | v >> 16;  // x8r8g8b8
    }
  }
  struct Case {
    int fx, fy;
  };
  for (const Case k : {Case{2, 2}, Case{3, 1}, Case{1, 4}, Case{5, 3}}) {
    const std::string what = std::to_string(k.fx) + " x " + std::to_string(k.fy);
    const int w = kW * k.fx, h = kH * k.fy;
    std::vector<std::uint32_t> target(static_cast<std::size_t>(w) * h);
    pixman_image_t* from = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, source.data(), 4 * kW);
    pixman_image_t* to = pixman_image_create_bits(PIXMAN_x8r8g8b8, w, h, target.data(), 4 * w);
    pixman_transform_t t;
    // The transform leads from target to source, hence the reciprocal of the factor. A third is
    // cut to 21845 / 65536, which is close enough here: the centre of the last column, 68.5, maps
    // to about 22.83 and still falls in source column 22.
    pixman_transform_init_scale(&t, pixman_int_to_fixed(1) / k.fx, pixman_int_to_fixed(1) / k.fy);
    pixman_image_set_transform(from, &t);
    pixman_image_set_filter(from, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, w, h);
    // The pixels belong to the two vectors and outlive the pixman images, so target can be read
    // after this.
    pixman_image_unref(from);
    pixman_image_unref(to);
    const PageImage page = ReplayScaled(d, 2, 1, w, h, w + 5, h + 3);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::uint32_t p = target[static_cast<std::size_t>(y) * w + x];
        const std::uint32_t expected = (p >> 16 & 0xFF) | (p & 0xFF00) | (p & 0xFF) << 16;
        ASSERT_EQ(PagePixel(page, 2 + x, 1 + y), expected) << what << " at " << x << ", " << y;
      }
    }
  }
}

TEST(ImageOracle, WholeFactorBoxMeansAreWithinOneOfPamscale) {
  ScratchDir dir;
  ASSERT_FALSE(dir.path.empty());
  // Both sizes divide by 2, 3 and 4, so every box is whole and no edge pixel depends on how a
  // partial box is weighted.
  constexpr int kW = 60, kH = 48;
  const Dib d = MakeDib(kW, kH, 24, Photo);
  ASSERT_TRUE(WritePpm(dir / "in.ppm", kW, kH, Photo));
  for (int factor : {2, 3, 4}) {
    const std::string what = "1/" + std::to_string(factor);
    const std::string said = RunInto("pamscale -filter=box -reduce " + std::to_string(factor) + " " + (dir / "in.ppm"), dir / "out.ppm");
    const Rgb reduced = ReadPpm(dir / "out.ppm");
    const int w = kW / factor, h = kH / factor;
    ASSERT_EQ(reduced.width, w) << what << ": " << said;
    ASSERT_EQ(reduced.height, h) << what;
    const PageImage page = ReplayScaled(d, 1, 2, w, h, w + 4, h + 4);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::uint32_t ours = PagePixel(page, 1 + x, 2 + y), theirs = reduced.At(x, y);
        for (int shift : {0, 8, 16}) {
          // The bytes are made signed before subtracting, since an unsigned difference would wrap
          // below zero. One step is allowed because a mean such as 2.5 may be rounded to 2 or to
          // 3.
          const int a = static_cast<int>(ours >> shift & 0xFF), b = static_cast<int>(theirs >> shift & 0xFF);
          ASSERT_LE(std::abs(a - b), 1) << what << " at " << x << ", " << y << " channel " << shift / 8;
        }
      }
    }
  }
}

}  // namespace
}  // namespace bandmill::test
