// How the product INI's capability texts read, and the parameter set number.
#include <gtest/gtest.h>

#include "devgate/dev/dev_capability_text.h"

namespace devgate {
namespace {

TEST(CapabilityTextTest, FaxMemoryIsCutToTheMaximum) {
  struct Case {
    const char* what;
    const char* text;
    long fax_pages;
    WORD expected;
  } cases[] = {
      {"pages equal the divisor", "880,65,100", 65, 880},
      {"more pages than the divisor: cut to the maximum", "880,65,100", 100, 880},
      {"no pages: the minimum", "880,65,100", 0, 100},
      {"missing fields take their defaults", "", 65, 880},
      {"a divisor of 0 gives 0", "880,0,100", 65, 0},
      {"a negative divisor gives 0", "880,-5,100", 65, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FaxMemoryOf(c.text, c.fax_pages), c.expected) << c.what;
}

TEST(CapabilityTextTest, ListsPairsAndRanges) {
  EXPECT_EQ(BitList("1,8,24"), 0x800081u);
  EXPECT_EQ(BitList("1 8, 24"), 0x800081u) << "blanks and commas both separate";
  EXPECT_EQ(BitList("31"), 0u) << "beyond 30 sets nothing";
  EXPECT_EQ(BitList("0"), 0u);
  EXPECT_EQ(QualityPair("300,7", 10), 255u * 65536 + 7);
  EXPECT_EQ(QualityPair("", 50), 50u) << "both halves of the default";
  EXPECT_EQ(QualityPair("20", 0x00030004), 20u * 65536 + 4);
  EXPECT_EQ(CountryValue("1 11, 15 22", 15, 9), 22u);
  EXPECT_EQ(CountryValue("1 11, 15", 15, 9), 9u) << "a country without its value";
  EXPECT_EQ(ScaleRange("25,400"), 25u | (400u << 16));
  EXPECT_EQ(ScaleRange("50"), 50u | (100u << 16));
  EXPECT_EQ(SpeedDialField(100), 99u << 16);
  EXPECT_EQ(SpeedDialField(1), 0u);
  EXPECT_EQ(FunctionBits("Print, fax and Copy"), 0x0B);
}

TEST(CapabilityTextTest, ParameterSetNumberFromTheModelString) {
  EXPECT_EQ(ParamSetNumberOf("Lumaro 5300", false), 5300);
  EXPECT_EQ(ParamSetNumberOf("Lumaro", false), 700);
  EXPECT_EQ(ParamSetNumberOf("Lumaro", true), 84);
  EXPECT_EQ(ParamSetNumberOf("Lumaro 0", false), 700) << "a number that is not nonzero";
  EXPECT_EQ(ParamSetNumberOf("Lumaro 99999999999", false), 700) << "more digits than a set number has";
}

}  // namespace
}  // namespace devgate
