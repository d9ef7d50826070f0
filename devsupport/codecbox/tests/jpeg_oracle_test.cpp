// Baseline JPEG judged by libjpeg: cjpeg's files decode with ours as libjpeg
// decodes them, our files code the samples as well as libjpeg's own encoder,
// and our tables are the ones cjpeg writes.
#include <gtest/gtest.h>

#include <algorithm>

#include "devsupport/codecbox/codecbox.h"
#include "devsupport/codecbox/jpeg_tables.h"
#include "devsupport/codecbox/tests/jpeg_test_support.h"
#include "devsupport/codecbox/tests/oracle_tools.h"
#include "devsupport/codecbox/tests/page_fixtures.h"

namespace codecbox::test {
namespace {

// Runs a whole file held in memory through one decoding session. The caller passes the component
// count, because the session's output coding is fixed before the file's header is read.
PageRun DecodeWithOurs(const Bytes& file, int components) {
  SessionSetup setup;
  setup.inRecordSize = 1000;
  setup.outRecordSize = 0xFFFF;
  setup.outCoding = components == 1 ? 1 : 5;
  return RunPageBytes(setup, MakeFormat(7, 0, 0, 0, 0, 0), file);
}

PageRun EncodeWithOurs(const SampleImage& img, BYTE q) {
  SessionSetup setup;
  // Each input record has room for one row of samples plus 4 bytes: 256 pixels of 3 components
  // give 772.
  setup.inRecordSize = 4 + static_cast<DWORD>(img.width * img.components);
  setup.outCoding = 7;
  // The lambda copies q, so it holds no reference to this function's parameter.
  setup.options = [=](CvtSession* s) { cvtQFactor(s, q); };
  return RunPage(setup,
                 MakeFormat(img.components == 1 ? 1 : 5, static_cast<WORD>(img.width),
                            static_cast<WORD>(8 * img.components), img.height, 150, 150),
                 img.Rows());
}

// Each call overwrites the same two files in dir, so the result is returned as bytes, not as a
// path.
Bytes Cjpeg(TempDir& dir, const SampleImage& rgb_or_grey, const std::string& options) {
  WriteFile(dir.Path("in.pnm"), ToPnm(rgb_or_grey));
  EXPECT_TRUE(RunTool("cjpeg -baseline " + options + " -outfile " + dir.Path("out.jpg") + " " + dir.Path("in.pnm")));
  return ReadFile(dir.Path("out.jpg"));
}

TEST(JpegOracle, CjpegFilesDecodeAsLibjpegDecodesThem) {
  TempDir dir;
  // Neither side is a multiple of 8 or 16 (197 = 12 * 16 + 5, 131 = 8 * 16 + 3), so the last
  // blocks of each row and column are only partly picture and must be cropped.
  const SampleImage rgb = MakeRgbPicture(197, 131);
  const SampleImage grey = MakeGreyPicture(197, 131);
  struct Case {
    const char* options;
    bool colour;
  };
  // A plain restart number counts MCU rows; with B it counts MCUs, so 7B puts markers in the
  // middle of a row.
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
    // The limit widens with libjpeg's own error: if its fast decoding is 5 away from the exact
    // one, ours may differ from it by 7; if it is 1 away, the floor of 4 holds.
    EXPECT_LE(MaxDifference(mine, theirs), std::max(4, MaxDifference(theirs, exact) + 2));
    // This limit stays fixed, so the allowance above can't hide an error of ours.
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
    SampleImage back_ours, back_theirs;
    ASSERT_TRUE(LibjpegDecode(ours.data, &back_ours));
    // One decoder reads both files, so a gap between the two figures comes from the encoders.
    ASSERT_TRUE(LibjpegDecode(LibjpegEncode(*source, 50), &back_theirs));
    const double ours_db = Psnr(back_ours, *source), theirs_db = Psnr(back_theirs, *source);
    EXPECT_GT(ours_db, 30.0);
    // If libjpeg reaches 36 dB, ours must exceed 35.
    EXPECT_GT(ours_db, theirs_db - 1.0) << ours_db << " dB against " << theirs_db;
  }
}

TEST(JpegOracle, OurTablesAreTheOnesCjpegWrites) {
  // cjpeg at quality 50 writes the Annex K tables unscaled.
  TempDir dir;
  const Bytes file = Cjpeg(dir, MakeRgbPicture(32, 32), "-quality 50 -sample 2x2");
  // Bodies are joined across segments, so it doesn't matter whether the tables share a segment or
  // have one each.
  Bytes dqt, dht;
  // Starts after the two-byte SOI and stops at SOS, since the coded data after it has no length to
  // step over.
  for (std::size_t i = 2; i + 4 <= file.size() && file[i] == 0xFF && file[i + 1] != 0xDA;) {
    // The length is big-endian and counts its own two bytes but not the marker: 67 leaves a body
    // of 65, one id byte and 64 entries.
    const std::size_t len = (file[i + 2] << 8) | file[i + 3];
    const auto body = file.begin() + static_cast<std::ptrdiff_t>(i + 4);
    const auto end = file.begin() + static_cast<std::ptrdiff_t>(i + 2 + len);
    if (file[i + 1] == 0xDB) dqt.insert(dqt.end(), body, end);
    if (file[i + 1] == 0xC4) dht.insert(dht.end(), body, end);
    i += 2 + len;
  }
  // The byte before each table holds its precision (0 for 8 bits) and its number. The entries are
  // compared as stored, so our arrays must be in the file's zigzag order.
  Bytes expected_dqt = {0};
  expected_dqt.insert(expected_dqt.end(), kJpegLuminanceQuant.begin(), kJpegLuminanceQuant.end());
  expected_dqt.push_back(1);
  expected_dqt.insert(expected_dqt.end(), kJpegChrominanceQuant.begin(), kJpegChrominanceQuant.end());
  EXPECT_EQ(dqt, expected_dqt);
  Bytes expected_dht;
  // A table in the file is a class and number byte, 16 counts of codes by length, then the
  // symbols.
  auto add = [&](int class_id, const JpegHuffmanSpec& table) {
    expected_dht.push_back(static_cast<std::uint8_t>(class_id));
    expected_dht.insert(expected_dht.end(), table.counts, table.counts + 16);
    expected_dht.insert(expected_dht.end(), table.symbols, table.symbols + table.symbol_count);
  };
  // The order matters, as the joined bytes are compared whole: DC before AC, luminance before
  // chrominance.
  add(0x00, kJpegDcLuminance);
  add(0x10, kJpegAcLuminance);
  add(0x01, kJpegDcChrominance);
  add(0x11, kJpegAcChrominance);
  EXPECT_EQ(dht, expected_dht);
}

TEST(JpegOracle, ProgressiveFileIsRefused) {
  TempDir dir;
  WriteFile(dir.Path("in.pnm"), ToPnm(MakeRgbPicture(64, 64)));
  ASSERT_TRUE(RunTool("cjpeg -progressive -outfile " + dir.Path("p.jpg") + " " + dir.Path("in.pnm")));
  const PageRun run = DecodeWithOurs(ReadFile(dir.Path("p.jpg")), 3);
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
  // Only the size is checked here; 90 is no multiple of 8, so the header must carry the true
  // height, not the padded one.
  EXPECT_EQ(pnm.width, 120u);
  EXPECT_EQ(pnm.height, 90u);
}

}  // namespace
}  // namespace codecbox::test
