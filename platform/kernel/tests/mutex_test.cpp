/*
 * Checks mutexes that are shared by name between processes, threads and handles. Child processes
 * take a mutex and create a marker file once they hold it; the test waits for that file before it
 * touches the mutex, or it could get there first. Ownership belongs to a thread, not to a handle,
 * and an owner that ends without releasing leaves the mutex abandoned for the next waiter. Waits
 * are timed by the root's clock, which can run faster than the real one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/kernel/tests/test_child.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

using lumaro::test::ChildProcess;
using lumaro::test::KernelChild;
using lumaro::test::WaitForMarker;

class NamedMutexTest : public lumaro::test::RootedTest {
 protected:
  // A host path inside this test's root, so markers of different tests do not meet.
  std::string Marker(const char* name) { return root_.path() + "/" + name; }
};

TEST_F(NamedMutexTest, ExcludesOtherProcessAndIsAbandonedWhenItsHolderIsKilled) {
  ChildProcess holder(KernelChild(), {"hold", "qxRegMutex", Marker("held")});
  ASSERT_TRUE(WaitForMarker(Marker("held")));

  HANDLE m = CreateMutex(nullptr, FALSE, "qxRegMutex");
  ASSERT_TRUE(m);
  // CreateMutex succeeds on an existing name and gives a handle to it; the last error alone tells
  // that it was not created here.
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(m, 50), WAIT_TIMEOUT);

  holder.Kill();
  // Abandoned still means acquired: the caller now owns the mutex and has to release it.
  EXPECT_EQ(WaitForSingleObject(m, 10000), WAIT_ABANDONED);
  EXPECT_TRUE(ReleaseMutex(m));
  // The abandoned state is reported once; after a release the mutex is an ordinary one again.
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(ReleaseMutex(m));
  EXPECT_TRUE(CloseHandle(m));
}

// Closing the handle once unmapped the mutex its thread still held, so the
// holder's death went unseen and other waiters timed out.
TEST_F(NamedMutexTest, IsAbandonedWhenItsHolderClosedItsHandleAndWasKilled) {
  ChildProcess holder(KernelChild(), {"hold-close", "qxVatraMutex", Marker("held")});
  ASSERT_TRUE(WaitForMarker(Marker("held")));
  HANDLE m = CreateMutex(nullptr, FALSE, "qxVatraMutex");
  ASSERT_TRUE(m);
  // The holder has closed its handle, yet the name still exists, because its thread still owns the
  // mutex.
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_TIMEOUT);
  holder.Kill();
  EXPECT_EQ(WaitForSingleObject(m, 10000), WAIT_ABANDONED);
  EXPECT_TRUE(ReleaseMutex(m));
  CloseHandle(m);
}

TEST_F(NamedMutexTest, HandlesOfOneNameInAProcessShareTheOwnership) {
  HANDLE a = CreateMutex(nullptr, FALSE, "shared");
  HANDLE b = OpenMutex(SYNCHRONIZE, FALSE, "shared");
  ASSERT_TRUE(a && b && a != b);
  EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(a));  // still owned: released through the other handle
  // 1234 is none of the expected results, so a thread that stored nothing would be noticed.
  std::atomic<DWORD> other{1234};
  std::thread([&] { other = WaitForSingleObject(b, 20); }).join();
  EXPECT_EQ(other.load(), WAIT_TIMEOUT);
  EXPECT_TRUE(ReleaseMutex(b));
  // The thread releases before it ends, otherwise the mutex would be left abandoned.
  std::thread([&] {
    other = WaitForSingleObject(b, 1000);
    ReleaseMutex(b);
  }).join();
  EXPECT_EQ(other.load(), WAIT_OBJECT_0);
  CloseHandle(b);
}

TEST_F(NamedMutexTest, ReleasedByItsHolderIsTakenNormallyByAnotherProcess) {
  ChildProcess holder(KernelChild(), {"hold-release", "M", Marker("held"), "100"});
  ASSERT_TRUE(WaitForMarker(Marker("held")));
  HANDLE m = CreateMutex(nullptr, FALSE, "M");
  // WAIT_OBJECT_0 and not WAIT_ABANDONED tells that the holder released the mutex before it ended.
  EXPECT_EQ(WaitForSingleObject(m, 20000), WAIT_OBJECT_0);
  ChildProcess waiter(KernelChild(), {"wait", "M", "50"});
  auto r = waiter.Wait(20000);
  ASSERT_TRUE(r && r->exited);
  EXPECT_EQ(r->out, "258\n");  // WAIT_TIMEOUT: we hold it
  EXPECT_TRUE(ReleaseMutex(m));
  ChildProcess taker(KernelChild(), {"wait", "M", "5000"});
  r = taker.Wait(20000);
  ASSERT_TRUE(r && r->exited);
  EXPECT_EQ(r->out, "0\n");
}

TEST_F(NamedMutexTest, NestsForItsOwnerThreadOnly) {
  // Created as owned, which counts as the first acquisition. The wait below makes it two, so two
  // releases succeed and the third fails.
  HANDLE m = CreateMutex(nullptr, TRUE, "nest");
  ASSERT_TRUE(m);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);

  std::atomic<DWORD> other{1234};
  std::thread([&] { other = WaitForSingleObject(m, 20); }).join();
  EXPECT_EQ(other.load(), WAIT_TIMEOUT);
  // The last error is kept per thread, so it has to be read in the thread whose release failed.
  std::thread([&] { other = ReleaseMutex(m) ? 0 : GetLastError(); }).join();
  EXPECT_EQ(other.load(), ERROR_NOT_OWNER);

  EXPECT_TRUE(ReleaseMutex(m));
  EXPECT_TRUE(ReleaseMutex(m));
  EXPECT_FALSE(ReleaseMutex(m));
  EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
  std::thread([&] { other = WaitForSingleObject(m, 1000); }).join();
  // The thread ended holding it: abandoned for the next owner.
  EXPECT_EQ(other.load(), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(m, 1000), WAIT_ABANDONED);
  CloseHandle(m);
}

TEST_F(NamedMutexTest, StartsFreshAfterEveryHolderWasKilled) {
  {
    ChildProcess holder(KernelChild(), {"hold", "life", Marker("held")});
    ASSERT_TRUE(WaitForMarker(Marker("held")));
    HANDLE seen = OpenMutex(SYNCHRONIZE, FALSE, "life");
    EXPECT_TRUE(seen);
    // Closed before the kill, so that no handle in this process keeps the mutex alive.
    CloseHandle(seen);
    root_.KillProcesses();
  }
  EXPECT_FALSE(OpenMutex(SYNCHRONIZE, FALSE, "life"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  HANDLE m = CreateMutex(nullptr, FALSE, "life");
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);  // not abandoned: a new mutex
  ReleaseMutex(m);
  CloseHandle(m);
}

TEST_F(NamedMutexTest, TimedWaitFollowsTheRootClock) {
  // The clock is sped up before the holder starts and before any time is taken.
  ASSERT_TRUE(lumaro::SetRootClockScale(1000));
  ChildProcess holder(KernelChild(), {"hold", "slow", Marker("held")});
  ASSERT_TRUE(WaitForMarker(Marker("held")));
  HANDLE m = CreateMutex(nullptr, FALSE, "slow");
  DWORD start = GetTickCount();
  auto real_start = std::chrono::steady_clock::now();
  // 60000 clock milliseconds at a scale of 1000 are about 60 real ones. The 20 seconds allowed
  // below leave room for a slow host.
  EXPECT_EQ(WaitForSingleObject(m, 60000), WAIT_TIMEOUT);
  EXPECT_GE(GetTickCount() - start, 60000u);
  // Sixty clock seconds at a thousand to one are a fraction of a real one.
  EXPECT_LT(std::chrono::steady_clock::now() - real_start, std::chrono::seconds(20));
  CloseHandle(m);
}

TEST_F(NamedMutexTest, BadHandlesAndNamesFail) {
  EXPECT_EQ(WaitForSingleObject(HANDLE::FromValue(0x12345), 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(ReleaseMutex(nullptr));
  EXPECT_FALSE(OpenMutex(SYNCHRONIZE, FALSE, nullptr));
  // 300 characters are more than the 260 of MAX_PATH.
  EXPECT_FALSE(CreateMutex(nullptr, FALSE, std::string(300, 'x').c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);
  // Names with path characters are names, not paths.
  HANDLE odd = CreateMutex(nullptr, FALSE, "..\\..\\etc/passwd");
  ASSERT_TRUE(odd);
  EXPECT_TRUE(CloseHandle(odd));
  // The first close ended the handle, so the same value is refused now.
  EXPECT_FALSE(CloseHandle(odd));
}

}  // namespace
