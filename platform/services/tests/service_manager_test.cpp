// The service manager's states, stops, deletion marks and database lock.
#include <gtest/gtest.h>

#include "platform/kernel/error.h"
#include "platform/kernel/registry.h"
#include "platform/services/winsvc.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"

namespace {

class ServiceManager : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    manager_ = OpenSCManager(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    ASSERT_TRUE(manager_);
    SC_HANDLE s = CreateService(manager_, "QXPar", "QX port", SERVICE_ALL_ACCESS, SERVICE_KERNEL_DRIVER,
                                SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL, "qxpar.sys", nullptr, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_TRUE(s);
    CloseServiceHandle(s);
  }
  void TearDown() override { CloseServiceHandle(manager_); }
  bool KeyThere() {
    HKEY key;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\QXPar", 0, KEY_READ, &key) != 0)
      return false;
    RegCloseKey(key);
    return true;
  }
  SC_HANDLE manager_;
};

TEST_F(ServiceManager, AStopMovesAnAcceptingServiceToStoppedAndARefusalIsAnError) {
  ASSERT_TRUE(lumaro::SetServiceStateForTest("QXPar", SERVICE_RUNNING, false));
  SC_HANDLE s = OpenService(manager_, "qxpar", SERVICE_ALL_ACCESS);  // names regardless of case
  ASSERT_TRUE(s);
  SERVICE_STATUS status{};
  ASSERT_TRUE(QueryServiceStatus(s, &status));
  EXPECT_EQ(status.dwServiceType, SERVICE_KERNEL_DRIVER);
  EXPECT_EQ(status.dwCurrentState, SERVICE_RUNNING);
  EXPECT_FALSE(ControlService(s, SERVICE_CONTROL_STOP, &status));
  EXPECT_EQ(GetLastError(), ERROR_SERVICE_CANNOT_ACCEPT_CTRL);
  ASSERT_TRUE(lumaro::SetServiceStateForTest("QXPar", SERVICE_RUNNING, true));
  EXPECT_TRUE(ControlService(s, SERVICE_CONTROL_STOP, &status));
  EXPECT_EQ(status.dwCurrentState, SERVICE_STOPPED);
  EXPECT_FALSE(ControlService(s, SERVICE_CONTROL_STOP, &status));
  EXPECT_EQ(GetLastError(), ERROR_SERVICE_NOT_ACTIVE);
  CloseServiceHandle(s);
}

TEST_F(ServiceManager, ADeletedServiceGoesOnceItIsStopped) {
  ASSERT_TRUE(lumaro::SetServiceStateForTest("QXPar", SERVICE_RUNNING));
  SC_HANDLE s = OpenService(manager_, "QXPar", SERVICE_ALL_ACCESS);
  ASSERT_TRUE(DeleteService(s));
  EXPECT_TRUE(KeyThere());  // marked while it runs
  EXPECT_FALSE(DeleteService(s));
  EXPECT_EQ(GetLastError(), ERROR_SERVICE_MARKED_FOR_DELETE);
  SERVICE_STATUS status{};
  ASSERT_TRUE(ControlService(s, SERVICE_CONTROL_STOP, &status));
  EXPECT_FALSE(KeyThere());
  CloseServiceHandle(s);
  EXPECT_FALSE(OpenService(manager_, "QXPar", SERVICE_ALL_ACCESS));
  EXPECT_EQ(GetLastError(), ERROR_SERVICE_DOES_NOT_EXIST);
}

TEST_F(ServiceManager, TheDatabaseLockHasOneHolderAndADeadHoldersLockIsFree) {
  SC_LOCK lock = LockServiceDatabase(manager_);
  ASSERT_TRUE(lock);
  EXPECT_FALSE(LockServiceDatabase(manager_));
  EXPECT_EQ(GetLastError(), ERROR_SERVICE_DATABASE_LOCKED);
  ASSERT_TRUE(UnlockServiceDatabase(lock));
  // A holder killed while it holds the lock leaves it free: a process takes
  // the lock file's lock as the manager does, and is killed.
  lumaro::test::ChildProcess holder(
      "/usr/bin/python3", {"-c", "import fcntl,sys,time\nf=open(sys.argv[1],'w')\nfcntl.flock(f,fcntl.LOCK_EX)\ntime.sleep(60)",
                           root_.path() + "/kernel/services-lock"});
  SC_LOCK taken;
  for (int i = 0; i < 200 && (taken = LockServiceDatabase(manager_)); ++i) {
    UnlockServiceDatabase(taken);
    usleep(10000);
  }
  EXPECT_FALSE(LockServiceDatabase(manager_));
  holder.Kill();
  holder.Wait(10000);
  lock = LockServiceDatabase(manager_);
  EXPECT_TRUE(lock);
  UnlockServiceDatabase(lock);
}

TEST_F(ServiceManager, ARefusingManagerDeniesAccess) {
  ASSERT_TRUE(lumaro::FailServiceManagerForTest(true));
  EXPECT_FALSE(OpenSCManager(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  ASSERT_TRUE(lumaro::FailServiceManagerForTest(false));
  SC_HANDLE m = OpenSCManager(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
  EXPECT_TRUE(m);
  CloseServiceHandle(m);
}

}  // namespace
