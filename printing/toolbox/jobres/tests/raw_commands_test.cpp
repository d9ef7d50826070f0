// The raw printer commands of jobres.DLL as the printer gets them: the test
// and alignment pages read by the tests' own PCL reader, the command strings
// byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/testing/test_root.h"
#include "platform/windows.h"
#include "printing/testsupport/pcl_raster_reader.h"

namespace {

constexpr std::size_t kRowBytes = 150;  // 1200 dots

// Copies a resource of type 0x113 into a vector. A missing resource gives an empty vector, which
// the tests use both to fail a page and to prove that a number is absent.
std::vector<std::uint8_t> RawCommand(HMODULE jobres, int number) {
  HRSRC found = FindResource(jobres, MAKEINTRESOURCE(number), MAKEINTRESOURCE(0x113));
  if (!found) return {};
  HGLOBAL loaded = LoadResource(jobres, found);
  const auto* bytes = static_cast<const std::uint8_t*>(LockResource(loaded));
  return bytes ? std::vector<std::uint8_t>(bytes, bytes + SizeofResource(jobres, found)) : std::vector<std::uint8_t>{};
}

// The leftmost dot is the highest bit of its byte: x = 10 reads byte 1 shifted right by 5. There
// is no range check, so x must lie within the row.
bool Black(const std::vector<std::uint8_t>& row, int x) { return (row[static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1; }

// The first black dot at or after `from`, -1 when none.
int NextBlack(const std::vector<std::uint8_t>& row, int from) {
  // The scan runs to dot 1199 whatever the row's length, so rows passed in must hold at least
  // kRowBytes bytes, and `from` must not be negative.
  for (int x = from; x < static_cast<int>(kRowBytes * 8); ++x)
    if (Black(row, x)) return x;
  return -1;
}

class RawCommandsTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    jobres_ = LoadLibrary("jobres.DLL");
    // A failed load ends the set-up here, and the test body is then not run.
    ASSERT_TRUE(jobres_);
  }
  void TearDown() override { FreeLibrary(jobres_); }
  HMODULE jobres_ = nullptr;
};

TEST_F(RawCommandsTest, PagesAreUncompressedRasterPagesOfTheirSize) {
  const struct {
    const char* what;
    int number;
    std::size_t rows;
  } pages[] = {
      {"alignment page of record D", 2102, 360}, {"second alignment page of record D", 2103, 360},
      {"test page of record D", 2104, 600},      {"test page of records A to C", 2112, 600},
      {"alignment page of records A to C", 2175, 360}, {"second alignment page of records A to C", 2176, 360},
  };
  for (const auto& p : pages) {
    std::vector<std::uint8_t> job = RawCommand(jobres_, p.number);
    ASSERT_FALSE(job.empty()) << p.what;
    testsupport::pcl::PclRasterReader reader({kRowBytes});
    // Rows and escapes mean something only after a successful parse, so a failure here ends the
    // whole test, while the EXPECT checks below let the remaining pages run.
    ASSERT_TRUE(reader.Parse(job)) << p.what << ": " << reader.error();
    EXPECT_EQ(reader.rows().size(), p.rows) << p.what;
    // The flags gather over all escapes, so order does not matter: one must select compression
    // method 0 and one must be the plain two-character reset, ESC E.
    bool method0 = false, reset = false;
    for (const auto& e : reader.escapes()) {
      method0 |= e.Text() == "*b0M";
      reset |= e.parameterized == 0 && e.group == 'E';
    }
    EXPECT_TRUE(method0 && reset) << p.what;
  }
}

TEST_F(RawCommandsTest, TheTestPageIsFramedAndTheAlignmentGroupsShiftByOneDotEach) {
  testsupport::pcl::PclRasterReader test({kRowBytes});
  ASSERT_TRUE(test.Parse(RawCommand(jobres_, 2112)));
  const auto& top = test.rows()[0][0];
  EXPECT_EQ(NextBlack(top, 0), 0);
  // The whole top row must be black, all 1200 dots, not just its first dot.
  EXPECT_EQ(std::vector<std::uint8_t>(top.begin(), top.end()), std::vector<std::uint8_t>(kRowBytes, 0xFF));
  EXPECT_EQ(RawCommand(jobres_, 2112), RawCommand(jobres_, 2104)) << "one test page for every record";

  testsupport::pcl::PclRasterReader align({kRowBytes});
  ASSERT_TRUE(align.Parse(RawCommand(jobres_, 2175)));
  // Row 100 lies in the upper half of the 360 rows and row 250 in the lower; index 0 is the first
  // plane.
  const auto& upper = align.rows()[100][0];
  const auto& lower = align.rows()[250][0];
  // Group g starts 60 + 120 g dots in, its first line 10 dots into it; its
  // lower half is shifted by g - 4.
  for (int group = 0; group < 9; ++group) {
    int start = 60 + 120 * group;
    EXPECT_EQ(NextBlack(upper, start), start + 10) << "group " << group;
    // Group 0 starts at 60, with its upper line at 70 and its lower at 66; group 4 has no shift;
    // group 8 starts at 1020, with lines at 1030 and 1034. Searching from start - 4 also catches a
    // line shifted too far left, by up to 4 dots before the group.
    EXPECT_EQ(NextBlack(lower, start - 4), start + 10 + group - 4) << "group " << group;
  }
}

TEST_F(RawCommandsTest, CleaningsAndAutomaticAlignmentsAreOurCommandStrings) {
  const struct {
    int number;
    const char* text;
  } commands[] = {
      {2177, "\x1B%-12345X@LUMARO CLEAN 1\r\n\x1B%-12345X"},
      {2178, "\x1B%-12345X@LUMARO CLEAN 2\r\n\x1B%-12345X"},
      {2179, "\x1B%-12345X@LUMARO AUTOALIGN 1\r\n\x1B%-12345X"},
      {2180, "\x1B%-12345X@LUMARO AUTOALIGN 2\r\n\x1B%-12345X"},
  };
  for (const auto& c : commands) {
    std::vector<std::uint8_t> bytes = RawCommand(jobres_, c.number);
    // The string is built from the full byte count, so a stray trailing byte, even a zero, makes
    // the comparison fail.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.text) << c.number;
  }
  EXPECT_TRUE(RawCommand(jobres_, 2181).empty()) << "no command the records do not name";
}

}  // namespace
