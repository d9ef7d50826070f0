// Bitmap files that ImageMagick and netpbm write, with and without their file
// header, read back as packed DIBs and device bitmaps; bmptopnm judges the pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <sstream>

#include "platform/testing/shell_output.h"
#include "props/routineset/tests/bitmap_fixture.h"

namespace routineset_test {
namespace {

using lumaro::test::ShellOutput;

// The P6 pixels of a netpbm image.
Rgb ReadPpm(const std::string& ppm) {
  std::istringstream in(ppm);
  std::string magic;
  int max = 0;
  Rgb out;
  in >> magic >> out.width >> out.height >> max;
  in.get();
  if (magic != "P6" || max != 255) return {};
  out.bytes.resize(static_cast<std::size_t>(out.width) * out.height * 3);
  in.read(reinterpret_cast<char*>(out.bytes.data()), static_cast<std::streamsize>(out.bytes.size()));
  return in ? out : Rgb{};
}

struct Case {
  const char* what;
  const char* name;
  const char* command;  // writes the file at $OUT from the picture at $SRC
  std::uint16_t bit_count;
  std::uint32_t colors;
  std::uint32_t compression;
  std::uint32_t image_size;  // of a compressed file: the size it states, at byte 34
};

// A 37 x 23 picture: a gradient with a yellow block, so rows pad differently at every depth.
constexpr int kWidth = 37;
constexpr int kHeight = 23;
constexpr std::uint32_t kStated = 0;

const Case kCases[] = {
    {"ImageMagick BMP3, 1 bit", "im1.bmp", "convert $SRC -type bilevel -compress none BMP3:$OUT", 1, 2, 0, 184},
    {"ImageMagick BMP3, 4 bits", "im4.bmp", "convert $SRC -colors 16 -type palette -compress none BMP3:$OUT", 4, 16,
     0, 460},
    {"ImageMagick BMP3, 8 bits", "im8.bmp", "convert $SRC -type palette -compress none BMP3:$OUT", 8, 256, 0, 920},
    {"ImageMagick BMP3, 8 bits, run-length coded", "imrle.bmp", "convert $SRC -type palette -compress RLE BMP3:$OUT", 8,
     256, BI_RLE8, kStated},
    {"ImageMagick BMP3, 24 bits", "im24.bmp", "convert $SRC -type truecolor -compress none BMP3:$OUT", 24, 0, 0, 2576},
    {"ImageMagick BMP2, core header, 256 colours", "imcore.bmp", "convert $SRC -type palette BMP2:$OUT", 8, 256, 0, 920},
    {"netpbm, Windows, 24 bits", "nw24.bmp", "pngtopnm $SRC | ppmtobmp -windows -bpp 24 > $OUT", 24, 0, 0, 2576},
    {"netpbm, OS/2, 24 bits", "nos2.bmp", "pngtopnm $SRC | ppmtobmp -os2 -bpp 24 > $OUT", 24, 0, 0, 2576},
    {"netpbm, OS/2, 8 bits", "nos2_8.bmp", "pngtopnm $SRC | ppmtobmp -os2 -bpp 8 > $OUT", 8, 256, 0, 920},
    {"netpbm, 1 bit", "nw1.bmp", "pngtopnm $SRC | ppmtopgm | pamditherbw | pamtopnm | ppmtobmp -windows -bpp 1 > $OUT", 1,
     2, 0, 184},
    {"netpbm, 4 bits", "nw4.bmp", "pngtopnm $SRC | pnmquant 16 | ppmtobmp -windows -bpp 4 > $OUT", 4, 16, 0, 460},
    {"netpbm, 8 bits", "nw8.bmp", "pngtopnm $SRC | pnmquant 16 | ppmtobmp -windows -bpp 8 > $OUT", 8, 256, 0, 920},
};

class BitmapOracle : public BitmapFileTest {
 protected:
  void SetUp() override {
    source_ = root_.path() + "/picture.png";
    std::string drawn = ShellOutput("convert -size " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                                    " gradient:red-blue -fill yellow -draw 'rectangle 3,3 12,9' '" + source_ +
                                    "' 2>&1 && echo ok");
    ASSERT_EQ(drawn, "ok\n");
  }
  // Writes the case's file and the same without its first 14 bytes.
  void Write(const Case& c) {
    std::string out = HostFile(c.name);
    std::string command = std::string("SRC='") + source_ + "' OUT='" + out + "'; " + c.command + " 2>/dev/null";
    ShellOutput(command);
    ShellOutput("tail -c +15 '" + out + "' > '" + HostFile(std::string("bare_") + c.name) + "'");
  }
  // The image size the file states, as its bytes hold it.
  std::uint32_t StatedImageSize(const Case& c) {
    std::ifstream in(HostFile(c.name), std::ios::binary);
    std::uint8_t bytes[4] = {};
    in.seekg(34);
    in.read(reinterpret_cast<char*>(bytes), 4);
    return lumaro::LoadLE32(bytes);
  }
  std::string source_;
};

TEST_F(BitmapOracle, HeadersAndColourTablesReadAsPackedDibs) {
  for (const Case& c : kCases) {
    Write(c);
    for (std::string prefix : {"", "bare_"}) {
      std::string what = std::string(c.what) + (prefix.empty() ? "" : ", without its file header");
      DibBlock dib = ReadDIBFile(WindowsFile(prefix + c.name).c_str(), TRUE);
      ASSERT_FALSE(dib.empty()) << what;
      InfoHeader h = HeaderOf(dib);
      EXPECT_EQ(h.size, 40u) << what;
      EXPECT_EQ(h.width, kWidth) << what;
      EXPECT_EQ(std::abs(h.height), kHeight) << what;
      EXPECT_EQ(h.planes, 1) << what;
      EXPECT_EQ(h.bit_count, c.bit_count) << what;
      EXPECT_EQ(h.compression, c.compression) << what;
      EXPECT_EQ(h.colors_used, c.colors) << what;
      const std::uint32_t image_size = c.image_size == kStated ? StatedImageSize(c) : c.image_size;
      EXPECT_GT(image_size, 0u) << what;
      EXPECT_EQ(h.image_size, image_size) << what;
      EXPECT_EQ(dib.size(), 40 + 4 * c.colors + image_size) << what;
      // The table in 4-byte entries, the fourth byte 0 even where the file had 3.
      for (std::uint32_t i = 0; i < c.colors; ++i) ASSERT_EQ(dib[40 + 4 * i + 3], 0) << what << ", entry " << i;

      DibBlock header_only = ReadDIBFile(WindowsFile(prefix + c.name).c_str(), FALSE);
      EXPECT_EQ(header_only, DibBlock(dib.begin(), dib.begin() + 40 + 4 * c.colors)) << what;
    }
  }
}

TEST_F(BitmapOracle, DeviceBitmapsHoldThePixelsBmptopnmReads) {
  for (const Case& c : kCases) {
    Write(c);
    // bmptopnm reads no run-length coding; ImageMagick's reader judges that file.
    const std::string file = "'" + HostFile(c.name) + "'";
    Rgb judged = ReadPpm(ShellOutput(c.compression ? "convert " + file + " ppm:- 2>/dev/null"
                                                   : "bmptopnm " + file + " 2>/dev/null | ppmtoppm"));
    ASSERT_EQ(judged.width, kWidth) << c.what;
    for (std::string prefix : {"", "bare_"}) {
      std::string what = std::string(c.what) + (prefix.empty() ? "" : ", without its file header");
      HPALETTE palette = HPALETTE::FromValue(1);
      HBITMAP bitmap = LoadBitmapFileForScreen(WindowsFile(prefix + c.name).c_str(), &palette, TRUE);
      ASSERT_TRUE(bitmap) << what;
      EXPECT_TRUE(palette) << what << ": the table's palette, or the halftone one without a table";
      if (c.colors) {
        EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), c.colors) << what;
      }
      Rgb read = PixelsOf(bitmap);
      EXPECT_EQ(read.width, judged.width) << what;
      EXPECT_EQ(read.height, judged.height) << what;
      EXPECT_TRUE(read.bytes == judged.bytes) << what;
      DeleteObject(bitmap);
      DeleteObject(palette);
    }
  }
}

TEST_F(BitmapOracle, APaletteComesFromTheTableAlone) {
  const Case& c = kCases[5];  // the core header's 3-byte entries
  Write(c);
  HPALETTE palette = LoadPaletteFromFile(WindowsFile(c.name).c_str());
  ASSERT_TRUE(palette);
  ASSERT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 256u);
  // The file's own 3-byte entries after its 14-byte file header and 12-byte core header.
  std::ifstream in(HostFile(c.name), std::ios::binary);
  std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(file.size(), 26u + 768u);
  PALETTEENTRY entries[256];
  GetPaletteEntries(palette, 0, 256, entries);
  for (int i = 0; i < 256; ++i) {
    const auto* entry = reinterpret_cast<const std::uint8_t*>(&file[26 + 3 * i]);
    EXPECT_EQ(entries[i].peBlue, entry[0]) << i;
    EXPECT_EQ(entries[i].peGreen, entry[1]) << i;
    EXPECT_EQ(entries[i].peRed, entry[2]) << i;
  }
  DeleteObject(palette);
  EXPECT_FALSE(LoadPaletteFromFile(WindowsFile("none.bmp").c_str()));
  Write(kCases[4]);
  EXPECT_FALSE(LoadPaletteFromFile(WindowsFile(kCases[4].name).c_str())) << "24 bits: no table";
}

}  // namespace
}  // namespace routineset_test
