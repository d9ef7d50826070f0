// Our fax streams judged by libtiff and netpbm, and theirs decoded by ours:
// both directions must give bit-identical pages.
#include <gtest/gtest.h>

#include <algorithm>

#include "devsupport/codecbox/codec_ops.h"
#include "devsupport/codecbox/fax/tests/test_pages.h"
#include "devsupport/codecbox/tests/oracle_tools.h"
#include "devsupport/codecbox/tests/page_fixtures.h"

namespace codecbox::test {
namespace {

// Passes each test page through a coder and a decoder, one of them ours and the other a
// command-line tool, and compares the pixels. The first two tests encode with FaxEncodePage and
// read the tool's PBM back through FromPbm; the last two let a tool code the page and decode it
// with FaxDecodePage. Files in a TempDir carry the data between the steps. A round overwrites the
// files of the round before, so a tool call must succeed before its output is read.
constexpr std::uint32_t k196Dpi = 196u << 16;

// fax2tiff reads the EOLs of an RTC after the last row as empty rows of
// their own: those may follow the page, white.
void ExpectPageThenWhite(const BilevelPage& back, const BilevelPage& page, int extraRows) {
  // The height is checked first because std::equal takes its length from the page alone and would
  // run past a shorter result. For MH and MR the callers allow 6 extra rows, one for each EOL of
  // the RTC.
  ASSERT_GE(back.height, page.height);
  ASSERT_LE(back.height, page.height + extraRows);
  EXPECT_TRUE(std::equal(page.pixels.begin(), page.pixels.end(), back.pixels.begin()));
  EXPECT_TRUE(std::all_of(back.pixels.begin() + static_cast<std::ptrdiff_t>(page.pixels.size()), back.pixels.end(),
                          [](std::uint8_t b) { return b == 0; }));
}

const char* Fax2TiffMode(FaxMode mode) {
  switch (mode) {
    case FaxMode::kMH: return "-1";
    case FaxMode::kMR: return "-2";
    default: return "-4";
  }
}

TEST(FaxOracle, LibtiffDecodesOurStreams) {
  TempDir dir;
  for (const BilevelPage& page : FaxTestPages()) {
    for (FaxMode mode : {FaxMode::kMH, FaxMode::kMR, FaxMode::kMMR}) {
      for (std::uint32_t minBits : {0u, 400u}) {
        // MMR has no fill bits, so a minimum row length applies to MH and MR alone.
        if (mode == FaxMode::kMMR && minBits) continue;
        SCOPED_TRACE(page.name + " " + Fax2TiffMode(mode) + " min bits " + std::to_string(minBits));
        WriteFile(dir.Path("in.raw"), FaxEncodePage(page, mode, k196Dpi, minBits));
        // A raw stream does not state its width, so -X supplies it; -M says that the bits of a
        // byte run from the most significant down.
        ASSERT_TRUE(RunTool("fax2tiff -M " + std::string(Fax2TiffMode(mode)) + (mode == FaxMode::kMMR ? "" : " -3") +
                        " -X " + std::to_string(page.width) + " -o " + dir.Path("out.tif") + " " +
                        dir.Path("in.raw")));
        ASSERT_TRUE(RunTool("tifftopnm " + dir.Path("out.tif") + " > " + dir.Path("out.pbm")));
        const BilevelPage back = FromPbm(ReadFile(dir.Path("out.pbm")));
        EXPECT_EQ(back.width, page.width);
        ExpectPageThenWhite(back, page, mode == FaxMode::kMMR ? 1 : 6);
      }
    }
  }
}

TEST(FaxOracle, NetpbmDecodesOurMhStreams) {
  TempDir dir;
  for (const BilevelPage& page : FaxTestPages()) {
    SCOPED_TRACE(page.name);
    WriteFile(dir.Path("in.g3"), FaxEncodePage(page, FaxMode::kMH, k196Dpi, 96));
    ASSERT_TRUE(RunTool("g3topbm -width=" + std::to_string(page.width) + " " + dir.Path("in.g3") + " > " +
                    dir.Path("out.pbm")));
    const BilevelPage back = FromPbm(ReadFile(dir.Path("out.pbm")));
    ExpectPageThenWhite(back, page, 6);
  }
}

TEST(FaxOracle, WeDecodeLibtiffStrips) {
  TempDir dir;
  struct Compression {
    const char* option;
    FaxMode mode;
  };
  const Compression kinds[] = {
      {"g3", FaxMode::kMH}, {"g3:2d", FaxMode::kMR}, {"g3:2d:fill", FaxMode::kMR}, {"g4", FaxMode::kMMR}};
  for (const BilevelPage& page : FaxTestPages()) {
    WriteFile(dir.Path("page.pbm"), ToPbm(page));
    ASSERT_TRUE(RunTool("pnmtotiff -miniswhite " + dir.Path("page.pbm") + " > " + dir.Path("page.tif")));
    for (const Compression& c : kinds) {
      SCOPED_TRACE(page.name + " " + c.option);
      // Making the strip as tall as the page keeps all rows in the one strip that FirstTiffStrip
      // returns.
      ASSERT_TRUE(RunTool("tiffcp -c " + std::string(c.option) + " -r " + std::to_string(page.height) + " " +
                      dir.Path("page.tif") + " " + dir.Path("coded.tif")));
      const auto strip = FirstTiffStrip(ReadFile(dir.Path("coded.tif")));
      ASSERT_FALSE(strip.empty());
      const DecodedPage back = FaxDecodePage(strip, page.width, c.mode, 97);
      EXPECT_EQ(back.rows, page.height);
      EXPECT_TRUE(back.pixels == page.pixels);
      // A concealed row shows the row before it, so on a page of like rows, such as the white one,
      // equal pixels alone would not reveal it.
      EXPECT_FALSE(back.allFlags & kRowConcealed);
    }
  }
}

TEST(FaxOracle, WeDecodePbmtog3Streams) {
  TempDir dir;
  for (const BilevelPage& page : FaxTestPages()) {
    SCOPED_TRACE(page.name);
    WriteFile(dir.Path("page.pbm"), ToPbm(page));
    // Without -nofixedwidth pbmtog3 brings rows to 1728 pixels, which would change the pages that
    // are 6000, 2432 and 1723 wide.
    ASSERT_TRUE(RunTool("pbmtog3 -nofixedwidth " + dir.Path("page.pbm") + " > " + dir.Path("page.g3")));
    const DecodedPage back = FaxDecodePage(ReadFile(dir.Path("page.g3")), page.width, FaxMode::kMH, 50);
    EXPECT_EQ(back.rows, page.height);
    EXPECT_TRUE(back.pixels == page.pixels);
    EXPECT_FALSE(back.allFlags & kRowConcealed);
    EXPECT_TRUE(back.allFlags & kRowEndOfPage);
  }
}

}  // namespace
}  // namespace codecbox::test
