/*
 * Checks that files and registry values survive writers that die, run side by side or meet a
 * reader. The work is done by child processes, which a crash point or Kill can end midway while
 * the test process looks at what is left below the shared root. An interrupted write has to leave
 * the whole old value or the whole new one, with the rename as the dividing line. Later tests
 * cover the reuse of the registry's two files, writers racing on one ini file, and sharing
 * violations between processes.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/kernel/tests/test_child.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

using lumaro::test::ChildProcess;
using lumaro::test::ChildResult;
using lumaro::test::KernelChild;

class CrashSafetyTest : public lumaro::test::RootedTest {
 protected:
  // Writers' temporary files ("<name>.~<pid>") beside a host file.
  static int TemporariesBeside(const std::string& host) {
    std::filesystem::path path(host);
    int n = 0;
    // rfind from position 0 can match just at the start, so this counts names that begin with the
    // prefix, whatever process number follows.
    for (const auto& e : std::filesystem::directory_iterator(path.parent_path()))
      if (e.path().filename().string().rfind(path.filename().string() + ".~", 0) == 0) ++n;
    return n;
  }
  // The child inherits the crash point from this process's environment. It is cleared as soon as
  // the child is made, so children started later run through.
  ChildResult RunCrashingAt(const char* point, const std::vector<std::string>& args) {
    setenv("LUMARO_CRASH_POINT", point, 1);
    ChildProcess child(KernelChild(), args);
    unsetenv("LUMARO_CRASH_POINT");
    auto r = child.Wait(20000);
    // No answer within 20 seconds gives a default ChildResult.
    return r ? *r : ChildResult{};
  }
};

TEST_F(CrashSafetyTest, AnIniFileKeepsTheOldOrTheNewValue) {
  const char* file = "C:\\WINDOWS\\crash.ini";
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "old", file));
  // A writer killed before the rename has touched its temporary file alone, so "old" must still be
  // there; after the rename "new" is in place.
  struct Case {
    const char* point;
    const char* want;
  } cases[] = {{"profile.temp-written", "old"}, {"profile.renamed", "new"}};
  for (const auto& c : cases) {
    // Sets the value back, since a case that ends after the rename leaves "new" behind.
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "old", file));
    auto r = RunCrashingAt(c.point, {"ini-write", file, "S", "k", "new"});
    // The child must have been killed at the point; a normal exit would mean it was never reached
    // and the case proves nothing.
    EXPECT_FALSE(r.exited) << c.point;
    char value[16];
    GetPrivateProfileString("S", "k", "", value, sizeof value, file);
    EXPECT_STREQ(value, c.want) << c.point;
    EXPECT_TRUE(WritePrivateProfileString("S", "other", "1", file));  // still writable
    // The next write clears what the killed writer left.
    EXPECT_EQ(TemporariesBeside(root_.HostPath(file)), 0) << c.point;
  }
}

TEST_F(CrashSafetyTest, TheRegistryKeepsTheOldOrTheNewValueAndIsSharedBetweenProcesses) {
  ChildProcess writer(KernelChild(), {"reg-write", "Software\\Corvatek", "v", "old"});
  auto r = writer.Wait(20000);
  ASSERT_TRUE(r && r->exited && r->exit_code == 0);
  ChildProcess reader(KernelChild(), {"reg-read", "Software\\Corvatek", "v"});
  r = reader.Wait(20000);
  ASSERT_TRUE(r && r->exited);
  EXPECT_EQ(r->out, "old\n");

  struct Case {
    const char* point;
    const char* want;
  } cases[] = {{"registry.temp-written", "old\n"}, {"registry.renamed", "new\n"}};
  for (const auto& c : cases) {
    auto crashed = RunCrashingAt(c.point, {"reg-write", "Software\\Corvatek", "v", "new"});
    EXPECT_FALSE(crashed.exited) << c.point;
    // A fresh process reads the value, so the answer comes from the stored file and not from
    // memory held by the writer.
    ChildProcess check(KernelChild(), {"reg-read", "Software\\Corvatek", "v"});
    r = check.Wait(20000);
    ASSERT_TRUE(r && r->exited);
    EXPECT_EQ(r->out, c.want) << c.point;
    // Besides restoring "old" for the next case, this write clears the killed writer's temporary
    // file, so the count has to come after it.
    ChildProcess reset(KernelChild(), {"reg-write", "Software\\Corvatek", "v", "old"});
    ASSERT_TRUE(reset.Wait(20000));
    EXPECT_EQ(TemporariesBeside(root_.path() + "/registry/HKLM.reg"), 0) << c.point;
  }
}

// The inode numbers of a host file and its spare.
std::set<ino_t> InodesOf(const std::vector<std::string>& paths) {
  std::set<ino_t> out;
  for (const auto& p : paths) {
    struct stat st;
    // A missing file adds nothing, so a set of two numbers shows that both files exist and are
    // different ones.
    if (stat(p.c_str(), &st) == 0) out.insert(st.st_ino);
  }
  return out;
}

TEST_F(CrashSafetyTest, ARegistryWriteMakesNoFileAndWaitsForAReaderOfTheVersionItReplaces) {
  auto write = [](const char* value) {
    ChildProcess writer(KernelChild(), {"reg-write", "Software\\Corvatek", "v", value});
    auto r = writer.Wait(20000);
    return r && r->exited && r->exit_code == 0;
  };
  auto read = [] {
    ChildProcess reader(KernelChild(), {"reg-read", "Software\\Corvatek", "v"});
    auto r = reader.Wait(20000);
    return r && r->exited ? r->out : std::string("(no answer)");
  };
  const std::string hive = root_.path() + "/registry/HKLM.reg", spare = hive + ".spare";
  ASSERT_TRUE(write("one"));
  // The set of inodes is taken after a second write, when there is a version before the current
  // one to serve as the spare.
  ASSERT_TRUE(write("two"));
  // The store and the version before it trade places; no file is made again.
  const std::set<ino_t> files = InodesOf({hive, spare});
  ASSERT_EQ(files.size(), 2u);
  for (const char* value : {"three", "four", "five"}) {
    ASSERT_TRUE(write(value));
    EXPECT_EQ(read(), std::string(value) + "\n");
    // Comparing sets leaves out which name has which inode: files that trade names pass, a newly
    // made file fails.
    EXPECT_EQ(InodesOf({hive, spare}), files) << value;
  }
  // A reader that opened the store before the last write still reads that
  // version (now the spare): the next writer does not rewrite it under him.
  int held = open(spare.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  // The shared lock plays the part of a reader that is still busy with the old version.
  ASSERT_EQ(flock(held, LOCK_SH), 0);
  ChildProcess writer(KernelChild(), {"reg-write", "Software\\Corvatek", "v", "six"});
  // Wait gives no result while the child still runs; here half a second passes with the writer
  // held up.
  EXPECT_FALSE(writer.Wait(500)) << "the writer went on under a reader";
  // Closing the one descriptor drops its lock, which lets the waiting writer finish.
  close(held);
  auto done = writer.Wait(20000);
  ASSERT_TRUE(done && done->exited && done->exit_code == 0);
  EXPECT_EQ(read(), "six\n");
}

TEST_F(CrashSafetyTest, TwoProcessesWritingDifferentKeysLoseNeither) {
  const char* file = "C:\\WINDOWS\\both.ini";
  std::vector<std::unique_ptr<ChildProcess>> writers;
  // All eight are started before the first is waited for, so their read and write steps can
  // overlap.
  for (int i = 0; i < 8; ++i)
    writers.push_back(std::make_unique<ChildProcess>(
        KernelChild(), std::vector<std::string>{"ini-write", file, "S", "k" + std::to_string(i), "v"}));
  for (auto& w : writers) ASSERT_TRUE(w->Wait(20000));
  // "v" is not a number and reads as 0, while a lost key would give the default -1.
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(GetPrivateProfileInt("S", ("k" + std::to_string(i)).c_str(), -1, file), 0u) << i;
}

TEST_F(CrashSafetyTest, ASharingViolationComesFromAnotherProcessToo) {
  std::string marker = root_.path() + "/held";
  ChildProcess holder(KernelChild(), {"file-hold", "C:\\WINDOWS\\locked.dat", marker});
  // The marker shows that the child has the file open; without it the open below could come first
  // and succeed.
  ASSERT_TRUE(lumaro::test::WaitForMarker(marker));
  EXPECT_EQ(CreateFile("C:\\WINDOWS\\locked.dat", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  holder.Kill();
  // The same open now succeeds, so the hold ended with the process that had it.
  HANDLE h = CreateFile("C:\\WINDOWS\\locked.dat", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
}

}  // namespace
