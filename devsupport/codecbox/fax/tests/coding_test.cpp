// The fax coder at codec level: code words of the standard's tables, the
// choices around them (fill, K factor, end-of-page codes) and the decoder's
// handling of broken data.
#include <gtest/gtest.h>

#include <cstring>

#include "devsupport/codecbox/fax/decoder.h"
#include "devsupport/codecbox/fax/encoder.h"
#include "devsupport/codecbox/codec_ops.h"
#include "devsupport/codecbox/fax/tests/test_pages.h"

namespace codecbox::test {
namespace {

constexpr std::uint32_t k98Dpi = 98u << 16;
constexpr std::uint32_t k196Dpi = 196u << 16;

BilevelPage OneRow(int width, int blackFrom, int blackTo) {
  BilevelPage p;
  p.width = width;
  p.height = 1;
  p.pixels.assign(p.RowBytes(), 0);
  for (int x = blackFrom; x < blackTo; ++x) p.Set(x, 0);
  return p;
}

std::vector<std::uint8_t> EncodeOneRow(const BilevelPage& p, FaxMode mode, std::uint32_t minBits) {
  FaxEncoder enc;
  enc.Configure(p.width, mode, k98Dpi, minBits);
  std::vector<std::uint8_t> out(enc.OutputRoom());
  std::size_t consumed = 0, produced = 0;
  EXPECT_EQ(enc.EncodeRow(p.row(0), p.RowBytes(), out.data(), out.size(), &consumed, &produced),
            kRowProduced | kRowComplete);
  EXPECT_EQ(consumed, static_cast<std::size_t>(p.RowBytes()));
  out.resize(produced);
  return out;
}

TEST(FaxCoding, RowCodesMatchTheStandardTables) {
  struct Case {
    const char* what;
    BilevelPage row;
    std::uint32_t minBits;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      // EOL, make-up 1728, terminating 0, then zero bytes up to 96 bits.
      {"white 1728 with 96 bits", OneRow(1728, 0, 0), 96, {0x00, 0x14, 0xD9, 0xA8, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"white 1728 without fill", OneRow(1728, 0, 0), 0, {0x00, 0x14, 0xD9, 0xA8}},
      // EOL, extended make-up 2560, terminating 40.
      {"white run of 2600", OneRow(2600, 0, 0), 0, {0x00, 0x10, 0x1F, 0x29}},
      // EOL, white 0, extended make-up 2560, black terminating 40.
      {"black run of 2600", OneRow(2600, 0, 2600), 0, {0x00, 0x13, 0x50, 0x1F, 0x06, 0xC0}},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeOneRow(c.row, FaxMode::kMH, c.minBits), c.bytes) << c.what;
}

TEST(FaxCoding, MinimumRowBitsNeverOverrunTheOutputRoom) {
  const BilevelPage row = OneRow(1728, 0, 0);
  FaxEncoder enc;
  enc.Configure(1728, FaxMode::kMH, k98Dpi, 100000);
  std::vector<std::uint8_t> out(enc.OutputRoom() + 16, 0xEE);
  std::size_t consumed = 0, produced = 0;
  enc.EncodeRow(row.row(0), row.RowBytes(), out.data(), enc.OutputRoom(), &consumed, &produced);
  EXPECT_EQ(produced, enc.OutputRoom());
  for (std::size_t i = enc.OutputRoom(); i < out.size(); ++i) ASSERT_EQ(out[i], 0xEE);
}

// Tag bit after each row's EOL: 1 for a one-dimensional row.
std::vector<int> MrTags(std::uint32_t resolution) {
  const BilevelPage page = MakeTextPage(1728, 12, 3);
  FaxEncoder enc;
  enc.Configure(1728, FaxMode::kMR, resolution, 0);
  std::vector<std::uint8_t> out(enc.OutputRoom());
  std::vector<int> tags;
  for (int y = 0; y < page.height; ++y) {
    std::size_t consumed = 0, produced = 0;
    enc.EncodeRow(page.row(y), page.RowBytes(), out.data(), out.size(), &consumed, &produced);
    EXPECT_EQ(out[0], 0x00);
    EXPECT_EQ(out[1] & 0xF0, 0x10);  // the EOL starts each row on a byte boundary
    tags.push_back((out[1] >> 3) & 1);
  }
  return tags;
}

TEST(FaxCoding, MrCodesEveryKthRowOneDimensionally) {
  EXPECT_EQ(MrTags(k196Dpi), (std::vector<int>{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(MrTags(k98Dpi), (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}));
  EXPECT_EQ(MrTags(150u << 16), MrTags(k98Dpi));
}

TEST(FaxCoding, PageEndCodes) {
  const BilevelPage page = MakeTextPage(1728, 30, 5);
  // MH: six EOLs, byte aligned after the last row's fill.
  auto mh = FaxEncodePage(page, FaxMode::kMH, k98Dpi);
  const std::vector<std::uint8_t> rtc = {0x00, 0x10, 0x01, 0x00, 0x10, 0x01, 0x00, 0x10, 0x01};
  EXPECT_TRUE(std::equal(rtc.begin(), rtc.end(), mh.end() - 9));
  // MR: six times EOL + 1, 78 bits padded to 10 bytes.
  auto mr = FaxEncodePage(page, FaxMode::kMR, k98Dpi);
  const std::vector<std::uint8_t> mrRtc = {0x00, 0x18, 0x00, 0xC0, 0x06, 0x00, 0x30, 0x01, 0x80, 0x0C};
  EXPECT_TRUE(std::equal(mrRtc.begin(), mrRtc.end(), mr.end() - 10));
  // MMR: two EOLs padded to a byte with 0 bits: the last three bytes hold
  // the 24 bits' tail whatever the alignment.
  auto mmr = FaxEncodePage(page, FaxMode::kMMR, k98Dpi);
  const DecodedPage back = FaxDecodePage(mmr, 1728, FaxMode::kMMR);
  EXPECT_EQ(back.rows, page.height);
  EXPECT_TRUE(back.allFlags & kRowEndOfPage);
  std::uint32_t tail = (mmr[mmr.size() - 4] << 24) | (mmr[mmr.size() - 3] << 16) | (mmr[mmr.size() - 2] << 8) |
                       mmr[mmr.size() - 1];
  int pad = 0;
  while (!(tail & 1)) {
    tail >>= 1;
    ++pad;
  }
  EXPECT_LT(pad, 8);
  EXPECT_EQ(tail & 0xFFFFFF, 0x001001u);
}

TEST(FaxCoding, EveryPageRoundTripsInEveryMode) {
  for (const BilevelPage& page : FaxTestPages()) {
    for (FaxMode mode : {FaxMode::kMH, FaxMode::kMR, FaxMode::kMMR}) {
      for (std::uint32_t minBits : {0u, 1000u}) {
        if (mode == FaxMode::kMMR && minBits) continue;
        const auto data = FaxEncodePage(page, mode, k196Dpi, minBits);
        for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{100000}}) {
          const DecodedPage back = FaxDecodePage(data, page.width, mode, chunk);
          SCOPED_TRACE(page.name + " mode " + std::to_string(static_cast<int>(mode)) + " chunk " +
                       std::to_string(chunk));
          EXPECT_EQ(back.rows, page.height);
          EXPECT_EQ(back.pixels, page.pixels);
          EXPECT_FALSE(back.allFlags & kRowConcealed);
          EXPECT_TRUE(back.allFlags & kRowEndOfPage);
        }
      }
    }
  }
}

TEST(FaxCoding, EncoderLeavesTheCallersRowAlone) {
  // The coder works on a copy: the caller's row and what follows it stay.
  BilevelPage page = OneRow(1723, 1700, 1723);
  std::vector<std::uint8_t> row(page.pixels);
  row.resize(row.size() + kFaxRowSlack, 0xA5);
  const auto before = row;
  FaxEncoder enc;
  enc.Configure(1723, FaxMode::kMR, k98Dpi, 0);
  std::vector<std::uint8_t> out(enc.OutputRoom());
  std::size_t consumed = 0, produced = 0;
  enc.EncodeRow(row.data(), page.RowBytes(), out.data(), out.size(), &consumed, &produced);
  EXPECT_EQ(row, before);
}

TEST(FaxCoding, RowFlagsTellBlankFromBlack) {
  BilevelPage page = OneRow(1728, 0, 0);
  page.height = 2;
  page.pixels.resize(2 * page.RowBytes(), 0);
  page.Set(100, 1);
  const auto data = FaxEncodePage(page, FaxMode::kMH, k98Dpi);
  FaxDecoder dec;
  dec.Configure(1728, FaxMode::kMH);
  std::vector<std::uint8_t> row(dec.OutputRowBytes() + kFaxRowSlack);
  std::size_t consumed = 0, produced = 0, offset = 0;
  std::vector<std::uint32_t> rowFlags;
  while (rowFlags.size() < 2) {
    const std::uint32_t f =
        dec.DecodeRow(data.data() + offset, data.size() - offset, row.data(), row.size(), &consumed, &produced);
    offset += consumed;
    if (f & kRowComplete) rowFlags.push_back(f);
    ASSERT_LT(offset, data.size() + 1);
  }
  EXPECT_EQ(rowFlags[0], kRowProduced | kRowComplete | kRowBlank);
  EXPECT_EQ(rowFlags[1], kRowProduced | kRowComplete | kRowHasBlack);
}

// Breaks the coded row `row` of an MH or MR stream by overwriting its bytes.
std::vector<std::uint8_t> CorruptRow(const BilevelPage& page, FaxMode mode, int rowIndex, std::uint8_t value) {
  std::vector<std::uint8_t> data;
  FaxEncoder enc;
  enc.Configure(page.width, mode, k98Dpi, 0);
  std::vector<std::uint8_t> out(enc.OutputRoom());
  for (int y = 0; y <= page.height; ++y) {
    std::size_t consumed = 0, produced = 0;
    const bool finish = y == page.height;
    enc.EncodeRow(finish ? nullptr : page.row(y), finish ? 0 : page.RowBytes(), out.data(), out.size(), &consumed,
                  &produced);
    if (y == rowIndex)
      for (std::size_t i = 2; i + 1 < produced; ++i) out[i] = value;  // keep the EOL
    data.insert(data.end(), out.begin(), out.begin() + static_cast<std::ptrdiff_t>(produced));
  }
  return data;
}

TEST(FaxCoding, BrokenRowsAreConcealedByThePreviousRow) {
  const BilevelPage page = MakeTextPage(1728, 60, 9);
  for (FaxMode mode : {FaxMode::kMH, FaxMode::kMR}) {
    for (int broken : {0, 25, 26}) {
      SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)) + " row " + std::to_string(broken));
      const DecodedPage back = FaxDecodePage(CorruptRow(page, mode, broken, 0xFF), 1728, mode, 13);
      ASSERT_EQ(back.rows, page.height);
      EXPECT_TRUE(back.allFlags & kRowConcealed);
      const std::size_t rb = page.RowBytes();
      std::vector<std::uint8_t> expected(page.pixels);
      // The broken row shows the row before it (white for the first row); in MR
      // the two-dimensional rows that follow stay copies until a clean
      // one-dimensional row.
      int last = broken;
      if (mode == FaxMode::kMR)
        while (last + 1 < page.height && (last + 1) % 2 != 0) ++last;
      for (int y = broken; y <= last; ++y) {
        if (broken == 0)
          std::memset(expected.data() + y * rb, 0, rb);
        else
          std::memcpy(expected.data() + y * rb, page.row(broken - 1), rb);
      }
      EXPECT_EQ(back.pixels, expected);
    }
  }
}

TEST(FaxCoding, BadDataCases) {
  // A page of two rows with its first row's data replaced by hand-made bits.
  struct Case {
    const char* what;
    FaxMode mode;
    std::vector<std::uint8_t> data;
    int rows;
    bool error;
    bool endOfPage;
  };
  const std::vector<std::uint8_t> rtc = {0x00, 0x10, 0x01, 0x00, 0x10, 0x01, 0x00, 0x10, 0x01};
  auto withRtc = [&](std::vector<std::uint8_t> v) {
    v.insert(v.end(), rtc.begin(), rtc.end());
    return v;
  };
  const Case cases[] = {
      // EOL, then 0x00 0x00 0x00 0x7F... : 12 zero bits read as fill, not a row.
      {"leading fill and EOLs", FaxMode::kMH, withRtc({0x00, 0x00, 0x00, 0x01, 0x00, 0x14, 0xD9, 0xA8}), 1, false,
       true},
      // EOL then the 6-bit pattern 000000 followed by 1s: no code starts 0000001 in white... an invalid code.
      {"garbage after an EOL", FaxMode::kMH, withRtc({0x00, 0x10, 0x3F, 0xFF, 0x00, 0x14, 0xD9, 0xA8}), 2, true,
       true},
      // EOL, white make-up 1728 twice: the run passes the row end.
      {"run past the row end", FaxMode::kMH, withRtc({0x00, 0x14, 0xD9, 0x36, 0x9A, 0x80, 0x00, 0x14, 0xD9, 0xA8}), 2,
       true, true},
      // EOL, make-up 1728 without its terminating code, then EOL: short of nothing,
      // the row is complete at the width.
      {"truncated row at an EOL", FaxMode::kMH, withRtc({0x00, 0x14, 0xD8, 0x00, 0x10, 0x00, 0x14, 0xD9, 0xA8}), 2,
       false, true},
      // The data just stops inside a row.
      {"truncated stream", FaxMode::kMH, {0x00, 0x14, 0xD9, 0xA8, 0x00, 0x14}, 1, false, false},
      // MMR: V0 on an all-white reference reaches the width: one white row; then
      // the extension code 0000001 111 is an error, which stops the page.
      {"mmr error stops the page", FaxMode::kMMR, {0x81, 0xFF, 0xFF, 0x80, 0x00}, 1, true, false},
  };
  for (const Case& c : cases) {
    for (std::size_t chunk : {std::size_t{1}, std::size_t{1000}}) {
      const DecodedPage back = FaxDecodePage(c.data, 1728, c.mode, chunk);
      EXPECT_EQ(back.rows, c.rows) << c.what;
      EXPECT_EQ(static_cast<bool>(back.allFlags & kRowConcealed), c.error) << c.what;
      EXPECT_EQ(static_cast<bool>(back.allFlags & kRowEndOfPage), c.endOfPage) << c.what;
      EXPECT_FALSE(back.allFlags & kRowFatal) << c.what;
    }
  }
}

TEST(FaxCoding, MmrErrorKeepsTheRowsBeforeIt) {
  const BilevelPage page = MakeTextPage(1728, 200, 21);
  auto data = FaxEncodePage(page, FaxMode::kMMR, k98Dpi);
  // Break the stream in its second half.
  const std::size_t at = data.size() * 3 / 4;
  for (std::size_t i = at; i < at + 6; ++i) data[i] = 0x02;
  const DecodedPage back = FaxDecodePage(data, 1728, FaxMode::kMMR, 64);
  EXPECT_TRUE(back.allFlags & kRowConcealed);
  EXPECT_GT(back.rows, 10);
  EXPECT_LT(back.rows, page.height);
  EXPECT_TRUE(std::equal(back.pixels.begin(), back.pixels.begin() + (back.rows - 1) * page.RowBytes(),
                         page.pixels.begin()));
}

TEST(FaxCoding, RtcEndsThePageAtTheThirdEol) {
  const BilevelPage page = MakeTextPage(1728, 10, 4);
  auto data = FaxEncodePage(page, FaxMode::kMH, k98Dpi);
  // Anything after the RTC is no part of the page.
  const auto junk = FaxEncodePage(MakeTextPage(1728, 5, 8), FaxMode::kMH, k98Dpi);
  data.insert(data.end(), junk.begin(), junk.end());
  const DecodedPage back = FaxDecodePage(data, 1728, FaxMode::kMH, 100000);
  EXPECT_EQ(back.rows, page.height);
  EXPECT_EQ(back.pixels, page.pixels);
  EXPECT_TRUE(back.allFlags & kRowEndOfPage);
}

}  // namespace
}  // namespace codecbox::test
