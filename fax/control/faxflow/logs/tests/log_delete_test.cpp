// Deleting entries: the job's page directory goes with the last entry or
// task that refers to it, never outside the image directory, and a log a
// quarter deleted is compacted.
#include <filesystem>

#include "fax/control/faxflow/logs/tests/log_judge.h"

namespace faxflow::test {
namespace {

namespace fs = std::filesystem;

// The order of the deletes matters here, because compaction waits until the deleted records exceed
// a quarter of the count. With 40 records and 9 already deleted, the first delete makes 10, which
// is not more than 40 / 4, and the second makes 11, which is.
TEST_F(LogTest, DeletingPastAQuarterCompactsTheLog) {
  // 40 records, 11 of them deleted: one more delete makes 12 > 40 / 4.
  std::string records;
  // A flags value of 0 marks a record deleted and 1 a valid one, so the judge counts 9 deleted
  // records into the head.
  for (int n = 1; n <= 40; ++n) records += std::to_string(n) + (n % 4 == 0 && n <= 44 && n != 40 ? ":0:;" : ":1:;");
  WriteLog("send.log", records);
  ASSERT_EQ(HeadFields(Dump("send.log"))[8], "9");  // 4, 8, ... 36 deleted so far
  for (int n : {1, 2}) ASSERT_EQ(FCLogDeleteEntry(client_, kFCLogViewSent, n, 0), 0);
  std::string dump = Dump("send.log");
  // Compaction leaves 40 - 11 = 29 records and a deleted count of 0. The change counter goes from
  // the judge's 5 to 8, one step for each of the two deletes and one for the compaction. The next
  // number stays 41, so numbers of removed records are not handed out again.
  EXPECT_EQ(HeadFields(dump), (std::vector<std::string>{"head", "mkcb", "1024", "1024", "3072", "8", "29", "41", "0",
                                                        "2048", "1", std::to_string(3072 + 29 * 317)}))
      << dump;
  // One more past the quarter again: 29 records hold one deleted now, and
  // deleting 8 more crosses 29 / 4.
  for (int n : {3, 5, 6, 7, 9, 10, 11, 13}) ASSERT_EQ(FCLogDeleteEntry(client_, kFCLogViewSent, n, 0), 0);
  // The division is whole: 29 / 4 is 7, so seven deletes leave the log as it is and the eighth
  // compacts it to 21 records.
  dump = Dump("send.log");
  EXPECT_EQ(HeadFields(dump)[6], "21") << dump;
  EXPECT_EQ(HeadFields(dump)[11], std::to_string(3072 + 21 * 317)) << dump;
  EXPECT_EQ(Lines(dump, "rec 1 "), 21) << "only valid records are left: " << dump;
  FCLogReset(client_, kFCLogViewSent, 0, 1);
  std::vector<LONG> left = Walk(kFCLogViewSent, 30);
  // Records keep their numbers when they move: 40 now lies in the 21st place and is still found as
  // 40.
  EXPECT_EQ(left, (std::vector<LONG>{14, 15, 17, 18, 19, 21, 22, 23, 25, 26, 27, 29, 30, 31, 33, 34, 35, 37, 38,
                                     39, 40}));
}

// The log starts with 11 deleted records, already past 40 / 4, and stays so until a delete makes
// the check. That one call then drops all 12, and the counter goes from 5 to 7.
TEST_F(LogTest, TheFortyRecordCaseCompactsToTwentyEight) {
  std::string records;
  for (int n = 1; n <= 40; ++n) records += std::to_string(n) + (n <= 11 ? ":0:;" : ":1:;");
  WriteLog("recv.log", records);
  ASSERT_EQ(FCLogDeleteEntry(client_, kFCLogViewReceived, 20, 0), 0);
  std::string dump = Dump("recv.log");
  EXPECT_EQ(HeadFields(dump), (std::vector<std::string>{"head", "mkcb", "1024", "1024", "3072", "7", "28", "41", "0",
                                                        "2048", "1", std::to_string(3072 + 28 * 317)}))
      << dump;
  EXPECT_EQ(Lines(dump, "rec 1 "), 28);
}

TEST_F(LogTest, AJobsDirectoryGoesWithItsLastEntry) {
  fs::create_directories(Host("C:\\FAXIMG\\S0000001"));
  WriteText("C:\\FAXIMG\\S0000001\\CL2PG001.pcx", "page");
  WriteLog("send.log", "1:1:S0000001.1;2:1:S0000001.2;3:1:S0000001.3");
  // The three names differ only after the dot and share the directory S0000001. Deleting 2 before
  // 1 shows that the remaining references count, not the order of the recipients.
  for (int n : {2, 1}) {
    ASSERT_EQ(FCLogDeleteEntry(client_, kFCLogViewSent, n, 0), 0);
    EXPECT_TRUE(fs::exists(Host("C:\\FAXIMG\\S0000001\\CL2PG001.pcx"))) << "after deleting recipient " << n;
  }
  ASSERT_EQ(FCLogDeleteEntry(client_, kFCLogViewSent, 3, 0), 0);
  EXPECT_FALSE(fs::exists(Host("C:\\FAXIMG\\S0000001"))) << "the last recipient's entry takes the directory";
}

TEST_F(LogTest, AQueuedTaskKeepsItsPagesFromADeletedEntry) {
  fs::create_directories(Host("C:\\FAXIMG\\S0000004"));
  WriteText("C:\\FAXIMG\\S0000004\\CL2PG001.pcx", "page");
  // The task names recipient 2 and the log entry recipient 1, so the match has to be made on the
  // directory and not on the whole name.
  Bytes record = Record(2, "C:\\FAXIMG\\S0000004.2");
  ASSERT_GE(QXCASSubmitATaskEx("5550100", "Ada", 1, 1, 0, 0, 0, 1, record.data(), 1), 0);
  WriteLog("send.log", "1:1:S0000004.1");
  ASSERT_EQ(FCLogDeleteEntry(client_, kFCLogViewSent, 1, 0), 0);
  EXPECT_TRUE(fs::exists(Host("C:\\FAXIMG\\S0000004\\CL2PG001.pcx")));
}

// A last argument of 1 keeps the record and takes away its pages.
TEST_F(LogTest, KeepingTheEntryDeletesOnlyItsImages) {
  fs::create_directories(Host("C:\\FAXIMG\\R0000001"));
  WriteText("C:\\FAXIMG\\R0000001\\RECV0001.pcx", "page");
  WriteLog("recv.log", "1:1:R0000001");
  ASSERT_EQ(FCLogDeleteEntry(client_, kFCLogViewReceived, 1, 1), 0);
  EXPECT_FALSE(fs::exists(Host("C:\\FAXIMG\\R0000001")));
  FCLogEntry e{};
  ASSERT_EQ(FCLogGetSpecificEntry(client_, kFCLogViewReceived, &e, 1), 0);
  // The unary plus hands the macro a promoted copy instead of a reference to the field.
  EXPECT_EQ(+e.image_count, 0);
  std::string dump = Dump("recv.log");
  EXPECT_EQ(HeadFields(dump)[8], "0") << "nothing deleted";
  // Only the image count changes, from the judge's 1 to 0; the image name stays in the record. The
  // line breaks at both ends make the match cover the whole line.
  EXPECT_NE(dump.find("\nrec 1 1 1001 2 1 ST1|5550001||R0000001 0 -1 0 1\n"), std::string::npos)
      << "the rewritten record, field by field: " << dump;
}

TEST_F(LogTest, ImageNamesThatLeaveTheImageDirectoryDeleteNothing) {
  struct Case {
    const char* what;
    const char* name;
    const char* kept;  // what must still be there
  };
  // Each sentinel lies where a plain join of the image directory and the name, or the name's own
  // drive, would lead a removal.
  const Case cases[] = {
      {"the parent directory", "..", "C:\\sentinel.txt"},
      {"the parent with a number", "..1", "C:\\sentinel.txt"},
      {"the image directory itself", ".", "C:\\FAXIMG\\sentinel.txt"},
      {"a name with a separator", "S1\\S2", "C:\\FAXIMG\\S1\\S2\\sentinel.txt"},
      {"a name with a drive", "D:S0000009", "D:\\S0000009\\sentinel.txt"},
  };
  for (const Case& c : cases) {
    WriteText(c.kept, "keep");
    WriteLog("send.log", std::string("1:1:") + c.name);
    // The delete still answers 0: a name that is refused costs the entry nothing but the removal
    // of its images.
    EXPECT_EQ(FCLogDeleteEntry(client_, kFCLogViewSent, 1, 0), 0) << c.what;
    EXPECT_TRUE(fs::exists(Host(c.kept))) << c.what;
  }
}

}  // namespace
}  // namespace faxflow::test
