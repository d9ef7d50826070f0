// The shared objects between real processes: the peer program runs commands
// sent to its window and records the traps it receives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/objbus/objbus.h"
#include "platform/base/byte_order.h"
#include "foundation/objbus/tests/trap_recorder.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "platform/user/modal_loop.h"

namespace {

using lumaro::test::ChildProcess;
using objbus_test::Traps;

class Peer {
 public:
  explicit Peer(const std::string& title, const std::string& limit = "0")
      : child_(std::make_unique<ChildProcess>(OBJBUS_TEST_PEER, std::vector<std::string>{"serve", title, limit})) {
    lumaro::user::PumpMessagesUntil([&] { return (window_ = FindWindow("ObjbusPeer", title.c_str())) != nullptr; },
                                    20000);
  }
  HWND window() const { return window_; }
  LRESULT Run(const std::string& command) {
    COPYDATASTRUCT cds{0, static_cast<DWORD>(command.size()), const_cast<char*>(command.data())};
    return SendMessage(window_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
  }
  // Waits until the peer has received `n` traps of `msg`.
  LRESULT WaitForTraps(UINT msg, LRESULT n) {
    LRESULT got = 0;
    lumaro::user::PumpMessagesUntil([&] { return (got = Run("traps " + std::to_string(msg))) >= n; }, 10000);
    return got;
  }
  ChildProcess& child() { return *child_; }

 private:
  std::unique_ptr<ChildProcess> child_;
  HWND window_;
};

class ObjectsAcrossProcesses : public lumaro::test::RootedTest {
 protected:
  void SetUp() override { Traps().clear(); }
  static std::string Num(DWORD v) { return std::to_string(v); }
};

TEST_F(ObjectsAcrossProcesses, RegistrationsOfTwoProcessesShareOneObject) {
  Peer peer("refs");
  ASSERT_TRUE(peer.window());
  ObjRegistration mine = ObjRegisterObject("ShutdownRequest", 0);
  auto theirs = static_cast<DWORD>(peer.Run("reg shutdownrequest 0"));
  ASSERT_TRUE(mine && theirs);
  EXPECT_EQ(ObjGetRefs(mine), 2);
  EXPECT_EQ(peer.Run("setint " + Num(theirs) + " 1"), 0);
  LONG v = 0;
  WORD type = 0;
  EXPECT_EQ(ObjGetValue(mine, &type, &v, sizeof v), 4);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(peer.Run("unreg " + Num(theirs)), 0);
  EXPECT_EQ(ObjGetRefs(mine), 1);
}

TEST_F(ObjectsAcrossProcesses, ALockHeldByAnotherProcessRefusesSetsAndPostsNothing) {
  Peer peer("locker");
  ASSERT_TRUE(peer.window());
  HWND recorder = objbus_test::MakeRecorder("me");
  ObjRegistration mine = ObjRegisterObject("ActiveUI", 0);
  ASSERT_EQ(ObjSetTrapEventMsg(mine, OBJ_EVENT_ALL, recorder, 2100, 0), 0);
  auto theirs = static_cast<DWORD>(peer.Run("reg ActiveUI 0"));
  ASSERT_EQ(peer.Run("trap " + Num(theirs) + " 65535 2200"), 0);

  ASSERT_EQ(peer.Run("lock " + Num(theirs)), 0);
  EXPECT_EQ(ObjSetValueInt(mine, 5, nullptr), -2);
  EXPECT_EQ(ObjUnlockObject(mine, nullptr), -4);
  EXPECT_EQ(ObjLockObject(mine, "me", nullptr), -2);
  DWORD owner = 0;
  char text[16];
  EXPECT_EQ(ObjGetLockInfo(mine, &owner, text, sizeof text), 0);
  EXPECT_EQ(owner, static_cast<DWORD>(peer.child().pid()));
  EXPECT_STREQ(text, "peer");
  EXPECT_EQ(peer.Run("setint " + Num(theirs) + " 6"), 0);  // the owner may
  EXPECT_EQ(peer.Run("unlock " + Num(theirs)), 0);

  // The peer's own trap (every event) saw lock, set and unlock, in order.
  EXPECT_EQ(peer.WaitForTraps(2200, 3), 3);
  EXPECT_EQ(peer.Run("trapl 2200 1"), 6);
  EXPECT_EQ(peer.Run("trapw 2200 0"), static_cast<LRESULT>(theirs));
  // And our window saw the same three, with our registration as wParam.
  lumaro::user::PumpMessagesUntil([] { return Traps().size() >= 3; }, 10000);
  ASSERT_EQ(Traps().size(), 3u);
  EXPECT_EQ(Traps()[0].wparam, static_cast<WPARAM>(mine));
  EXPECT_EQ(Traps()[1].lparam, 6);

  // A set that excludes the peer's window reaches only us.
  Traps().clear();
  EXPECT_EQ(ObjSetValueInt(mine, 7, peer.window()), 0);
  lumaro::user::PumpMessagesUntil([] { return !Traps().empty(); }, 10000);
  EXPECT_EQ(Traps().size(), 1u);
  EXPECT_EQ(peer.Run("traps 2200"), 3);
}

// A program killed while it holds a lock leaves none behind: an owner that
// has ended counts as not holding it, as a robust mutex's does. The lock was
// once held for good ("QXLABP.PhoneBookLock" shut every other program out).
TEST_F(ObjectsAcrossProcesses, ALockWhoseOwnerWasKilledIsFree) {
  struct Case {
    const char* what;
    int (*first)(ObjRegistration);
    int answer;
    bool takes_it;  // the first call leaves the lock with the survivor
  } cases[] = {
      {"asking whether it is locked", [](ObjRegistration r) { return ObjIsLocked(r); }, 0, false},
      {"asking who holds it", [](ObjRegistration r) { return ObjGetLockInfo(r, nullptr, nullptr, 0); }, -3, false},
      {"setting a value", [](ObjRegistration r) { return ObjSetValueInt(r, 9, nullptr); }, 0, false},
      {"unlocking it", [](ObjRegistration r) { return ObjUnlockObject(r, nullptr); }, -3, false},
      {"locking it", [](ObjRegistration r) { return ObjLockObject(r, "me", nullptr); }, 0, true},
  };
  for (const Case& c : cases) {
    Peer peer(c.what);
    ASSERT_TRUE(peer.window()) << c.what;
    auto theirs = static_cast<DWORD>(peer.Run("reg QXLABP.PhoneBookLock 0"));
    ASSERT_EQ(peer.Run("lock " + Num(theirs)), 0) << c.what;
    ObjRegistration mine = ObjRegisterObject("QXLABP.PhoneBookLock", 0);
    ASSERT_EQ(ObjLockObject(mine, "me", nullptr), -2) << c.what << ": held while its owner runs";
    peer.child().Kill();
    EXPECT_EQ(c.first(mine), c.answer) << c.what;
    // Whatever came first, the lock is the survivor's to take and give back.
    EXPECT_EQ(ObjLockObject(mine, "me", nullptr), c.takes_it ? -2 : 0) << c.what;
    DWORD owner = 0;
    EXPECT_EQ(ObjGetLockInfo(mine, &owner, nullptr, 0), 0) << c.what;
    EXPECT_EQ(owner, GetCurrentProcessId()) << c.what;
    EXPECT_EQ(ObjUnlockObject(mine, nullptr), 0) << c.what;
    ObjUnregisterObject(mine);
  }
}

// A killed program's registrations leave the reference count, so a program
// waiting for every other holder to let go (the main program's "-x") is not
// kept waiting by one that can never unregister.
TEST_F(ObjectsAcrossProcesses, RegistrationsOfAKilledProcessNoLongerCount) {
  Peer doomed("doomed"), survivor("survivor");
  ASSERT_TRUE(doomed.window() && survivor.window());
  ObjRegistration mine = ObjRegisterObject("ShutdownRequest", 0);
  ASSERT_TRUE(doomed.Run("reg ShutdownRequest 0") && doomed.Run("reg ShutdownRequest 0"));
  ASSERT_EQ(doomed.Run("trap " + Num(static_cast<DWORD>(doomed.Run("reg ShutdownRequest 0"))) + " 4 2200"), 0);
  auto theirs = static_cast<DWORD>(survivor.Run("reg ShutdownRequest 0"));
  ASSERT_EQ(ObjGetRefs(mine), 5);
  ASSERT_EQ(ObjSetValueInt(mine, 1, nullptr), 0);
  doomed.child().Kill();
  EXPECT_EQ(ObjGetRefs(mine), 2) << "ours and the survivor's";
  EXPECT_EQ(survivor.Run("refs " + Num(theirs)), 2);
  EXPECT_EQ(ObjSetValueInt(mine, 2, nullptr), 0) << "a trap of the killed program is passed over";
  EXPECT_EQ(survivor.Run("unreg " + Num(theirs)), 0);
  EXPECT_EQ(ObjGetRefs(mine), 1);
  // The last registration takes the object with it: a new one starts afresh.
  EXPECT_EQ(ObjUnregisterObject(mine), 0);
  ObjRegistration again = ObjRegisterObject("ShutdownRequest", 0);
  EXPECT_EQ(ObjGetRefs(again), 1);
  LONG v = -1;
  WORD type = 0;
  EXPECT_EQ(ObjGetValue(again, &type, &v, sizeof v), 4);
  EXPECT_EQ(v, 0);
}

TEST_F(ObjectsAcrossProcesses, AFailedTrapPostIsRetriedForFiveSecondsOfTheRootClock) {
  Peer peer("to stall", "3");
  ASSERT_TRUE(peer.window());
  auto theirs = static_cast<DWORD>(peer.Run("reg ADFState 0"));
  ASSERT_EQ(peer.Run("trap " + Num(theirs) + " 4 2300"), 0);
  ASSERT_TRUE(PostMessage(peer.window(), 1999, 0, 0));  // the peer stops reading its queue
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([] { return FindWindow("ObjbusPeer", "stalled") != nullptr; }, 20000));
  int accepted = 0;
  while (accepted < 10 && PostMessage(peer.window(), 2400, 0, accepted)) ++accepted;
  ASSERT_LT(accepted, 10);  // its queue is full

  ASSERT_TRUE(lumaro::SetRootClockScale(200.0));
  ObjRegistration mine = ObjRegisterObject("ADFState", 0);
  DWORD start = GetTickCount();
  EXPECT_EQ(ObjSetValueInt(mine, 1, nullptr), 0);
  DWORD spent = GetTickCount() - start;
  EXPECT_GE(spent, 5000u);
  EXPECT_LT(spent, 60000u);
}

TEST_F(ObjectsAcrossProcesses, EightProcessesAttachingAndDetachingLeaveTheListsWhole) {
  ObjRegistration mine = ObjRegisterObject("SoftwareEnable", 0);
  ASSERT_TRUE(mine);
  std::vector<std::unique_ptr<ChildProcess>> churners;
  for (int i = 0; i < 8; ++i) {
    churners.push_back(std::make_unique<ChildProcess>(
        OBJBUS_TEST_CHURN, std::vector<std::string>{i % 2 ? "SoftwareEnable" : "Churn" + std::to_string(i), "200"}));
  }
  for (auto& c : churners) {
    auto r = c->Wait(60000);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->exit_code, 0) << r->err.substr(0, 3000);
  }
  EXPECT_EQ(ObjGetRefs(mine), 1);
  EXPECT_EQ(ObjSetValueInt(mine, 3, nullptr), 0);
  ObjRegistration again = ObjRegisterObject("SoftwareEnable", 0);
  EXPECT_EQ(ObjGetRefs(again), 2);
  ObjRegistration fresh = ObjRegisterObject("Churn0", 0);
  EXPECT_EQ(ObjGetRefs(fresh), 1);  // every churner's own registration went with it

  // Only this process is still attached.
  HANDLE section = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, "objbus.shared");
  ASSERT_TRUE(section);
  auto* cells = static_cast<const std::uint8_t*>(MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, 16));
  ASSERT_TRUE(cells);
  EXPECT_EQ(lumaro::LoadLE32(cells), 1u);
  EXPECT_NE(lumaro::LoadLE32(cells + 4), 0u);
  UnmapViewOfFile(cells);
  CloseHandle(section);
}

}  // namespace
