// The spooler's job table and raw jobs with real processes: ids unique in the
// root, job control seen across processes, whole jobs at a shared port, a
// pooled printer's free ports, and aborted jobs that leave nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "platform/print/winspool.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

// The parent process prints through Add, StartRaw and Write, Child runs a second process against
// the same printers, and Port reads back what the finished jobs left.
class SpoolerJobs : public lumaro::test::RootedTest {
 protected:
  // Fields not set here stay null or zero from the braces. A comma in `ports` makes a pooled
  // printer, and the handle returned is the caller's to close.
  HANDLE Add(const char16_t* name, const char16_t* ports) {
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<LPWSTR>(name);
    info.pPortName = const_cast<LPWSTR>(ports);
    info.pDriverName = const_cast<LPWSTR>(u"Lumaro QX 2040");
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    return AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  }
  // Gives the new job's id, or 0 when the start fails. The job stays unfinished until the test
  // ends or aborts it, and tests compare its document name.
  static DWORD StartRaw(HANDLE printer) {
    DOC_INFO_1W doc{const_cast<LPWSTR>(u"parent job"), nullptr, const_cast<LPWSTR>(u"RAW")};
    return StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&doc));
  }
  // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper: the test
  // itself goes on.
  static void Write(HANDLE printer, const std::string& text) {
    DWORD written = 0;
    ASSERT_TRUE(WritePrinter(printer, const_cast<char*>(text.data()), static_cast<DWORD>(text.size()), &written));
  }
  // A port nothing was printed to has no file, which reads as an empty string.
  std::string Port(const char* name) {
    std::ifstream in(root_.HostPath(lumaro::PortOutputPath(name)), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static lumaro::test::ChildProcess Child(const std::vector<std::string>& args) {
    return lumaro::test::ChildProcess(SPOOL_CHILD, args);
  }
  // Waits (boundedly) for a file a child writes.
  std::string AwaitFile(const std::string& path) {
    // At most 1000 waits of 10 ms, about ten seconds. If the file never comes, the stream fails to
    // open and the text stays empty, so callers assert that it is not empty.
    for (int i = 0; i < 1000 && !std::filesystem::exists(path); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(path);
    std::string text;
    in >> text;
    return text;
  }
};

TEST_F(SpoolerJobs, JobIdsAreUniqueAcrossProcesses) {
  // Closing the handle leaves the printer defined, so the children can find it by name.
  ClosePrinter(Add(u"QX", u"LPT1:"));
  // Both children are started before either is waited for, so that their requests for ids can
  // overlap.
  auto a = Child({"ids", "QX", "25"});
  auto b = Child({"ids", "QX", "25"});
  auto ra = a.Wait(30000), rb = b.Wait(30000);
  ASSERT_TRUE(ra && rb);
  ASSERT_EQ(ra->exit_code, 0) << ra->err;
  ASSERT_EQ(rb->exit_code, 0) << rb->err;
  std::set<DWORD> ids;
  std::istringstream in(ra->out + rb->out);
  for (DWORD id; in >> id;) ids.insert(id);
  // The set drops repeats: 25 ids from each child make 50 only if no number was given twice, and
  // one shared id would leave 49.
  EXPECT_EQ(ids.size(), 50u);
}

TEST_F(SpoolerJobs, ADeleteFromAnotherProcessShowsAsDeleting) {
  HANDLE printer = Add(u"QX", u"LPT1:");
  DWORD job = StartRaw(printer);
  ASSERT_NE(job, 0u);
  std::vector<BYTE> info(1024);
  DWORD needed = 0;
  ASSERT_TRUE(GetJobW(printer, job, 1, info.data(), static_cast<DWORD>(info.size()), &needed));
  // The bit is clear before the child runs, so finding it set later is the child's doing.
  EXPECT_EQ(reinterpret_cast<JOB_INFO_1W*>(info.data())->Status & JOB_STATUS_DELETING, 0u);
  EXPECT_EQ(std::u16string(reinterpret_cast<JOB_INFO_1W*>(info.data())->pDocument), u"parent job");
  auto child = Child({"delete", "QX", std::to_string(job)});
  auto result = child.Wait(30000);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->exit_code, 0) << result->err;
  // The delete only marks the job. It can still be read here because this process, its owner, has
  // not ended it yet.
  ASSERT_TRUE(GetJobW(printer, job, 1, info.data(), static_cast<DWORD>(info.size()), &needed));
  EXPECT_EQ(reinterpret_cast<JOB_INFO_1W*>(info.data())->Status & JOB_STATUS_DELETING, JOB_STATUS_DELETING);
  EXPECT_TRUE(EndDocPrinter(printer));
  EXPECT_FALSE(GetJobW(printer, job, 1, info.data(), static_cast<DWORD>(info.size()), &needed));  // ended: gone
  ClosePrinter(printer);
}

TEST_F(SpoolerJobs, APauseFromAnotherProcessShowsInThePrintersStatus) {
  HANDLE printer = Add(u"QX", u"LPT1:");
  // Asks the spooler afresh at each call, so a change made by another process is seen through the
  // handle opened before it.
  auto status = [&] {
    std::vector<BYTE> info(4096);
    DWORD needed = 0;
    EXPECT_TRUE(GetPrinterW(printer, 2, info.data(), static_cast<DWORD>(info.size()), &needed));
    return reinterpret_cast<PRINTER_INFO_2W*>(info.data())->Status;
  };
  EXPECT_EQ(status(), 0u);
  // Pause has to come first: the resume then has a set bit to clear, and the status goes 0,
  // paused, 0.
  for (const char* command : {"pause", "resume"}) {
    auto result = Child({command, "QX"}).Wait(30000);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->exit_code, 0) << command << result->err;
    EXPECT_EQ(status(), std::string(command) == "pause" ? PRINTER_STATUS_PAUSED : 0u) << command;
  }
  // Command 3 is the first value past pause (1) and resume (2).
  EXPECT_FALSE(SetPrinterW(printer, 0, nullptr, 3)) << "no other printer command";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  ClosePrinter(printer);
}

TEST_F(SpoolerJobs, RawJobsOfTwoProcessesReachTheirPortWholeOneAfterTheOther) {
  ClosePrinter(Add(u"QX", u"LPT1:"));
  auto a = Child({"raw", "QX", "A", "30", "2"});
  auto b = Child({"raw", "QX", "B", "30", "2"});
  auto ra = a.Wait(30000), rb = b.Wait(30000);
  ASSERT_TRUE(ra && rb);
  ASSERT_EQ(ra->exit_code, 0) << ra->err;
  ASSERT_EQ(rb->exit_code, 0) << rb->err;
  // The whole text of each job as it should arrive: "A 0|A 1|" and so on up to "A 29|", and the
  // same for B.
  std::string job_a, job_b;
  for (int i = 0; i < 30; ++i) {
    job_a += "A " + std::to_string(i) + "|";
    job_b += "B " + std::to_string(i) + "|";
  }
  std::string port = Port("LPT1:");
  // Which child ends first is open, so both orders pass. Mixed output such as "A 0|B 0|A 1|"
  // equals neither.
  EXPECT_TRUE(port == job_a + job_b || port == job_b + job_a) << port;
}

TEST_F(SpoolerJobs, APooledPrintersJobTakesAPortNoUnfinishedJobUses) {
  ClosePrinter(Add(u"Pool", u"LPT1:,LPT2:"));
  std::string ready = root_.path() + "/ready", go = root_.path() + "/go";
  auto child = Child({"hold", "Pool", ready, go});
  // Once the ready file is there the child has its job open on LPT1:, the first port. Starting the
  // parent's job sooner could give it that port instead.
  ASSERT_FALSE(AwaitFile(ready).empty());
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinterW(u"Pool", &printer, nullptr));
  ASSERT_NE(StartRaw(printer), 0u);
  Write(printer, "second");
  ASSERT_TRUE(EndDocPrinter(printer));
  // The parent's job has ended and reached LPT2: while the child's is still open, so the two did
  // not wait for each other.
  EXPECT_EQ(Port("LPT2:"), "second");
  // The go file lets the child end its job, and only then do its bytes reach LPT1:.
  std::ofstream(go) << 1;
  auto result = child.Wait(30000);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->exit_code, 0) << result->err;
  EXPECT_EQ(Port("LPT1:"), "held");
  // A job whose process died holds no port: its bytes never arrive.
  std::filesystem::remove(ready);
  // Both files must go before the next child starts: an old ready file would end the wait at once,
  // and an old go file would let the child finish its job before it is killed.
  std::filesystem::remove(go);
  auto dying = Child({"hold", "Pool", ready, go});
  ASSERT_FALSE(AwaitFile(ready).empty());
  dying.Kill();
  // The process must be gone before the next job picks a port, or LPT1: could still count as in
  // use.
  ASSERT_TRUE(dying.Wait(30000));
  ASSERT_NE(StartRaw(printer), 0u);
  Write(printer, "|after");
  ASSERT_TRUE(EndDocPrinter(printer));
  // LPT1: is chosen again as the first free port. The text follows the first "held" directly, so
  // the killed child's job added nothing.
  EXPECT_EQ(Port("LPT1:"), "held|after");
  ClosePrinter(printer);
}

TEST_F(SpoolerJobs, AnAbortedRawJobLeavesThePortAsItWas) {
  HANDLE printer = Add(u"QX", u"LPT1:");
  ASSERT_NE(StartRaw(printer), 0u);
  Write(printer, "kept");
  ASSERT_TRUE(EndDocPrinter(printer));
  ASSERT_NE(StartRaw(printer), 0u);
  Write(printer, "thrown away");
  // The first job has already been appended, so the abort has only the second job's bytes to drop.
  EXPECT_TRUE(AbortPrinter(printer));
  EXPECT_EQ(Port("LPT1:"), "kept");
  EXPECT_FALSE(AbortPrinter(printer));  // no job left to abort
  ClosePrinter(printer);
}

// What a job keeps in the table: its owner file (with the record in it) and
// a raw job its data file, nothing more; and no lock file is made for it.
TEST_F(SpoolerJobs, AJobKeepsOnlyItsOwnerAndDataFilesAndTheirRecordReadsBack) {
  HANDLE printer = Add(u"QX", u"LPT1:");
  // The error code keeps a missing folder from throwing: it gives an empty set, the same as an
  // empty folder.
  auto names = [](const std::string& dir) {
    std::set<std::string> out;
    std::error_code ignored;
    for (const auto& e : std::filesystem::directory_iterator(dir, ignored)) out.insert(e.path().filename().string());
    return out;
  };
  const std::string jobs = root_.path() + "/spool/jobs", locks = root_.path() + "/kernel/locks";
  ASSERT_NE(StartRaw(printer), 0u);
  ASSERT_TRUE(EndDocPrinter(printer));
  // Counted after one complete job, so lock files made once on first use are already in the
  // number.
  const size_t lock_files = names(locks).size();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    DWORD id = StartRaw(printer);
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(StartPagePrinter(printer));
    // Two pages are started so that the count checked below is 2, a value that a lost or reset
    // record would not show.
    ASSERT_TRUE(StartPagePrinter(printer));
    Write(printer, "page");
    EXPECT_EQ(names(jobs), (std::set<std::string>{std::to_string(id) + ".owner", std::to_string(id) + ".data"}));
    // The record, rewritten in place with the new status, keeps its fields
    // and the page count.
    ASSERT_TRUE(SetJobW(printer, id, 0, nullptr, JOB_CONTROL_CANCEL));
    BYTE buffer[1024];
    DWORD needed = 0;
    ASSERT_TRUE(GetJobW(printer, id, 1, buffer, sizeof buffer, &needed));
    const auto* info = reinterpret_cast<const JOB_INFO_1W*>(buffer);
    EXPECT_EQ(std::u16string(info->pDocument), u"parent job");
    EXPECT_NE(info->Status & JOB_STATUS_DELETING, 0u);
    EXPECT_EQ(info->TotalPages, 2u);
    ASSERT_TRUE(EndDocPrinter(printer));
    // Ending a cancelled job removes both of its files, so each round starts with an empty folder.
    EXPECT_TRUE(names(jobs).empty());
  }
  // One lock file per job would make this number grow by three over the rounds.
  EXPECT_EQ(names(locks).size(), lock_files) << "a lock file made for each job";
  ClosePrinter(printer);
}

}  // namespace
