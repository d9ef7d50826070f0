// The "BusyRedial" rule: object 61's values write configuration parameter 90.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "devgate/pml/pml_rules.h"

namespace devgate {
namespace {

std::vector<std::pair<int, LONG>>& Sets() {
  static std::vector<std::pair<int, LONG>> sets;
  return sets;
}
VdiError Record(VdiClient, int parameter, LONG value) {
  Sets().emplace_back(parameter, value);
  return 0;
}

TEST(BusyRedialRuleTest, BitOneOfTheValueWritesParameter90) {
  SetPmlParameterSetter(Record);
  const BYTE one_byte[1] = {2};
  const WORD word_clear = 0x0005;
  const WORD no_value = 0xFFFF;
  const DWORD dword_set = 0x12345672;
  const BYTE three[3] = {2, 0, 0};
  ApplyBusyRedialRule(1, one_byte, 1);
  ApplyBusyRedialRule(1, &word_clear, 2);
  ApplyBusyRedialRule(1, &no_value, 2);
  ApplyBusyRedialRule(1, &dword_set, 4);
  ApplyBusyRedialRule(1, three, 3);
  ApplyBusyRedialRule(1, nullptr, 1);
  std::vector<std::pair<int, LONG>> expected = {{90, 1}, {90, 0}, {90, 1}};
  EXPECT_EQ(Sets(), expected) << "0xFFFF, three bytes and no value write nothing";
  SetPmlParameterSetter(nullptr);
}

}  // namespace
}  // namespace devgate
