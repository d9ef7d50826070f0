// The broadcast over a module table: who takes part, and where each
// module's answer lands in the result word.
#include <gtest/gtest.h>

#include <vector>

#include "devgate/frame/frame_broadcast.h"

namespace {

using devgate::VdiModule;

struct Call {
  int module;
  WORD message;
  ULONG_PTR argument;
};
std::vector<Call> calls;
LONG answers[12];

template <int K>
LONG Recorder(WORD message, ULONG_PTR argument) {
  calls.push_back({K, message, argument});
  return answers[K];
}

// The library's masks in table order: Com, MLC, PML, Dev, Parm, FLog, Schd,
// Prt, UpDn, UIM, Stat, Cmd.
const VdiModule kTable[12] = {
    {0x001, Recorder<0>}, {0x008, Recorder<1>}, {0x020, Recorder<2>},  {0x002, Recorder<3>},
    {0x010, Recorder<4>}, {0x004, Recorder<5>}, {0x040, Recorder<6>},  {0x100, Recorder<7>},
    {0x080, Recorder<8>}, {0x200, Recorder<9>}, {0x400, Recorder<10>}, {0x800, Recorder<11>},
};

class BroadcastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    for (LONG& a : answers) a = 0;
  }
};

TEST_F(BroadcastTest, TheModuleAtPositionKReportsInBitTwelveMinusK) {
  for (LONG& a : answers) a = 1;
  EXPECT_EQ(devgate::BroadcastOver(kTable, 12, 0xFFFFFFFF, 3, 0), 0x1FFEu) << "bit 0 stays clear";
  ASSERT_EQ(calls.size(), 12u);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(calls[k].module, k) << "table order";
  for (int k = 0; k < 12; ++k) {
    SetUp();
    answers[k] = 7;  // any nonzero answer sets the module's one bit
    EXPECT_EQ(devgate::BroadcastOver(kTable, 12, 0xFFFFFFFF, 3, 0), 1u << (12 - k)) << "module " << k;
  }
}

TEST_F(BroadcastTest, OnlyModulesWhoseMaskIsWholeInTheBroadcastTakePart) {
  answers[4] = 1;
  EXPECT_EQ(devgate::BroadcastOver(kTable, 12, 0x10, 10, 0x10), 0x100u) << "Parm alone";
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].module, 4);
  EXPECT_EQ(calls[0].message, 10);
  EXPECT_EQ(calls[0].argument, 0x10u);

  calls.clear();
  EXPECT_EQ(devgate::BroadcastOver(kTable, 12, 0x600, 11, 0), 0u);
  ASSERT_EQ(calls.size(), 2u) << "UIM and Stat";
  EXPECT_EQ(calls[0].module, 9);
  EXPECT_EQ(calls[1].module, 10);

  calls.clear();
  VdiModule both[] = {{0x3, Recorder<0>}};
  devgate::BroadcastOver(both, 1, 0x1, 0, 0);
  EXPECT_TRUE(calls.empty()) << "a mask of two bits needs both";
  EXPECT_EQ(devgate::BroadcastOver(kTable, 12, 0, 0, 0), 0u);
  EXPECT_TRUE(calls.empty()) << "an empty mask reaches nobody";
}

}  // namespace
