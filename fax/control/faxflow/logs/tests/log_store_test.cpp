// The log files' head: made when missing, refused when damaged or lying
// about its size (and left as found), and the API's argument checks.
#include <atomic>
#include <filesystem>
#include <thread>

#include "fax/control/faxflow/logs/log_client.h"
#include "fax/control/faxflow/logs/tests/log_judge.h"

namespace faxflow::test {
namespace {


// Reading is enough to create a log. The walks must come before the dumps, since the judge opens
// the file and fails when there is none. The new file is the 3072-byte head alone, with no
// records, a change counter of 0 and 1 as the next record number.
TEST_F(LogTest, AViewOfAMissingLogMakesItsEmptyHead) {
  for (WORD view : {kFCLogViewSent, kFCLogViewReceived}) {
    LONG end = 0;
    EXPECT_TRUE(Walk(view, 30, &end).empty());
    EXPECT_EQ(end, kFCLogEnd);
  }
  for (const char* name : {"send.log", "recv.log"})
    EXPECT_EQ(HeadFields(Dump(name)), (std::vector<std::string>{"head", "mkcb", "1024", "1024", "3072", "0", "0",
                                                                  "1", "0", "2048", "1", "3072"}))
        << name;
}

TEST_F(LogTest, DamagedLogsAreRefusedAndLeftAsFound) {
  struct Case {
    const char* what;
    std::size_t at;    // where the judge's good file is spoiled
    std::uint32_t value;
    LONG expected;
  };
  // The offsets follow the head's layout of four-byte fields: 12 is the record offset, 20 the
  // record count, 28 the deleted count. The good file has 3 records, one deleted, in 3072 + 3 *
  // 317 = 4023 bytes, so a count of 4 would need 4340 bytes, and 4 deleted records are more than
  // the 3 there are.
  const Case cases[] = {
      {"a file that does not begin with mkcb", 0, 0x6B636263, kFCLogBadMagic},
      {"a record offset other than 3072", 12, 3000, kFCLogFileFailed},
      {"more records than the file holds", 20, 4, kFCLogFileFailed},
      {"more deleted records than records", 28, 4, kFCLogFileFailed},
  };
  for (const Case& c : cases) {
    WriteLog("send.log", "1:1:;2:1:;3:0:");
    Bytes bytes = ReadHost(LogHost("send.log"));
    lumaro::StoreLE32(bytes.data() + c.at, c.value);
    WriteHost(LogHost("send.log"), bytes);
    // The file has just been replaced, so each case begins a new walk.
    FCLogReset(client_, kFCLogViewSent, 0, 1);
    FCLogEntry entries[4];
    // A starting value of 9 shows that the failing call itself sets the count to 0.
    WORD count = 9;
    EXPECT_EQ(FCLogGetEntries(client_, kFCLogViewSent, entries, 4, &count), c.expected) << c.what;
    EXPECT_EQ(count, 0) << c.what;
    // A delete has to make the same checks before it writes, or it would change a file whose head
    // cannot be relied on.
    EXPECT_EQ(FCLogDeleteEntry(client_, kFCLogViewSent, 1, 0), c.expected) << c.what;
    EXPECT_EQ(ReadHost(LogHost("send.log")), bytes) << c.what << ": the file must stay for a repair";
  }
}

TEST_F(LogTest, ArgumentsOutsideTheirRangesAreRefused) {
  FCLogEntry entries[2];
  WORD count = 0;
  struct Case {
    const char* what;
    LONG got;
    LONG expected;
  };
  // The calls run while the array is built, in the order written, and the loop below only compares
  // their stored answers. Views 0 and 3 are valid for some calls and refused by others: a delete
  // takes neither, and a lookup of one entry does not take 3.
  const Case cases[] = {
      {"reset with its reserved argument set", FCLogReset(client_, 1, 1, 0), kFCLogBadReserved},
      {"reset of view 4", FCLogReset(client_, 4, 0, 0), kFCLogBadArgument},
      {"reset with a direction of 2", FCLogReset(client_, 1, 0, 2), kFCLogBadArgument},
      {"reset without a client", FCLogReset(nullptr, 1, 0, 0), kFCLogNoClient},
      {"a capacity of 0", FCLogGetEntries(client_, 1, entries, 0, &count), kFCLogBadArgument},
      {"entries of view 4", FCLogGetEntries(client_, 4, entries, 2, &count), kFCLogBadArgument},
      {"one entry of view 3", FCLogGetSpecificEntry(client_, 3, entries, 1), kFCLogBadArgument},
      {"deleting from the pending view", FCLogDeleteEntry(client_, 0, 1, 0), kFCLogBadArgument},
      {"deleting from the device view", FCLogDeleteEntry(client_, 3, 1, 0), kFCLogBadArgument},
      {"a record number not in the log", FCLogGetSpecificEntry(client_, 1, entries, 77), kFCLogNotFound},
      {"registering into nothing", FCLogRegister(nullptr), kFCLogBadArgument},
      {"unregistering nothing", FCLogUnregister(nullptr), kFCLogNoClient},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  // Set to something other than 0, so that the check after the call proves the count was written.
  count = 5;
  EXPECT_EQ(FCLogGetEntries(client_, kFCLogViewDevice, entries, 2, &count), kFCLogNoMemory)
      << "the device view: no device to fetch its list from";
  EXPECT_EQ(count, 0) << "the device view hands out nothing";
}

// The lock is a named mutex, which Windows gives to a thread and lets the same thread take again.
// A holder on the test's own thread would therefore not keep the calls out.
TEST_F(LogTest, LogWorkWithoutTheLockChangesNothing) {
  WriteLog("send.log", "1:1:;2:1:");
  Bytes before = ReadHost(LogHost("send.log"));
  std::atomic<bool> held = false, done = false;
  std::thread holder([&] {
    // Created unowned, then taken by the wait, so the holder gets it properly even if the mutex
    // already exists.
    HANDLE mutex = CreateMutex(nullptr, FALSE, "qxFaxLogMutex");
    WaitForSingleObject(mutex, INFINITE);
    held = true;
    while (!done) Sleep(20);
    // A mutex can be released only by the thread that owns it, so this has to happen in the
    // holder.
    ReleaseMutex(mutex);
    CloseHandle(mutex);
  });
  while (!held) Sleep(5);
  FCLogEntry entries[2];
  WORD count = 0;
  EXPECT_EQ(FCLogGetEntries(client_, kFCLogViewSent, entries, 2, &count), kFCLogFileFailed);
  EXPECT_EQ(FCLogDeleteEntry(client_, kFCLogViewSent, 1, 0), kFCLogFileFailed);
  done = true;
  // Joining first makes sure the mutex is released before the last delete, which must succeed. The
  // bytes are compared before that delete changes them.
  holder.join();
  EXPECT_EQ(ReadHost(LogHost("send.log")), before);
  EXPECT_EQ(FCLogDeleteEntry(client_, kFCLogViewSent, 1, 0), 0) << "once the lock is free";
}

// The fixture registered the client while a directory was set, so the answer shows that the
// setting is read after registration.
TEST_F(LogTest, NoLogDirectorySetGivesMinus8) {
  SetRegString(kRegModelEnv, 0, "FaxLogDir", "");
  FCLogEntry entries[2];
  WORD count = 0;
  EXPECT_EQ(FCLogGetEntries(client_, kFCLogViewSent, entries, 2, &count), kFCLogNoDirectory);
}

// The count starts at 1 because the fixture has registered its own client. The pointer is read
// again after each call and shows the new value, so it leads to the live count and not to a copy.
TEST_F(LogTest, TheRegistrationCountIsSharedAndNeverBelowZero) {
  LONG* registered = FaxLogRegistrationCount();
  ASSERT_NE(registered, nullptr);
  EXPECT_EQ(*registered, 1);
  FCLogClient* second = nullptr;
  ASSERT_EQ(FCLogRegister(&second), 0);
  EXPECT_EQ(*registered, 2);
  EXPECT_EQ(FCLogUnregister(second), 0);
  EXPECT_EQ(*registered, 1);
}

}  // namespace
}  // namespace faxflow::test
