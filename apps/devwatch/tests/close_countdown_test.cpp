#include <gtest/gtest.h>

#include "apps/devwatch/close_countdown.h"

namespace {

using devwatch::CloseCountdown;
using Action = CloseCountdown::Action;

TEST(CloseCountdownTest, TheLastClientStartsTheCountdownInAutoCloseMode) {
  CloseCountdown countdown(true);
  EXPECT_EQ(countdown.OnClientCount(0, 1, 3), Action::kNone);
  EXPECT_EQ(countdown.OnClientCount(1, 0, 3), Action::kNone);
  EXPECT_FALSE(countdown.Tick());
  EXPECT_FALSE(countdown.Tick());
  EXPECT_TRUE(countdown.Tick()) << "the third tick ends it";
  EXPECT_FALSE(countdown.Tick()) << "once";
  EXPECT_EQ(countdown.OnClientCount(1, 0, 0), Action::kCloseNow) << "a delay of 0 ends at once";
}

TEST(CloseCountdownTest, ARisingCountCancelsTheCountdown) {
  CloseCountdown countdown(true);
  countdown.OnClientCount(1, 0, 2);
  EXPECT_EQ(countdown.OnClientCount(0, 1, 2), Action::kNone);
  EXPECT_EQ(countdown.ticks_left(), 0);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(countdown.Tick());
}

TEST(CloseCountdownTest, WithoutAutoCloseOnlyTheShutdownRequestEndsIt) {
  CloseCountdown countdown(false);
  EXPECT_EQ(countdown.OnClientCount(1, 0, 0), Action::kNone);
  EXPECT_FALSE(countdown.Tick());
  EXPECT_EQ(countdown.OnClientCount(2, 1, 0), Action::kUnregisterOwnClient);
  countdown.OnShutdownRequest(2);
  EXPECT_EQ(countdown.ticks_left(), 10) << "other clients: ten ticks";
  countdown.OnShutdownRequest(0);
  EXPECT_EQ(countdown.ticks_left(), 1);
  EXPECT_TRUE(countdown.Tick());
}

}  // namespace
