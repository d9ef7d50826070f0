// The fax decoder on streams that netpbm's pbmtog3 wrote, whole, in chunks
// and cut short; the fax header line drawn over the top of bi-level and
// grey pages and nowhere else.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/imageproc/fax_header_record.h"
#include "platform/imageproc/tests/pnm_judge.h"
#include "platform/imageproc/tests/processor.h"

namespace imageproc::test {
namespace {

// Feeds Group 3 streams made by pbmtog3 to the fax decoder and compares the rows with the packed
// page they came from, then runs the header stage over plain pages. Page builds the bits and Mh
// sends them through a PBM file and the outside encoder, so the decoder is not tested against the
// processor's own encoder. Rows are 216 bytes, a whole number of bytes for 1728 pixels, which lets
// the same buffer serve as PBM data and as expected output. Each case starts and ends its own
// pipeline.
constexpr int kWidth = 1728, kRows = 120;
constexpr std::size_t kStride = kWidth / 8;

class FaxStagesTest : public ProcessorTest {
 protected:
  // A PBM page of boxes and stripes (its rows, 1 for black), and the MH
  // stream pbmtog3 makes of it.
  std::vector<std::uint8_t> Page() {
    // Zero bits are white. The box covers rows 21 to 59 and pixels 301 to 899, long runs; the
    // stripes set one pixel in three on each ninth row, many short runs. The leftmost pixel is the
    // top bit, as P4 wants.
    std::vector<std::uint8_t> rows(kStride * kRows, 0);
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kWidth; ++x)
        if ((y > 20 && y < 60 && x > 300 && x < 900) || (y % 9 == 0 && x % 3 == 0)) rows[y * kStride + x / 8] |= 0x80 >> (x % 8);
    return rows;
  }
  std::vector<std::uint8_t> Mh(const std::vector<std::uint8_t>& rows) {
    std::string pbm = root_.HostPath("C:\\page.pbm"), g3 = root_.HostPath("C:\\page.g3");
    {
      // The inner block closes the stream, and so flushes it, before pbmtog3 opens the file;
      // without it the tool could read a partial page.
      std::ofstream out(pbm, std::ios::binary);
      out << "P4\n" << kWidth << " " << kRows << "\n";
      out.write(reinterpret_cast<const char*>(rows.data()), static_cast<std::streamsize>(rows.size()));
    }
    EXPECT_EQ(std::system(("pbmtog3 " + pbm + " > " + g3 + " 2>/dev/null").c_str()), 0);
    std::ifstream in(g3, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

TEST_F(FaxStagesTest, PbmtoG3StreamsDecodeToTheirRowsInAnyChunks) {
  std::vector<std::uint8_t> rows = Page(), mh = Mh(rows);
  // One byte at a time and seven at a time make code words straddle the calls, so the decoder has
  // to carry its bit position from one to the next.
  for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, mh.size()}) {
    std::vector<IpStep> steps = {Step(X_FAX_DECODE, {0})};
    // A Group 3 stream does not state its width, so the traits must supply the 1728 pixels.
    IpHandle h = Start(steps, Rows(kWidth, 1, 1));
    WORD events = 0;
    EXPECT_EQ(Run(h, mh, chunk, &events), rows) << "chunks of " << chunk << ": the RTC makes no rows";
    EXPECT_FALSE(events & (kIpEventDataError | kIpEventFatal)) << chunk;
    table_.ipEndPipeline(h);
  }
}

TEST_F(FaxStagesTest, DamagedStreamsKeepTheRowsBeforeTheDamage) {
  struct Case {
    const char* what;
    // Zero stands for half of the stream, whose length is known only after Mh has run.
    std::size_t keep;  // bytes of the stream kept
    bool rows_expected;
  } cases[] = {{"cut in half", 0, true}, {"nothing but a few bytes", 3, false}};
  std::vector<std::uint8_t> rows = Page(), mh = Mh(rows);
  for (const Case& c : cases) {
    std::vector<std::uint8_t> cut(mh.begin(), mh.begin() + static_cast<std::ptrdiff_t>(c.keep ? c.keep : mh.size() / 2));
    std::vector<IpStep> steps = {Step(X_FAX_DECODE, {0})};
    IpHandle h = Start(steps, Rows(kWidth, 1, 1));
    WORD events = 0;
    std::vector<std::uint8_t> got = Run(h, cut, cut.size(), &events);
    // Only whole rows may come out, even when the cut falls inside one. The loop below stops short
    // of the last: with three rows, 648 bytes, it checks offsets 0 and 216, and at 432 the sum 864
    // is past the end. With no rows it does not run.
    ASSERT_EQ(got.size() % kStride, 0u) << c.what;
    EXPECT_LT(got.size(), rows.size()) << c.what;
    EXPECT_EQ(got.size() > 0, c.rows_expected) << c.what;
    // Every row but the last one decoded matches its source row.
    for (std::size_t at = 0; at + 2 * kStride <= got.size(); at += kStride)
      ASSERT_TRUE(std::equal(got.begin() + at, got.begin() + at + kStride, rows.begin() + at)) << c.what << " row " << at / kStride;
    table_.ipEndPipeline(h);
  }
}

TEST_F(FaxStagesTest, TheHeaderLineCoversTheTopBandOnly) {
  IpFaxHeaderRecord record{"Mon, December 28, 2026 08:00 am", "Lumaro 555 0123", "p.01", 0, "Arial", 9.0f, 36.0f,
                           0, 0, 0x00FFFFFF};
  struct Case {
    const char* what;
    LONG bits;
    std::uint8_t page;  // every byte of the page
    // On the grey page the low byte of the background, F0, is what the band must hold. Both kinds
    // of bi-level pair must give 0 bits for the background.
    LONG background, text;
    std::uint8_t band;  // a byte of the band where no text is
  } cases[] = {
      {"bi-level: black text on white", 1, 0x00, 0, 0x00FFFFFF, 0x00},
      {"bi-level over black: the band is white", 1, 0xFF, 0, 0x00FFFFFF, 0x00},
      {"bi-level with a colour page's values (white FF 7F 7F, black 00 7F 7F): black on white", 1, 0x00,
       0x007F7FFF, 0x007F7F00, 0x00},
      {"grey", 8, 0x80, 0x000000F0, 0x00000010, 0xF0},
  };
  // 13.5 points at 72 to the inch are 37.5 rows at 200 dots per inch, so rows 0 to 37 belong to
  // the band.
  constexpr int kBand = 38;  // 9 points times 1.5 at 200 dots per inch
  for (const Case& c : cases) {
    record.background = c.background;
    record.text = c.text;
    IpStep step = Step(X_HEADER);
    // The step holds a pointer, not the texts. The record is declared outside the loop and so
    // outlives each pipeline that refers to it.
    step.record = &record;
    std::vector<IpStep> steps = {step};
    IpHandle h = Start(steps, Rows(kWidth, c.bits, 1));
    std::size_t stride = c.bits == 1 ? kStride : kWidth;
    std::vector<std::uint8_t> page(stride * 100, c.page);
    std::vector<std::uint8_t> got = Run(h, page, 4096);
    ASSERT_EQ(got.size(), page.size()) << c.what;
    EXPECT_TRUE(std::equal(got.begin() + kBand * stride, got.end(), page.begin() + kBand * stride)) << c.what;
    std::size_t text = 0;
    // Counts bytes that differ from the background, adding 0 or 1 for each; on a bi-level page one
    // such byte stands for eight pixels.
    for (std::size_t i = 0; i < kBand * stride; ++i) text += got[i] != c.band;
    EXPECT_GT(text, 100u) << c.what << ": the texts are drawn";
    // In row 20 this is byte 8 of a bi-level row, pixels 64 to 71, and pixel 764 of a grey one.
    EXPECT_EQ(got[20 * stride + stride / 2 - 100], c.band) << c.what << ": between the texts, the background";
    table_.ipEndPipeline(h);
  }
}

}  // namespace
}  // namespace imageproc::test
