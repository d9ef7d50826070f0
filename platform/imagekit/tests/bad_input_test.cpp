// Damaged, truncated and lying files, and bad names: a clear code, never a
// crash, and no half-loaded record.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/imagekit/imagekit.h"
#include "platform/imagekit/tests/kit_test_support.h"
#include "platform/kernel/files.h"
#include "platform/kernel/handles.h"

namespace lumaro::kit::test {
namespace {

// Spoils small image files with one-line Python edits and checks that loading answers one exact
// code and leaves the record without pixels. Each row of the table becomes a parameterised test:
// the shell makes the good files, Python writes the spoilt bytes to bad.bin, then the load and the
// information call both read it. The plain tests after it use the fixture's record for names, a
// file held open elsewhere, a zero width and a record that was not initialised.
struct BadCase {
  const char* what;
  // The text lands between double quotes in a shell command, so it may hold single quotes but no
  // double ones. Semicolons join it to the rest, and it must leave the bytes to write in `d`.
  const char* make;  // python3 statements with d (bytes of `from`), writing bad.bin
  // With "" nothing is read first, so `make` has to set `d` itself, as "empty file" does with
  // d=b''.
  const char* from;  // a good file made first, or "" for none
  int expected;
};

// Good files the cases spoil.
constexpr const char* kGoodFiles =
    "convert -size 20x10 xc:red -type Palette BMP3:p8.bmp && convert -size 20x10 xc:red BMP3:p24.bmp && "
    "convert -size 20x10 xc:blue -depth 8 -type Palette PCX:p8.pcx && "
    "convert -size 20x10 xc:white -size 20x10 xc:black DCX:two.dcx && "
    "convert -size 64x64 plasma:red-blue -seed 3 -depth 8 g.tif && convert -size 64x64 gradient: g.jpg && "
    "convert -size 64x64 gradient: -colors 16 g.gif";

// An edit such as d[:46]+four bytes+d[50:] replaces one field and keeps the length, so nothing
// else is at fault. "PCX runs cut short" puts the last 769 bytes back after the first 140, so the
// palette is still found and the runs alone fall short.
const BadCase kBadCases[] = {
    {"BMP pixels cut short", "d=d[:-30]", "p24.bmp", kKitFileShort},
    {"BMP colour count above 256", "d=d[:46]+(300).to_bytes(4,'little')+d[50:]", "p8.bmp", kKitDamagedFile},
    {"BMP colour count above the depth's", "d=d[:28]+(4).to_bytes(2,'little')+d[30:34]+d[34:46]+(17).to_bytes(4,'little')+d[50:]", "p8.bmp", kKitDamagedFile},
    {"BMP pixel offset past the file", "d=d[:10]+(99999).to_bytes(4,'little')+d[14:]", "p24.bmp", kKitDamagedFile},
    {"BMP unknown header size", "d=d[:14]+(20).to_bytes(4,'little')+d[18:]", "p24.bmp", kKitDamagedFile},
    {"BMP size past the bitmap limit", "d=d[:18]+(100000).to_bytes(4,'little')+(100000).to_bytes(4,'little')+d[26:]", "p24.bmp", kKitNoMemory},
    {"BMP header cut short", "d=d[:20]", "p24.bmp", kKitFileShort},
    {"PCX encoding other than 1", "d=d[:2]+bytes([2])+d[3:]", "p8.pcx", kKitDamagedFile},
    {"PCX two planes of 8 bits", "d=d[:65]+bytes([2])+d[66:]", "p8.pcx", kKitDamagedFile},
    {"PCX palette tail missing", "d=d[:-769]+bytes(769)", "p8.pcx", kKitDamagedFile},
    {"PCX line shorter than the width", "d=d[:66]+(4).to_bytes(2,'little')+d[68:]", "p8.pcx", kKitDamagedFile},
    {"PCX runs cut short", "d=d[:140]+d[-769:]", "p8.pcx", kKitFileShort},
    {"DCX offset past the end", "d=d[:8]+(9999999).to_bytes(4,'little')+d[12:]", "two.dcx", kKitDamagedFile},
    {"DCX offset into the table", "d=d[:4]+(8).to_bytes(4,'little')+d[8:]", "two.dcx", kKitDamagedFile},
    {"DCX with no 0 in its table", "d=d[:4]+bytes([1,0,0,0])*1024", "two.dcx", kKitDamagedFile},
    {"TIFF cut in its strips", "d=d[:len(d)//2]", "g.tif", kKitDamagedFile},
    {"TIFF header only", "d=d[:8]", "g.tif", kKitDamagedFile},
    {"JPEG cut short", "d=d[:len(d)//2]", "g.jpg", kKitFileShort},
    {"JPEG damaged header", "d=d[:2]+bytes([0xFF,0xC0,0,3])+d[6:]", "g.jpg", kKitDamagedFile},
    {"GIF cut short", "d=d[:len(d)//2]", "g.gif", kKitFileShort},
    {"FlashPix (a compound document)", "d=bytes([0xD0,0xCF,0x11,0xE0,0xA1,0xB1,0x1A,0xE1])+bytes(600)", "", kKitFormatNotRead},
    {"unknown bytes", "d=b'hello world'*10", "", kKitFormatNotRead},
    {"empty file", "d=b''", "", kKitFormatNotRead},
};

// GoogleTest finds this through the namespace of its argument, so it must stay beside BadCase;
// without it a failure would show the struct's raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

class BadInputTest : public KitTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadInputTest, LoadAndInformationGiveTheCode) {
  const BadCase& c = GetParam();
  if (c.from[0] != '\0') Sh(kGoodFiles);
  Sh(std::string("python3 -c \"") + (c.from[0] ? std::string("d=open('") + c.from + "','rb').read();" : "") + c.make +
     ";open('bad.bin','wb').write(d)\"");
  EXPECT_EQ(KitLoadFile(Win("bad.bin").c_str(), &bitmap_, 0), c.expected) << c.what;
  EXPECT_EQ(bitmap_.allocated, 0) << c.what;
  KitFileInfo info;
  KitInitFileInfo(&info);
  int rc = KitGetFileInfo(Win("bad.bin").c_str(), &info);
  // Information reads headers only, so a file whose pixels are cut may still answer.
  if (rc != kKitSuccess) {
    // A refusal must carry the same code as the load's, not just any failure.
    EXPECT_EQ(rc, c.expected) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, BadInputTest, ::testing::ValuesIn(kBadCases),
                         [](const ::testing::TestParamInfo<BadCase>& info) {
                           // GoogleTest takes only letters, digits and underscores in these names
                           // and wants them unique, so two descriptions must not differ in
                           // punctuation alone: "depth's" becomes "depth_s".
                           std::string n = info.param.what;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

class NamesTest : public KitTest {};

TEST_F(NamesTest, BadNamesMissingFilesAndHeldFiles) {
  // 7 + 300 + 4 = 311 characters, past the 260 of MAX_PATH.
  std::string long_name = "C:\\KIT\\" + std::string(300, 'a') + ".bmp";
  EXPECT_EQ(KitLoadFile("", &bitmap_, 0), kKitBadFileName);
  EXPECT_EQ(KitLoadFile(long_name.c_str(), &bitmap_, 0), kKitBadFileName);
  EXPECT_EQ(KitLoadFile("C:\\KIT", &bitmap_, 0), kKitBadFileName);
  EXPECT_EQ(KitLoadFile(Win("missing.tif").c_str(), &bitmap_, 0), kKitFileNotFound);
  // The saves below need a record with pixels, as one without answers kKitNoPixels instead of a
  // code about the name.
  ASSERT_EQ(KitCreateBitmap(&bitmap_, 4, 4, 24, kKitTopDown, nullptr, 0), 1);
  EXPECT_EQ(KitSaveFile("C:\\KIT", &bitmap_, kKitFormatBmp, 0, 0), kKitBadFileName);
  EXPECT_EQ(KitSaveFile("C:\\NOFOLDER\\x.bmp", &bitmap_, kKitFormatBmp, 0, 0), kKitCannotCreate);
  ASSERT_EQ(KitSaveFile(Win("held.bmp").c_str(), &bitmap_, kKitFormatBmp, 0, 0), 1);
  // Another holder that shares nothing: the file cannot be opened.
  HANDLE held = CreateFile(Win("held.bmp").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  KitBitmap other;
  KitInitBitmap(&other);
  EXPECT_EQ(KitLoadFile(Win("held.bmp").c_str(), &other, 0), kKitCannotOpen);
  CloseHandle(held);
  // The same call on the same record now succeeds, which shows that the hold caused the refusal
  // and that a failed load leaves the record usable.
  EXPECT_EQ(KitLoadFile(Win("held.bmp").c_str(), &other, 0), 1);
  KitFreeBitmap(&other);
}

TEST_F(NamesTest, AZeroSizeImageLoadsAsAnEmptyRecordAndSavesAsNoPixels) {
  // A 14-byte file header and a 40-byte information header make 54 bytes, which is both the file
  // size and the pixel offset. The width is 0 and the height 5.
  Sh("python3 -c \"import struct;open('zero.bmp','wb').write(b'BM'+struct.pack('<IHHI',54,0,0,54)"
     "+struct.pack('<IiiHHIIiiII',40,0,5,1,24,0,0,0,0,0,0))\"");
  ASSERT_EQ(KitLoadFile(Win("zero.bmp").c_str(), &bitmap_, 0), 1);
  EXPECT_EQ(bitmap_.allocated, 0);
  EXPECT_EQ(bitmap_.width, 0);
  EXPECT_EQ(KitSaveFile(Win("out.bmp").c_str(), &bitmap_, kKitFormatBmp, 0, 0), kKitNoPixels);
}

TEST_F(NamesTest, AnUninitialisedRecordIsABadArgument) {
  KitBitmap raw{};
  // The other arguments are good ones, so the refusal can only come from the record that skipped
  // KitInitBitmap.
  EXPECT_EQ(KitCreateBitmap(&raw, 4, 4, 8, kKitTopDown, nullptr, 0), kKitBadArgument);
  EXPECT_EQ(KitCreateBitmap(&bitmap_, 4, 4, 7, kKitTopDown, nullptr, 0), kKitBadArgument);
  // 2^20 x 2^20 pixels of 3 bytes are 3 x 2^40 bytes, a product that is 0 when cut to 32 bits, so
  // a size worked out too narrowly would look small.
  EXPECT_EQ(KitCreateBitmap(&bitmap_, 1 << 20, 1 << 20, 24, kKitTopDown, nullptr, 0), kKitNoMemory);
  // No x.bmp is made here: the record has to be refused before the missing file is noticed.
  EXPECT_EQ(KitLoadFile(Win("x.bmp").c_str(), &raw, 0), kKitBadArgument);
}

}  // namespace
}  // namespace lumaro::kit::test
