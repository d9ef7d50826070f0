// The conversion loop through the exported interface, with raw rows and blocks.
#include <gtest/gtest.h>

#include "devsupport/codecbox/tests/stream_driver.h"

namespace codecbox::test {
namespace {

// Test bytes that differ by seed. The i >> 5 term breaks the period of 256 that i * 131 alone
// would have, so a piece lost or moved by that distance is noticed.
Bytes Pattern(std::size_t n, unsigned seed) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>((i * 131 + seed * 7 + (i >> 5)) & 0xFF);
  return b;
}

TEST(CvtSession, RawPageFirstCallGivesFormatAndWantsInput) {
  SessionSetup setup;
  setup.outCoding = kCodingRawGrey;
  const auto format = MakeFormat(kCodingRawGrey, 100, 8, 3, 200, 200);
  const Bytes page = Pattern(300, 1);
  const PageRun run = RunPage(setup, format, CutInto(page, 100));
  // One call both consumes the format record and delivers the output format, before the first data
  // record is read.
  EXPECT_EQ(run.firstResult, kCvtInputUsed | kCvtFormatOut);
  ASSERT_TRUE(run.gotEnd);
  EXPECT_FALSE(run.fatal);
  EXPECT_EQ(run.data, page);
  EXPECT_EQ(run.endRows, 3u);
  EXPECT_EQ(run.endRowsSecond, 3u);
  EXPECT_EQ(run.recordLengths.size(), 3u);  // one record per raw row
}

// The input's carried value must reach the output format unchanged, and the row count must appear
// in both groups of the record.
TEST(CvtSession, FormatRecordCarriesValueAndFillsBothGroups) {
  SessionSetup setup;
  setup.outCoding = kCodingRawBilevel;
  auto format = MakeFormat(kCodingRawBilevel, 64, 1, 2, 200, 100);
  format.carried = 0xBEEF;
  format.second.width = 77;
  const PageRun run = RunPage(setup, format, {Bytes(8, 0), Bytes(8, 0)});
  ASSERT_TRUE(run.gotFormat);
  EXPECT_EQ(run.format.coding, kCodingRawBilevel);
  EXPECT_EQ(run.format.carried, 0xBEEF);
  EXPECT_EQ(run.format.first.width, 64);
  EXPECT_EQ(run.format.second.width, 77);  // the input's second width, unscaled
  EXPECT_EQ(run.format.first.rows, 2u);
  EXPECT_EQ(run.format.second.rows, 2u);
  EXPECT_EQ(run.format.first.xRes, 200u << 16);
  EXPECT_EQ(run.format.second.yRes, 100u << 16);
}

// A page of zero rows is valid: it still gets its format and end records, with no data between
// them.
TEST(CvtSession, EmptyPageGivesFormatAndEndWithNoRows) {
  SessionSetup setup;
  setup.outCoding = kCodingRawBilevel;
  const PageRun run = RunPage(setup, MakeFormat(kCodingRawBilevel, 1728, 1, 0, 204, 196), {});
  EXPECT_TRUE(run.gotFormat);
  ASSERT_TRUE(run.gotEnd);
  EXPECT_EQ(run.endRows, 0u);
  EXPECT_TRUE(run.data.empty());
}

// A row may be cut wherever the output record is full; the reader joins the pieces by their order.
TEST(CvtSession, RowLargerThanOutputRecordContinuesInNextRecords) {
  SessionSetup setup;
  setup.outCoding = kCodingRawGrey;
  setup.outRecordSize = 40;  // 36 data bytes for rows of 100
  const Bytes page = Pattern(200, 2);
  const PageRun run = RunPage(setup, MakeFormat(kCodingRawGrey, 100, 8, 2, 200, 200), CutInto(page, 100));
  ASSERT_TRUE(run.gotEnd);
  EXPECT_EQ(run.data, page);
  // 200 bytes in pieces of at most 36 need at least six records.
  ASSERT_GE(run.recordLengths.size(), 6u);
  EXPECT_EQ(run.recordLengths[0], 36);
  EXPECT_EQ(run.endRows, 2u);
}

// Output pieces must not depend on how the input was cut. Input records carry 36, 296 or 1000
// bytes, or the whole 2500 at once, and the output is 1000, 1000 and 500 each time.
TEST(CvtSession, BlocksAreRecutIntoThousandBytePieces) {
  const Bytes data = Pattern(2500, 3);
  for (DWORD recordSize : {40u, 300u, 1004u, 5000u}) {
    SessionSetup setup;
    setup.inRecordSize = recordSize;
    setup.outRecordSize = 1004;
    setup.outCoding = kCodingRawBilevel;  // blocks keep the input coding
    auto format = MakeFormat(kCodingBlocks8, 0, 0, 0, 0, 0);
    format.carried = 7;
    const PageRun run = RunPageBytes(setup, format, data);
    ASSERT_TRUE(run.gotEnd) << recordSize;
    EXPECT_EQ(run.format.coding, kCodingBlocks8);
    EXPECT_EQ(run.format.carried, 7);
    EXPECT_EQ(run.data, data) << recordSize;
    EXPECT_EQ(run.recordLengths, (std::vector<std::uint16_t>{1000, 1000, 500})) << recordSize;
  }
}

// Must be set before each page that uses TwoHeaderRows. Left at 0 it would wrap to 255, and the
// generator would run for 256 rows.
std::uint8_t headerRowsLeft = 0;
// Fills one header row and returns nonzero with the last one. That last row still belongs to the
// page: a count of 2 gives two rows.
BYTE TwoHeaderRows(DWORD rowBytes, BYTE* row) {
  std::fill(row, row + rowBytes, 0xAA);
  return --headerRowsLeft == 0;
}

TEST(CvtSession, BlocksPassUnchangedWhateverOutputWasAsked) {
  // Blocks keep their own coding, so the encoder the session was opened for
  // (fax, JPEG, PCX, TIFF, BMP) must not see them: once it wrapped them in its
  // own header, once it ran without one.
  const Bytes data = Pattern(6000, 9);
  struct Case {
    const char* what;
    BYTE outCoding;
    bool rawPassThru;
  };
  const Case cases[] = {{"MH", kCodingFaxMH, false},      {"PCX", kCodingPcx, false},
                        {"TIFF", kCodingTiff, false},     {"BMP", kCodingBmp, false},
                        {"JPEG", kCodingJpeg, false},     {"JPEG, raw pass-through", kCodingJpeg, true},
                        {"MMR, raw pass-through", kCodingFaxMMR, true}};
  for (const Case& c : cases) {
    // Reset for each case, so that a generator called by mistake would deliver its two rows of
    // 0xAA and spoil the comparison of the data.
    headerRowsLeft = 2;
    SessionSetup setup;
    setup.inRecordSize = 1004;
    setup.outRecordSize = 1004;
    setup.outCoding = c.outCoding;
    setup.options = [&c](CvtSession* s) {
      cvtTTIGenerator(s, TwoHeaderRows);
      if (c.rawPassThru) cvtPassThru(s, 1, 0);
    };
    const PageRun run = RunPageBytes(setup, MakeFormat(kCodingBlocks9, 0, 0, 0, 0, 0), data);
    ASSERT_TRUE(run.gotEnd) << c.what;
    EXPECT_EQ(run.format.coding, kCodingBlocks9) << c.what;
    // The input record size equals the output size, but 6000 bytes still span several records, so
    // a wrapper added at either end or between pieces would show.
    EXPECT_EQ(run.data, data) << c.what;
    EXPECT_EQ(run.patchCount, 0) << c.what;
  }
}

TEST(CvtSession, RowsOfOneCallShareAnOutputRecord) {
  // Raw rows out: a call moves every row its input record holds into one
  // output record while whole rows fit; with a tap, a call shows one row, so
  // each record holds one. Rows never stay in the caller's record across calls.
  const Bytes page = Pattern(25 * 100, 8);
  struct Case {
    const char* what;
    DWORD outRecordSize;
    bool tap;
    std::vector<std::uint16_t> lengths;
  };
  // Input records carry ten rows of 100 bytes, the last one five. With room for three rows out,
  // ten split into 3, 3, 3 and 1, and the last five into 3 and 2: a short record ends each input
  // record, since rows are not held over to fill it.
  const Case cases[] = {
      {"ten rows a record", 1004, false, {1000, 1000, 500}},
      {"output records of three rows", 304, false, {300, 300, 300, 100, 300, 300, 300, 100, 300, 200}},
      {"with a tap", 1004, true, std::vector<std::uint16_t>(25, 100)},
  };
  for (const Case& c : cases) {
    SessionSetup setup;
    setup.inRecordSize = 1004;
    setup.outRecordSize = c.outRecordSize;
    setup.outCoding = kCodingRawGrey;
    setup.tap = c.tap;
    setup.scribbleOut = true;
    const PageRun run = RunPage(setup, MakeFormat(kCodingRawGrey, 100, 8, 25, 200, 200), CutInto(page, 1000));
    ASSERT_TRUE(run.gotEnd) << c.what;
    EXPECT_EQ(run.data, page) << c.what;
    EXPECT_EQ(run.recordLengths, c.lengths) << c.what;
    EXPECT_EQ(run.endRows, 25u) << c.what;
    if (c.tap) {
      EXPECT_EQ(JoinRows(run.tapRows), page) << c.what;
    }
  }
}

// The tap must show the rows separately and in order, while the same bytes also go to the output.
TEST(CvtSession, TapShowsEachDecodedRow) {
  SessionSetup setup;
  setup.outCoding = kCodingRawColour;
  setup.tap = true;
  const Bytes page = Pattern(2 * 30, 4);
  const PageRun run = RunPage(setup, MakeFormat(kCodingRawColour, 10, 24, 2, 100, 100), CutInto(page, 30));
  ASSERT_TRUE(run.gotEnd);
  ASSERT_EQ(run.tapRows.size(), 2u);
  EXPECT_EQ(run.tapRows[0], Bytes(page.begin(), page.begin() + 30));
  EXPECT_EQ(run.tapRows[1], Bytes(page.begin() + 30, page.end()));
  EXPECT_EQ(run.data, page);
}

// Each case spoils one thing in a format or request, and the session has to answer with a fatal
// result and not loop without progress.
TEST(CvtSession, RefusesUnusableFormats) {
  struct Case {
    const char* what;
    PageFormatRecord format;
    BYTE outCoding;
    DWORD outYRes;
  };
  auto bad = [](std::uint8_t coding, std::uint16_t w, std::uint16_t bpp, std::uint32_t yres) {
    auto f = MakeFormat(coding, w, bpp, 1, 200, 200);
    // Set after MakeFormat, which takes whole dpi, so that the cases can pass exact 16.16 values
    // such as 0xFFF, one step below 1/16 dpi (0x1000).
    f.first.yRes = yres;
    return f;
  };
  // The last case asks for 128 dpi from 2 dpi, which is the factor 64. A zero or tiny input
  // resolution is tried together with a requested one, because that is when a factor has to be
  // worked out from it.
  const Case cases[] = {
      {"zero width", bad(kCodingRawGrey, 0, 8, 200 << 16), kCodingRawGrey, 0},
      {"zero resolution to scale", bad(kCodingRawGrey, 10, 8, 0), kCodingRawGrey, 100 << 16},
      {"resolution below 1/16 dpi", bad(kCodingRawGrey, 10, 8, 0xFFF), kCodingRawGrey, 100 << 16},
      {"depth 3", bad(kCodingRawGrey, 10, 3, 200 << 16), kCodingRawGrey, 0},
      {"input coding 11", bad(11, 10, 8, 200 << 16), kCodingRawGrey, 0},
      {"input coding 12", bad(kCodingTiff, 10, 8, 200 << 16), kCodingRawGrey, 0},
      {"input coding 14", bad(14, 10, 8, 200 << 16), kCodingRawGrey, 0},
      {"input coding 15", bad(15, 10, 8, 200 << 16), kCodingRawGrey, 0},
      {"input coding 255", bad(255, 10, 8, 200 << 16), kCodingRawGrey, 0},
      {"output coding 11", bad(kCodingRawGrey, 10, 8, 200 << 16), 11, 0},
      {"output coding 99", bad(kCodingRawGrey, 10, 8, 200 << 16), 99, 0},
      {"vertical factor 64", bad(kCodingRawGrey, 10, 8, 2 << 16), kCodingRawGrey, 128 << 16},
  };
  for (const auto& c : cases) {
    SessionSetup setup;
    setup.outCoding = c.outCoding;
    setup.outYRes = c.outYRes;
    const PageRun run = RunPage(setup, c.format, {Bytes(10, 0)});
    EXPECT_TRUE(run.fatal) << c.what;
    EXPECT_FALSE(run.stalled) << c.what;
  }
}

TEST(CvtSession, DataRecordLongerThanItsRecordIsFatal) {
  CvtSession* s = cvtOpen(64, 64, kCodingRawGrey, 0, 0);
  ASSERT_NE(s, nullptr);
  Bytes in(64, 0), out(64, 0);
  WritePageFormatRecord(in.data(), MakeFormat(kCodingRawGrey, 16, 8, 1, 100, 100));
  EXPECT_EQ(cvtConvert(s, in.data(), out.data(), nullptr), kCvtInputUsed | kCvtFormatOut);
  // Records are 64 bytes with a 4-byte header, so a length of 61 points one byte past the end.
  WritePageDataHeader(in.data(), 0, 61);  // capacity is 60
  DWORD r = 0;
  // The error may take more than one call to appear; the limit of ten keeps a session that misses
  // it from looping forever.
  for (int i = 0; i < 10 && !(r & kCvtFatal); ++i) r = cvtConvert(s, in.data(), out.data(), nullptr);
  EXPECT_TRUE(r & kCvtFatal);
  EXPECT_EQ(cvtClose(s, nullptr, nullptr, nullptr), 0);
}

TEST(CvtSession, RefusedPageStaysRefusedWithoutReopeningCodecs) {
  CvtSession* s = cvtOpen(200, 200, 11, 0, 0);  // the PCX decoder opens, the encoder cannot
  Bytes in(200, 0), out(200, 0);
  WritePageFormatRecord(in.data(), MakeFormat(kCodingPcx, 16, 1, 1, 100, 100));
  // The result is exactly kCvtFatal, without the input-used bit, and a second call with the same
  // record must give the same answer.
  EXPECT_EQ(cvtConvert(s, in.data(), out.data(), nullptr), kCvtFatal);
  EXPECT_EQ(cvtConvert(s, in.data(), out.data(), nullptr), kCvtFatal);
  EXPECT_EQ(cvtClose(s, nullptr, nullptr, nullptr), 0);  // the leak checker sees any state left behind
}

TEST(CvtSession, OpenRefusesRecordsThatCannotHoldAFormatRecord) {
  // 35 bytes are too few for a format record, and each side is tested alone, so one good size does
  // not excuse the other.
  EXPECT_EQ(cvtOpen(35, 100, 0, 0, 0), nullptr);
  EXPECT_EQ(cvtOpen(100, 35, 0, 0, 0), nullptr);
  // Less the 4-byte header this leaves 0x10000 data bytes, one more than a 16-bit length can
  // state.
  EXPECT_EQ(cvtOpen(100, 0x10004, 0, 0, 0), nullptr);
}

// No page was converted, so there is nothing to hand back, even for a file coding. The arrays are
// left uninitialised: the returned count alone says how many entries may be read.
TEST(CvtSession, CloseWithoutPageClosesNothing) {
  CvtSession* s = cvtOpen(100, 100, kCodingPcx, 0, 0);
  ASSERT_NE(s, nullptr);
  BYTE sizes[5];
  DWORD offsets[5], values[5];
  EXPECT_EQ(cvtClose(s, sizes, offsets, values), 0);
  EXPECT_EQ(cvtClose(nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(CvtSession, OptionSettersReturnTheirArgument) {
  CvtSession* s = cvtOpen(100, 100, 0, 0, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(cvtStdToFine(s, 1), 1);
  EXPECT_EQ(cvtMinRowBits(s, 96u), 96u);
  EXPECT_EQ(cvtQFactor(s, 75), 75);
  EXPECT_EQ(cvtScaleFast(s, 1), 1);
  EXPECT_EQ(cvtAlreadySubsampled(s, 3), 3);
  EXPECT_EQ(cvtAlwaysEOB(s, 2), 2);
  // The return value folds both arguments into one mode: 0 is off, whatever the second argument
  // says, 1 is parsed pass-through and 2 is raw.
  EXPECT_EQ(cvtPassThru(s, 0, 1), 0u);
  EXPECT_EQ(cvtPassThru(s, 1, 1), 1u);
  EXPECT_EQ(cvtPassThru(s, 1, 0), 2u);
  cvtClose(s, nullptr, nullptr, nullptr);
}

TEST(CvtSession, RawPassThroughKeepsBytesAndParsedCountsRows) {
  const Bytes page = Pattern(3 * 50, 5);
  for (BYTE parsed : {0, 1}) {
    SessionSetup setup;
    setup.outCoding = kCodingRawGrey;
    setup.options = [parsed](CvtSession* s) { cvtPassThru(s, 1, parsed); };
    const PageRun run = RunPage(setup, MakeFormat(kCodingRawGrey, 50, 8, 3, 100, 100), CutInto(page, 50));
    ASSERT_TRUE(run.gotEnd);
    EXPECT_EQ(run.data, page);
    // Raw pass-through does not look into the data, so the end record reports 0 rows; parsed
    // pass-through counts all three.
    EXPECT_EQ(run.endRows, parsed ? 3u : 0u);
  }
}

TEST(CvtSession, HeaderRowsComeBeforeThePage) {
  // Needed again here, since the counter is shared with other tests and runs down as it is used.
  headerRowsLeft = 2;
  SessionSetup setup;
  setup.outCoding = kCodingRawBilevel;
  setup.options = [](CvtSession* s) { cvtTTIGenerator(s, TwoHeaderRows); };
  const Bytes page = Pattern(2 * 8, 6);
  const PageRun run = RunPage(setup, MakeFormat(kCodingRawBilevel, 64, 1, 2, 200, 200), CutInto(page, 8));
  ASSERT_TRUE(run.gotEnd);
  Bytes expected(16, 0xAA);
  expected.insert(expected.end(), page.begin(), page.end());
  EXPECT_EQ(run.data, expected);
  // The end record counts the two generated rows along with the two of the page.
  EXPECT_EQ(run.endRows, 4u);
}

// A session serves one page. The first is empty, so a few calls bring it to its end record, and a
// new format record is then refused outright.
TEST(CvtSession, SecondPageOnOneSessionIsRefused) {
  CvtSession* s = cvtOpen(64, 64, kCodingRawGrey, 0, 0);
  Bytes in(64, 0), out(64, 0);
  WritePageFormatRecord(in.data(), MakeFormat(kCodingRawGrey, 16, 8, 0, 100, 100));
  DWORD r = cvtConvert(s, in.data(), out.data(), nullptr);
  // The input buffer can be overwritten because the first call has already consumed the format
  // record.
  WritePageEndRecord(in.data(), 0);
  for (int i = 0; i < 20 && !(r & kCvtEndOut); ++i) r = cvtConvert(s, in.data(), out.data(), nullptr);
  ASSERT_TRUE(r & kCvtEndOut);
  WritePageFormatRecord(in.data(), MakeFormat(kCodingRawGrey, 16, 8, 0, 100, 100));
  EXPECT_EQ(cvtConvert(s, in.data(), out.data(), nullptr), kCvtFatal);
  cvtClose(s, nullptr, nullptr, nullptr);
}

}  // namespace
}  // namespace codecbox::test
