// One blit at a time anywhere: two threads, and two processes, blitting at
// once; the second waits until the first has drawn its rows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "printing/plugins/deepraster/tests/blit_fixture.h"
#include "printing/plugins/deepraster/tests/guarded_memory.h"

namespace deepraster::test {
namespace {

class BlitLock : public lumaro::test::RootedTest {};

struct Pause {
  std::atomic<int> inside{0};
  std::atomic<int> most{0};
  std::atomic<bool> sawWritableExecutable{false};
};

void PauseInside(void* argument) {
  auto* p = static_cast<Pause*>(argument);
  const int now = ++p->inside;
  if (now > p->most) p->most = now;
  if (AnyWritableExecutableMapping()) p->sawWritableExecutable = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  --p->inside;
}

TEST_F(BlitLock, TwoThreadsTakeTurns) {
  Pause pause;
  Seams().insideLockArgument = &pause;
  Seams().insideLock = &PauseInside;
  auto blit = [] {
    CSMemCollection memory;
    GuardedBitmap band(200, 64, 3, 8, 200);
    BlitRequest q;
    q.width = 200, q.height = 64, q.rop = 0x55;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(BlitBand(&memory, &band.descriptor, nullptr, q), 0);
  };
  std::thread first(blit), second(blit);
  // While the blits run, no page of this process is writable and executable.
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(AnyWritableExecutableMapping());
  first.join();
  second.join();
  Seams().insideLock = nullptr;
  EXPECT_EQ(pause.most.load(), 1);
  EXPECT_FALSE(pause.sawWritableExecutable.load());
}

constexpr char kMarkerVariable[] = "DEEPRASTER_LOCK_MARKER";

// A child process holds the mutex inside its pause; our blit waits for it.
TEST_F(BlitLock, ASecondProcessWaits) {
  const std::string marker = root_.path() + "/lock_marker";
  setenv(kMarkerVariable, marker.c_str(), 1);
  lumaro::test::ChildProcess child("/proc/self/exe", {"--gtest_filter=BlitLockChild.HoldsTheMutex"});
  unsetenv(kMarkerVariable);
  for (int i = 0; i < 500 && access(marker.c_str(), F_OK) != 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(access(marker.c_str(), F_OK), 0) << "the child never reached its locked part";
  CSMemCollection memory;
  GuardedBitmap band(8, 2, 3, 8, 8);
  BlitRequest q;
  q.width = 8, q.height = 2, q.rop = 0xFF;
  EXPECT_EQ(BlitBand(&memory, &band.descriptor, nullptr, q), 0);
  // The child marks its leaving while it still holds the mutex: our blit
  // cannot have ended before.
  EXPECT_EQ(access((marker + ".left").c_str(), F_OK), 0) << "the blit did not wait for the child";
  auto result = child.Wait(10000);
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->exited) << result->err;
  EXPECT_EQ(result->exit_code, 0) << result->out;
}

void Touch(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (f != nullptr) std::fclose(f);
}

void MarkAndHold(void* marker) {
  const std::string path = static_cast<const char*>(marker);
  Touch(path);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Touch(path + ".left");
}

// Run only as the child of the test above, which names the marker.
TEST(BlitLockChild, HoldsTheMutex) {
  const char* marker = std::getenv(kMarkerVariable);
  if (marker == nullptr) GTEST_SKIP() << "runs as a child process only";
  static std::string path;
  path = marker;
  Seams().insideLockArgument = path.data();
  Seams().insideLock = &MarkAndHold;
  CSMemCollection memory;
  GuardedBitmap band(8, 2, 3, 8, 8);
  BlitRequest q;
  q.width = 8, q.height = 2, q.rop = 0x00;
  EXPECT_EQ(BlitBand(&memory, &band.descriptor, nullptr, q), 0);
  Seams().insideLock = nullptr;
}

}  // namespace
}  // namespace deepraster::test
