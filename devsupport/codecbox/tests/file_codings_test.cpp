// PCX, BMP and TIFF through the session: headers byte for byte, round trips,
// patches for pages of open length, and refusal of lying headers.
#include <gtest/gtest.h>

#include "devsupport/codecbox/tests/page_fixtures.h"

namespace codecbox::test {
namespace {

// Offsets in these tests count from the first byte of the coded file, and the fields of all three
// formats are read low byte first. There is no length check, so a caller needs four bytes from the
// offset on.
std::uint32_t LE32(const Bytes& b, std::size_t at) { return lumaro::LoadLE32(b.data() + at); }
std::uint16_t LE16(const Bytes& b, std::size_t at) { return lumaro::LoadLE16(b.data() + at); }

// The header is built as a whole 128-byte block and compared at once, so a stray byte in a
// reserved field fails too. Sizes are stored as last coordinates: 100 pixels give 99 and 3 rows
// give 2. A line of 100 pixels takes 13 bytes. The row count is known beforehand, so nothing is
// left to patch.
TEST(PcxCoding, HeaderIsWrittenFieldByField) {
  const auto rows = MakeRows(100, 3, 1);
  const PageRun run = EncodeRows(kCodingPcx, rows, 100, 1, 3, 4096, 300);
  ASSERT_TRUE(run.gotEnd);
  ASSERT_GE(run.data.size(), 128u);
  Bytes expected(128, 0);
  expected[0] = 10, expected[1] = 2, expected[2] = 1, expected[3] = 1;
  lumaro::StoreLE16(&expected[8], 99);
  lumaro::StoreLE16(&expected[10], 2);
  lumaro::StoreLE16(&expected[12], 300);
  lumaro::StoreLE16(&expected[14], 300);
  expected[16 + 3] = expected[16 + 4] = expected[16 + 5] = 0xFF;  // entry 1 white
  expected[65] = 1;
  lumaro::StoreLE16(&expected[66], 13);
  EXPECT_EQ(Bytes(run.data.begin(), run.data.begin() + 128), expected);
  EXPECT_EQ(run.patchCount, 0);
}

// A byte with its two top bits set is a count, its low six bits the length of the run, and the
// value follows. A value that has those bits itself must therefore be sent as a run of one. The 25
// bytes become 20 of 0xFF, a single 0xC0 as the pair C1 C0, and 4 of 0xFF.
TEST(PcxCoding, RunsAreLimitedTo63AndHighBytesAreMarked) {
  // One row of 200 white pixels then a byte pattern with 0xC0-and-above singles.
  Bytes row(25, 0x00);  // all white: PCX stores 0xFF bytes
  row[20] = 0x3F;       // stored inverted as 0xC0: a single byte that must be marked
  const PageRun run = EncodeRows(kCodingPcx, {row}, 200, 1, 1);
  ASSERT_TRUE(run.gotEnd);
  const Bytes coded(run.data.begin() + 128, run.data.end());
  EXPECT_EQ(coded, (Bytes{0xC0 | 20, 0xFF, 0xC1, 0xC0, 0xC4, 0xFF}));
}

TEST(PcxCoding, RoundTripsAtEveryRecordSize) {
  struct Case {
    std::uint32_t width, bpp;
  };
  // Widths of 37 pixels at one bit and 101 at four bits do not fill their last byte, so the unused
  // bits at a row's end are covered as well.
  for (const Case c : {Case{1728, 1}, Case{37, 1}, Case{101, 4}}) {
    const auto rows = MakeRows(c.width, 40, c.bpp, /*pcxLevels=*/true);
    Bytes reference;
    // The two smallest sizes cannot hold the 128-byte header, so it must be staged over several
    // output records when coding and gathered from several input records when decoding.
    for (DWORD size : {36u + 4u, 97u, 1004u, 40000u}) {
      const PageRun enc = EncodeRows(kCodingPcx, rows, c.width, c.bpp, 40, size);
      ASSERT_TRUE(enc.gotEnd) << c.width << " " << size;
      // The first size sets the reference, and each later size has to give the same bytes.
      if (reference.empty()) reference = enc.data;
      EXPECT_EQ(enc.data, reference) << "record size changes the file: " << size;
      const PageRun dec = DecodeFile(kCodingPcx, enc.data, size, c.bpp);
      ASSERT_TRUE(dec.gotEnd) << size;
      EXPECT_FALSE(dec.allResults & kCvtDataError);
      EXPECT_EQ(dec.format.first.width, c.width);
      EXPECT_EQ(dec.format.first.rows, 40u);
      EXPECT_EQ(dec.data, JoinRows(rows)) << c.width << " " << size;
      EXPECT_EQ(dec.endRows, 40u);
      // The header told the decoder of 40 rows, so it can report the end of the page from the data
      // itself, ahead of the end record.
      EXPECT_TRUE(dec.allResults & kCvtEndFoundInData);
    }
  }
}

// With zero rows in the format the height field goes out as 0, and the patch brings the last row's
// number once it is known: 9 rows give 8, in two bytes at offset 10. The unpatched file has to
// stay readable, with the decoder reporting an open length and taking rows until the data ends.
TEST(PcxCoding, OpenLengthPageIsPatchedAndReadsBackAsOpen) {
  const auto rows = MakeRows(64, 9, 1);
  const PageRun enc = EncodeRows(kCodingPcx, rows, 64, 1, 0);
  ASSERT_TRUE(enc.gotEnd);
  EXPECT_EQ(LE16(enc.data, 10), 0);
  ASSERT_EQ(enc.patchCount, 1);
  EXPECT_EQ(enc.patchOffsets[0], 10u);
  EXPECT_EQ(enc.patchSizes[0], 2);
  EXPECT_EQ(enc.patchValues[0], 8u);
  const PageRun open = DecodeFile(kCodingPcx, enc.data);
  EXPECT_EQ(open.format.first.rows, 0u);
  EXPECT_EQ(open.data, JoinRows(rows));
  const PageRun known = DecodeFile(kCodingPcx, enc.Patched());
  EXPECT_EQ(known.format.first.rows, 9u);
  EXPECT_EQ(known.data, JoinRows(rows));
}

// The patch would hold the row count less one, which does not exist for a page of no rows. The
// header alone remains.
TEST(PcxCoding, OpenLengthPageWithoutRowsGetsNoPatch) {
  const PageRun enc = EncodeRows(kCodingPcx, {}, 64, 1, 0);
  ASSERT_TRUE(enc.gotEnd);
  EXPECT_EQ(enc.patchCount, 0);
  EXPECT_EQ(enc.data.size(), 128u);
}

// The page is 64 pixels wide, so a line is exactly 8 bytes and the last column is 63. The broken
// cases below depend on these numbers.
Bytes ValidPcx() { return EncodeRows(kCodingPcx, MakeRows(64, 4, 1), 64, 1, 4).data; }

TEST(PcxCoding, LyingOrBrokenHeadersAreFatal) {
  struct Case {
    const char* what;
    std::size_t at;
    std::uint8_t value;
  };
  // Each case changes a single byte of a good header. Seven bytes a line hold 56 pixels, short of
  // 64. The 0xFF at offset 5 is the high byte of the left edge, which becomes 65280 and lies
  // beyond the right edge at 63.
  const Case cases[] = {{"maker", 0, 11}, {"bytes per line short of the width", 66, 7}, {"three planes", 65, 3},
                        {"xmax below xmin", 5, 0xFF}, {"8 bits a plane", 3, 8}};
  for (const auto& c : cases) {
    Bytes f = ValidPcx();
    f[c.at] = c.value;
    const PageRun run = DecodeFile(kCodingPcx, f);
    EXPECT_TRUE(run.fatal) << c.what;
    EXPECT_FALSE(run.stalled) << c.what;
  }
  // The data ends after 100 of the 128 header bytes. A decoder that still asks for more at that
  // point makes ReadInputHeader fail the page, since no geometry was read to go on with.
  const Bytes valid = ValidPcx();
  const PageRun shortHeader = DecodeFile(kCodingPcx, Bytes(valid.begin(), valid.begin() + 100));
  EXPECT_TRUE(shortHeader.fatal);
}

// The refusal has to come during page set-up. ReadPageHeader runs before PutFormatRecord, so a
// failure there leaves the caller with neither a format record nor data, and it shows in the very
// first call.
TEST(PcxCoding, DepthsItCannotWriteAreFatal) {
  // Only one plane or four planes of one bit are written; a header alone
  // for deeper pages is a file no reader takes.
  for (std::uint32_t bpp : {8u, 24u}) {
    const PageRun run = EncodeRows(kCodingPcx, MakeRows(10, 2, bpp), 10, bpp, 2);
    EXPECT_TRUE(run.fatal) << bpp;
    EXPECT_TRUE(run.firstResult & kCvtFatal) << bpp;
    EXPECT_FALSE(run.gotFormat) << bpp;
    EXPECT_TRUE(run.data.empty()) << bpp;
  }
}

// Unlike a cut header, cut row data does not stop the page: the whole rows are kept, the damage is
// reported as a data error, and the end record counts the rows that really went out.
TEST(PcxCoding, TruncatedDataIsADataError) {
  Bytes f = ValidPcx();
  f.resize(f.size() - 3);
  const PageRun run = DecodeFile(kCodingPcx, f);
  EXPECT_TRUE(run.gotEnd);
  EXPECT_TRUE(run.allResults & kCvtDataError);
  EXPECT_LT(run.endRows, 4u);
}

// The pixels start after 14 bytes of file header, 40 of info header and 256 palette entries of 4
// bytes, which makes 1078. Rows are padded to a multiple of 4, so 10 pixels take 12 bytes. The
// height is negative because rows are stored top first, in the order they arrive. Resolution is in
// pixels per metre: 300 / 0.0254 is about 11811.
TEST(BmpCoding, GreyHeaderHasAscendingPaletteAndDataOffset1078) {
  const auto rows = MakeRows(10, 2, 8);
  const PageRun run = EncodeRows(kCodingBmp, rows, 10, 8, 2, 4096, 300);
  ASSERT_TRUE(run.gotEnd);
  const Bytes& f = run.data;
  ASSERT_EQ(f.size(), 1078u + 2 * 12);
  EXPECT_EQ(f[0], 'B');
  EXPECT_EQ(f[1], 'M');
  EXPECT_EQ(LE32(f, 2), 1078u + 24);
  EXPECT_EQ(LE32(f, 6), 0u);
  EXPECT_EQ(LE32(f, 10), 1078u);
  EXPECT_EQ(LE32(f, 14), 40u);
  EXPECT_EQ(LE32(f, 18), 10u);
  EXPECT_EQ(static_cast<std::int32_t>(LE32(f, 22)), -2);
  EXPECT_EQ(LE16(f, 26), 1);
  EXPECT_EQ(LE16(f, 28), 8);
  EXPECT_EQ(LE32(f, 30), 0u);
  EXPECT_EQ(LE32(f, 34), 24u);
  EXPECT_EQ(LE32(f, 38), 11811u);  // 300 dpi
  EXPECT_EQ(LE32(f, 42), 11811u);
  for (int i : {0, 1, 128, 255}) {
    EXPECT_EQ(Bytes(f.begin() + 54 + 4 * i, f.begin() + 58 + 4 * i),
              (Bytes{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0}))
        << i;
  }
  EXPECT_EQ(Bytes(f.begin() + 1078, f.begin() + 1088), rows[0]);
  EXPECT_EQ(f[1088], 0);  // padded to 12
}

// Raw rows of these depths use 0 for white, so the palette carries that meaning and the pixel
// bytes need no inversion. Two entries put the pixels at 54 + 8 = 62, sixteen put them at 54 + 64
// = 118.
TEST(BmpCoding, BilevelAndFourBitPalettesRunFromWhiteToBlack) {
  const PageRun one = EncodeRows(kCodingBmp, MakeRows(8, 1, 1), 8, 1, 1);
  EXPECT_EQ(LE32(one.data, 10), 62u);
  EXPECT_EQ(Bytes(one.data.begin() + 54, one.data.begin() + 62), (Bytes{255, 255, 255, 0, 0, 0, 0, 0}));
  const PageRun four = EncodeRows(kCodingBmp, MakeRows(8, 1, 4), 8, 4, 1);
  EXPECT_EQ(LE32(four.data, 10), 54u + 64);
  EXPECT_EQ(four.data[54], 255);
  EXPECT_EQ(four.data[54 + 4 * 15], 0);
}

// File size, height and image size all depend on the row count. Thirty pixels take 90 bytes,
// padded to 92, so five rows make 460 bytes of image and a file of 514. The height is patched as
// -5, which is FB FF FF FF in the file.
TEST(BmpCoding, OpenLengthPageGetsThreePatches) {
  const auto rows = MakeRows(30, 5, 24);
  const PageRun run = EncodeRows(kCodingBmp, rows, 30, 24, 0);
  ASSERT_TRUE(run.gotEnd);
  ASSERT_EQ(run.patchCount, 3);
  const std::uint32_t stride = 92;
  EXPECT_EQ(run.patchOffsets[0], 2u);
  EXPECT_EQ(run.patchValues[0], 54u + 5 * stride);
  EXPECT_EQ(run.patchOffsets[1], 22u);
  EXPECT_EQ(run.patchOffsets[2], 34u);
  EXPECT_EQ(run.patchValues[2], 5 * stride);
  const Bytes f = run.Patched();
  EXPECT_EQ(Bytes(f.begin() + 22, f.begin() + 26), (Bytes{0xFB, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(LE32(f, 2), f.size());
}

TEST(BmpCoding, RoundTripsEveryDepthAtEveryRecordSize) {
  for (std::uint32_t bpp : {1u, 4u, 8u, 24u}) {
    // At 33 pixels a row needs padding in each depth: 5 bytes grow to 8, 17 to 20, 33 to 36 and 99
    // to 100.
    const std::uint32_t width = 33;
    const auto rows = MakeRows(width, 12, bpp);
    Bytes reference;
    for (DWORD size : {40u, 129u, 1200u, 20000u}) {
      // Coding gets records of at least 103 bytes, room for a 4-byte record header and the widest
      // raw row of 99 bytes. Decoding below keeps the small size, so there a row may span several
      // records.
      const PageRun enc = EncodeRows(kCodingBmp, rows, width, bpp, 12, std::max<DWORD>(size, 4 + 3 * width));
      ASSERT_TRUE(enc.gotEnd) << bpp << " " << size;
      if (reference.empty()) reference = enc.data;
      EXPECT_EQ(enc.data, reference) << bpp << " " << size;
      const PageRun dec = DecodeFile(kCodingBmp, enc.data, size, bpp);
      ASSERT_TRUE(dec.gotEnd) << bpp << " " << size;
      EXPECT_EQ(dec.format.first.bitsPerPixel, bpp);
      EXPECT_EQ(dec.data, JoinRows(rows)) << bpp << " " << size;
    }
  }
}

// A bottom-up file with a gap between the palette and the pixels.
Bytes BottomUpGrey(const std::vector<Bytes>& rows, std::uint32_t width, std::uint32_t gap) {
  const std::uint32_t stride = (width + 3) & ~3u;
  const std::uint32_t offset = 1078 + gap;
  Bytes f(offset, 0);
  f[0] = 'B', f[1] = 'M';
  lumaro::StoreLE32(&f[2], offset + stride * static_cast<std::uint32_t>(rows.size()));
  lumaro::StoreLE32(&f[10], offset);
  lumaro::StoreLE32(&f[14], 40);
  lumaro::StoreLE32(&f[18], width);
  lumaro::StoreLE32(&f[22], static_cast<std::uint32_t>(rows.size()));
  lumaro::StoreLE16(&f[26], 1);
  lumaro::StoreLE16(&f[28], 8);
  for (int i = 0; i < 256; ++i) f[54 + 4 * i] = f[55 + 4 * i] = f[56 + 4 * i] = static_cast<std::uint8_t>(i);
  // A positive height means the last row is stored first, hence the reverse walk. Each row is
  // padded with zeros to the stride.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    Bytes r = *it;
    r.resize(stride, 0);
    f.insert(f.end(), r.begin(), r.end());
  }
  return f;
}

// Rows must come out top first although the top row lies last in the file, so none can leave
// before the data is read through. A gap of 3 puts the pixels at an offset that is no multiple of
// 4, and one of 2000 fills many 40-byte records with nothing but gap.
TEST(BmpCoding, BottomUpFilesAndDataOffsetsAreHonoured) {
  const auto rows = MakeRows(21, 7, 8);
  for (std::uint32_t gap : {0u, 3u, 2000u}) {
    for (DWORD size : {40u, 5000u}) {
      const PageRun dec = DecodeFile(kCodingBmp, BottomUpGrey(rows, 21, gap), size, 8);
      ASSERT_TRUE(dec.gotEnd) << gap << " " << size;
      EXPECT_EQ(dec.data, JoinRows(rows)) << gap << " " << size;
      EXPECT_EQ(dec.endRows, 7u);
    }
  }
}

TEST(BmpCoding, LyingOrBrokenHeadersAreFatal) {
  const Bytes valid = EncodeRows(kCodingBmp, MakeRows(16, 4, 8), 16, 8, 4).data;
  struct Case {
    const char* what;
    std::size_t at;
    std::uint32_t value;
    int width;  // bytes
  };
  // The negative width is -16, the true width with its sign turned, so taking the absolute value
  // as for a height would wrongly accept it. The most negative height has no positive counterpart
  // in 32 bits. The largest positive one asks for a bottom-up page of 16 bytes times two thousand
  // million rows.
  const Case cases[] = {
      {"magic", 1, 'X', 1},          {"16 bits", 28, 16, 2},          {"compressed", 30, 1, 4},
      {"zero width", 18, 0, 4},      {"negative width", 18, 0xFFFFFFF0u, 4},
      {"huge width", 18, 70000, 4},  {"offset inside header", 10, 20, 4},
      {"small info header", 14, 12, 4}, {"most negative height", 22, 0x80000000u, 4},
      {"bottom-up past memory", 22, 0x7FFFFFFF, 4},
  };
  for (const auto& c : cases) {
    Bytes f = valid;
    // The value is written low byte first over as many bytes as the field has, so the neighbouring
    // fields stay valid.
    for (int b = 0; b < c.width; ++b) f[c.at + b] = static_cast<std::uint8_t>(c.value >> (8 * b));
    const PageRun run = DecodeFile(kCodingBmp, f, 4096, 8);
    EXPECT_TRUE(run.fatal) << c.what;
    EXPECT_FALSE(run.stalled) << c.what;
  }
  EXPECT_TRUE(DecodeFile(kCodingBmp, Bytes(valid.begin(), valid.begin() + 50)).fatal);
}

// The file is top-down, so the four rows present can go out before the shortage is known. That is
// why it ends as a damaged page with a true count, not as a fatal error.
TEST(BmpCoding, HeightThatLiesAboutTheRowsIsADataError) {
  Bytes f = EncodeRows(kCodingBmp, MakeRows(16, 4, 8), 16, 8, 4).data;
  lumaro::StoreLE32(&f[22], static_cast<std::uint32_t>(-9));  // only 4 rows follow
  const PageRun run = DecodeFile(kCodingBmp, f, 4096, 8);
  EXPECT_TRUE(run.gotEnd);
  EXPECT_TRUE(run.allResults & kCvtDataError);
  EXPECT_EQ(run.endRows, 4u);
}

// The directory at offset 10 takes 2 bytes of count, 15 entries of 12 bytes and a 4-byte link,
// ending at 196. Two 8-byte resolution fractions follow, so the single strip starts at 212.
// Entries must be in ascending tag order. Tag 262 is 0, meaning that 0 is white, as in the raw
// rows.
TEST(TiffCoding, BilevelFaxPageHeader) {
  const auto rows = MakeRows(1728, 2200, 1);
  const PageRun run = EncodeRows(kCodingTiff, rows, 1728, 1, 2200, 4096, 200);
  ASSERT_TRUE(run.gotEnd);
  const Bytes& f = run.data;
  ASSERT_EQ(f.size(), 212u + 216u * 2200u);
  EXPECT_EQ(Bytes(f.begin(), f.begin() + 4), (Bytes{'I', 'I', 42, 0}));
  EXPECT_EQ(LE32(f, 4), 10u);
  EXPECT_EQ(LE16(f, 10), 15);
  struct Entry {
    std::uint16_t tag, type;
    std::uint32_t value;
  };
  const Entry entries[] = {{254, 4, 0},   {256, 3, 1728}, {257, 4, 2200}, {258, 3, 1},
                           {259, 3, 1},   {262, 3, 0},    {273, 4, 212},  {277, 3, 1},
                           {278, 4, 2200}, {279, 4, 216 * 2200}, {280, 3, 0}, {281, 3, 1},
                           {282, 5, 196}, {283, 5, 204},  {296, 3, 2}};
  for (int i = 0; i < 15; ++i) {
    const std::size_t at = 12 + 12 * i;
    EXPECT_EQ(LE16(f, at), entries[i].tag);
    EXPECT_EQ(LE16(f, at + 2), entries[i].type) << entries[i].tag;
    // Reading the whole 4-byte value field also proves that the unused half of a 2-byte value is
    // zero.
    EXPECT_EQ(LE32(f, at + 4), 1u);
    EXPECT_EQ(LE32(f, at + 8), entries[i].value) << entries[i].tag;
  }
  EXPECT_EQ(LE32(f, 192), 0u);
  // The resolution is a fraction over 65536, so 200 dpi is stored as 200 * 65536 over 65536.
  EXPECT_EQ(LE32(f, 196), 200u << 16);
  EXPECT_EQ(LE32(f, 200), 65536u);
  EXPECT_EQ(Bytes(f.begin() + 212, f.begin() + 212 + 216), rows[0]);
}

// The value of entry i lies at 12 + 12 * i + 8. Entries 2, 8 and 9 are the height, the rows per
// strip and the strip's byte count, which gives 44, 116 and 128. Six rows of 100 bytes make the
// 600.
TEST(TiffCoding, OpenLengthPageIsPatched) {
  const PageRun run = EncodeRows(kCodingTiff, MakeRows(100, 6, 8), 100, 8, 0);
  ASSERT_EQ(run.patchCount, 3);
  EXPECT_EQ(run.patchOffsets[0], 44u);
  EXPECT_EQ(run.patchOffsets[1], 116u);
  EXPECT_EQ(run.patchOffsets[2], 128u);
  EXPECT_EQ(run.patchValues[0], 6u);
  EXPECT_EQ(run.patchValues[2], 600u);
}

TEST(TiffCoding, DepthsItCannotDescribeAreFatal) {
  EXPECT_TRUE(EncodeRows(kCodingTiff, MakeRows(10, 2, 24), 10, 24, 2).fatal);
  EXPECT_TRUE(EncodeRows(kCodingTiff, MakeRows(10, 2, 4), 10, 4, 2).fatal);
}

}  // namespace
}  // namespace codecbox::test

namespace codecbox::test {
namespace {

// The geometry is in the file's own header, which arrives in later records. StartPage therefore
// returns after taking the format record, and the exact comparison shows that no output format is
// announced yet.
TEST(FileCodingSession, HeaderCodingFirstCallOnlyWantsInput) {
  const Bytes pcx = EncodeRows(kCodingPcx, MakeRows(64, 4, 1), 64, 1, 4).data;
  EXPECT_EQ(DecodeFile(kCodingPcx, pcx).firstResult, kCvtInputUsed);
  const Bytes bmp = EncodeRows(kCodingBmp, MakeRows(64, 4, 1), 64, 1, 4).data;
  EXPECT_EQ(DecodeFile(kCodingBmp, bmp).firstResult, kCvtInputUsed);
}

// Unparsed bytes go on without the decoder's row operation, so no row is ever seen as complete and
// the end record counts 0. In both modes the header is the input's own, kept while it was read, so
// no patches arise. The 100-byte input records split that header in two.
TEST(FileCodingSession, PassThroughKeepsCodedBytesUnlessScaling) {
  const Bytes file = EncodeRows(kCodingPcx, MakeRows(1728, 30, 1), 1728, 1, 30).data;
  for (BYTE parsed : {0, 1}) {
    SessionSetup setup;
    setup.inRecordSize = 100;
    setup.outCoding = kCodingPcx;
    setup.options = [parsed](CvtSession* s) { cvtPassThru(s, 1, parsed); };
    const PageRun run = RunPageBytes(setup, MakeFormat(kCodingPcx, 0, 0, 0, 0, 0), file);
    ASSERT_TRUE(run.gotEnd);
    // Header and rows pass as they were coded; parsing counts the rows.
    EXPECT_EQ(run.data, file) << int{parsed};
    EXPECT_EQ(run.endRows, parsed ? 30u : 0u);
    EXPECT_EQ(run.patchCount, 0);
  }
  // A width change needs scaling: the page is decoded and encoded again.
  SessionSetup scaled;
  scaled.outCoding = kCodingPcx;
  scaled.outWidth = 864;
  scaled.options = [](CvtSession* s) { cvtPassThru(s, 1, 0); };
  const PageRun run = RunPageBytes(scaled, MakeFormat(kCodingPcx, 0, 0, 0, 0, 0), file);
  ASSERT_TRUE(run.gotEnd);
  // The last column is 863 for 864 pixels, so the encoder wrote a new header. The 30 counted rows
  // show that the rows were really decoded, as a raw pass would have ended with 0.
  EXPECT_EQ(lumaro::LoadLE16(run.data.data() + 8), 863);
  EXPECT_EQ(run.endRows, 30u);
}

// Row order, padding and the 5-byte gap must all survive, since the kept header still describes
// them. Decoding the passed file at the end shows that it reads the right way up.
TEST(FileCodingSession, PassThroughOfBmpKeepsBottomUpFilesAsStored) {
  const auto rows = MakeRows(21, 7, 8);
  for (BYTE parsed : {0, 1}) {
    SessionSetup setup;
    setup.outCoding = kCodingBmp;
    setup.options = [parsed](CvtSession* s) { cvtPassThru(s, 1, parsed); };
    const Bytes file = BottomUpGrey(rows, 21, 5);
    const PageRun run = RunPageBytes(setup, MakeFormat(kCodingBmp, 0, 0, 0, 0, 0), file);
    ASSERT_TRUE(run.gotEnd);
    EXPECT_EQ(run.data, file) << int{parsed};
    EXPECT_EQ(run.endRows, parsed ? 7u : 0u);
    EXPECT_EQ(DecodeFile(kCodingBmp, run.data, 4096, 8).data, JoinRows(rows));
  }
}

// A 40-byte record holds neither the directory nor a row of 300 bytes, so both are cut at
// arbitrary places without changing the file.
TEST(FileCodingSession, TiffIsTheSameAtEveryRecordSize) {
  const auto rows = MakeRows(300, 25, 8);
  const Bytes reference = EncodeRows(kCodingTiff, rows, 300, 8, 25, 40000).data;
  for (DWORD size : {40u, 333u, 4096u}) EXPECT_EQ(EncodeRows(kCodingTiff, rows, 300, 8, 25, size).data, reference);
}

}  // namespace
}  // namespace codecbox::test
