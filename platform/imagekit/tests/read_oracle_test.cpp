// Files the kit did not write, made by outside tools, read by the kit and
// compared pixel for pixel with those tools' own decoding.
#include <gtest/gtest.h>

#include "platform/imagekit/imagekit.h"
#include "platform/imagekit/tests/kit_test_support.h"

namespace lumaro::kit::test {
namespace {

// Puts outside-made files through one shared round: `make` writes the file, `judge` has an outside
// tool decode it to PNM, the kit loads it, and the two pixel arrays are compared. A row supplies
// both commands, so a new case needs only a new row. The test body writes photo.ppm, page.pbm,
// grey.pgm, pal.ppm and pal16.ppm first, and the commands may use those names. The judge reads the
// file `make` has just written, so that order has to stay.
struct ReadCase {
  const char* what;
  const char* file;
  const char* make;   // shell command writing `file`
  const char* judge;  // shell command writing the expected image as PNM
  // Largest difference accepted between the two decodings. Zero demands equal pixels; rows where
  // two decoders may round differently, such as JPEG, 16-bit samples and 5-6-5 fields, allow 1 to
  // 4.
  int tolerance;
  // Counts from 1 and goes to the kit through the load options.
  int page;
  int depth;          // the depth the kit holds the page at
};

// Python for the headers the tools do not write: RLE4, top-down rows.
constexpr const char* kRle4 =
    "python3 -c \"import struct;w,h=8,4;"
    "pal=b''.join(struct.pack('<BBBB',i*16,255-i*16,(i*40)%256,0) for i in range(16));"
    "rows=[bytes([0x04,0x12,0x04,0x34,0,0]),bytes([0x08,0x56,0,0]),bytes([0x03,0x78,0x05,0x9a,0,0]),bytes([0x08,0xfe,0,0])];"
    "px=b''.join(rows)+bytes([0,1]);off=14+40+64;"
    "open('rle4.bmp','wb').write(b'BM'+struct.pack('<IHHI',off+len(px),0,0,off)"
    "+struct.pack('<IiiHHIIiiII',40,w,h,1,4,2,len(px),0,0,16,0)+pal+px)\"";
// The height goes into the header as -h, which is what marks a BMP as top-down. A row is 5 * 3 =
// 15 bytes plus one zero, because BMP rows are padded to a multiple of four. Pixels start at 54,
// after the 14-byte file header and the 40-byte info header.
constexpr const char* kTopDown =
    "python3 -c \"import struct;w,h=5,3;"
    "rows=[bytes([x*50,y*100,200,]*1)for y in range(h) for x in range(w)];"
    "data=b''.join(b''.join(bytes([(x*50)%256,(y*100)%256,200]) for x in range(w))+b'\\0' for y in range(h));"
    "off=54;open('topdown.bmp','wb').write(b'BM'+struct.pack('<IHHI',off+len(data),0,0,off)"
    "+struct.pack('<IiiHHIIiiII',40,w,-h,1,24,0,len(data),0,0,0,0)+data)\"";

// The last column is the depth of the record, not of the file: 2-bit grey is held at 4 bits,
// 16-bit samples and 5-6-5 pixels at 24. Page numbers in the commands follow each tool's own
// count: tiffcp's `three.tif,2` and ImageMagick's `d3.dcx[1]` count from 0 and mean pages 3 and 2,
// while giftopnm's `--image=2` counts from 1.
const ReadCase kReadCases[] = {
    {"TIFF uncompressed RGB", "rgb.tif", "convert photo.ppm -compress none rgb.tif", "tifftopnm rgb.tif", 0, 1, 24},
    {"TIFF LZW", "lzw.tif", "tiffcp -c lzw rgb.tif lzw.tif", "tifftopnm lzw.tif", 0, 1, 24},
    {"TIFF PackBits", "pb.tif", "tiffcp -c packbits rgb.tif pb.tif", "tifftopnm pb.tif", 0, 1, 24},
    {"TIFF Group 3", "g3.tif", "convert page.pbm -compress fax g3.tif", "tifftopnm g3.tif", 0, 1, 1},
    {"TIFF Group 4", "g4.tif", "convert page.pbm -compress group4 g4.tif", "tifftopnm g4.tif", 0, 1, 1},
    {"TIFF JPEG-in-TIFF", "jpg.tif", "tiffcp -c jpeg rgb.tif jpg.tif", "convert jpg.tif ppm:-", 1, 1, 24},
    {"TIFF tiled", "tiled.tif", "tiffcp -t -w 16 -l 16 rgb.tif tiled.tif", "tifftopnm tiled.tif", 0, 1, 24},
    {"TIFF separate planes", "sep.tif", "tiffcp -p separate rgb.tif sep.tif", "tifftopnm sep.tif", 0, 1, 24},
    {"TIFF 2-bit grey", "two.tif", "convert grey.pgm -depth 2 -compress none two.tif", "tifftopnm two.tif", 0, 1, 4},
    {"TIFF 16-bit samples", "s16.tif", "convert photo.ppm -depth 16 -compress none s16.tif", "tifftopnm s16.tif", 1, 1, 24},
    {"TIFF 1-bit min-is-black", "mb.tif", "pnmtotiff -minisblack page.pbm > mb.tif", "tifftopnm mb.tif", 0, 1, 1},
    {"TIFF 1-bit min-is-white", "mw.tif", "pnmtotiff -miniswhite page.pbm > mw.tif", "tifftopnm mw.tif", 0, 1, 1},
    {"TIFF 8-bit palette", "pal.tif", "convert pal.ppm -type Palette -compress none pal.tif", "tifftopnm pal.tif", 0, 1, 8},
    {"TIFF 8-bit grey", "grey.tif", "convert grey.pgm -type Grayscale -compress none grey.tif", "tifftopnm grey.tif", 0, 1, 8},
    {"TIFF third of three pages", "three.tif",
     "convert page.pbm \\( page.pbm -flip \\) \\( page.pbm -flop \\) -compress group4 three.tif",
     "tiffcp three.tif,2 p3.tif && tifftopnm p3.tif", 0, 3, 1},
    {"BMP 1-bit", "b1.bmp", "ppmtobmp page.pbm > b1.bmp", "bmptopnm b1.bmp", 0, 1, 1},
    {"BMP 4-bit", "b4.bmp", "ppmtobmp -bpp 4 pal16.ppm > b4.bmp", "bmptopnm b4.bmp", 0, 1, 4},
    {"BMP 8-bit", "b8.bmp", "ppmtobmp -bpp 8 pal.ppm > b8.bmp", "bmptopnm b8.bmp", 0, 1, 8},
    {"BMP 16-bit 5-5-5", "b16.bmp", "convert photo.ppm -define bmp:subtype=RGB555 b16.bmp", "convert b16.bmp ppm:-", 0, 1, 16},
    {"BMP 16-bit 5-6-5 bit fields", "b565.bmp", "convert photo.ppm -define bmp:subtype=RGB565 b565.bmp",
     "convert b565.bmp ppm:-", 4, 1, 24},
    {"BMP 24-bit", "b24.bmp", "ppmtobmp photo.ppm > b24.bmp", "bmptopnm b24.bmp", 0, 1, 24},
    {"BMP 32-bit", "b32.bmp", "convert photo.ppm -alpha set -define bmp:format=bmp4 b32.bmp", "convert b32.bmp -alpha off ppm:-", 0, 1, 32},
    {"BMP RLE8", "rle8.bmp", "convert pal.ppm -type Palette -compress RLE BMP3:rle8.bmp", "convert rle8.bmp ppm:-", 0, 1, 8},
    {"BMP RLE4", "rle4.bmp", kRle4, "bmptopnm rle4.bmp", 0, 1, 4},
    {"BMP top-down", "topdown.bmp", kTopDown, "convert topdown.bmp ppm:-", 0, 1, 24},
    {"BMP V5 header", "v5.bmp", "convert photo.ppm BMP:v5.bmp", "bmptopnm v5.bmp", 0, 1, 24},
    {"BMP core header", "core.bmp", "convert pal.ppm -type Palette BMP2:core.bmp", "bmptopnm core.bmp", 0, 1, 8},
    {"PCX 1-bit", "p1.pcx", "ppmtopcx page.pbm > p1.pcx", "pcxtoppm p1.pcx", 0, 1, 1},
    {"PCX 16-colour planar", "p4.pcx", "ppmtopcx -planes 4 pal16.ppm > p4.pcx", "pcxtoppm p4.pcx", 0, 1, 4},
    {"PCX 256-colour", "p8.pcx", "ppmtopcx -8bit pal.ppm > p8.pcx", "pcxtoppm p8.pcx", 0, 1, 8},
    {"PCX 24-bit", "p24.pcx", "ppmtopcx -24bit photo.ppm > p24.pcx", "pcxtoppm p24.pcx", 0, 1, 24},
    {"DCX second of three pages", "d3.dcx",
     "convert photo.ppm \\( photo.ppm -flip \\) \\( photo.ppm -flop \\) DCX:d3.dcx", "convert 'd3.dcx[1]' ppm:-", 0, 2, 24},
    {"GIF plain", "g.gif", "pamtogif pal.ppm > g.gif", "giftopnm g.gif", 0, 1, 8},
    {"GIF interlaced", "gi.gif", "pamtogif -interlace pal.ppm > gi.gif", "giftopnm gi.gif", 0, 1, 8},
    {"GIF second of two images", "g2.gif", "convert pal16.ppm pal.ppm -scene 0 +adjoin -adjoin g2.gif",
     "giftopnm --image=2 g2.gif", 0, 2, 8},
    {"GIF 1-bit", "g1.gif", "pamtogif page.pbm > g1.gif", "giftopnm g1.gif", 0, 1, 1},
    {"JPEG grey", "jg.jpg", "cjpeg -grayscale photo.ppm > jg.jpg", "djpeg -pnm jg.jpg", 1, 1, 8},
    {"JPEG colour baseline", "jb.jpg", "cjpeg photo.ppm > jb.jpg", "djpeg -pnm jb.jpg", 1, 1, 24},
    {"JPEG progressive", "jp.jpg", "cjpeg -progressive photo.ppm > jp.jpg", "djpeg -pnm jp.jpg", 1, 1, 24},
    {"JPEG CMYK", "jc.jpg", "convert photo.ppm -colorspace CMYK jc.jpg", "convert jc.jpg -colorspace sRGB ppm:-", 3, 1, 24},
};

// googletest finds this overload by argument lookup and prints the row's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one KitTest already has.
class ReadOracleTest : public KitTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadOracleTest, KitPixelsMatchTheJudge) {
  const ReadCase& c = GetParam();
  // Widths are chosen off the byte and padding boundaries: 203 one-bit pixels end three bits into
  // a byte, and 61 pixels of 24 bits make 183 bytes, one short of a multiple of four.
  MakeFaxPage("page", 203, 97, "Fax page");
  MakePhoto("photo", 61, 43);
  // Up to 200 colours are too many for 4 bits, so pal.ppm serves the 8-bit rows; pal16.ppm fits a
  // 16-entry palette.
  Sh("ppmtopgm photo.ppm > grey.pgm && pnmquant 200 photo.ppm > pal.ppm && pnmquant 16 photo.ppm > pal16.ppm");
  // The trailing space matches commands that read rgb.tif and then name an output file. Making it
  // here lets such a row run alone or under a filter, without the first row having left the file
  // behind.
  if (std::string(c.make).find("rgb.tif ") != std::string::npos && std::string(c.file) != "rgb.tif")
    Sh("convert photo.ppm -compress none rgb.tif");
  Sh(c.make);
  Rgb expected = ParsePnm(Out(c.judge));
  // Stops a row whose tool failed or printed no image, so that it is not reported as a wrong
  // decoding by the kit.
  ASSERT_GT(expected.width, 0) << c.what << ": the judge read nothing";
  // The first field is the struct's own size. KitLoadFile takes no page argument, so the options
  // have to be set before it is called.
  KitLoadOptions options{sizeof(KitLoadOptions), c.page};
  KitSetLoadOptions(&options);
  ASSERT_EQ(KitLoadFile(Win(c.file).c_str(), &bitmap_, 0), 1) << c.what;
  // A depth of 0 would leave the depth unchecked.
  if (c.depth != 0) {
    EXPECT_EQ(bitmap_.bits_per_pixel, c.depth) << c.what;
  }
  Rgb got = RgbOf(bitmap_);
  int diff = MaxDifference(got, expected);
  // A negative difference stands for images of unequal size. It needs its own check, since -1
  // would pass the tolerance test below.
  EXPECT_GE(diff, 0) << c.what << ": size " << got.width << "x" << got.height << " against " << expected.width << "x"
                     << expected.height;
  EXPECT_LE(diff, c.tolerance) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Files, ReadOracleTest, ::testing::ValuesIn(kReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) {
                           // googletest accepts only letters, digits and underscores here, and
                           // names must be unique. "BMP 16-bit 5-6-5 bit fields" becomes
                           // "BMP_16_bit_5_6_5_bit_fields", so two rows must differ in more than
                           // punctuation.
                           std::string n = info.param.what;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
}  // namespace lumaro::kit::test
