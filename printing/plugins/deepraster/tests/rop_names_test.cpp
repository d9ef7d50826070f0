// The operation names against their codes, and the flags derived from them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "printing/plugins/deepraster/rop_case.h"
#include "printing/plugins/deepraster/rop_names.h"

namespace deepraster {
namespace {

// The name evaluated with bitwise AND and OR on the operand signatures.
std::uint8_t Bitwise(const std::string& name) {
  // Bit n of each signature is the operand's value in combination n, so the eight cases are
  // evaluated at once and the result is the code itself. For DPSoon: 0xF0 | 0xCC = 0xFC, 0xAA |
  // 0xFC = 0xFE, inverted 0x01.
  std::uint8_t stack[16];
  int top = 0;
  for (char c : name) {
    switch (c) {
      case 'P': stack[top++] = 0xF0; break;
      case 'S': stack[top++] = 0xCC; break;
      case 'D': stack[top++] = 0xAA; break;
      case '0': stack[top++] = 0; break;
      case 'n': stack[top - 1] = static_cast<std::uint8_t>(~stack[top - 1]); break;
      default: {
        // The top operand is popped and the one below is overwritten with the result; any letter
        // other than a and o counts as XOR.
        const std::uint8_t b = stack[--top];
        std::uint8_t& a = stack[top - 1];
        a = c == 'a' ? a & b : c == 'o' ? a | b : a ^ b;
      }
    }
  }
  return stack[0];
}

TEST(RopNames, EachNameEvaluatedBitwiseGivesItsCode) {
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(Bitwise(RopName(static_cast<std::uint8_t>(code))), code) << std::hex << code << " " << RopName(code);
  }
}

// With minimum and maximum, degrees 0 and 255 of P, S, D behave as bits: the
// eight combinations give the code's truth table.
TEST(RopNames, MinimumAndMaximumOnZeroAnd255GiveTheTruthTable) {
  for (int code = 0; code < 256; ++code) {
    const std::string name = RopName(static_cast<std::uint8_t>(code));
    for (int bits = 0; bits < 8; ++bits) {
      const std::uint8_t p = bits & 4 ? 255 : 0, s = bits & 2 ? 255 : 0, d = bits & 1 ? 255 : 0;
      // bits numbers the combination as the signatures do, P 4, S 2, D 1: for code 0xCC and bits
      // 2, only S is 255 and bit 2 of the code is set, so 255 is expected.
      const std::uint8_t expected = (code >> bits) & 1 ? 255 : 0;
      EXPECT_EQ(EvaluateRopName(name.c_str(), d, s, p), expected) << std::hex << code << " bits " << bits;
    }
  }
}

TEST(RopNames, DerivedNamesAndFlags) {
  EXPECT_EQ(RopName(0x01), "DPSoon");
  EXPECT_EQ(RopName(0x17), "SSPxDSxaxn");
  EXPECT_EQ(RopName(0x7F), "DPSaan");
  EXPECT_EQ(RopName(0x80), "DPSaa");
  EXPECT_EQ(RopName(0xFF), "0n");
  EXPECT_EQ(RopName(0xCC), "S");
  EXPECT_EQ(RopFlags[0x00], 0);
  EXPECT_EQ(RopFlags[0xFF], 0);
  EXPECT_EQ(RopFlags[0xCC], kRopUsesSource | kRopOneOperand);
  EXPECT_EQ(RopFlags[0x5A], kRopUsesPattern | kRopUsesDestination | kRopTwoOperands);
  // All three operands are used, and no flag for the operand count is set.
  EXPECT_EQ(RopFlags[0xE2], kRopUsesSource | kRopUsesPattern | kRopUsesDestination);
  // The second row holds the complements of the first, in order: 0x17 and 0xE8, 0x18 and 0xE7. The
  // loop also checks that no other code has the flag.
  const std::set<int> stackForm = {0x17, 0x18, 0x24, 0x2B, 0x42, 0x4D, 0x71, 0x7E,
                                   0xE8, 0xE7, 0xDB, 0xD4, 0xBD, 0xB2, 0x8E, 0x81};
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ((RopFlags[code] & kRopStackForm) != 0, stackForm.count(code) == 1) << std::hex << code;
  }
}

TEST(RopNames, MinimumMaximumCases) {
  // 0x7D: 255 - min(D, 255 - (P XOR S)).
  const std::string name = RopName(0x7D);
  // Values between 0 and 255 tell minimum from AND: for D 200, P 0x3C, S 0x5A, P XOR S is 102,
  // min(200, 153) is 153 and the result 102, where a bitwise AND would lead to 119.
  for (int d : {0, 17, 200, 255}) {
    for (int p : {0, 0x3C, 255}) {
      for (int s : {0, 0x5A, 255}) {
        const int expected = 255 - std::min(d, 255 - (p ^ s));
        EXPECT_EQ(EvaluateRopName(name.c_str(), d, s, p), expected);
      }
    }
  }
  // XOR stays bitwise: 0xFF ^ 0x0F is 0xF0. The arguments come in the order D, S, P.
  EXPECT_EQ(EvaluateRopName(RopName(0x5A).c_str(), 0x0F, 0, 0xFF), 0xF0);
}

}  // namespace
}  // namespace deepraster
