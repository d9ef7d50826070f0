// Bitmap files whose headers lie are refused whole; those that only look
// unusual load. Each file is made byte by byte from one small good file.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "props/routineset/tests/bitmap_fixture.h"

namespace routineset_test {
namespace {

// Field offsets of the good file: file header, then the 40-byte header at 14.
constexpr std::size_t kBitsOffset = 10;
constexpr std::size_t kHeaderSize = 14;
constexpr std::size_t kWidth = 18;
constexpr std::size_t kHeight = 22;
constexpr std::size_t kPlanes = 26;
constexpr std::size_t kBitCount = 28;
constexpr std::size_t kCompression = 30;
constexpr std::size_t kImageSize = 34;
constexpr std::size_t kColorsUsed = 46;
constexpr std::size_t kTableAt = 54;
constexpr std::size_t kGoodBitsAt = kTableAt + 4 * 4;

// 5 x 3 pixels of 8 bits with a table of 4 colours used: pixel (x, y) of the
// top row first is colour (x + y) % 4, colour i being red 40 i, green 255 - 40 i, blue i.
std::vector<std::uint8_t> GoodFile() {
  std::vector<std::uint8_t> f;
  lumaro::ByteWriter w(f);
  w.U8('B');
  w.U8('M');
  w.LE32(static_cast<std::uint32_t>(kGoodBitsAt + 24));
  w.LE32(0);
  w.LE32(static_cast<std::uint32_t>(kGoodBitsAt));
  w.LE32(40);
  w.LE32(5);
  w.LE32(3);
  w.LE16(1);
  w.LE16(8);
  w.LE32(0);
  w.LE32(0);
  w.LE32(2835);
  w.LE32(2835);
  w.LE32(4);
  w.LE32(0);
  for (int i = 0; i < 4; ++i) {
    w.U8(static_cast<std::uint8_t>(i));
    w.U8(static_cast<std::uint8_t>(255 - 40 * i));
    w.U8(static_cast<std::uint8_t>(40 * i));
    w.U8(0);
  }
  for (int row = 2; row >= 0; --row) {  // bottom-up: the last row first
    for (int x = 0; x < 5; ++x) w.U8(static_cast<std::uint8_t>((x + row) % 4));
    w.Zeros(3);
  }
  return f;
}

// The same picture in a 12-byte core header with 3-byte entries (all 256 of 8 bits).
std::vector<std::uint8_t> GoodCoreFile() {
  std::vector<std::uint8_t> f;
  lumaro::ByteWriter w(f);
  const std::uint32_t bits_at = 14 + 12 + 256 * 3;
  w.U8('B');
  w.U8('M');
  w.LE32(bits_at + 24);
  w.LE32(0);
  w.LE32(bits_at);
  w.LE32(12);
  w.LE16(5);
  w.LE16(3);
  w.LE16(1);
  w.LE16(8);
  for (int i = 0; i < 256; ++i) {
    w.U8(static_cast<std::uint8_t>(i));
    w.U8(static_cast<std::uint8_t>(255 - 40 * i));
    w.U8(static_cast<std::uint8_t>(40 * i));
  }
  for (int row = 2; row >= 0; --row) {
    for (int x = 0; x < 5; ++x) w.U8(static_cast<std::uint8_t>((x + row) % 4));
    w.Zeros(3);
  }
  return f;
}

using Edit = std::function<void(std::vector<std::uint8_t>&)>;

Edit Set32(std::size_t at, std::uint32_t value) {
  return [=](std::vector<std::uint8_t>& f) { lumaro::StoreLE32(&f[at], value); };
}
Edit Set16(std::size_t at, std::uint16_t value) {
  return [=](std::vector<std::uint8_t>& f) { lumaro::StoreLE16(&f[at], value); };
}
Edit CutTo(std::size_t size) {
  return [=](std::vector<std::uint8_t>& f) { f.resize(size); };
}
Edit Both(Edit a, Edit b) {
  return [=](std::vector<std::uint8_t>& f) {
    a(f);
    b(f);
  };
}

struct Hostile {
  const char* what;
  bool core;  // made from the core-header file
  Edit edit;
};

TEST_F(BitmapFileTest, LyingHeadersAreRefusedAndNothingIsDrawnFromThem) {
  const std::uint32_t good_size = static_cast<std::uint32_t>(GoodFile().size());
  const Hostile cases[] = {
      {"a header size of 64", false, Set32(kHeaderSize, 64)},
      {"a header size of 0", false, Set32(kHeaderSize, 0)},
      {"a width of 0", false, Set32(kWidth, 0)},
      {"a negative width", false, Set32(kWidth, static_cast<std::uint32_t>(-5))},
      {"a width above 32767", false, Set32(kWidth, 32768)},
      {"a height of 0", false, Set32(kHeight, 0)},
      {"a height above 32767", false, Set32(kHeight, 32768)},
      {"a top-down height above 32767", false, Set32(kHeight, static_cast<std::uint32_t>(-32768))},
      {"the most negative height", false, Set32(kHeight, 0x80000000u)},
      {"a bit count of 3", false, Set16(kBitCount, 3)},
      {"a bit count of 0", false, Set16(kBitCount, 0)},
      {"2 planes", false, Set16(kPlanes, 2)},
      {"4 colours used at 1 bit", false, Set16(kBitCount, 1)},
      {"300 colours used at 8 bits", false, Set32(kColorsUsed, 300)},
      {"257 colours used at 24 bits", false, Both(Set16(kBitCount, 24), Set32(kColorsUsed, 257))},
      {"a huge colours used", false, Set32(kColorsUsed, 0x40000000u)},
      {"the largest sides at 32 bits: 4 GB of bits the file does not hold", false,
       Both(Both(Set32(kWidth, 32767), Set32(kHeight, 32767)), Both(Set16(kBitCount, 32), Set32(kColorsUsed, 0)))},
      {"the largest top-down sides at 32 bits", false,
       Both(Both(Set32(kWidth, 32767), Set32(kHeight, static_cast<std::uint32_t>(-32767))),
            Both(Set16(kBitCount, 32), Set32(kColorsUsed, 0)))},
      {"a stated image size smaller than its rows", false, Set32(kImageSize, 4)},
      {"a stated image size beyond the file", false, Set32(kImageSize, 1000)},
      {"a run-length image stated as 0 bytes", false, Set32(kCompression, BI_RLE8)},
      {"bits inside the file header", false, Set32(kBitsOffset, 4)},
      {"bits inside the information header", false, Set32(kBitsOffset, 20)},
      {"bits inside the colour table", false, Set32(kBitsOffset, kTableAt + 8)},
      {"bits past the file", false, Set32(kBitsOffset, good_size + 1)},
      {"bits at the end of the file", false, Set32(kBitsOffset, good_size)},
      {"a bits offset of 4 GB", false, Set32(kBitsOffset, 0xFFFFFFFFu)},
      {"cut inside the file header", false, CutTo(10)},
      {"cut inside the information header", false, CutTo(30)},
      {"cut inside the colour table", false, CutTo(kTableAt + 6)},
      {"one byte short of the bits", false, CutTo(good_size - 1)},
      {"a core header with a width of 0", true, Set16(18, 0)},
      {"a core header with a bit count of 2", true, Set16(24, 2)},
      {"a core header cut inside its table", true, CutTo(14 + 12 + 100)},
      {"bits inside the core header's table", true, Set32(kBitsOffset, 14 + 12 + 3 * 255)},
  };
  int n = 0;
  for (const Hostile& c : cases) {
    std::vector<std::uint8_t> file = c.core ? GoodCoreFile() : GoodFile();
    c.edit(file);
    std::string name = "hostile" + std::to_string(n++) + ".bmp";
    WriteFile(name, file);
    const std::string path = WindowsFile(name);
    EXPECT_TRUE(ReadDIBFile(path.c_str(), TRUE).empty()) << c.what;
    EXPECT_TRUE(ReadDIBFile(path.c_str(), FALSE).empty()) << c.what << ", header alone";
    HPALETTE palette = HPALETTE::FromValue(1);
    EXPECT_FALSE(LoadBitmapFileForScreen(path.c_str(), &palette, TRUE)) << c.what;
    EXPECT_FALSE(palette) << c.what;
    EXPECT_FALSE(LoadPaletteFromFile(path.c_str())) << c.what;
    // Without its file header the same lie is refused too (an edit of the
    // file header alone leaves a good bare file).
    const std::vector<std::uint8_t> good = GoodFile();
    if (!c.core && file.size() > 14 && !std::equal(file.begin() + 14, file.end(), good.begin() + 14, good.end())) {
      WriteFile("bare_" + name, std::vector<std::uint8_t>(file.begin() + 14, file.end()));
      EXPECT_TRUE(ReadDIBFile(WindowsFile("bare_" + name).c_str(), TRUE).empty()) << c.what << ", without file header";
    }
  }
}

struct Unusual {
  const char* what;
  bool core;
  Edit edit;
  std::int32_t height;      // as the packed DIB holds it
  std::uint32_t colors;     // colours used in the packed DIB
  std::uint32_t image_size;
  bool top_row_first;
};

TEST_F(BitmapFileTest, UnusualButTruthfulFilesLoad) {
  // A top-down file: its rows as they come are the top first.
  auto top_down = [](std::vector<std::uint8_t>& f) {
    lumaro::StoreLE32(&f[kHeight], static_cast<std::uint32_t>(-3));
    for (int row = 0; row < 3; ++row) {
      for (int x = 0; x < 5; ++x) f[kGoodBitsAt + 8 * row + x] = static_cast<std::uint8_t>((x + row) % 4);
    }
  };
  auto gap = [](std::vector<std::uint8_t>& f) {
    f.insert(f.begin() + kGoodBitsAt, 6, 0xEE);
    lumaro::StoreLE32(&f[kBitsOffset], static_cast<std::uint32_t>(kGoodBitsAt + 6));
  };
  const Unusual cases[] = {
      {"4 colours used at 8 bits", false, [](std::vector<std::uint8_t>&) {}, 3, 4, 24, false},
      {"a top-down height, sized by its magnitude", false, top_down, -3, 4, 24, true},
      {"bytes between the table and the bits", false, gap, 3, 4, 24, false},
      {"a stated image size with padding after the rows", false,
       Both(Set32(kImageSize, 30), [](std::vector<std::uint8_t>& f) { f.resize(f.size() + 6, 0); }), 3, 4, 30, false},
      {"a core header with 256 colours", true, [](std::vector<std::uint8_t>&) {}, 3, 256, 24, false},
  };
  for (const Unusual& c : cases) {
    std::vector<std::uint8_t> file = c.core ? GoodCoreFile() : GoodFile();
    c.edit(file);
    WriteFile("unusual.bmp", file);
    DibBlock dib = ReadDIBFile(WindowsFile("unusual.bmp").c_str(), TRUE);
    ASSERT_FALSE(dib.empty()) << c.what;
    InfoHeader h = HeaderOf(dib);
    EXPECT_EQ(h.size, 40u) << c.what;
    EXPECT_EQ(h.width, 5) << c.what;
    EXPECT_EQ(h.height, c.height) << c.what;
    EXPECT_EQ(h.colors_used, c.colors) << c.what;
    EXPECT_EQ(h.image_size, c.image_size) << c.what;
    EXPECT_EQ(dib.size(), 40 + 4 * c.colors + c.image_size) << c.what;

    HPALETTE palette;
    HBITMAP bitmap = LoadBitmapFileForScreen(WindowsFile("unusual.bmp").c_str(), &palette, TRUE);
    ASSERT_TRUE(bitmap) << c.what;
    EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), c.colors) << c.what;
    Rgb rgb = PixelsOf(bitmap);
    ASSERT_EQ(rgb.bytes.size(), 5u * 3 * 3) << c.what;
    // Top row: colours 0 1 2 3 0; bottom row: 2 3 0 1 2.
    const std::uint8_t top[] = {0, 255, 0, 40, 215, 1, 80, 175, 2, 120, 135, 3, 0, 255, 0};
    const std::uint8_t bottom[] = {80, 175, 2, 120, 135, 3, 0, 255, 0, 40, 215, 1, 80, 175, 2};
    EXPECT_TRUE(std::equal(top, top + 15, rgb.bytes.begin())) << c.what << ": the top row";
    EXPECT_TRUE(std::equal(bottom, bottom + 15, rgb.bytes.begin() + 30)) << c.what << ": the bottom row";
    DeleteObject(bitmap);
    DeleteObject(palette);
  }
}

TEST_F(BitmapFileTest, ACompressedImageTakesItsStatedSize) {
  std::vector<std::uint8_t> file = GoodFile();
  Set32(kCompression, BI_BITFIELDS)(file);
  Set32(kImageSize, 10)(file);
  WriteFile("fields.bmp", file);
  DibBlock dib = ReadDIBFile(WindowsFile("fields.bmp").c_str(), TRUE);
  ASSERT_EQ(dib.size(), 40u + 16 + 10);
  EXPECT_EQ(HeaderOf(dib).compression, static_cast<std::uint32_t>(BI_BITFIELDS));
  HPALETTE palette;
  EXPECT_FALSE(LoadBitmapFileForScreen(WindowsFile("fields.bmp").c_str(), &palette, TRUE))
      << "bit fields at 8 bits draw nothing";
  Set32(kCompression, BI_RLE8)(file);
  Set32(kImageSize, 1)(file);
  WriteFile("rle.bmp", file);
  EXPECT_EQ(ReadDIBFile(WindowsFile("rle.bmp").c_str(), TRUE).size(), 40u + 16 + 1) << "run-length codes as stated";
}

TEST_F(BitmapFileTest, MissingNamesFilesAndDevicesGiveNothing) {
  HPALETTE palette = HPALETTE::FromValue(1);
  EXPECT_FALSE(LoadBitmapFile(nullptr, GetDC(HWND{}), &palette, TRUE));
  EXPECT_FALSE(palette) << "cleared when a palette is asked for";
  WriteFile("good.bmp", GoodFile());
  EXPECT_FALSE(LoadBitmapFile(WindowsFile("good.bmp").c_str(), HDC{}, &palette, TRUE)) << "no device context";
  EXPECT_FALSE(LoadBitmapFileForScreen(WindowsFile("absent.bmp").c_str(), &palette, TRUE));
  EXPECT_TRUE(ReadDIBFile(nullptr, TRUE).empty());
}

}  // namespace
}  // namespace routineset_test
