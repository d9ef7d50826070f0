// The decoders on files that outside tools wrote (netpbm's ppmtopcx,
// libjpeg's cjpeg), and on damaged and lying files.
#include "platform/imageproc/tests/pnm_judge.h"
#include "platform/imageproc/tests/processor.h"

namespace imageproc::test {
namespace {

// Checks the PCX and JPEG decoders against other programs: a test writes a small netpbm image,
// lets ppmtopcx or cjpeg turn it into a file, and compares the pipeline's rows with what pcxtoppm
// or djpeg reads from that file. One test decodes the processor's own PCX output instead, and the
// last one shortens or patches good files and expects a data error without a fatal event. Decode
// starts, runs and ends a pipeline within one call, so the tests share no handle. The outside
// tools must be on the path, or the commands fail.
class DecoderTest : public ProcessorTest {
 protected:
  std::string Host(const char* name) { return root_.HostPath(std::string("C:\\") + name); }
  std::vector<std::uint8_t> ReadHost(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // A netpbm image of `kind` (5 grey or 6 colour), written by the test.
  std::string WritePnm(const char* name, int kind, int width, int height) {
    std::string header = "P" + std::to_string(kind) + "\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    int channels = kind == 6 ? 3 : 1;
    // The pattern depends only on the index, so a failure repeats with the same bytes; the cast
    // keeps the low eight bits.
    for (int i = 0; i < width * height * channels; ++i) bytes.push_back(static_cast<std::uint8_t>((i * 29) ^ (i / 7)));
    std::string path = Host(name);
    WriteBytes(path, bytes);
    return path;
  }
  // Decodes `file` through `steps`; the rows and the events seen.
  std::vector<std::uint8_t> Decode(std::vector<IpStep> steps, const std::vector<std::uint8_t>& file, WORD* events,
                                   IpTraits* out = nullptr) {
    IpHandle h = 0;
    // EXPECT and not ASSERT, because an ASSERT macro returns without a value and this function
    // returns rows. No page traits are set here: the decoder has to take the size from the file.
    EXPECT_EQ(table_.ipStartPipeline(static_cast<WORD>(steps.size()), steps.data(), 12, &h), kIpOk);
    table_.ipSetEventMask(h, 0x02F0);
    std::vector<std::uint8_t> rows = Run(h, file, 100, events);
    // The traits are read after the run, when the decoder has met the file's header, and before
    // ipEndPipeline gives up the handle.
    if (out) table_.ipReadTraits(h, nullptr, out);
    table_.ipEndPipeline(h);
    return rows;
  }
};

TEST_F(DecoderTest, PcxFilesOfNetpbmDecodeToTheirPixels) {
  struct Case {
    const char* tool;
    int kind;
  } cases[] = {{"ppmtopcx -24bit", 6}, {"ppmtopcx -8bit", 5}};
  for (const Case& c : cases) {
    std::string pnm = WritePnm("in.pnm", c.kind, 37, 9);
    std::string pcx = Host("in.pcx");
    std::string log;
    ASSERT_EQ(RunCommand(std::string(c.tool) + " " + pnm + " > " + pcx + " 2>/dev/null", &log), 0) << c.tool;
    Pnm judged;
    // The shell reports the status of the last command in the pipe, so a pcxtoppm that writes
    // nothing shows up as a ppmtoppm failure or as output that ParsePnm rejects. ppmtoppm makes
    // the result a P6 image for the grey case too.
    ASSERT_TRUE(Judge("pcxtoppm " + pcx + " 2>/dev/null | ppmtoppm", &judged));
    WORD events = 0;
    IpTraits out{};
    std::vector<std::uint8_t> rows = Decode({Step(X_PCX_DECODE)}, ReadHost(pcx), &events, &out);
    EXPECT_EQ(events & (kIpEventDataError | kIpEventFatal), 0) << c.tool;
    EXPECT_EQ(out.pixels, 37) << c.tool;
    EXPECT_EQ(out.rows, 9) << c.tool;
    // Rows come out without padding: 37 * 9 * 3 is 999 bytes for colour, 333 for grey. The size is
    // asserted first because the loop below indexes up to it.
    ASSERT_EQ(rows.size(), std::size_t{37} * 9 * (c.kind == 6 ? 3 : 1)) << c.tool;
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 37; ++x) {
        // Pixel (2, 1) starts at (37 + 2) * 3 = 117 in colour rows and at 39 in grey ones; that
        // sample is held against channel 0 of the judge.
        std::size_t at = c.kind == 6 ? (y * 37 + x) * 3 : y * 37 + x;
        ASSERT_EQ(rows[at], judged.at(x, y, 0)) << c.tool << " " << x << "," << y;
      }
    }
  }
}

TEST_F(DecoderTest, OurPcxPagesComeBackAsTheirRows) {
  std::vector<std::uint8_t> page = BarPage(1728, 60, 7);
  std::vector<IpStep> encode = {Step(X_Y_EXTRACT, {1}), Step(X_GRAY_2_BI), Step(X_PCX_ENCODE)};
  IpHandle h = Start(encode, Rows(1728, 24, 3));
  std::vector<std::uint8_t> file = Run(h, page, 5184);
  table_.ipEndPipeline(h);
  // The same two stages without the encoder give the bi-level rows that the PCX file must give
  // back, so the comparison leaves thresholding out of account.
  std::vector<IpStep> bilevel = {Step(X_Y_EXTRACT, {1}), Step(X_GRAY_2_BI)};
  h = Start(bilevel, Rows(1728, 24, 3));
  std::vector<std::uint8_t> expected = Run(h, page, 5184);
  table_.ipEndPipeline(h);
  WORD events = 0;
  EXPECT_EQ(Decode({Step(X_PCX_DECODE)}, file, &events), expected);
  EXPECT_EQ(events & kIpEventDataError, 0);
}

TEST_F(DecoderTest, CjpegStreamsDecodeAsDjpegDecodesThem) {
  for (int kind : {5, 6}) {
    std::string pnm = WritePnm("in.pnm", kind, 45, 17);
    std::string jpg = Host("in.jpg");
    std::string log;
    ASSERT_EQ(RunCommand("cjpeg -quality 90 " + pnm + " > " + jpg, &log), 0);
    Pnm judged;
    ASSERT_TRUE(Judge("djpeg -pnm " + jpg, &judged));
    WORD events = 0;
    // Colour comes out as JFIF YCbCr: the colour space step makes it RGB.
    std::vector<IpStep> steps = {Step(X_JPG_DECODE)};
    // A grey stream has no colour to convert, so its decoder rows are compared as they are.
    if (kind == 6) steps.push_back(Step(X_CNV_COLOR_SPACE, {2}));
    std::vector<std::uint8_t> rows = Decode(steps, ReadHost(jpg), &events);
    EXPECT_EQ(events & (kIpEventDataError | kIpEventFatal), 0) << kind;
    ASSERT_EQ(rows.size(), judged.samples.size()) << kind;
    // JPEG decoders may round differently, hence a tolerance of 2 levels instead of equality.
    for (std::size_t i = 0; i < rows.size(); ++i) ASSERT_NEAR(rows[i], judged.samples[i], 2) << kind << " " << i;
  }
}

TEST_F(DecoderTest, DamagedAndLyingFilesAreDataErrors) {
  std::string pnm = WritePnm("in.pnm", 5, 30, 8);
  std::string log;
  ASSERT_EQ(RunCommand("ppmtopcx -8bit " + pnm + " > " + Host("in.pcx") + " 2>/dev/null && cjpeg " + pnm + " > " +
                           Host("in.jpg"),
                       &log),
            0);
  const std::vector<std::uint8_t> pcx = ReadHost(Host("in.pcx"));
  const std::vector<std::uint8_t> jpg = ReadHost(Host("in.jpg"));
  auto cut = [](std::vector<std::uint8_t> f, std::size_t n) {
    // The min keeps resize from growing a short file with zero bytes. Both helpers take the file
    // by value, so pcx and jpg stay whole for the next case.
    f.resize(std::min(n, f.size()));
    return f;
  };
  auto patch = [](std::vector<std::uint8_t> f, std::size_t at, std::uint8_t v) {
    if (at < f.size()) f[at] = v;
    return f;
  };
  struct Case {
    // Offsets follow the file formats. A PCX header is 128 bytes, so 100 ends inside it and 200
    // beyond it. Byte 11 is the high byte of the last row number: 7 becomes 0x4007, a claim of
    // 16392 rows. Byte 66 sets 3 bytes a line where 30 pixels need 30.
    const char* what;
    DWORD code;
    std::vector<std::uint8_t> file;
  } cases[] = {
      {"pcx cut in its header", X_PCX_DECODE, cut(pcx, 100)},
      {"pcx cut in its rows", X_PCX_DECODE, cut(pcx, 200)},
      {"pcx claiming more rows", X_PCX_DECODE, patch(pcx, 11, 0x40)},
      {"pcx lines shorter than its width", X_PCX_DECODE, patch(pcx, 66, 3)},
      {"pcx of four planes", X_PCX_DECODE, patch(pcx, 65, 4)},
      {"not a pcx", X_PCX_DECODE, patch(pcx, 0, 'P')},
      {"jpeg cut in its header", X_JPG_DECODE, cut(jpg, 40)},
      {"jpeg cut in its data", X_JPG_DECODE, cut(jpg, jpg.size() / 2)},
      {"not a jpeg", X_JPG_DECODE, patch(jpg, 1, 0)},
  };
  for (const Case& c : cases) {
    WORD events = 0;
    Decode({Step(c.code)}, c.file, &events);
    // Masking both bits and comparing with one demands that the data error is raised and that the
    // fatal event is not.
    EXPECT_EQ(events & (kIpEventDataError | kIpEventFatal), kIpEventDataError) << c.what;
  }
}

}  // namespace
}  // namespace imageproc::test
