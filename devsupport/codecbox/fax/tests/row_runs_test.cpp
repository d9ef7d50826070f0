// Runs of rows per call: the decoder gives the rows and the encoder the bytes
// of one row a call, whatever the run, the input pieces and the output room.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "devsupport/codecbox/codec_ops.h"
#include "devsupport/codecbox/fax/decoder.h"
#include "devsupport/codecbox/fax/encoder.h"
#include "devsupport/codecbox/fax/tests/test_pages.h"

namespace codecbox::test {
namespace {

constexpr std::uint32_t k196Dpi = 196u << 16;
constexpr std::uint32_t kRowKinds = kRowBlank | kRowHasBlack;  // the last row's, in a run

std::string Name(const BilevelPage& page, FaxMode mode, std::uint32_t minBits) {
  return page.name + " mode " + std::to_string(static_cast<int>(mode)) + " min bits " + std::to_string(minBits);
}

// The stream of a page with `count` bytes from `at` (a share of its length)
// overwritten by `value`.
std::vector<std::uint8_t> Damaged(std::vector<std::uint8_t> data, double at, std::size_t count, std::uint8_t value) {
  const std::size_t from = static_cast<std::size_t>(static_cast<double>(data.size()) * at);
  for (std::size_t i = from; i < std::min(data.size(), from + count); ++i) data[i] = value;
  return data;
}

void ExpectSameDecoding(const std::vector<std::uint8_t>& data, int width, FaxMode mode) {
  for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{100000}}) {
    const DecodedPage single = FaxDecodePage(data, width, mode, chunk);
    for (std::size_t run : {std::size_t{2}, std::size_t{7}, std::size_t{5000}}) {
      SCOPED_TRACE("chunk " + std::to_string(chunk) + " run " + std::to_string(run));
      const DecodedPage runs = FaxDecodePage(data, width, mode, chunk, run);
      EXPECT_EQ(runs.rows, single.rows);
      EXPECT_EQ(runs.pixels, single.pixels);
      EXPECT_EQ(runs.allFlags & ~kRowKinds, single.allFlags & ~kRowKinds);
    }
  }
}

TEST(FaxRowRuns, DecodedRunsHoldTheRowsOfSingleCalls) {
  for (const BilevelPage& page : FaxTestPages()) {
    for (FaxMode mode : {FaxMode::kMH, FaxMode::kMR, FaxMode::kMMR}) {
      for (std::uint32_t minBits : {0u, 1000u}) {
        if (mode == FaxMode::kMMR && minBits) continue;
        SCOPED_TRACE(Name(page, mode, minBits));
        ExpectSameDecoding(FaxEncodePage(page, mode, k196Dpi, minBits), page.width, mode);
      }
    }
  }
}

TEST(FaxRowRuns, DamagedStreamsDecodeAlikeInRuns) {
  // Concealed rows, EOLs lost in fill, and an MMR stream cut short by a bad
  // code take the same course in a run as one row a call.
  const BilevelPage page = MakeTextPage(1728, 120, 23);
  const struct {
    const char* what;
    double at;
    std::size_t count;
    std::uint8_t value;
  } cases[] = {
      {"ones in mid-page", 0.5, 8, 0xFF},
      {"zeros in mid-page", 0.3, 6, 0x00},
      {"an extension code", 0.7, 6, 0x02},
  };
  for (FaxMode mode : {FaxMode::kMH, FaxMode::kMR, FaxMode::kMMR}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " mode " + std::to_string(static_cast<int>(mode)));
      ExpectSameDecoding(Damaged(FaxEncodePage(page, mode, k196Dpi), c.at, c.count, c.value), page.width, mode);
    }
  }
}

TEST(FaxRowRuns, ARunsFlagsAreItsLastRows) {
  // White, black, white and black rows: a run ending on a row says that row's kind.
  BilevelPage page;
  page.width = 1728;
  page.height = 4;
  page.pixels.assign(4 * page.RowBytes(), 0);
  page.Set(100, 1);
  page.Set(5, 3);
  for (FaxMode mode : {FaxMode::kMH, FaxMode::kMR, FaxMode::kMMR}) {
    const auto data = FaxEncodePage(page, mode, k196Dpi);
    for (std::size_t rows : {std::size_t{3}, std::size_t{4}}) {
      FaxDecoder dec;
      dec.Configure(1728, mode);
      std::vector<std::uint8_t> out(rows * dec.OutputRowBytes());
      std::size_t consumed = 0, produced = 0, delivered = 0;
      const std::uint32_t f =
          dec.DecodeRows(data.data(), data.size(), out.data(), out.size(), rows, &consumed, &produced, &delivered);
      ASSERT_EQ(delivered, rows);
      EXPECT_EQ(produced, rows * dec.OutputRowBytes());
      EXPECT_EQ(f & kRowKinds, rows == 3 ? kRowBlank : kRowHasBlack);
      EXPECT_TRUE(std::equal(out.begin(), out.end(), page.pixels.begin()));
    }
  }
}

TEST(FaxRowRuns, EncodedRunsHoldTheBytesOfSingleCalls) {
  for (const BilevelPage& page : FaxTestPages()) {
    for (FaxMode mode : {FaxMode::kMH, FaxMode::kMR, FaxMode::kMMR}) {
      for (std::uint32_t minBits : {0u, 1000u}) {
        if (mode == FaxMode::kMMR && minBits) continue;
        const std::vector<std::uint8_t> single = FaxEncodePage(page, mode, k196Dpi, minBits);
        FaxEncoder probe;
        probe.Configure(page.width, mode, k196Dpi, minBits);
        // Room for exactly one row's worst case takes one row a call.
        for (std::size_t room : {probe.OutputRoom(), 3 * probe.OutputRoom() + 5, std::size_t{100000}}) {
          SCOPED_TRACE(Name(page, mode, minBits) + " room " + std::to_string(room));
          FaxEncoder enc;
          enc.Configure(page.width, mode, k196Dpi, minBits);
          std::vector<std::uint8_t> runs, out(room);
          for (int y = 0; y < page.height;) {
            std::size_t taken = 0, produced = 0;
            enc.EncodeRows(page.row(y), static_cast<std::size_t>(page.height - y), out.data(), room, &taken,
                           &produced);
            ASSERT_GE(taken, 1u);
            ASSERT_LE(produced, room);
            if (room == probe.OutputRoom()) {
              EXPECT_EQ(taken, 1u);
            }
            runs.insert(runs.end(), out.begin(), out.begin() + static_cast<std::ptrdiff_t>(produced));
            y += static_cast<int>(taken);
          }
          std::size_t consumed = 0, produced = 0;
          enc.EncodeRow(nullptr, 0, out.data(), room, &consumed, &produced);
          runs.insert(runs.end(), out.begin(), out.begin() + static_cast<std::ptrdiff_t>(produced));
          EXPECT_EQ(runs, single);
        }
      }
    }
  }
}

TEST(FaxRowRuns, EncoderReadsNoFurtherThanTheRows) {
  // The last row of a run may end the caller's buffer: nothing past it is read
  // (the sanitizers watch the allocation's end).
  const BilevelPage page = MakeTextPage(1723, 6, 3);
  for (FaxMode mode : {FaxMode::kMH, FaxMode::kMR, FaxMode::kMMR}) {
    std::unique_ptr<std::uint8_t[]> rows(new std::uint8_t[page.pixels.size()]);
    std::memcpy(rows.get(), page.pixels.data(), page.pixels.size());
    FaxEncoder enc;
    enc.Configure(page.width, mode, k196Dpi, 0);
    std::vector<std::uint8_t> out(100000);
    std::size_t taken = 0, produced = 0;
    enc.EncodeRows(rows.get(), static_cast<std::size_t>(page.height), out.data(), out.size(), &taken, &produced);
    EXPECT_EQ(taken, static_cast<std::size_t>(page.height));
  }
}

}  // namespace
}  // namespace codecbox::test
