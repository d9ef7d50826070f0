/*
 * Starts the test's child program in its different modes and checks the codes for success, a
 * failed start and a timeout.
 */
#include <gtest/gtest.h>

#include "platform/testing/test_root.h"
#include "printing/common/cs_process.h"

namespace {

class CSCreateProcessTest : public lumaro::test::RootedTest {};

TEST_F(CSCreateProcessTest, StartsWaitsForInputAndTimesOut) {
  EXPECT_EQ(CSCreateProcess(u"bkchild.exe exit", 1, 0), 0);
  EXPECT_EQ(CSCreateProcess(nullptr, 1, 0), -2803);
  EXPECT_EQ(CSCreateProcess(u"", 1, 0), -2803);
  EXPECT_EQ(CSCreateProcess(u"nosuchprogram.exe -s1", 1, 0), -2803);
  // Ready once the program shows a window (or has ended).
  EXPECT_EQ(CSCreateProcess(u"bkchild.exe window", 1, 20000), 0);
  EXPECT_EQ(CSCreateProcess(u"bkchild.exe exit", 1, -1), 0);
  // This child sleeps 30 s and shows no window, so the 200 ms limit runs out first.
  EXPECT_EQ(CSCreateProcess(u"bkchild.exe sleep", 1, 200), -2804);
}

}  // namespace
