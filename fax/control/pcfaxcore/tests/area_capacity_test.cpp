// How many events the 64 KB index area holds, and what a submission past
// that answers. It fills the area one submission at a time, each rewriting
// the queue file whole, so it runs on its own with a longer time limit.
#include <iostream>

#include "fax/control/pcfaxcore/tests/queue_fixture.h"

namespace pcfaxcore::test {
namespace {

using AreaCapacityTest = QueueTest;

TEST_F(AreaCapacityTest, TheAreaHoldsAbout1600EventsAndAFullOneLeavesTheQueueAsItWas) {
  ASSERT_EQ(Load(), 0);
  LONG h = 0;
  int queued = 0;
  while ((h = QXCASSubmitATaskEx("1", "", 0, 0, 0, 0, 1, 0, nullptr, 0)) > 0) ++queued;
  EXPECT_EQ(h, -512);
  std::cout << "the area held " << queued << " events\n";
  EXPECT_GT(queued, 1500);
  EXPECT_LT(queued, 1700);
  EXPECT_EQ(Handles(kCasTaskQueue).size(), static_cast<std::size_t>(queued));
  EXPECT_EQ(ReadQueueFile("TASK.Q").size(), 4u + 18u * static_cast<unsigned>(queued));
  char name[16];
  std::snprintf(name, sizeof name, "%04X0000.TSK", queued + 1);
  EXPECT_FALSE(Exists(name));
}

}  // namespace
}  // namespace pcfaxcore::test
