// Baseline JPEG judged by libjpeg: cjpeg's files decode with ours as libjpeg
// decodes them, our files code the samples as well as libjpeg's own encoder,
// and our tables are the ones cjpeg writes.
#include <gtest/gtest.h>

#include <algorithm>

#include "devsupport/codecbox/codecbox.h"
#include "devsupport/codecbox/jpeg/tables.h"
#include "devsupport/codecbox/jpeg/tests/test_support.h"
#include "devsupport/codecbox/tests/oracle_tools.h"
#include "devsupport/codecbox/tests/page_fixtures.h"

namespace codecbox::test {
namespace {

// The page format gives only the coding, 7, and leaves width, depth and rows at 0, so the geometry
// has to come from the JPEG header itself. `components` only picks the raw output coding, 1 for
// grey and 5 for colour, and must agree with what the file holds.
PageRun DecodeWithOurs(const Bytes& file, int components, DWORD record = 1000) {
  SessionSetup setup;
  setup.inRecordSize = record;
  setup.outRecordSize = 0xFFFF;
  setup.outCoding = components == 1 ? 1 : 5;
  return RunPageBytes(setup, MakeFormat(7, 0, 0, 0, 0, 0), file);
}

// An input record holds its 4-byte header and exactly one row. The row count is given up front, so
// the frame header is right as first written and callers can use `data` without applying patches.
PageRun EncodeWithOurs(const SampleImage& img, BYTE q) {
  SessionSetup setup;
  setup.inRecordSize = 4 + static_cast<DWORD>(img.width * img.components);
  setup.outCoding = 7;
  setup.options = [=](CvtSession* s) { cvtQFactor(s, q); };
  return RunPage(setup,
                 MakeFormat(img.components == 1 ? 1 : 5, static_cast<WORD>(img.width),
                            static_cast<WORD>(8 * img.components), img.height, 150, 150),
                 img.Rows());
}

// The file names are fixed, so each call overwrites the input and output of the one before; the
// returned bytes stay valid. The output also stays in `dir` as out.jpg, which the wrjpgcom step
// further down reads.
Bytes Cjpeg(TempDir& dir, const SampleImage& rgbOrGrey, const std::string& options) {
  WriteFile(dir.Path("in.pnm"), ToPnm(rgbOrGrey));
  EXPECT_TRUE(RunTool("cjpeg -baseline " + options + " -outfile " + dir.Path("out.jpg") + " " + dir.Path("in.pnm")));
  return ReadFile(dir.Path("out.jpg"));
}

TEST(JpegOracle, CjpegFilesDecodeAsLibjpegDecodesThem) {
  TempDir dir;
  const SampleImage rgb = MakeRgbPicture(197, 131);
  const SampleImage grey = MakeGreyPicture(197, 131);
  struct Case {
    const char* options;
    bool colour;
  };
  // 197 x 131 is a multiple of neither 8 nor 16, so every case has partial MCUs at the right and
  // bottom edges. "-restart 1" puts a marker after each MCU row, while "7B" counts MCUs: with 13
  // of them in a 2x2-sampled row, those restarts fall in the middle of rows.
  const Case cases[] = {
      {"-quality 75", true},           {"-quality 75 -restart 1", true}, {"-quality 95 -restart 7B", true},
      {"-grayscale -quality 75", false}, {"-grayscale -quality 30 -restart 2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const Bytes file = Cjpeg(dir, c.colour ? rgb : grey, c.options);
    SampleImage theirs;
    ASSERT_TRUE(LibjpegDecode(file, &theirs));
    const PageRun ours = DecodeWithOurs(file, theirs.components);
    ASSERT_FALSE(ours.fatal);
    EXPECT_FALSE(ours.allResults & kCvtDataError);
    EXPECT_EQ(ours.endRows, 131u);
    SampleImage mine{theirs.width, theirs.height, theirs.components, ours.data};
    // libjpeg's fast transform has 8-bit constants and strays further at fine
    // tables (quality 95) than ours; its floating-point decoding shows which
    // of the two is right there.
    SampleImage exact;
    ASSERT_TRUE(LibjpegDecode(file, &exact, true));
    // The allowance grows with libjpeg's own error. If its fast result is 5 away from the
    // floating-point one, ours may differ from it by 7; if it is 1 away, the floor of 4 applies.
    // The next check holds ours to the exact result whatever that allowance was.
    EXPECT_LE(MaxDifference(mine, theirs), std::max(4, MaxDifference(theirs, exact) + 2));
    EXPECT_LE(MaxDifference(mine, exact), 3);
  }
}

TEST(JpegOracle, OurFilesCodeAsWellAsLibjpegAtTheSameTables) {
  const SampleImage ycc = RgbToYcc(MakeRgbPicture(256, 160));
  const SampleImage grey = MakeGreyPicture(256, 160);
  for (const SampleImage* source : {&ycc, &grey}) {
    SCOPED_TRACE(source->components);
    const PageRun ours = EncodeWithOurs(*source, 50);
    ASSERT_TRUE(ours.gotEnd);
    SampleImage backOurs, backTheirs;
    ASSERT_TRUE(LibjpegDecode(ours.data, &backOurs));
    // Quality 50 is where the two scales meet: both encoders then use the unscaled Annex K tables.
    // At other values the scales diverge, as our Q of 100 doubles the table entries while
    // libjpeg's 100 makes them finest. One decoder reads both files, so the difference in PSNR
    // comes from the encoders alone.
    ASSERT_TRUE(LibjpegDecode(LibjpegEncode(*source, 50), &backTheirs));
    const double oursDb = Psnr(backOurs, *source), theirsDb = Psnr(backTheirs, *source);
    EXPECT_GT(oursDb, 30.0);
    EXPECT_GT(oursDb, theirsDb - 1.0) << oursDb << " dB against " << theirsDb;
  }
}

TEST(JpegOracle, OurTablesAreTheOnesCjpegWrites) {
  // cjpeg at quality 50 writes the Annex K tables unscaled.
  TempDir dir;
  const Bytes file = Cjpeg(dir, MakeRgbPicture(32, 32), "-quality 50 -sample 2x2");
  Bytes dqt, dht;
  // Starts after SOI and stops at SOS, because entropy-coded data has no segment lengths to step
  // by. A length counts its own two bytes but not the marker: a DQT with one table says 67, its
  // body is 65 bytes, and the next segment starts 69 bytes on. Joining the bodies makes it
  // irrelevant whether tables share a segment or have one each.
  for (std::size_t i = 2; i + 4 <= file.size() && file[i] == 0xFF && file[i + 1] != 0xDA;) {
    const std::size_t len = (file[i + 2] << 8) | file[i + 3];
    const auto body = file.begin() + static_cast<std::ptrdiff_t>(i + 4);
    const auto end = file.begin() + static_cast<std::ptrdiff_t>(i + 2 + len);
    if (file[i + 1] == 0xDB) dqt.insert(dqt.end(), body, end);
    if (file[i + 1] == 0xC4) dht.insert(dht.end(), body, end);
    i += 2 + len;
  }
  // Each table is preceded by a byte with the precision in the high half (0 for 8-bit entries) and
  // the table id in the low half, here 0 and then 1.
  Bytes expectedDqt = {0};
  expectedDqt.insert(expectedDqt.end(), kJpegLuminanceQuant.begin(), kJpegLuminanceQuant.end());
  expectedDqt.push_back(1);
  expectedDqt.insert(expectedDqt.end(), kJpegChrominanceQuant.begin(), kJpegChrominanceQuant.end());
  EXPECT_EQ(dqt, expectedDqt);
  Bytes expectedDht;
  // `classId` is the byte that opens a table in a DHT segment: the high half is 0 for DC and 1 for
  // AC, the low half the table id. The comparison is byte for byte, so the calls below must keep
  // the order in which cjpeg writes the tables, DC then AC for each id.
  auto add = [&](int classId, const JpegHuffmanSpec& table) {
    expectedDht.push_back(static_cast<std::uint8_t>(classId));
    expectedDht.insert(expectedDht.end(), table.counts, table.counts + 16);
    expectedDht.insert(expectedDht.end(), table.symbols, table.symbols + table.symbolCount);
  };
  add(0x00, kJpegDcLuminance);
  add(0x10, kJpegAcLuminance);
  add(0x01, kJpegDcChrominance);
  add(0x11, kJpegAcChrominance);
  EXPECT_EQ(dht, expectedDht);
}

// An application segment: marker, length, then the body.
Bytes Segment(std::uint8_t marker, const std::string& tag, std::size_t body) {
  // The length field covers itself, the tag and the body, and must fit 16 bits: the largest case
  // below, a 10-byte tag and a body of 65523, gives exactly 65535.
  const std::size_t length = 2 + tag.size() + body;
  Bytes seg = {0xFF, marker, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
  seg.insert(seg.end(), tag.begin(), tag.end());
  // The pattern runs through all byte values, 0xFF among them (i = 98 is the first), so a reader
  // that looks for the next marker instead of skipping by length can trip inside the body.
  for (std::size_t i = 0; i < body; ++i) seg.push_back(static_cast<std::uint8_t>(i * 13 + 5));
  return seg;
}

TEST(JpegOracle, FilesWithExifXmpIccAndCommentsDecode) {
  // Cameras and editors put an Exif or XMP block (APP1), ICC profiles (APP2,
  // often past 3 KB) and comments before the frame; only an APP1 of the
  // compact header's length is the device's header.
  TempDir dir;
  const SampleImage rgb = MakeRgbPicture(96, 64);
  const Bytes plain = Cjpeg(dir, rgb, "-quality 75");
  const std::string comment(4000, 'c');
  ASSERT_TRUE(RunTool("wrjpgcom -comment " + comment + " " + dir.Path("out.jpg") + " > " + dir.Path("com.jpg")));
  const Bytes commented = ReadFile(dir.Path("com.jpg"));
  // The tags contain zero bytes, so each string is built with an explicit length; without it the
  // tag would end at its first zero.
  const Bytes exif = Segment(0xE1, std::string("Exif\0\0II*\0", 10), 6000);
  const Bytes xmp = Segment(0xE1, std::string("http://ns.adobe.com/xap/1.0/\0", 29), 3000);
  const Bytes icc = Segment(0xE2, std::string("ICC_PROFILE\0\x01\x01", 14), 3130);
  const Bytes app14 = Segment(0xEE, "Adobe", 7);
  const Bytes huge = Segment(0xE1, std::string("Exif\0\0MM\0*", 10), 65523);
  struct Case {
    const char* what;
    std::vector<Bytes> segments;  // put in after SOI
    const Bytes* base;
  };
  const Case cases[] = {
      {"Exif", {exif}, &plain},
      {"XMP", {xmp}, &plain},
      {"ICC profile", {icc}, &plain},
      {"all of them and an Adobe segment", {exif, xmp, icc, app14}, &plain},
      {"Exif of the largest length", {huge}, &plain},
      {"wrjpgcom comment of 4000 bytes", {}, &commented},
  };
  SampleImage expected;
  // The inserted segments do not touch the coded samples, so the decoded plain file serves as the
  // reference for every case.
  ASSERT_TRUE(LibjpegDecode(plain, &expected));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes file(c.base->begin(), c.base->begin() + 2);
    for (const Bytes& seg : c.segments) file.insert(file.end(), seg.begin(), seg.end());
    file.insert(file.end(), c.base->begin() + 2, c.base->end());
    WriteFile(dir.Path("case.jpg"), file);
    // djpeg has to accept the assembled file first, which shows that a failure below is not due to
    // a badly built file.
    EXPECT_TRUE(RunTool("djpeg -pnm -outfile " + dir.Path("case.ppm") + " " + dir.Path("case.jpg")));
    // Records of 64 bytes spread a segment over many calls, while 8192 can take the 6000-byte Exif
    // body at once. The largest segment, 65537 bytes with its marker, spans several records at any
    // of these sizes.
    for (DWORD record : {DWORD{64}, DWORD{1000}, DWORD{8192}}) {
      const PageRun ours = DecodeWithOurs(file, 3, record);
      ASSERT_FALSE(ours.fatal) << record;
      EXPECT_FALSE(ours.allResults & kCvtDataError) << record;
      EXPECT_EQ(ours.endRows, 64u) << record;
      SampleImage mine{96, 64, 3, ours.data};
      EXPECT_LE(MaxDifference(mine, expected), 4) << record;
    }
  }
}

TEST(JpegOracle, PassThroughKeepsCjpegFilesAsTheyAre) {
  // The input's own header goes out with its scan data, in both modes:
  // another header (our tables) in front of cjpeg's scan data decodes wrong.
  TempDir dir;
  const SampleImage rgb = MakeRgbPicture(203, 77);
  for (const char* options : {"-quality 75", "-quality 75 -grayscale -restart 1"}) {
    const Bytes file = Cjpeg(dir, rgb, options);
    for (BYTE parsed : {0, 1}) {
      SCOPED_TRACE(testing::Message() << options << (parsed ? ", parsed" : ", raw"));
      SessionSetup setup;
      setup.inRecordSize = 1000;
      setup.outCoding = kCodingJpeg;
      setup.options = [parsed](CvtSession* s) { cvtPassThru(s, 1, parsed); };
      const PageRun run = RunPageBytes(setup, MakeFormat(kCodingJpeg, 0, 0, 0, 0, 0), file);
      ASSERT_TRUE(run.gotEnd);
      EXPECT_EQ(run.data, file);
      // Only the parsed mode reads the height from the header; the raw mode copies bytes and
      // reports 0 rows.
      EXPECT_EQ(run.endRows, parsed ? 77u : 0u);
      EXPECT_EQ(run.patchCount, 0);
      WriteFile(dir.Path("passed.jpg"), run.data);
      EXPECT_TRUE(RunTool("djpeg -pnm -outfile " + dir.Path("passed.pnm") + " " + dir.Path("passed.jpg")));
    }
  }
}

TEST(JpegOracle, PackedSubsampledRowsKeepAnOddWidthsLastColumn) {
  // Packed 4:2:0 rows hold two image rows per pair of columns; an odd width
  // needs a last pair of its own (1001 pixels: 501 units, 3006 bytes), and the
  // end record counts image rows, the last packed row holding one of them.
  TempDir dir;
  const int width = 1001, height = 667;
  const Bytes file = Cjpeg(dir, MakeRgbPicture(width, height), "-quality 75 -sample 2x2");
  SampleImage theirs;
  ASSERT_TRUE(LibjpegDecode(file, &theirs));
  SessionSetup setup;
  setup.inRecordSize = 8192;
  setup.outRecordSize = 0xFFFF;
  setup.outCoding = kCodingRawSubsampled;
  setup.options = [](CvtSession* s) { cvtAlreadySubsampled(s, 1); };
  const PageRun run = RunPageBytes(setup, MakeFormat(kCodingJpeg, 0, 0, 0, 0, 0), file);
  ASSERT_TRUE(run.gotEnd);
  EXPECT_FALSE(run.allResults & kCvtDataError);
  EXPECT_EQ(run.endRows, static_cast<std::uint32_t>(height));
  const std::size_t rowBytes = 6 * ((width + 1) / 2);
  ASSERT_EQ(run.data.size(), rowBytes * ((height + 1) / 2));
  int worst = 0;
  auto sample = [&](int x, int y, int c) { return theirs.samples[(static_cast<std::size_t>(y) * width + x) * 3 + c]; };
  for (int r = 0; 2 * r < height; ++r) {
    const std::uint8_t* row = run.data.data() + rowBytes * r;
    for (int u = 0; 2 * u < width; ++u) {
      // A unit is six bytes for 2 x 2 pixels: luma of the upper pair, luma of the lower pair, then
      // one Cb and one Cr.
      const std::uint8_t* o = row + 6 * u;
      const int x = 2 * u, y = 2 * r;
      worst = std::max({worst, std::abs(o[0] - sample(x, y, 0)), std::abs(o[4] - sample(x, y, 1)),
                        std::abs(o[5] - sample(x, y, 2))});
      // Row 667 and column 1001 do not exist in the picture. The last units still carry bytes for
      // them, but there is nothing to compare those with.
      if (y + 1 < height) worst = std::max(worst, std::abs(o[2] - sample(x, y + 1, 0)));
      if (x + 1 < width) worst = std::max(worst, std::abs(o[1] - sample(x + 1, y, 0)));
    }
  }
  EXPECT_LE(worst, 4);

  // And back: the packed rows as raw subsampled input, coded again.
  SessionSetup back;
  back.inRecordSize = 8192;
  back.outCoding = kCodingJpeg;
  back.options = [](CvtSession* s) { cvtAlreadySubsampled(s, 2); };
  // The format counts image pixels and rows, 1001 x 667, although each input record carries a
  // 3006-byte packed row that stands for two image rows.
  const PageRun again =
      RunPage(back, MakeFormat(kCodingRawSubsampled, width, 24, height, 200, 200), CutInto(run.data, rowBytes));
  ASSERT_TRUE(again.gotEnd);
  EXPECT_EQ(again.endRows, static_cast<std::uint32_t>(height));
  SampleImage recoded;
  ASSERT_TRUE(LibjpegDecode(again.Patched(), &recoded));
  ASSERT_EQ(recoded.width, width);
  int last = 0;
  // Compares luma only, against the first decoding. The limit is wider than before because the
  // samples have been quantised a second time, at the quality the session has when none is set.
  for (int y = 0; y < height; ++y) last = std::max(last, std::abs(recoded.samples[(y * width + width - 1) * 3] - sample(width - 1, y, 0)));
  EXPECT_LE(last, 24) << "the last column";
}

TEST(JpegOracle, ProgressiveFileIsRefused) {
  TempDir dir;
  WriteFile(dir.Path("in.pnm"), ToPnm(MakeRgbPicture(64, 64)));
  ASSERT_TRUE(RunTool("cjpeg -progressive -outfile " + dir.Path("p.jpg") + " " + dir.Path("in.pnm")));
  const PageRun run = DecodeWithOurs(ReadFile(dir.Path("p.jpg")), 3);
  // A progressive scan sends only part of the coefficients, so the page must fail outright, unlike
  // a damaged baseline page, which ends early with a data error.
  EXPECT_TRUE(run.fatal);
  EXPECT_TRUE(run.allResults & kCvtFatal);
}

TEST(JpegOracle, DjpegReadsOurFiles) {
  TempDir dir;
  const SampleImage ycc = RgbToYcc(MakeRgbPicture(120, 90));
  const PageRun ours = EncodeWithOurs(ycc, 50);
  WriteFile(dir.Path("ours.jpg"), ours.data);
  EXPECT_TRUE(RunTool("djpeg -pnm -outfile " + dir.Path("out.ppm") + " " + dir.Path("ours.jpg")));
  Pnm pnm;
  ASSERT_TRUE(ParsePnm(ReadFile(dir.Path("out.ppm")), &pnm));
  // With 4:2:0 sampling, 120 x 90 is coded as 8 x 6 MCUs, or 128 x 96 samples. The header must
  // state the true size for djpeg to crop the padding.
  EXPECT_EQ(pnm.width, 120u);
  EXPECT_EQ(pnm.height, 90u);
}

}  // namespace
}  // namespace codecbox::test
