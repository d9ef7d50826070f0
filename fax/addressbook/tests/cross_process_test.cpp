// Numbers and records taken by several processes at once, a lock held by
// another process, and one whose holder was killed.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "fax/addressbook/crossref_allocator.h"
#include "fax/addressbook/phonebook_file.h"
#include "fax/addressbook/phonebook_store.h"
#include "fax/addressbook/tests/store_fixture.h"
#include "foundation/objbus/objbus.h"
#include "platform/base/byte_order.h"
#include "platform/testing/child_process.h"
#include "platform/testing/shell_output.h"

namespace dialcard::test {
namespace {

using lumaro::test::ChildProcess;

constexpr char kIni[] = "C:\\prod.ini";
constexpr char kPath[] = "C:\\pb.dat";

class CrossProcessTest : public StoreTest {
 protected:
  // Waits (in real time, bounded) until another process holds the object.
  bool WaitUntilLocked(const char* object) {
    DWORD registration = ObjRegisterObject(object, 1);
    bool locked = false;
    for (int i = 0; i < 2000 && !locked; ++i) {
      locked = ObjIsLocked(registration) > 0;
      if (!locked) usleep(5000);
    }
    ObjUnregisterObject(registration);
    return locked;
  }
};

TEST_F(CrossProcessTest, AFreshRootHandsOutFiveHundredAndOneAndStoresTheNext) {
  CrossRefAllocator numbers(1, kIni);
  EXPECT_EQ(numbers.Next(), 501u);
  std::string out = lumaro::test::ShellOutput(
      "python3 -c \"import configparser; c = configparser.ConfigParser(); c.optionxform = str; c.read('" +
      HostPath(kIni) + "'); print(c['PhoneBook Generic']['NextCrossRefNumber'])\"");
  EXPECT_EQ(out, "502\n");
}

TEST_F(CrossProcessTest, NumbersAreNeverHandedOutTwiceOrWrappedToZero) {
  struct Case {
    const char* what;
    const char* stored;
    std::uint32_t answer;
  };
  for (Case c : {Case{"not a number reads as the first", "abc", 501},
                 Case{"the last number is not wrapped to none", "4294967295", 0},
                 Case{"the one before it is the last given", "4294967294", 4294967294u}}) {
    WritePrivateProfileString("PhoneBook Generic", "NextCrossRefNumber", c.stored, kIni);
    CrossRefAllocator numbers(1, kIni);
    EXPECT_EQ(numbers.Next(), c.answer) << c.what;
  }
}

TEST_F(CrossProcessTest, TwoProcessesTakingNumbersAtOnceGetDisjointNumbers) {
  ChildProcess a(STORE_PEER, {"take", "500", kIni});
  ChildProcess b(STORE_PEER, {"take", "500", kIni});
  std::set<std::uint32_t> numbers;
  for (ChildProcess* child : {&a, &b}) {
    auto result = child->Wait(120000);
    ASSERT_TRUE(result && result->exited && result->exit_code == 0);
    std::istringstream lines(result->out);
    for (std::uint32_t n; lines >> n;) numbers.insert(n);
  }
  EXPECT_EQ(numbers.size(), 1000u);
  EXPECT_EQ(*numbers.begin(), 501u);
  EXPECT_EQ(*numbers.rbegin(), 1500u);
  EXPECT_EQ(GetPrivateProfileInt("PhoneBook Generic", "NextCrossRefNumber", 0, kIni), 1501u);
}

TEST_F(CrossProcessTest, ALockAnotherProcessKeepsEndsTheWaitAfterFiveSeconds) {
  ASSERT_TRUE(lumaro::SetRootClockScale(100));
  ChildProcess holder(STORE_PEER, {"hold", "QXLABP.CrossReferenceNumber", "3600000"});
  ASSERT_TRUE(WaitUntilLocked("QXLABP.CrossReferenceNumber"));
  CrossRefAllocator numbers(1, kIni);
  DWORD start = GetTickCount();
  EXPECT_EQ(numbers.Next(), 0u);
  EXPECT_GE(GetTickCount() - start, kLockWaitMs);
}

TEST_F(CrossProcessTest, AFileLockHeldElsewhereFailsTheLoadAfterFiveSecondsAndConvertsNothing) {
  {
    PhoneBookFile file(kPath, 1, nullptr);
    ASSERT_EQ(file.Open(), 1);
    ASSERT_EQ(file.AppendRecord(NewRecord(501, kTypePerson)), 1);
  }
  const std::vector<std::uint8_t> db = HostBytes(kPath);
  ASSERT_TRUE(lumaro::SetRootClockScale(100));
  ChildProcess holder(STORE_PEER, {"hold", "QXLABP.PhoneBookLock", "3600000"});
  ASSERT_TRUE(WaitUntilLocked("QXLABP.PhoneBookLock"));
  DWORD start = GetTickCount();
  LoadPhoneBook(kPath, kIni, 1, nullptr);
  EXPECT_GE(GetTickCount() - start, kLockWaitMs);
  ASSERT_EQ(RecordedMessages().size(), 1u);
  EXPECT_EQ(RecordedMessages()[0].text,
            "There was an attempt to lock a region that was already locked.\n\nPath:  \"C:\\pb.dat\"");
  EXPECT_TRUE(ThePhoneBook().persons.empty());
  UnloadPhoneBook();
  EXPECT_EQ(HostBytes(kPath), db);
  EXPECT_TRUE(HostBytes("C:\\pb.old").empty());
}

TEST_F(CrossProcessTest, AKilledHoldersFileLockIsFreeAtOnce) {
  ChildProcess holder(STORE_PEER, {"hold", "QXLABP.PhoneBookLock", "3600000"});
  ASSERT_TRUE(WaitUntilLocked("QXLABP.PhoneBookLock"));
  holder.Kill();
  holder.Wait(10000);
  PhoneBookFile file(kPath, 1, nullptr);
  DWORD start = GetTickCount();
  EXPECT_EQ(file.Open(), 1);
  EXPECT_LT(GetTickCount() - start, 1000u);
}

TEST_F(CrossProcessTest, TwoProcessesAppendingUnderTheLockKeepTheHeaderRight) {
  {
    PhoneBookFile file(kPath, 1, nullptr);
    ASSERT_EQ(file.Open(), 1);
  }
  ChildProcess a(STORE_PEER, {"append", "200", kPath});
  ChildProcess b(STORE_PEER, {"append", "200", kPath});
  for (ChildProcess* child : {&a, &b}) {
    auto result = child->Wait(120000);
    ASSERT_TRUE(result && result->exited && result->exit_code == 0);
  }
  // The header against a walk of the records, in Python.
  std::string out = lumaro::test::ShellOutput(
      "python3 -c \"import struct; d = open('" + HostPath(kPath) +
      "', 'rb').read(); h = struct.unpack_from('<I48sIIIII', d, 0); n = (len(d) - 88) // 392; "
      "free = sum(1 for i in range(n) if struct.unpack_from('<I', d, 88 + 392 * i + 8)[0] == 5); "
      "print(h[3], h[4], n, free)\"");
  EXPECT_EQ(out, "400 0 400 0\n");
}

}  // namespace
}  // namespace dialcard::test
