// Surfaces in the 16-bit interface's form: mirrors and row flips judged by
// netpbm's pamflip, pixel conversions against the formula written out here.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "printing/driver/gdibridge/user_mode/drawing/surface_fixes.h"
#include "printing/driver/gdibridge/user_mode/drawing/surface_fixes_simd.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

// An answer from pamflip split into header and raster. The magic is checked while reading and not
// kept, and the comparisons use the raster alone.
struct Netpbm {
  int width = 0, height = 0;
  std::vector<std::uint8_t> raster;
};

// Writes the image as PBM (1 bit), PGM (4 and 8 bits, one byte a pixel) or
// PPM (24 bits), runs pamflip with the flag and reads its answer back.
Netpbm PamFlip(const std::string& magic, int width, int height, int maxval, const std::vector<std::uint8_t>& raster,
               const char* flag) {
  // Named after the process: several test trees may run this case at once.
  const std::string stem = ::testing::TempDir() + "gb_flip_" + std::to_string(getpid());
  const std::string in = stem + "_in.pnm", out = stem + "_out.pnm";
  {
    // The stream lives in its own block so that it is closed, and its bytes flushed, before
    // pamflip opens the file.
    std::ofstream f(in, std::ios::binary);
    f << magic << "\n" << width << " " << height << "\n";
    // A PBM header has no maxval line, so 0 stands for none here and again when the answer is
    // read.
    if (maxval != 0) f << maxval << "\n";
    f.write(reinterpret_cast<const char*>(raster.data()), static_cast<std::streamsize>(raster.size()));
  }
  const std::string command = std::string("pamflip ") + flag + " " + in + " > " + out;
  // EXPECT rather than ASSERT, since an ASSERT cannot return from a function that gives back a
  // value. If pamflip cannot be run, the case fails here and goes on with an empty raster.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream f(out, std::ios::binary);
  Netpbm result;
  std::string got;
  f >> got >> result.width >> result.height;
  if (maxval != 0) f >> maxval;
  // Takes exactly one whitespace byte after the header. The raster may itself begin with a byte
  // such as 0x20 or 0x0A, so skipping whitespace freely would eat pixels.
  f.get();
  result.raster.assign(std::istreambuf_iterator<char>(f), {});
  EXPECT_EQ(got, magic);
  return result;
}

// The surface's bits pointer leads into the vector beside it. Moving an Image keeps the vector's
// buffer and so the pointer; a copy would have a surface that still points at the source's bytes.
struct Image {
  OURSURFOBJ surface;
  std::vector<std::uint8_t> bits;
};

Image Random(std::uint32_t format, int width, int height, std::mt19937* random) {
  Image image;
  const int bpp = BMFtoBPP(format);
  // Rows are rounded up to 32 bits and then given four bytes more. A 1-bit row 7 wide takes (7 +
  // 31) / 32 * 4 = 4 bytes, so its stride is 8.
  image.surface.stride = ((width * bpp + 31) / 32) * 4 + 4;  // room past the row, which must stay
  image.bits.resize(static_cast<std::size_t>(image.surface.stride) * height);
  // The padding gets random bytes too, so a kernel that writes past the pixels of a row changes
  // something a test can compare.
  for (auto& b : image.bits) b = static_cast<std::uint8_t>((*random)());
  image.surface.width = width;
  image.surface.height = height;
  image.surface.format = format;
  image.surface.bitsSize = static_cast<std::uint32_t>(image.bits.size());
  image.surface.bits = image.bits.data();
  return image;
}

// Reads one pixel as a number, for formats of at most 8 bits; Raster copies 24-bit rows without
// it. The leftmost pixel is in the highest bits: at 1 bit, x = 10 is bit 5 of byte 1, and at 4
// bits an even x is the high half.
int PixelOf(const Image& image, int x, int y) {
  const std::uint8_t* row = image.bits.data() + static_cast<std::size_t>(image.surface.stride) * y;
  switch (image.surface.format) {
    case kBmf1Bpp: return row[x / 8] >> (7 - x % 8) & 1;
    case kBmf4Bpp: return x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0xF;
    default: return row[x];
  }
}

// The image's pixels in netpbm's raster.
std::vector<std::uint8_t> Raster(const Image& image) {
  const int w = image.surface.width, h = image.surface.height;
  std::vector<std::uint8_t> r;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = image.bits.data() + static_cast<std::size_t>(image.surface.stride) * y;
    switch (image.surface.format) {
      case kBmf1Bpp: {
        for (int x = 0; x < (w + 7) / 8; ++x) {
          const int used = std::min(8, w - 8 * x);
          // Clears the fill bits so that they cannot decide a comparison. With w = 10 the second
          // byte has 2 used bits, and 0xFF << 6 keeps just the top two.
          r.push_back(static_cast<std::uint8_t>(row[x] & (0xFF << (8 - used))));
        }
        break;
      }
      // The three bytes go over in memory order although PPM calls them red, green and blue. Flips
      // move whole pixels, so the names of the channels make no difference.
      case kBmf24Bpp: r.insert(r.end(), row, row + 3 * w); break;
      default:
        // At 4 bits this spreads two pixels of a byte over two bytes, which is the PGM form that
        // goes with a maxval of 15.
        for (int x = 0; x < w; ++x) r.push_back(static_cast<std::uint8_t>(PixelOf(image, x, y)));
    }
  }
  return r;
}

// Gives what the image should look like after the flip, in the form Raster returns. It reads the
// image as it stands, so it has to be called before the surface is changed in place.
std::vector<std::uint8_t> Oracle(const Image& image, const char* flag) {
  const std::uint32_t f = image.surface.format;
  const std::string magic = f == kBmf1Bpp ? "P4" : f == kBmf24Bpp ? "P6" : "P5";
  const int maxval = f == kBmf1Bpp ? 0 : f == kBmf4Bpp ? 15 : 255;
  Netpbm flipped = PamFlip(magic, image.surface.width, image.surface.height, maxval, Raster(image), flag);
  if (f == kBmf1Bpp) {
    // pamflip leaves the fill bits of a row as it likes.
    const int w = image.surface.width;
    for (std::size_t i = 0; i < flipped.raster.size(); ++i) {
      // The index modulo the row's byte count tells where in its row a byte lies. For w = 10 a row
      // has 2 bytes, so byte 3 is the second of row 1 and keeps 2 bits.
      const int used = std::min(8, w - 8 * static_cast<int>(i % ((w + 7) / 8)));
      flipped.raster[i] &= static_cast<std::uint8_t>(0xFF << (8 - used));
    }
  }
  return flipped.raster;
}

TEST(SurfaceFixes, MirrorsAndRowFlipsAgreeWithPamflip) {
  // A fixed seed, so a failing format and width fail again with the same pixels.
  std::mt19937 random(7);
  for (std::uint32_t format : {kBmf1Bpp, kBmf4Bpp, kBmf8Bpp, kBmf24Bpp}) {
    // Beside the narrow rows, widths whose rows end in each of the wider
    // kernels' leftovers.
    for (int width : {1, 7, 10, 33, 97, 250, 517}) {
      const std::string what = "format " + std::to_string(format) + " width " + std::to_string(width);
      Image image = Random(format, width, 5, &random);
      // Random leaves four spare bytes at the end of a row, so the buffer's last four bytes are
      // padding that the mirror must not touch.
      const std::vector<std::uint8_t> beyond(image.bits.end() - 4, image.bits.end());
      const std::vector<std::uint8_t> mirrored = Oracle(image, "-lr");
      // The last two arguments choose the row flip and the mirror, in that order; the call further
      // down passes them the other way round and is held against -tb.
      FixMirrorSurf(&image.surface, false, true);
      EXPECT_EQ(Raster(image), mirrored) << what;
      EXPECT_EQ(std::vector<std::uint8_t>(image.bits.end() - 4, image.bits.end()), beyond)
          << what << ": the bytes past the last row's pixels";
      if (format == kBmf1Bpp && width % 8 != 0) {
        for (int y = 0; y < 5; ++y) {
          // Raster masks the fill bits away, so they need a check of their own. At width 10 the
          // mask 0xFF >> 2 covers the low six bits of byte 1, which must be zero after the mirror.
          EXPECT_EQ(image.bits[static_cast<std::size_t>(image.surface.stride) * y + width / 8] & (0xFF >> (width % 8)), 0)
              << what << ": the fill bits end the row";
        }
      }

      // Taken from the mirrored image, as the steps build on one another: mirror, then flip by the
      // top-down flag, then flip once more by argument.
      const std::vector<std::uint8_t> flipped = Oracle(image, "-tb");
      image.surface.flags = kSurfTopDown;
      FixTopdownSurf(&image.surface);
      EXPECT_EQ(Raster(image), flipped) << what;
      // The flag must be gone once the rows are turned, or a later pass over the same surface
      // would turn them back.
      EXPECT_EQ(image.surface.flags, 0) << what;
      const std::vector<std::uint8_t> flippedBack = Oracle(image, "-tb");
      FixMirrorSurf(&image.surface, true, false);
      EXPECT_EQ(Raster(image), flippedBack) << what;
    }
  }
}

// Component c of n bits is floor(c * 255 / (2^n - 1)); the fields of each
// layout from the low bits, in the order of the pixel's three bytes.
std::vector<std::uint8_t> Expected16(std::uint16_t pixel, std::uint16_t layout) {
  struct F { int shift, bits; };
  std::vector<F> fields;
  // Layouts 2, 3 and 4 give the sixth bit to the high, middle and low field in turn. Layout 1
  // falls to the default of three fives, where bit 15 belongs to no field.
  switch (layout) {
    case 2: fields = {{0, 5}, {5, 5}, {10, 6}}; break;
    case 3: fields = {{0, 5}, {5, 6}, {11, 5}}; break;
    case 4: fields = {{0, 6}, {6, 5}, {11, 5}}; break;
    default: fields = {{0, 5}, {5, 5}, {10, 5}};
  }
  std::vector<std::uint8_t> out;
  for (F f : fields) {
    const int c = pixel >> f.shift & ((1 << f.bits) - 1);
    // Integer division rounds down, and the expected bytes depend on it: 16 * 255 / 31 is 4080 /
    // 31, which gives 131 and not 132.
    out.push_back(static_cast<std::uint8_t>(c * 255 / ((1 << f.bits) - 1)));
  }
  return out;
}

TEST(SurfaceFixes, SixteenBitPixelsOfEveryLayoutBecomeTwentyFourBits) {
  for (std::uint16_t layout : {1, 2, 3, 4}) {
    std::vector<std::uint8_t> bits(2 * 65536);
    // Pixel p holds the value p, low byte first, so the 256 x 256 image contains each 16-bit value
    // once, at row p / 256 and column p % 256.
    for (std::uint32_t p = 0; p < 65536; ++p) bits[2 * p] = static_cast<std::uint8_t>(p), bits[2 * p + 1] = static_cast<std::uint8_t>(p >> 8);
    OURSURFOBJ s;
    s.width = 256, s.height = 256, s.stride = 512, s.format = kBmf16Bpp, s.layout = layout;
    s.bits = bits.data(), s.bitsSize = static_cast<std::uint32_t>(bits.size());
    std::unique_ptr<OURSURFOBJ> made;
    ASSERT_TRUE(FixSurf(&s, &made));
    // Rows grow from 512 to 768 bytes and no longer fit the caller's buffer, so the result has to
    // come back as a new surface.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->format, kBmf24Bpp);
    EXPECT_EQ(made->stride, 768);
    EXPECT_EQ(made->bitsSize, 768u * 256);
    int wrong = 0;
    // Stops after five wrong pixels of a layout, since one mistake in a conversion could otherwise
    // report thousands.
    for (std::uint32_t p = 0; p < 65536 && wrong < 5; ++p) {
      const std::uint8_t* got = made->bits + 768 * (p / 256) + 3 * (p % 256);
      if (std::vector<std::uint8_t>(got, got + 3) != Expected16(static_cast<std::uint16_t>(p), layout))
        ++wrong, ADD_FAILURE() << "layout " << layout << " pixel " << p;
    }
  }
  // Named values: five-six-five white and green, and 16 of 31 is 131.
  EXPECT_EQ(Expected16(0xFFFF, 3), (std::vector<std::uint8_t>{255, 255, 255}));
  EXPECT_EQ(Expected16(0x07E0, 3), (std::vector<std::uint8_t>{0, 255, 0}));
  EXPECT_EQ(Expected16(16, 3)[0], 131);
}

TEST(SurfaceFixes, ThirtyTwoBitsBecomeTwentyFourInPlaceWithColoursSwappedAndRowsTurned) {
  // 3 x 2, top-down, red first: rows of 12 bytes become rows of 12 (9 + pad).
  std::vector<std::uint8_t> bits = {1, 2, 3, 0xAA, 4, 5, 6, 0xAA, 7, 8, 9, 0xAA,
                                    11, 12, 13, 0xAA, 14, 15, 16, 0xAA, 17, 18, 19, 0xAA};
  OURSURFOBJ s;
  // The negative stride comes with the top-down flag; afterwards the stride must be positive and
  // the flag clear.
  s.width = 3, s.height = 2, s.stride = -12, s.format = kBmf32Bpp, s.flags = kSurfTopDown, s.swap = 1;
  s.bits = bits.data(), s.bitsSize = 24;
  std::unique_ptr<OURSURFOBJ> made;
  ASSERT_TRUE(FixSurf(&s, &made));
  // A null result means the caller's own surface and buffer were rewritten. That is possible here
  // because the 24-bit rows are no longer than the 32-bit ones.
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(s.format, kBmf24Bpp);
  EXPECT_EQ(s.stride, 12);
  EXPECT_EQ(s.bitsSize, 24u);
  EXPECT_EQ(s.flags, 0);
  EXPECT_EQ(s.swap, 0u);
  // The first row out is the second row in, with the fourth byte of a pixel dropped and the other
  // three reversed: 11, 12, 13 becomes 13, 12, 11. The three padding bytes of a row are not
  // compared.
  EXPECT_EQ(std::vector<std::uint8_t>(bits.begin(), bits.begin() + 9), (std::vector<std::uint8_t>{13, 12, 11, 16, 15, 14, 19, 18, 17}));
  EXPECT_EQ(std::vector<std::uint8_t>(bits.begin() + 12, bits.begin() + 21), (std::vector<std::uint8_t>{3, 2, 1, 6, 5, 4, 9, 8, 7}));

  // Other formats swap their palette, not their pixels.
  std::uint32_t palette[2] = {0x00112233, 0xFF445566};
  std::vector<std::uint8_t> index = {0, 1, 0, 1};
  OURSURFOBJ p;
  p.width = 4, p.height = 1, p.stride = 4, p.format = kBmf8Bpp, p.swap = 1, p.paletteCount = 2, p.palette = palette;
  p.bits = index.data(), p.bitsSize = 4;
  ASSERT_TRUE(FixSurf(&p, &made));
  // The outer two of the low three bytes change places and the top byte stays, as the 0xFF of the
  // second entry shows.
  EXPECT_EQ(palette[0], 0x00332211u);
  EXPECT_EQ(palette[1], 0xFF665544u);
  EXPECT_EQ(index, (std::vector<std::uint8_t>{0, 1, 0, 1}));
}

TEST(SurfaceFixes, RowsThatDoNotFitTheirBitsAreRefusedUntouched) {
  struct Case {
    const char* what;
    std::int32_t width, height, stride;
    std::uint32_t format, size;
  };
  // Each case breaks one rule. In the first a row of 10 bytes meets a stride of 8; in the second 3
  // rows of 4 need 12 bytes where 8 are declared; in the fourth 4 rows of 8 need 32 where 16 are.
  const Case cases[] = {
      {"stride below the row", 10, 2, 8, kBmf8Bpp, 64},
      {"rows past the size", 4, 3, 4, kBmf8Bpp, 8},
      {"32 bits with a short stride", 4, 1, 12, kBmf32Bpp, 64},
      {"16 bits past the size", 4, 4, 8, kBmf16Bpp, 16},
      {"a negative width", -4, 1, 4, kBmf8Bpp, 64},
      {"an unknown format", 4, 1, 4, 0, 64},
  };
  for (const Case& c : cases) {
    // The real buffer has 64 bytes whatever size the case declares, so a wrongly accepted surface
    // would still be worked on inside memory the test owns.
    std::vector<std::uint8_t> bits(64, 0x5A);
    OURSURFOBJ s;
    s.width = c.width, s.height = c.height, s.stride = c.stride, s.format = c.format, s.bitsSize = c.size;
    s.flags = kSurfTopDown, s.bits = bits.data();
    std::unique_ptr<OURSURFOBJ> made;
    EXPECT_FALSE(FixSurf(&s, &made)) << c.what;
    EXPECT_EQ(made, nullptr) << c.what;
    EXPECT_EQ(s.format, c.format) << c.what;
    EXPECT_EQ(bits, std::vector<std::uint8_t>(64, 0x5A)) << c.what;
  }
}

// Stands in for the server's entry and claims whatever bits it is shown as a proxy of 16 bytes,
// the size of the surface below.
std::int32_t EveryBitsAProxy(const std::uint8_t*, std::uint32_t* size) {
  *size = 16;
  return 0;
}

TEST(SurfaceFixes, AProxyOfTheImageServerIsLeftAsItIs) {
  ISSDATA server;
  server.module = HMODULE::FromValue(0x1234);  // never used as a module here
  server.GetProxySize = &EveryBitsAProxy;
  std::vector<std::uint8_t> bits(16, 0x5A);
  OURSURFOBJ s;
  // An ordinary 16-bit surface by its fields, which would be widened to 24 bits if the server did
  // not claim it. The last call of the test shows this with the same surface and no server.
  s.width = 4, s.height = 2, s.stride = 8, s.format = kBmf16Bpp, s.bits = bits.data(), s.bitsSize = 16;
  s.flags = kSurfTopDown;
  std::unique_ptr<OURSURFOBJ> made;
  EXPECT_TRUE(FixSurf(&s, &made, &server));
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(s.flags, kSurfTopDown);
  EXPECT_EQ(bits, std::vector<std::uint8_t>(16, 0x5A));
  EXPECT_TRUE(FixSurf(&s, &made, nullptr));
  EXPECT_NE(made, nullptr) << "without a server it is an ordinary surface";
}

TEST(SurfaceFixes, WideRowsSwapAndNarrowPixelByPixel) {
  // Rows of odd widths take the four-pixel steps and the pixels left over.
  std::mt19937 random(3);
  // Against steps of four pixels these widths give a remainder alone, one full step, one step with
  // three left over, and eight steps with one left over.
  for (int width : {1, 4, 7, 33}) {
    const int stride24 = ((width * 24 + 31) / 32) * 4;
    std::vector<std::uint8_t> deep(static_cast<std::size_t>(4 * width) * 2), flat(static_cast<std::size_t>(stride24) * 2);
    for (auto& b : deep) b = static_cast<std::uint8_t>(random());
    for (auto& b : flat) b = static_cast<std::uint8_t>(random());
    // The expected 24-bit image starts as a copy of the input, so its padding is expected back
    // unchanged. The expected 32-bit result starts as zeros, and its padding is left out of the
    // comparison.
    std::vector<std::uint8_t> wantDeep(deep.size()), wantFlat = flat;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < width; ++x) {
        const std::uint8_t* from = deep.data() + 4 * width * y + 4 * x;
        std::uint8_t* to = wantDeep.data() + stride24 * y + 3 * x;
        to[0] = from[2], to[1] = from[1], to[2] = from[0];  // kept and swapped
        std::swap(wantFlat[static_cast<std::size_t>(stride24 * y + 3 * x)],
                  wantFlat[static_cast<std::size_t>(stride24 * y + 3 * x + 2)]);
      }
    OURSURFOBJ a;
    a.width = width, a.height = 2, a.stride = 4 * width, a.format = kBmf32Bpp, a.swap = 1;
    a.bits = deep.data(), a.bitsSize = static_cast<std::uint32_t>(deep.size());
    std::unique_ptr<OURSURFOBJ> made;
    ASSERT_TRUE(FixSurf(&a, &made));
    // Compared by rows of 3 * width bytes at the new stride. At width 7 that is 21 bytes of every
    // 24.
    for (int y = 0; y < 2; ++y)
      EXPECT_TRUE(std::equal(deep.begin() + stride24 * y, deep.begin() + stride24 * y + 3 * width,
                             wantDeep.begin() + stride24 * y))
          << "32 bits, width " << width << " row " << y;
    OURSURFOBJ b;
    b.width = width, b.height = 2, b.stride = stride24, b.format = kBmf24Bpp, b.swap = 1;
    b.bits = flat.data(), b.bitsSize = static_cast<std::uint32_t>(flat.size());
    ASSERT_TRUE(FixSurf(&b, &made));
    EXPECT_EQ(flat, wantFlat) << "24 bits, width " << width;
  }
}

// Each width of shuffle kernels against the plain loops, on rows of every
// width up to a few of their blocks and some long ones, with padding that
// must stay.
TEST(SurfaceFixes, ShuffledRowsMatchThePlainLoops) {
  using surface_rows::Vectors;
  // The vector limit outlives the test, so the destructor puts it back to the widest on any way
  // out, for the tests that run afterwards.
  struct Restore {
    ~Restore() { surface_rows::LimitVectors(Vectors::kWide); }
  } restore;
  std::vector<int> widths;
  for (int w = 1; w <= 200; ++w) widths.push_back(w);
  for (int w : {255, 256, 257, 511, 517, 1031, 4960}) widths.push_back(w);
  const auto nothing = [](OURSURFOBJ*) {};
  for (Vectors level : {Vectors::kShuffles, Vectors::kWide}) {
    surface_rows::LimitVectors(level);
    // Asking for a level does not give it on a processor without it. Reading back what is in use
    // keeps the test from comparing some other level under this one's name.
    if (surface_rows::VectorsInUse() != level) continue;  // not on this processor
    // The same random image twice, fixed once by each.
    const auto both = [level](std::uint32_t format, int width, auto prepare, auto fix) {
      Image plain, shuffled;
      for (auto [image, use] : {std::pair{&plain, Vectors::kNone}, std::pair{&shuffled, level}}) {
        // Seeded anew for both images from width and format, so they start out equal, padding
        // included, and any later difference comes from the kernels.
        std::mt19937 random(static_cast<unsigned>(width) * 8 + format);
        *image = Random(format, width, 3, &random);
        prepare(&image->surface);
        // Set just before the fix, so that the two runs differ in nothing but the vector level.
        surface_rows::LimitVectors(use);
        fix(&image->surface);
      }
      // Compares whole buffers, so a changed padding byte fails as a wrong pixel does.
      return plain.bits == shuffled.bits;
    };
    const std::string what = level == Vectors::kWide ? "32-byte kernels, " : "16-byte kernels, ";
    for (int width : widths) {
      for (std::uint32_t format : {kBmf1Bpp, kBmf4Bpp, kBmf8Bpp, kBmf24Bpp})
        EXPECT_TRUE(both(format, width, nothing, [](OURSURFOBJ* s) { FixMirrorSurf(s, false, true); }))
            << what << "mirror, format " << format << " width " << width;
      EXPECT_TRUE(both(kBmf24Bpp, width, [](OURSURFOBJ* s) { s->swap = 1; }, [](OURSURFOBJ* s) { FixSurfColors(s); }))
          << what << "red/blue swap, width " << width;
      // Packed rows, so that each row's 24-bit form moves down onto the one before.
      EXPECT_TRUE(both(kBmf32Bpp, width, [](OURSURFOBJ* s) { s->stride = 4 * s->width; },
                       [](OURSURFOBJ* s) {
                         // Fresh for each run and not looked at: 32-bit surfaces are narrowed in
                         // the caller's buffer, which is what gets compared.
                         std::unique_ptr<OURSURFOBJ> made;
                         EXPECT_TRUE(FixSurf(s, &made));
                       }))
          << what << "32 to 24 bits, width " << width;
    }
  }
}

}  // namespace
}  // namespace gdibridge_test
