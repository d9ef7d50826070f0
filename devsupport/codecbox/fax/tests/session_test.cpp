// Fax codings through a conversion session: the same bytes as the codec
// level, any record sizes, the end-of-page codes of an empty page, and data
// errors reported to the caller.
#include <gtest/gtest.h>

#include <algorithm>

#include "devsupport/codecbox/codecbox.h"
#include "devsupport/codecbox/fax/tests/test_pages.h"
#include "devsupport/codecbox/tests/stream_driver.h"

namespace codecbox::test {
namespace {

// Sends pages through a conversion session and checks the bytes, row counts, result flags and
// record flags collected in a PageRun. Encode feeds uncoded rows, split up here, and asks for a
// fax coding; Decode feeds a coded stream and asks for coding 0. Most tests chain the two, so the
// output of the first session is the input of the second. Tests that need other options, such as
// the tap or row doubling, fill in a SessionSetup themselves.
std::vector<Bytes> RowsOf(const BilevelPage& page) {
  std::vector<Bytes> rows;
  for (int y = 0; y < page.height; ++y) rows.emplace_back(page.row(y), page.row(y) + page.RowBytes());
  return rows;
}

// An input record must hold a whole row and four bytes more, so a small recordSize is raised for
// the input side only: with 64 and a row of 216 bytes, input records are 220 bytes while the coded
// output is still cut into records of 64.
PageRun Encode(const BilevelPage& page, BYTE coding, DWORD recordSize, DWORD minRowBits, std::uint32_t dpi) {
  SessionSetup setup;
  setup.inRecordSize = std::max<DWORD>(recordSize, 4 + page.RowBytes());
  setup.outRecordSize = recordSize;
  setup.outCoding = coding;
  setup.options = [=](CvtSession* s) { cvtMinRowBits(s, minRowBits); };
  return RunPage(setup, MakeFormat(0, static_cast<WORD>(page.width), 1, page.height, dpi, dpi), RowsOf(page));
}

// The height is given as 0, so the row count a test reads from endRows has to come from the coded
// data and not from the format.
PageRun Decode(const Bytes& data, BYTE coding, int width, DWORD recordSize) {
  SessionSetup setup;
  setup.inRecordSize = recordSize;
  setup.outRecordSize = recordSize;
  setup.outCoding = 0;
  return RunPageBytes(setup, MakeFormat(coding, static_cast<WORD>(width), 1, 0, 200, 200), data);
}

TEST(FaxSession, EncodesAsTheCodecAndDecodesBack) {
  const BilevelPage page = MakeTextPage(1728, 150, 17);
  const struct {
    BYTE coding;
    FaxMode mode;
  } codings[] = {{2, FaxMode::kMH}, {3, FaxMode::kMR}, {4, FaxMode::kMMR}};
  for (const auto& c : codings) {
    for (DWORD record : {DWORD{64}, DWORD{4096}}) {
      SCOPED_TRACE("coding " + std::to_string(c.coding) + " record " + std::to_string(record));
      const PageRun enc = Encode(page, c.coding, record, 96, 200);
      ASSERT_FALSE(enc.fatal);
      ASSERT_TRUE(enc.gotEnd);
      EXPECT_EQ(enc.endRows, static_cast<std::uint32_t>(page.height));
      EXPECT_EQ(enc.format.coding, c.coding);
      // The session was given a minimum of 96 bits for all three codings, yet the MMR stream must
      // equal one coded with 0: the minimum has no effect there.
      EXPECT_EQ(enc.data, FaxEncodePage(page, c.mode, 200u << 16, c.mode == FaxMode::kMMR ? 0 : 96));

      const PageRun dec = Decode(enc.data, c.coding, page.width, record);
      ASSERT_FALSE(dec.fatal);
      EXPECT_EQ(dec.endRows, static_cast<std::uint32_t>(page.height));
      EXPECT_EQ(dec.data, page.pixels);
      EXPECT_FALSE(dec.allResults & kCvtDataError);
      EXPECT_TRUE(dec.allResults & kCvtEndFoundInData);
    }
  }
}

TEST(FaxSession, EmptyPageCarriesOnlyTheEndCodes) {
  BilevelPage page;
  page.width = 1728;
  const PageRun mh = Encode(page, 2, 4096, 0, 200);
  // Six EOLs of 12 bits, 000000000001 each, make 72 bits or 9 bytes; two of them in a row give the
  // 00 10 01 that repeats here. MMR ends with just two, hence 3 bytes.
  EXPECT_EQ(mh.data, (Bytes{0x00, 0x10, 0x01, 0x00, 0x10, 0x01, 0x00, 0x10, 0x01}));
  EXPECT_EQ(mh.endRows, 0u);
  const PageRun mmr = Encode(page, 4, 4096, 0, 200);
  EXPECT_EQ(mmr.data, (Bytes{0x00, 0x10, 0x01}));
}

TEST(FaxSession, DecodedRowsCarryTheirFlagsIntoTheRecord) {
  // A blank page's data records say "decoder row flags, blank".
  BilevelPage page;
  page.width = 1728;
  page.height = 5;
  page.pixels.assign(5 * page.RowBytes(), 0);
  const PageRun enc = Encode(page, 2, 4096, 0, 200);
  const PageRun dec = Decode(enc.data, 2, 1728, 4096);
  ASSERT_FALSE(dec.recordFlags.empty());
  EXPECT_EQ(dec.recordFlags.front(), 0x03);
}

TEST(FaxSession, DecodedRowsFillRecordsAndTheTapSeesEach) {
  // Rows are decoded straight into the output record, as many as a call
  // brings while they fit; the record's flags are its last row's.
  BilevelPage page = MakeTextPage(1728, 90, 4);
  // Clearing the rows from 60 on leaves white rows at the end and text above them, so that both
  // flag values checked below can occur.
  for (int y = 60; y < 90; ++y) std::fill(page.pixels.begin() + y * page.RowBytes(),
                                           page.pixels.begin() + (y + 1) * page.RowBytes(), 0);
  const Bytes coded = Encode(page, 2, 4096, 0, 200).data;
  for (const bool tap : {false, true}) {
    SessionSetup setup;
    setup.inRecordSize = 4096;
    setup.outRecordSize = 4096;
    setup.tap = tap;
    setup.scribbleOut = true;
    const PageRun run = RunPageBytes(setup, MakeFormat(2, 1728, 1, 0, 200, 200), coded);
    ASSERT_TRUE(run.gotEnd) << tap;
    EXPECT_EQ(run.data, page.pixels) << tap;
    EXPECT_EQ(run.endRows, 90u) << tap;
    std::size_t at = 0;
    for (std::size_t i = 0; i < run.recordLengths.size(); ++i) {
      const std::uint16_t n = run.recordLengths[i];
      ASSERT_EQ(n % 216, 0u) << tap;
      if (tap) {
        EXPECT_EQ(n, 216) << tap;
      }
      at += n;
      // Here `at` is the end of this record in the page, so the record's last row starts 216 bytes
      // earlier. A first record of 18 rows ends at 3888 and its last row starts at 3672.
      const auto last = page.pixels.begin() + static_cast<std::ptrdiff_t>(at - 216);
      const bool lastRowBlank = std::all_of(last, last + 216, [](std::uint8_t b) { return b == 0; });
      // Bit 0 is set for either kind of row, and bit 1 is added when the last row is blank.
      EXPECT_EQ(run.recordFlags[i], lastRowBlank ? 0x03 : 0x01) << tap << " record " << i;
    }
    if (tap) {
      EXPECT_EQ(JoinRows(run.tapRows), page.pixels);
    } else {
      // A record of 4096 bytes holds at most 18 rows of 216, so 90 rows need at least 5 records.
      // One row a record would give 90 and break this limit.
      EXPECT_LT(run.recordLengths.size(), 20u);
    }
  }
}

TEST(FaxSession, BrokenRowIsADataError) {
  const BilevelPage page = MakeTextPage(1728, 80, 2);
  PageRun enc = Encode(page, 2, 4096, 0, 200);
  // The middle of the stream falls among the text rows, which take far more than the 64 bits
  // overwritten. A run of ones holds no EOL, so the decoder has to find its place again at a later
  // one.
  for (std::size_t i = enc.data.size() / 2; i < enc.data.size() / 2 + 8; ++i) enc.data[i] = 0xFF;
  const PageRun dec = Decode(enc.data, 2, 1728, 512);
  EXPECT_FALSE(dec.fatal);
  EXPECT_TRUE(dec.allResults & kCvtDataError);
  // The broken row still counts, so the page keeps its height.
  EXPECT_EQ(dec.endRows, static_cast<std::uint32_t>(page.height));
}

TEST(FaxSession, StandardToFineDoublesRowsOfAnMhPage) {
  const BilevelPage page = MakeTextPage(1728, 60, 5);
  const PageRun enc = Encode(page, 2, 4096, 0, 98);
  SessionSetup setup;
  setup.outCoding = 2;
  setup.options = [](CvtSession* s) { cvtStdToFine(s, 1); };
  const PageRun fine = RunPageBytes(setup, MakeFormat(2, 1728, 1, 0, 200, 98), enc.data);
  ASSERT_FALSE(fine.fatal);
  EXPECT_EQ(fine.format.first.yRes, 196u << 16);
  EXPECT_EQ(fine.endRows, 2u * page.height);
  const PageRun back = Decode(fine.data, 2, 1728, 4096);
  // The size has to be right before the loop below indexes into the data. Input row 3, for
  // example, must appear as output rows 6 and 7.
  ASSERT_EQ(back.data.size(), 2 * page.pixels.size());
  for (int y = 0; y < page.height; ++y)
    for (int copy = 0; copy < 2; ++copy)
      EXPECT_TRUE(std::equal(page.row(y), page.row(y) + page.RowBytes(),
                             back.data.begin() + (2 * y + copy) * page.RowBytes()));
}

}  // namespace
}  // namespace codecbox::test
