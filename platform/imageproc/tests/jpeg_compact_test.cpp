// The device's compact JPEG stream: written and read by the processor, the
// same coding as its JFIF streams, and judged by libjpeg's djpeg once turned
// back into JFIF.
#include "platform/imageproc/jpeg_compact.h"
#include "platform/imageproc/tests/pnm_judge.h"
#include "platform/imageproc/tests/processor.h"

namespace imageproc::test {
namespace {

// Encodes patterned pages as compact JPEG streams and compares them with the JFIF route: both must
// decode to the same rows, and djpeg must read the stream once CompactToJfif has rebuilt it.
// Convert runs one pipeline from start to end, and Encode and Decode wrap it, choosing the form
// with the step's sixth value, which this constant sets. Further tests patch header fields and
// expect data errors, and check the arithmetic that turns quality factors into quantisation
// tables.
constexpr DWORD kCompact = 1;

class CompactJpegTest : public ProcessorTest {
 protected:
  // Rows of a busy pattern, so that every coefficient matters.
  static std::vector<std::uint8_t> Pattern(int pixels, int rows, int channels) {
    std::vector<std::uint8_t> page(static_cast<std::size_t>(pixels) * rows * channels);
    // The three terms repeat at different distances, so neighbouring blocks differ and an error in
    // block order or in a coefficient shows in the rows.
    for (std::size_t i = 0; i < page.size(); ++i) page[i] = static_cast<std::uint8_t>((i * 29) ^ (i / 37) ^ (i % 11 * 5));
    return page;
  }
  std::vector<std::uint8_t> Convert(std::vector<IpStep> steps, const IpTraits& traits,
                                    const std::vector<std::uint8_t>& input, WORD* events, IpTraits* out = nullptr) {
    IpHandle h = Start(steps, traits, 0x02F0);
    std::vector<std::uint8_t> file = Run(h, input, 1000, events);
    // Reading the traits has to come before ipEndPipeline, while the handle is still valid, and
    // after the run that decodes the header.
    if (out) table_.ipReadTraits(h, nullptr, out);
    table_.ipEndPipeline(h);
    return file;
  }
  std::vector<std::uint8_t> Encode(DWORD quality, int channels, DWORD compact) {
    WORD events = 0;
    // The 300 is the resolution in dots per inch, which the round trip test looks for in the
    // header and again in the decoded traits.
    auto file = Convert({Step(X_JPG_ENCODE, {quality, 0, 0, 0, 0, compact})}, Rows(kPixels, 8 * channels, channels, 300),
                        Pattern(kPixels, kRows, channels), &events);
    EXPECT_EQ(events & (kIpEventFatal | kIpEventDataError), 0);
    return file;
  }
  std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& file, DWORD compact, WORD* events,
                                   IpTraits* out = nullptr) {
    // The traits go in empty, so the width, rows and resolution read afterwards come from the
    // stream.
    return Convert({Step(X_JPG_DECODE, {0, 0, 0, 0, 0, compact})}, IpTraits{}, file, events, out);
  }
  std::string Write(const char* name, const std::vector<std::uint8_t>& bytes) {
    std::string path = root_.HostPath(std::string("C:\\") + name);
    WriteBytes(path, bytes);
    return path;
  }

  // 45 is five blocks of 8 and 5 pixels over; 21 is two blocks and 5 rows over. With 2x2 sampling,
  // units of 16 leave 13 pixels and 5 rows.
  static constexpr int kPixels = 45, kRows = 21;  // partial blocks at both edges
};

struct Coding {
  const char* what;
  // Zero asks for the default. Adding 0x100 asks for 2x2 sampling, so 60 | 0x100 is passed as 316.
  DWORD quality;
  int channels;
};
constexpr Coding kCodings[] = {
    {"grey, quality 75", 75, 1},
    {"colour, quality 90", 90, 3},
    {"colour 2x2, quality 60", 60 | 0x100, 3},
    {"grey, default quality", 0, 1},
};

TEST_F(CompactJpegTest, RoundTripMatchesTheJfifRoundTrip) {
  for (const Coding& c : kCodings) {
    std::vector<std::uint8_t> compact = Encode(c.quality, c.channels, kCompact);
    std::vector<std::uint8_t> jfif = Encode(c.quality, c.channels, 0);
    // Asserted, since the checks below index into the header and the last two bytes.
    ASSERT_GT(compact.size(), kCompactHeaderBytes + 2) << c.what;
    // SOI, the 18-byte APP1 header, the data, EOI.
    EXPECT_EQ(std::vector<std::uint8_t>(compact.begin(), compact.begin() + 6),
              (std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0xE1, 0, 18}))
        << c.what;
    // Header numbers are stored high byte first. The segment length at offset 4 counts its own two
    // bytes, so the segment ends at offset 21. Here 21 rows are 00 15, and the 300 dots per inch
    // below are 01 2C.
    EXPECT_EQ(compact[6] << 8 | compact[7], kRows) << c.what;
    EXPECT_EQ(compact[8] << 8 | compact[9], kPixels) << c.what;
    EXPECT_EQ(compact[10] << 8 | compact[11], 300) << c.what;
    EXPECT_EQ(compact[15], c.channels) << c.what;
    EXPECT_EQ(compact[compact.size() - 2] << 8 | compact.back(), 0xFFD9) << c.what;
    // The compact header carries quality factors from which CompactQuantTables works out the
    // tables, so the stream must be the shorter one.
    EXPECT_LT(compact.size(), jfif.size()) << c.what;

    WORD events = 0;
    IpTraits traits{};
    std::vector<std::uint8_t> from_compact = Decode(compact, kCompact, &events, &traits);
    EXPECT_EQ(events & (kIpEventFatal | kIpEventDataError), 0) << c.what;
    EXPECT_EQ(traits.pixels, kPixels) << c.what;
    EXPECT_EQ(traits.rows, kRows) << c.what;
    // The trait keeps whole dots per inch in its upper 16 bits, with the fraction below.
    EXPECT_EQ(traits.x_resolution, 300 << 16) << c.what;
    std::vector<std::uint8_t> from_jfif = Decode(jfif, 0, &events);
    ASSERT_EQ(from_jfif.size(), std::size_t{kPixels} * kRows * c.channels) << c.what;
    // Equality and not a tolerance: the two forms hold the same coding, so one decoder must give
    // identical rows, 945 bytes for grey and 2835 for colour.
    EXPECT_EQ(from_compact, from_jfif) << c.what;
    // A JFIF stream still decodes when the compact stream is asked for.
    EXPECT_EQ(Decode(jfif, kCompact, &events), from_jfif) << c.what;
    EXPECT_EQ(events & (kIpEventFatal | kIpEventDataError), 0) << c.what;
  }
}

TEST_F(CompactJpegTest, DjpegReadsTheJfifFormOfACompactStream) {
  for (const Coding& c : kCodings) {
    std::vector<std::uint8_t> compact = Encode(c.quality, c.channels, kCompact);
    CompactJpegHeader header;
    // The parse fills the header that CompactToJfif needs beside the stream, so it has to succeed
    // first.
    ASSERT_EQ(ParseCompactJpeg(compact.data(), compact.size(), &header), CompactParse::kOk) << c.what;
    Pnm judged;
    ASSERT_TRUE(Judge("djpeg -pnm " + Write("compact.jpg", CompactToJfif(compact, header)) + " 2>/dev/null", &judged))
        << c.what;
    ASSERT_EQ(judged.width, kPixels) << c.what;
    ASSERT_EQ(judged.height, kRows) << c.what;
    // djpeg gives RGB for colour; our rows are YCbCr, so they pass the
    // colour space step (its own rounding) before the comparison.
    WORD events = 0;
    std::vector<IpStep> steps = {Step(X_JPG_DECODE, {0, 0, 0, 0, 0, kCompact})};
    if (c.channels == 3) steps.push_back(Step(X_CNV_COLOR_SPACE, {2}));
    std::vector<std::uint8_t> rows = Convert(steps, IpTraits{}, compact, &events);
    EXPECT_EQ(events & (kIpEventFatal | kIpEventDataError), 0) << c.what;
    ASSERT_EQ(rows.size(), judged.samples.size()) << c.what;
    // Grey rows must equal djpeg's to the last level. Colour rows go through one more conversion
    // on each side, which may round differently by up to 2.
    int slack = c.channels == 3 ? 2 : 0;
    for (std::size_t i = 0; i < rows.size(); ++i) ASSERT_NEAR(rows[i], judged.samples[i], slack) << c.what << " " << i;
  }
}

TEST_F(CompactJpegTest, LyingHeadersAreDataErrors) {
  // Three components give the header an entry for each, which the sampling cases below need. The
  // offsets are those the round trip test checks: rows at 6, width at 8, the component count at
  // 15.
  const std::vector<std::uint8_t> good = Encode(75, 3, kCompact);
  auto patch = [&](std::size_t at, std::initializer_list<std::uint8_t> bytes) {
    std::vector<std::uint8_t> f = good;
    // std::copy overwrites in place and does not grow the vector, so the offset plus the patch
    // must stay within the file. The lambda works on a copy, leaving good unchanged between cases.
    std::copy(bytes.begin(), bytes.end(), f.begin() + static_cast<std::ptrdiff_t>(at));
    return f;
  };
  // n must not exceed the size of good. Twelve bytes stop before the component count at 15.
  auto cut = [&](std::size_t n) { return std::vector<std::uint8_t>(good.begin(), good.begin() + n); };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
  } cases[] = {
      {"segment length 17", patch(4, {0, 17})},
      {"segment length 0", patch(4, {0, 0})},
      {"segment length past the file", patch(4, {0xFF, 0xF0})},
      {"no rows", patch(6, {0, 0})},
      {"no width", patch(8, {0, 0})},
      {"a width past the limit", patch(8, {0xFF, 0xFF})},
      {"no components", patch(15, {0})},
      {"two components", patch(15, {2})},
      {"a sampling factor of 0", patch(16, {0x01, 0x10})},
      {"a sampling factor of 5", patch(18, {0x51, 0x10})},
      {"too many blocks an MCU", patch(16, {0x41, 0x10, 0x41, 0x10})},
      {"cut in its header", cut(12)},
      {"cut in its data", cut(good.size() / 2)},
  };
  for (const Case& c : cases) {
    WORD events = 0;
    Decode(c.file, kCompact, &events);
    // The data error must be there and the fatal bit must not, for a bad header as for a cut in
    // the data.
    EXPECT_EQ(events & (kIpEventDataError | kIpEventFatal), kIpEventDataError) << c.what;
  }
}

TEST(CompactJpegTables, FollowTheQualityFactors) {
  unsigned int tables[2][64];
  // A table entry is (standard * factor + 25) / 50 in integers. Factor 50 gives the entry back: 16
  // * 50 + 25 is 825, and 825 / 50 is 16.
  CompactJpegHeader standard;  // Q 50: the standard tables
  CompactQuantTables(standard, tables);
  EXPECT_EQ(tables[0][0], 16u);
  EXPECT_EQ(tables[0][63], 99u);
  EXPECT_EQ(tables[1][0], 17u);
  CompactJpegHeader coarse;
  coarse.quality = 200;
  // The first entry of a table has a factor of its own, so the DC step can be finer than the rest:
  // here it halves 16 to 8 while the other entries grow fourfold.
  coarse.dc_quality = 25;
  CompactQuantTables(coarse, tables);
  EXPECT_EQ(tables[0][0], 8u);     // from the DC factor: (16 * 25 + 25) / 50
  EXPECT_EQ(tables[0][1], 44u);    // (11 * 200 + 25) / 50
  // 99 * 200 + 25 is 19825, and divided by 50 that is 396, above the largest value of a baseline
  // 8-bit entry.
  EXPECT_EQ(tables[0][63], 255u);  // clamped
  CompactJpegHeader fine;
  fine.quality = 1;
  CompactQuantTables(fine, tables);
  // A zero entry would mean dividing by zero when quantising, hence the lower bound.
  EXPECT_EQ(tables[0][2], 1u);  // (10 + 25) / 50 is 0, kept at 1
  EXPECT_EQ(CompactQualityFactor(50), 50);
  // The factor runs against the quality: 75 gives 25, which makes the steps about half of the
  // standard ones. Quality 1 ends at the cap of 255.
  EXPECT_EQ(CompactQualityFactor(75), 25);
  EXPECT_EQ(CompactQualityFactor(1), 255);
}

}  // namespace
}  // namespace imageproc::test
