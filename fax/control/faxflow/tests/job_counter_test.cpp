// Job numbers and directories: the counter's edges, taken names, unusable
// image directories, paths that do not fit, and a counter held too long.
#include <atomic>
#include <thread>

#include "fax/control/faxflow/tests/schedule_fixture.h"

namespace faxflow::test {
namespace {

class JobCounterTest : public ScheduleTest {};

TEST_F(JobCounterTest, CounterValuesGiveTheFirstFreeNumber) {
  struct Case {
    const char* what;
    LONG counter;
    std::vector<int> taken;
    int number;
    LONG written;
  };
  // Each row gives the counter before the call, the job numbers already in use, the number
  // expected and the counter afterwards, which is the number + 1. After 9,999,999 the counter
  // holds 10,000,000, which the third row shows starting again at 1.
  const Case cases[] = {
      {"a counter of 0 starts at 1", 0, {}, 1, 2},
      {"a negative counter starts at 1", -5, {}, 1, 2},
      {"a counter past 9,999,999 starts at 1", 10'000'000, {}, 1, 2},
      {"the counter's number when free", 41, {}, 41, 42},
      {"the last number there is", 9'999'999, {}, 9'999'999, 10'000'000},
      {"a taken name adds the step", 1, {1}, 1 + kFixedStep, 2 + kFixedStep},
      {"two taken names add it twice", 1, {1, 1 + kFixedStep}, 1 + 2 * kFixedStep, 2 + 2 * kFixedStep},
      {"past the last number it wraps to 1", 9'999'990, {9'999'990}, 1, 2},
  };
  for (const auto& c : cases) {
    // Removes the directories of the row before, which would otherwise count as taken names.
    std::filesystem::remove_all(Host("C:\\FAXIMG"));
    for (int n : c.taken) MakeJob(n);
    SetCounter(c.counter);
    std::string path;
    EXPECT_EQ(MakeJobDirectory('S', path), c.number) << c.what;
    EXPECT_EQ(path, JobWindows(c.number)) << c.what;
    EXPECT_TRUE(JobExists(c.number)) << c.what;
    EXPECT_EQ(Counter(), c.written) << c.what;
  }
}

TEST_F(JobCounterTest, FiveHundredTakenNamesGiveNoJobButTheCounterIsWritten) {
  // Takes 1, 1 + kFixedStep and so on up to 1 + 499 * kFixedStep, which are exactly the 500
  // numbers tried from a counter of 1.
  for (int i = 0; i < 500; ++i) MakeJob(1 + i * kFixedStep);
  SetCounter(1);
  std::string path = "old";
  EXPECT_EQ(MakeJobDirectory('S', path), -1);
  // The old content must go, so that a caller cannot mistake it for a new job's directory.
  EXPECT_EQ(path, "");
  EXPECT_EQ(Counter(), 1 + 500 * kFixedStep + 1) << "the number after the last try, + 1";
  EXPECT_FALSE(JobExists(1 + 500 * kFixedStep));
}

TEST_F(JobCounterTest, UnusableImageDirectoriesGiveNoJob) {
  struct Case {
    const char* what;
    const char* dir;
    bool make_file;
  };
  const Case cases[] = {
      {"unset", "", false},
      {"a file", "C:\\FAXFILE", true},
  };
  for (const auto& c : cases) {
    SetRegString(kRegModelEnv, 0, "FaxImageDir", c.dir);
    if (c.make_file) WriteRootFile(c.dir, "not a directory");
    SetCounter(7);
    std::string path;
    EXPECT_EQ(MakeJobDirectory('S', path), -1) << c.what;
    // The directory has to be found unusable before the counter is advanced, or each failed call
    // would use up a number.
    EXPECT_EQ(Counter(), 7) << c.what << ": no number taken";
  }
}

TEST_F(JobCounterTest, MissingParentsOfTheImageDirectoryAreMade) {
  SetRegString(kRegModelEnv, 0, "FaxImageDir", "C:\\DATA\\FAX\\IMAGES\\");
  std::string path;
  EXPECT_EQ(MakeJobDirectory('S', path), 1);
  // The setting ends in a backslash, and the job's name must follow it without a second one.
  EXPECT_EQ(path, "C:\\DATA\\FAX\\IMAGES\\S0000001");
  EXPECT_TRUE(std::filesystem::is_directory(Host(path)));
}

// A path cut to fit would name another directory: it is refused whole, and
// the directory just made goes again.
TEST_F(JobCounterTest, PathsTooLongForTheQueueRecordAreRefused) {
  std::string dir = "C:\\" + std::string(58, 'D');  // + "\S0000001" is 70; + ".999" fits
  SetRegString(kRegModelEnv, 0, "FaxImageDir", dir.c_str());
  std::string path;
  EXPECT_EQ(MakeJobDirectory('S', path), 1) << "75 characters fit";
  // With ".999" for a page the path comes to 80 characters, one more than the 79 that
  // JobFileRecord copies into its path field.
  std::string longer = "C:\\" + std::string(64, 'D');  // 76 with the job's name
  SetRegString(kRegModelEnv, 0, "FaxImageDir", longer.c_str());
  EXPECT_EQ(MakeJobDirectory('S', path), -1);
  EXPECT_EQ(path, "");
  // The first call took number 1, so the refused one worked on number 2.
  EXPECT_FALSE(std::filesystem::exists(Host(longer + "\\S0000002")));
}

TEST_F(JobCounterTest, ReceiveDirectoriesTakeTheirOwnCounter) {
  SetRegInteger(kRegModelEnv, 0, "FaxRecvIndex", 12);
  SetCounter(500);
  char path[128] = "old";
  EXPECT_EQ(MakeReceiveDirectory(path, sizeof path), 12);
  EXPECT_STREQ(path, "C:\\FAXIMG\\R0000012");
  EXPECT_EQ(GetRegInteger(kRegModelEnv, 0, "FaxRecvIndex"), 13);
  EXPECT_EQ(Counter(), 500) << "the send counter is not touched";
  // "C:\FAXIMG\R0000013" needs 19 bytes with its terminator, so 10 are too few.
  char small[10] = "old";
  EXPECT_EQ(MakeReceiveDirectory(small, sizeof small), -1) << "a path that does not fit";
  EXPECT_STREQ(small, "");
  EXPECT_FALSE(std::filesystem::exists(Host("C:\\FAXIMG\\R0000013")));
}

// Two processes waiting on the counter must never take one number: a wait
// that ends without the mutex takes none and writes nothing.
TEST_F(JobCounterTest, ACounterHeldPastTheWaitGivesNoJob) {
  lumaro::SetRootClockScale(50.0);
  std::atomic<bool> held{false}, release{false};
  std::thread holder([&] {
    // The mutex is taken on a second thread because a Windows mutex lets its owner in again: held
    // by the test's own thread, it would not block the call below.
    HANDLE m = CreateMutex(nullptr, TRUE, "qxFaxCtlMutex");
    // Set only once the mutex is owned, so the test does not go on before the counter is really
    // held.
    held = true;
    while (!release) Sleep(10);
    ReleaseMutex(m);
    CloseHandle(m);
  });
  while (!held) std::this_thread::yield();
  SetCounter(5);
  std::string path;
  // These checks do not end the test when they fail; leaving early would destroy a thread that is
  // still joinable, which terminates the program.
  EXPECT_EQ(MakeJobDirectory('S', path), -1);
  EXPECT_EQ(Counter(), 5);
  EXPECT_FALSE(JobExists(5));
  // Must come before the join, as the holder loops until it sees this flag.
  release = true;
  holder.join();
  // Still 5, so the wait that timed out has used up no number.
  EXPECT_EQ(MakeJobDirectory('S', path), 5) << "once released";
}

}  // namespace
}  // namespace faxflow::test
