// White rows, which the decoder takes whole from its window before its code
// loops: they are white only where the code loops would find them so, and
// anything else is left to those loops.
#include <gtest/gtest.h>

#include <string>

#include "devsupport/codecbox/codec_ops.h"
#include "devsupport/codecbox/fax/tests/test_pages.h"

namespace codecbox::test {
namespace {

// Code words as written in the coding's tables.
const std::string kEol = "000000000001";
const std::string kWhite1728 = "010011011" "00110101";  // make-up 1728, terminating 0
const std::string kWhite0 = "00110101";
const std::string kBlack0 = "0000110111";
const std::string kBlack1728 = "0000001100101" "0000110111";
const std::string kV0 = "1";
const std::string kHorizontal = "001";

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Bits, most significant first, zero-filled to whole bytes.
std::vector<std::uint8_t> BytesOf(const std::string& bits) {
  std::vector<std::uint8_t> out((bits.size() + 7) / 8, 0);
  for (std::size_t i = 0; i < bits.size(); ++i)
    if (bits[i] == '1') out[i / 8] |= static_cast<std::uint8_t>(0x80 >> (i % 8));
  return out;
}

TEST(FaxWhiteRows, OnlyRowsCodedWhiteComeOutWhite) {
  const std::string mrEol1 = kEol + "1", mrEol2 = kEol + "0";
  struct Case {
    const char* what;
    FaxMode mode;
    std::string bits;
    std::string rows;  // per row: w white, b black
    bool error;
  };
  const Case cases[] = {
      {"MH white rows with no fill, some fill and more fill than a window holds", FaxMode::kMH,
       kEol + kWhite1728 + kEol + kWhite1728 + "000" + kEol + kWhite1728 + std::string(70, '0') + kEol +
           kWhite1728 + Repeat(kEol, 6),
       "wwww", false},
      {"MH white code and then a black run of 0", FaxMode::kMH, kEol + kWhite1728 + kBlack0 + Repeat(kEol, 6), "w",
       false},
      {"MH black row between white ones", FaxMode::kMH,
       kEol + kWhite1728 + kEol + kWhite0 + kBlack1728 + kEol + kWhite1728 + Repeat(kEol, 6), "wbw", false},
      {"MR V0 rows on a white reference, with fill and without", FaxMode::kMR,
       mrEol1 + kWhite1728 + mrEol2 + kV0 + mrEol2 + kV0 + "0000000" + mrEol1 + kWhite1728 + Repeat(mrEol1, 6),
       "wwww", false},
      {"MR V0 V0 on a white reference: white", FaxMode::kMR,
       mrEol1 + kWhite1728 + mrEol2 + kV0 + kV0 + Repeat(mrEol1, 6), "ww", false},
      // On a black row V0 V0 is a black row; V0 alone stops at the row's
      // start, so that row is broken and shows the black row before it.
      {"MR V0 on a black reference is no white row", FaxMode::kMR,
       mrEol1 + kWhite0 + kBlack1728 + mrEol2 + kV0 + kV0 + mrEol2 + kV0 + Repeat(mrEol1, 6), "bbb", true},
      // The decoder keeps the bits of the last white row and takes the next
      // rows whole while they are the same: rows that begin alike and
      // differ later are no such rows.
      {"MH white rows alike, then other fill, a black row and a white code with a black run", FaxMode::kMH,
       Repeat(kEol + kWhite1728, 20) + kEol + kWhite1728 + "0000" + kEol + kWhite0 + kBlack1728 + kEol +
           kWhite1728 + kBlack0 + Repeat(kEol, 6),
       Repeat("w", 21) + "bw", false},
      {"MR one- and two-dimensional white rows in turn, then a black two-dimensional row", FaxMode::kMR,
       mrEol1 + kWhite1728 + Repeat(mrEol2 + kV0 + mrEol1 + kWhite1728, 10) + mrEol2 + kHorizontal + kWhite0 +
           kBlack1728 + mrEol2 + kV0 + kV0 + Repeat(mrEol1, 6),
       Repeat("w", 21) + "bb", false},
      {"MMR ones on a white reference", FaxMode::kMMR, Repeat(kV0, 5) + kEol + kEol, "wwwww", false},
      // After a black row each black row is V0 V0: five ones are two black
      // rows and half a third, which the end code breaks.
      {"MMR ones after a black row", FaxMode::kMMR,
       kHorizontal + kWhite0 + kBlack1728 + Repeat(kV0, 5) + kEol + kEol, "bbb", true},
  };
  const std::vector<std::uint8_t> white(216, 0x00), black(216, 0xFF);
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> data = BytesOf(c.bits);
    for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{1000}}) {
      for (std::size_t run : {std::size_t{1}, std::size_t{16}}) {
        const DecodedPage back = FaxDecodePage(data, 1728, c.mode, chunk, run);
        const std::string where = std::string(c.what) + " chunk " + std::to_string(chunk) + " run " +
                                  std::to_string(run);
        ASSERT_EQ(back.rows, static_cast<int>(c.rows.size())) << where;
        for (std::size_t y = 0; y < c.rows.size(); ++y) {
          const std::vector<std::uint8_t> row(back.pixels.begin() + static_cast<std::ptrdiff_t>(216 * y),
                                              back.pixels.begin() + static_cast<std::ptrdiff_t>(216 * (y + 1)));
          EXPECT_EQ(row, c.rows[y] == 'w' ? white : black) << where << " row " << y;
        }
        EXPECT_EQ(static_cast<bool>(back.allFlags & kRowConcealed), c.error) << where;
      }
    }
  }
}

}  // namespace
}  // namespace codecbox::test
