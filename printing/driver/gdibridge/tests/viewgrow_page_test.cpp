// The VIEWGROW page renderer through the job's virtual printer: solid pages
// scaled by a percentage or fitted to another paper of the test printer,
// measured on the rows that reach the encapsulator; the cases that print as
// the plain page; the failures that send nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/driver/gdibridge/tests/page_output_fixture.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

constexpr std::uint16_t kLetter = 1, kA4 = 9;

class ViewGrowPageTest : public PageOutputTest {
 protected:
  void ByPercent(std::uint16_t percent) {
    Document* d = job_->document;
    d->viewGrow = 1, d->viewGrowByPercent = 1, d->viewGrowPercent = percent;
  }
  void ToPaper(std::uint16_t paper) {
    Document* d = job_->document;
    d->viewGrow = 1, d->viewGrowByPercent = 0, d->viewGrowPaper = paper;
  }
  std::int32_t Print(const Plane& black, std::uint16_t paper = kLetter, std::uint16_t orientation = 1) {
    encapsulator_->blankResolution = black.resolution;
    DDIPage* page = MakePage(&black, nullptr, orientation, 90);
    page->pageData.paperSize = paper;
    return DocRegisterPage(job_->document, job_, page);
  }
  // Rows of the recorded page and the dots of the widest one.
  std::pair<std::size_t, std::size_t> Measure() const {
    std::size_t widest = 0;
    for (const auto& row : encapsulator_->sheet) {
      std::size_t dots = 0;
      if (!row.empty())
        for (std::uint8_t b : row[0]) dots += static_cast<std::size_t>(__builtin_popcount(b));
      widest = std::max(widest, dots);
    }
    return {encapsulator_->sheet.size(), widest};
  }
};

TEST_F(ViewGrowPageTest, OneHundredPercentAndTheOwnPaperPrintAsThePlainPage) {
  const Plane black{300, 64, 96, 3, 32, 32};
  g_replay.inked[1] = {1, 3};
  ASSERT_EQ(Print(black), 0);
  const std::vector<std::string> plainCalls = encapsulator_->calls;
  const auto plainRows = encapsulator_->rows;
  ByPercent(100);
  encapsulator_->calls.clear(), encapsulator_->rows.clear();
  ASSERT_EQ(Print(black), 0);
  EXPECT_EQ(encapsulator_->calls, std::vector<std::string>(plainCalls.begin() + 1, plainCalls.end()))
      << "the same calls after the job's opening";
  EXPECT_EQ(encapsulator_->rows, plainRows);
  ToPaper(kLetter);
  encapsulator_->calls.clear(), encapsulator_->rows.clear();
  ASSERT_EQ(Print(black, kLetter), 0);
  EXPECT_EQ(encapsulator_->rows, plainRows);
}

TEST_F(ViewGrowPageTest, SolidPagesScaleToTheFittedSize) {
  // Letter and A4 at 75 dpi, as the test printer describes them: printable
  // 601 x 785 and 601 x 830.
  struct Case {
    const char* what;
    bool byPercent;
    std::uint16_t percentOrPaper;
    Plane black;
    std::uint16_t ownPaper;
    std::size_t rows, dots;
  } cases[] = {
      {"50 percent of 2400 x 3300", true, 50, {300, 2400, 3300, 8, 413, 409}, kLetter, 1650, 1200},
      // A4 is taller than letter and as wide: fitted at 785 / 830, 568
      // across; the scaled bands give 197 + 197 + 196 + 194 rows, the last
      // rounded down.
      {"A4 fitted to letter: reduced", false, kLetter, {75, 601, 830, 4, 208, 206}, kA4, 784, 568},
      // Letter fits A4's printable area at its own size: no larger in either
      // direction, so a reduction (600 across after rounding), not an
      // enlargement.
      {"letter fitted to A4: reduced, not enlarged", false, kA4, {75, 601, 785, 4, 200, 185}, kLetter, 785, 600},
      {"150 percent: enlarged", true, 150, {300, 200, 300, 3, 100, 100}, kLetter, 450, 296},
  };
  for (const Case& c : cases) {
    encapsulator_->sheet.clear();
    g_replay.inkAll = true, g_replay.solid = true;
    if (c.byPercent) ByPercent(c.percentOrPaper);
    else ToPaper(c.percentOrPaper);
    ASSERT_EQ(Print(c.black, c.ownPaper), 0) << c.what;
    const auto [rows, dots] = Measure();
    EXPECT_EQ(rows, c.rows) << c.what;
    EXPECT_EQ(dots, c.dots) << c.what;
  }
  EXPECT_EQ(encapsulator_->scanInfo[0], nullptr) << "the scaled rows are not steered by the page's black areas";
}

TEST_F(ViewGrowPageTest, ARotatedPageExchangesTheOutputAndRoundsItsWidth) {
  // 400 x 250 at 50 percent fits 200 x 125; turned, 125 across rounds to 120.
  g_replay.inkAll = true, g_replay.solid = true;
  ByPercent(50);
  ASSERT_EQ(Print({300, 400, 250, 2, 125, 125}, kLetter, 2), 0);
  const auto [rows, dots] = Measure();
  EXPECT_EQ(dots, 120u);
  EXPECT_EQ(rows, 125u);
}

TEST_F(ViewGrowPageTest, BlankBandsAreMeasuredInTheColourPlanesRows) {
  // Black at 300 dpi is the reference plane; colour at 600 leads. A middle
  // band of 40 colour rows is 40 x 2400 / 600 = 160 units.
  ByPercent(50);
  const Plane black{300, 80, 120, 3, 40, 40}, colour{600, 160, 240, 3, 80, 80};
  DDIPage* page = MakePage(&black, &colour);
  page->pageData.paperSize = kLetter;
  ASSERT_EQ(DocRegisterPage(job_->document, job_, page), 0);
  EXPECT_EQ(Calls("Blank"), std::vector<std::string>({"Blank160"}));
}

TEST_F(ViewGrowPageTest, WhatCannotBeScaledSendsNothing) {
  const struct {
    const char* what;
    bool byPercent;
    std::uint16_t percentOrPaper;
    std::int32_t result;
  } cases[] = {
      {"a paper the printer does not list", false, 5, -16},
      {"0 percent", true, 0, -16},
      {"700 percent: black past 6 times", true, 700, -14},
  };
  for (const auto& c : cases) {
    encapsulator_->calls.clear();
    job_->drawError = 0;
    if (c.byPercent) ByPercent(c.percentOrPaper);
    else ToPaper(c.percentOrPaper);
    EXPECT_EQ(Print({300, 64, 96, 3, 32, 32}), c.result) << c.what;
    EXPECT_TRUE(Calls("StartPage").empty()) << c.what;
    EXPECT_EQ(job_->drawError, c.result) << c.what;
  }
}

}  // namespace
}  // namespace gdibridge_test
