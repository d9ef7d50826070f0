// Outside tools judge our files, and our decoders read theirs: libtiff's tools,
// netpbm and ImageMagick.
#include <gtest/gtest.h>

#include "devsupport/codecbox/tests/page_fixtures.h"

namespace codecbox::test {
namespace {

// Rows of a netpbm file as bilevel rows (1 = black), from P4, P5 or P6.
std::vector<Bytes> AsBilevel(const Pnm& p) {
  if (p.kind == 4) return p.rows;
  std::vector<Bytes> out;
  const std::uint32_t step = p.kind == 6 ? 3 : 1;
  for (const auto& r : p.rows) {
    Bytes b((p.width + 7) / 8, 0);
    for (std::uint32_t x = 0; x < p.width; ++x) {
      if (r[x * step] < p.maxval / 2) b[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    out.push_back(b);
  }
  return out;
}

Pnm Read(const std::string& command) {
  std::string out;
  EXPECT_EQ(RunCommand(command, &out), 0) << command;
  Pnm p;
  EXPECT_TRUE(ParsePnm(Bytes(out.begin(), out.end()), &p)) << command;
  return p;
}

TEST(TiffOracle, LibtiffReadsOurFaxPage) {
  TempDir dir;
  const auto rows = MakeRows(1728, 2200, 1);
  const PageRun run = EncodeRows(kCodingTiff, rows, 1728, 1, 0, 4096, 200);
  ASSERT_TRUE(run.gotEnd);
  const std::string file = dir.Path("page.tif");
  WriteFile(file, run.Patched());
  std::string info;
  ASSERT_EQ(RunCommand("tiffinfo " + file + " 2>&1", &info), 0) << info;
  EXPECT_NE(info.find("Image Width: 1728 Image Length: 2200"), std::string::npos) << info;
  EXPECT_NE(info.find("Bits/Sample: 1"), std::string::npos) << info;
  EXPECT_EQ(info.find("Warning"), std::string::npos) << info;
  std::string dump;
  ASSERT_EQ(RunCommand("tiffdump " + file + " 2>&1", &dump), 0);
  EXPECT_NE(dump.find("StripByteCounts (279) LONG (4) 1<475200>"), std::string::npos) << dump;
  EXPECT_NE(dump.find("RowsPerStrip (278) LONG (4) 1<2200>"), std::string::npos) << dump;
  const Pnm p = Read("tifftopnm " + file + " 2>/dev/null");
  ASSERT_EQ(p.width, 1728u);
  EXPECT_EQ(AsBilevel(p), rows);
}

TEST(TiffOracle, GreyPageReadsBackWithWhiteAsWhite) {
  TempDir dir;
  const auto rows = MakeRows(300, 40, 8);
  WriteFile(dir.Path("grey.tif"), EncodeRows(kCodingTiff, rows, 300, 8, 40).data);
  const Pnm p = Read("tifftopnm " + dir.Path("grey.tif") + " 2>/dev/null");
  EXPECT_EQ(p.kind, 5);
  EXPECT_EQ(p.rows, rows);
}

TEST(BmpOracle, NetpbmReadsOurBilevelGreyAndColourFiles) {
  TempDir dir;
  for (std::uint32_t bpp : {1u, 8u, 24u}) {
    const std::uint32_t width = 203;  // rows need padding to 4 bytes
    const auto rows = MakeRows(width, 31, bpp);
    const PageRun run = EncodeRows(kCodingBmp, rows, width, bpp, 0, 4096, 300);
    ASSERT_TRUE(run.gotEnd);
    const std::string file = dir.Path("p" + std::to_string(bpp) + ".bmp");
    WriteFile(file, run.Patched());
    const Pnm p = Read("bmptopnm " + file + " 2>/dev/null");
    ASSERT_EQ(p.width, width);
    ASSERT_EQ(p.height, 31u);
    if (bpp == 1) {
      EXPECT_EQ(AsBilevel(p), rows);
    } else if (bpp == 8) {
      // Grey 0xFF is white: the file shows the page as it is.
      for (std::uint32_t y = 0; y < 31; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
          const std::uint8_t v = p.kind == 5 ? p.rows[y][x] : p.rows[y][3 * x];
          ASSERT_EQ(v, rows[y][x]) << x << "," << y;
        }
      }
    } else {
      ASSERT_EQ(p.kind, 6);
      for (std::uint32_t y = 0; y < 31; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
          // Rows go in as blue, green, red.
          ASSERT_EQ(p.rows[y][3 * x], rows[y][3 * x + 2]);
          ASSERT_EQ(p.rows[y][3 * x + 1], rows[y][3 * x + 1]);
          ASSERT_EQ(p.rows[y][3 * x + 2], rows[y][3 * x]);
        }
      }
    }
  }
}

TEST(BmpOracle, WeReadImageMagickFiles) {
  TempDir dir;
  // Colour, stored bottom-up.
  const auto rgb = MakeRows(77, 23, 24);
  WriteFile(dir.Path("c.ppm"), MakePnm(6, 77, rgb));
  ASSERT_EQ(RunCommand("convert " + dir.Path("c.ppm") + " -type TrueColor -compress None BMP3:" +
                       dir.Path("c.bmp")), 0);
  const PageRun c = DecodeFile(kCodingBmp, ReadFile(dir.Path("c.bmp")), 4096, 24);
  ASSERT_TRUE(c.gotEnd);
  ASSERT_EQ(c.data.size(), 23u * 231);
  for (std::uint32_t y = 0; y < 23; ++y) {
    for (std::uint32_t x = 0; x < 77; ++x) {
      ASSERT_EQ(c.data[y * 231 + 3 * x], rgb[y][3 * x + 2]) << x << "," << y;
      ASSERT_EQ(c.data[y * 231 + 3 * x + 2], rgb[y][3 * x]) << x << "," << y;
    }
  }
  // Grey with every level: a full 256-entry palette.
  std::vector<Bytes> grey;
  for (int y = 0; y < 9; ++y) {
    Bytes r(256);
    for (int x = 0; x < 256; ++x) r[x] = static_cast<std::uint8_t>((x * 7 + y * 13) & 0xFF);
    grey.push_back(r);
  }
  WriteFile(dir.Path("g.pgm"), MakePnm(5, 256, grey));
  ASSERT_EQ(RunCommand("convert " + dir.Path("g.pgm") + " +dither -type Palette -compress None BMP3:" +
                       dir.Path("g.bmp")), 0);
  const Bytes file = ReadFile(dir.Path("g.bmp"));
  ASSERT_GT(file.size(), 1078u);
  ASSERT_EQ(lumaro::LoadLE16(&file[28]), 8);
  const PageRun g = DecodeFile(kCodingBmp, file, 200, 8);
  ASSERT_TRUE(g.gotEnd);
  EXPECT_EQ(g.data, JoinRows(grey));
}

// A grey picture of `levels` distinct values, in no order a palette writer
// would keep.
std::vector<Bytes> GreyLevels(std::uint32_t width, std::uint32_t height, std::uint32_t levels) {
  std::vector<Bytes> rows;
  for (std::uint32_t y = 0; y < height; ++y) {
    Bytes r(width);
    for (std::uint32_t x = 0; x < width; ++x) r[x] = static_cast<std::uint8_t>(((x * 7 + y * 3) % levels) * 251 / levels);
    rows.push_back(r);
  }
  return rows;
}

TEST(BmpOracle, WeReadTheirPalettes) {
  // ppmtobmp writes 1-bit files black first, and 4- and 8-bit files with the
  // colours in the order it met them; ImageMagick orders its own way.
  TempDir dir;
  const std::uint32_t width = 61, height = 13;
  const auto bits = MakeRows(width, height, 1);
  WriteFile(dir.Path("b.pbm"), MakePnm(4, width, bits));
  struct Case {
    const char* what;
    std::string command;  // makes out.bmp
    std::uint32_t bpp;
    std::vector<Bytes> expected;
  };
  const auto few = GreyLevels(width, height, 11), many = GreyLevels(width, height, 100);
  WriteFile(dir.Path("few.pgm"), MakePnm(5, width, few));
  WriteFile(dir.Path("many.pgm"), MakePnm(5, width, many));
  const std::string out = dir.Path("out.bmp");
  const Case cases[] = {
      {"ppmtobmp 1 bit", "ppmtobmp " + dir.Path("b.pbm") + " > " + out, 1, bits},
      {"ImageMagick 1 bit", "convert " + dir.Path("b.pbm") + " -type Bilevel -compress None BMP3:" + out, 1, bits},
      {"ppmtobmp 4 bits", "ppmtobmp " + dir.Path("few.pgm") + " > " + out, 4, few},
      {"ImageMagick 4 bits", "convert " + dir.Path("few.pgm") + " -colors 16 -compress None BMP3:" + out, 4, few},
      {"ppmtobmp 8 bits", "ppmtobmp " + dir.Path("many.pgm") + " > " + out, 8, many},
      {"ImageMagick 8 bits, version 5 header",
       "convert " + dir.Path("many.pgm") + " +dither -type Palette -compress None BMP:" + out, 8, many},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(RunCommand(c.command + " 2>/dev/null"), 0);
    const Bytes file = ReadFile(out);
    ASSERT_GT(file.size(), 54u);
    ASSERT_EQ(lumaro::LoadLE16(&file[28]), c.bpp);
    for (DWORD record : {DWORD{64}, DWORD{4096}}) {
      const PageRun run = DecodeFile(kCodingBmp, file, record, c.bpp);
      ASSERT_TRUE(run.gotEnd);
      EXPECT_FALSE(run.allResults & kCvtDataError);
      EXPECT_EQ(run.data, JoinRows(c.expected)) << record;
    }
  }
}

TEST(PcxOracle, NetpbmReadsOurBilevelFile) {
  TempDir dir;
  for (std::uint32_t width : {1728u, 203u}) {
    const auto rows = MakeRows(width, 57, 1);
    const PageRun run = EncodeRows(kCodingPcx, rows, width, 1, 0, 300);
    ASSERT_TRUE(run.gotEnd);
    WriteFile(dir.Path("p.pcx"), run.Patched());
    const Pnm p = Read("pcxtoppm " + dir.Path("p.pcx") + " 2>/dev/null");
    ASSERT_EQ(p.width, width);
    ASSERT_EQ(p.height, 57u);
    EXPECT_EQ(AsBilevel(p), rows) << width;
  }
}

// A 1-bit PCX file whose plane lines are padded to an even count of bytes, as
// the format asks, with the bits past the width set as some writers leave them.
Bytes PaddedPcx(std::uint32_t width, const std::vector<Bytes>& rows) {
  const std::uint32_t line = ((width + 15) / 16) * 2;
  Bytes f(128, 0);
  f[0] = 10, f[1] = 5, f[2] = 1, f[3] = 1;
  lumaro::StoreLE16(&f[8], static_cast<std::uint16_t>(width - 1));
  lumaro::StoreLE16(&f[10], static_cast<std::uint16_t>(rows.size() - 1));
  f[16 + 3] = f[16 + 4] = f[16 + 5] = 0xFF;
  f[65] = 1;
  lumaro::StoreLE16(&f[66], static_cast<std::uint16_t>(line));
  for (const Bytes& r : rows) {
    Bytes stored(line, 0x00);
    for (std::size_t i = 0; i < r.size(); ++i) stored[i] = static_cast<std::uint8_t>(~r[i]);  // 1 is white
    if (width % 8) stored[r.size() - 1] &= static_cast<std::uint8_t>(0xFF00 >> (width % 8));  // pad bits black
    for (std::uint8_t b : stored) {
      f.push_back(0xC1);  // every byte as a run of one
      f.push_back(b);
    }
  }
  return f;
}

TEST(PcxOracle, WeReadNetpbmBilevelFiles) {
  TempDir dir;
  for (std::uint32_t width : {1728u, 100u, 203u, 9u}) {
    const auto rows = MakeRows(width, 40, 1);
    WriteFile(dir.Path("b.pbm"), MakePnm(4, width, rows));
    ASSERT_EQ(RunCommand("ppmtopcx " + dir.Path("b.pbm") + " > " + dir.Path("b.pcx") + " 2>/dev/null"), 0);
    // Netpbm reads a file padded to even lines as the same page.
    WriteFile(dir.Path("padded.pcx"), PaddedPcx(width, rows));
    ASSERT_EQ(AsBilevel(Read("pcxtoppm " + dir.Path("padded.pcx") + " 2>/dev/null")), rows) << width;
    for (const char* name : {"b.pcx", "padded.pcx"}) {
      const Bytes file = ReadFile(dir.Path(name));
      for (DWORD size : {40u, 4096u}) {
        const PageRun run = DecodeFile(kCodingPcx, file, size, 1);
        ASSERT_TRUE(run.gotEnd) << name << " " << width;
        EXPECT_FALSE(run.allResults & kCvtDataError) << name << " " << width;
        EXPECT_EQ(run.format.first.width, width);
        EXPECT_EQ(run.data, JoinRows(rows)) << name << " " << width << " " << size;
      }
    }
  }
}

TEST(PcxOracle, FourPlanePagesRoundTrip) {
  const auto rows = MakeRows(99, 20, 4, /*pcxLevels=*/true);
  const PageRun enc = EncodeRows(kCodingPcx, rows, 99, 4, 20);
  const PageRun dec = DecodeFile(kCodingPcx, enc.data, 4096, 4);
  EXPECT_EQ(dec.data, JoinRows(rows));
  // Through a 4-bit BMP and back: the high nibble carries the level.
  const PageRun bmp = EncodeRows(kCodingBmp, rows, 99, 4, 20);
  const PageRun back = DecodeFile(kCodingBmp, bmp.data, 4096, 4);
  ASSERT_EQ(back.data.size(), 99u * 20);
  for (std::size_t i = 0; i < back.data.size(); ++i) ASSERT_EQ(back.data[i] >> 4, JoinRows(rows)[i] >> 4) << i;
}

TEST(FourBitOracle, PcxAndBmpShowThePageAlikeInOutsideReaders) {
  // Rows hold a grey level (0xFF white) one byte per pixel, the level in the
  // high nibble. The BMP palette has white at index 0, as the device's pages
  // do; the PCX palette runs from black. Both files must show the same page.
  TempDir dir;
  const std::uint32_t width = 99, height = 20;
  const auto rows = MakeRows(width, height, 4, /*pcxLevels=*/true);
  WriteFile(dir.Path("p.pcx"), EncodeRows(kCodingPcx, rows, width, 4, height).data);
  WriteFile(dir.Path("p.bmp"), EncodeRows(kCodingBmp, rows, width, 4, height).data);
  const Pnm pcx = Read("pcxtoppm " + dir.Path("p.pcx") + " 2>/dev/null");
  const Pnm bmp = Read("bmptopnm " + dir.Path("p.bmp") + " 2>/dev/null");
  const Pnm magick = Read("convert " + dir.Path("p.bmp") + " -depth 8 PGM:- 2>/dev/null");
  const std::pair<const char*, const Pnm*> readers[] = {{"pcxtoppm", &pcx}, {"bmptopnm", &bmp}, {"convert", &magick}};
  for (const auto& [reader, p] : readers) {
    SCOPED_TRACE(reader);
    ASSERT_EQ(p->width, width);
    ASSERT_EQ(p->height, height);
    const std::uint32_t step = p->kind == 6 ? 3 : 1;
    for (std::uint32_t y = 0; y < height; ++y) {
      for (std::uint32_t x = 0; x < width; ++x) {
        const int level = rows[y][x] >> 4;
        const int shown = p->rows[y][x * step] * 255 / static_cast<int>(p->maxval);
        // 16 x level in PCX's palette, 17 x level in BMP's.
        ASSERT_NEAR(shown, 16 * level, 15) << x << "," << y;
      }
    }
  }
  // Our BMP reader gives the levels back.
  const PageRun back = DecodeFile(kCodingBmp, ReadFile(dir.Path("p.bmp")), 4096, 4);
  ASSERT_EQ(back.data.size(), static_cast<std::size_t>(width) * height);
  const Bytes joined = JoinRows(rows);
  for (std::size_t i = 0; i < joined.size(); ++i) ASSERT_EQ(back.data[i] >> 4, joined[i] >> 4) << i;
}

}  // namespace
}  // namespace codecbox::test
