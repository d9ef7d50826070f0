// Damaged JPEG pages from cjpeg, cut short or with changed entropy bytes: a
// page that does not deliver all of its frame's rows is never a clean success.
#include <gtest/gtest.h>

#include "devsupport/codecbox/codecbox.h"
#include "devsupport/codecbox/jpeg/tests/test_support.h"
#include "devsupport/codecbox/tests/oracle_tools.h"
#include "devsupport/codecbox/tests/page_fixtures.h"

namespace codecbox::test {
namespace {

constexpr int kWidth = 1001, kHeight = 667;

const Bytes& CjpegPage() {
  static const Bytes file = [] {
    TempDir dir;
    WriteFile(dir.Path("in.ppm"), ToPnm(MakeRgbPicture(kWidth, kHeight)));
    EXPECT_TRUE(RunTool("cjpeg -baseline -quality 75 -sample 2x2 -outfile " + dir.Path("p.jpg") + " " +
                        dir.Path("in.ppm")));
    return ReadFile(dir.Path("p.jpg"));
  }();
  return file;
}

PageRun Decode(const Bytes& file, DWORD record) {
  SessionSetup setup;
  setup.inRecordSize = record;
  setup.outRecordSize = 0xFFFF;
  setup.outCoding = kCodingRawColour;
  return RunPageBytes(setup, MakeFormat(kCodingJpeg, 0, 0, 0, 0, 0), file);
}

TEST(JpegDamage, CutPagesEndWithADataError) {
  const Bytes& whole = CjpegPage();
  ASSERT_GT(whole.size(), 10000u);
  // Where the cut falls decides which step meets the end of the data: the
  // end-of-data flush, or a decoder call on the last gathered bytes that runs
  // out inside an MCU (two thirds was such a place).
  for (const int percent : {30, 66, 67, 90}) {
    for (const DWORD record : {DWORD{4096}, DWORD{8192}, DWORD{1000}}) {
      const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() * percent / 100));
      const PageRun run = Decode(cut, record);
      SCOPED_TRACE(testing::Message() << percent << "% in records of " << record);
      ASSERT_FALSE(run.fatal);
      EXPECT_TRUE(run.gotEnd);
      EXPECT_TRUE(run.allResults & kCvtDataError);
      EXPECT_LT(run.endRows, static_cast<std::uint32_t>(kHeight));
      EXPECT_EQ(run.data.size(), static_cast<std::size_t>(run.endRows) * kWidth * 3);
    }
  }
  const PageRun clean = Decode(whole, 4096);
  EXPECT_FALSE(clean.allResults & (kCvtDataError | kCvtFatal));
  EXPECT_EQ(clean.endRows, static_cast<std::uint32_t>(kHeight));
}

TEST(JpegDamage, ChangedEntropyBytesNeverPassAsAWholePage) {
  const Bytes& whole = CjpegPage();
  // Three bytes changed a little apart, at places spread over the scan data;
  // the changes desynchronise the Huffman decoding, which may then meet the
  // end marker early (a short page) or a code that is not in the tables.
  for (int place = 1; place <= 10; ++place) {
    Bytes f = whole;
    const std::size_t at = f.size() * place / 12;
    for (std::size_t k = 0; k < 3; ++k) f[at + 37 * k] ^= static_cast<std::uint8_t>(0x5A + 11 * place);
    const PageRun run = Decode(f, 4096);
    SCOPED_TRACE(testing::Message() << "changes at " << at);
    EXPECT_FALSE(run.stalled);
    if (run.fatal) continue;
    ASSERT_TRUE(run.gotEnd);
    if (run.endRows < static_cast<std::uint32_t>(kHeight)) {
      EXPECT_TRUE(run.allResults & kCvtDataError) << run.endRows;
    }
  }
}

}  // namespace
}  // namespace codecbox::test
