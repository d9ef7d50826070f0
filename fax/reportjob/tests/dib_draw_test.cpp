// Bitmap helpers: palettes of BMP files ImageMagick wrote, and fitted sizes.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fax/reportjob/dib_draw.h"
#include "platform/testing/shell_output.h"
#include "platform/testing/test_root.h"

namespace lumaro::test {
namespace {

// Turns ImageMagick output into packed DIBs in global memory for the palette test. Convert writes
// a file below the test root and copies it without its file header; the test owns the handle it
// gets back and frees it.
class DibDrawTest : public RootedTest {
 public:
  // A packed DIB (the BMP file without its 14-byte file header) in global
  // memory, from an ImageMagick command writing `name`.
  HGLOBAL Convert(const std::string& args, const std::string& name) {
    std::string file = root_.path() + "/" + name;
    ShellOutput("convert " + args + " 'BMP3:" + file + "' 2>&1");
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that is missing or no longer than its header gives a null handle, which the tests
    // catch with ASSERT_TRUE before they lock it.
    if (bytes.size() <= 14) return HGLOBAL{};
    HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE, bytes.size() - 14);
    std::memcpy(GlobalLock(dib), bytes.data() + 14, bytes.size() - 14);
    GlobalUnlock(dib);
    return dib;
  }
  // Asked for no entries and given no buffer, GetPaletteEntries answers the palette's size.
  static int Entries(HPALETTE palette) { return palette ? GetPaletteEntries(palette, 0, 0, nullptr) : 0; }
};

TEST_F(DibDrawTest, PalettesComeFromTheColourTableOrTheFixedCube) {
  HGLOBAL true_colour = Convert("-size 8x4 gradient:red-blue -type TrueColor", "rgb.bmp");
  ASSERT_TRUE(true_colour);
  auto* rgb = static_cast<BITMAPINFOHEADER*>(GlobalLock(true_colour));
  EXPECT_EQ(rgb->biBitCount, 24);
  EXPECT_EQ(rgb->biClrUsed, 0u);
  GlobalUnlock(true_colour);
  HPALETTE cube = MakePaletteFromDIB(true_colour);
  ASSERT_EQ(Entries(cube), 256);
  PALETTEENTRY entry{};
  // The low three bits of the index are red, the next three green, the top two blue. Steps of 32,
  // 32 and 64 turn 3, 1 and 1 into the 96, 32 and 64 expected below.
  GetPaletteEntries(cube, 75, 1, &entry);  // 75 = 3 + 8 * 1 + 64 * 1
  EXPECT_EQ(entry.peRed, 96);
  EXPECT_EQ(entry.peGreen, 32);
  EXPECT_EQ(entry.peBlue, 64);
  HGLOBAL sixteen = Convert("-size 16x4 gradient:red-blue -type Palette -colors 16", "pal.bmp");
  ASSERT_TRUE(sixteen);
  HPALETTE table = MakePaletteFromDIB(sixteen);
  auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(sixteen));
  int used = static_cast<int>(DIBNumColors(header, GlobalSize(sixteen)));
  // How many of the 16 colours are written is ImageMagick's choice, so the count is held to a
  // range and the palette compared with it.
  EXPECT_GT(used, 1);
  EXPECT_LE(used, 16);
  EXPECT_EQ(Entries(table), used);
  // A colours-used word that lies is held to what the block holds.
  header->biClrUsed = 100000;
  // What the block can hold is its size less the 40-byte header, at 4 bytes a colour.
  EXPECT_LE(DIBNumColors(header, GlobalSize(sixteen)), (GlobalSize(sixteen) - 40) / 4);
  // Another header size, or no table without 24 bits: no palette.
  header->biSize = 64;
  EXPECT_FALSE(MakePalette(header));
  // The header size is put back so that the next check depends on the 32 bits and the missing
  // colour table alone.
  header->biSize = 40;
  header->biClrUsed = 0;
  header->biBitCount = 32;
  EXPECT_FALSE(MakePalette(header, GlobalSize(sixteen)));
  GlobalUnlock(sixteen);
  for (HPALETTE p : {cube, table}) DeleteObject(p);
  GlobalFree(true_colour);
  GlobalFree(sixteen);
}

TEST(FitDibTest, BitmapsDoubleOrHalveToFitAndEmptyOnesDrawNothing) {
  struct Case {
    const char* what;
    int w, h;
    RECT rect;
    SIZE fitted;
  };
  // The expected sizes keep the bitmap's proportions and change by factors of two: 100 x 50
  // doubles once to 200 x 100 in a rectangle 100 high, and halves to 50 x 25 where only 40 are
  // free. A negative height counts by its size, and the answer is positive.
  const Case cases[] = {
      {"doubled into a wide rectangle", 100, 50, {0, 0, 400, 100}, {200, 100}},
      {"halved into a low one", 100, 50, {0, 0, 150, 40}, {50, 25}},
      {"a zero width", 0, 50, {0, 0, 400, 100}, {0, 0}},
      {"a zero height", 50, 0, {0, 0, 400, 100}, {0, 0}},
      {"an empty rectangle", 100, 50, {10, 10, 10, 60}, {0, 0}},
      {"an inverted rectangle", 100, 50, {10, 10, 0, 60}, {0, 0}},
      {"a top-down bitmap", 100, -50, {0, 0, 400, 100}, {200, 100}},
  };
  for (const Case& c : cases) {
    SIZE got = FitDIBSize(c.w, c.h, c.rect);
    EXPECT_EQ(got.cx, c.fitted.cx) << c.what;
    EXPECT_EQ(got.cy, c.fitted.cy) << c.what;
  }
}

}  // namespace
}  // namespace lumaro::test
