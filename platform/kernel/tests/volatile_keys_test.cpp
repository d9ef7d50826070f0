// Volatile registry keys: kept in a store of their own beside the hive,
// seen by every process of the root as part of the one tree, and written
// without the disk sync that persistent keys keep.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/kernel/tests/test_child.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "platform/kernel/registry_volatile.h"
#include "platform/windows.h"

namespace {

using lumaro::test::ChildProcess;
using lumaro::test::KernelChild;

class VolatileKeysTest : public lumaro::test::RootedTest {
 protected:
  // Runs the kernel's child program; its output, or "(failed N)".
  static std::string Child(const std::vector<std::string>& args) {
    ChildProcess child(KernelChild(), args);
    auto r = child.Wait(20000);
    if (!r || !r->exited) return "(no answer)";
    if (r->exit_code != 0) return "(failed " + std::to_string(r->exit_code) + ")";
    return r->out;
  }
  std::string HostFile(const char* name) const {
    std::ifstream in(root_.path() + "/registry/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(VolatileKeysTest, BothKindsReadBackInOtherProcessesAsOneTree) {
  ASSERT_EQ(Child({"reg-write", "Software\\Corvatek\\Setup", "v", "kept"}), "");
  ASSERT_EQ(Child({"reg-write-volatile", "Software\\Corvatek\\RunTimeData\\1", "v", "run"}), "");
  // Asked for a persistent key below a volatile one: volatile as well.
  ASSERT_EQ(Child({"reg-write", "Software\\Corvatek\\RunTimeData\\1\\FaxData", "v", "fax"}), "");
  // Opened again, an existing volatile key stays what it is.
  ASSERT_EQ(Child({"reg-write", "Software\\Corvatek\\RunTimeData\\1", "w", "again"}), "");

  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* want;
  } cases[] = {
      {"persistent value", {"reg-read", "Software\\Corvatek\\Setup", "v"}, "kept\n"},
      {"volatile value", {"reg-read", "software\\corvatek\\runtimedata\\1", "v"}, "run\n"},
      {"second volatile value", {"reg-read", "Software\\Corvatek\\RunTimeData\\1", "w"}, "again\n"},
      {"key below a volatile key", {"reg-read", "Software\\Corvatek\\RunTimeData\\1\\FaxData", "v"}, "fax\n"},
      {"subkeys of both kinds, in order", {"reg-subkeys", "Software\\Corvatek"}, "RunTimeData\nSetup\n"},
      {"subkeys of a volatile key", {"reg-subkeys", "Software\\Corvatek\\RunTimeData\\1"}, "FaxData\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Child(c.args), c.want) << c.what;

  const std::string persistent = HostFile("HKLM.reg"), volatile_keys = HostFile("HKLM.volatile.reg");
  EXPECT_NE(persistent.find("Setup"), std::string::npos);
  EXPECT_EQ(persistent.find("RunTimeData"), std::string::npos) << persistent;
  EXPECT_NE(volatile_keys.find("\"run\\x00\""), std::string::npos) << volatile_keys;
  EXPECT_NE(volatile_keys.find("FaxData"), std::string::npos) << volatile_keys;
  EXPECT_EQ(volatile_keys.find("kept"), std::string::npos) << volatile_keys;

  // A persistent key with volatile keys below it is not deleted before them;
  // once they are gone, neither store names them.
  EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "Software\\Corvatek"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "Software\\Corvatek\\RunTimeData\\1"), ERROR_ACCESS_DENIED);
  for (const char* key : {"Software\\Corvatek\\RunTimeData\\1\\FaxData", "Software\\Corvatek\\RunTimeData\\1",
                          "Software\\Corvatek\\RunTimeData", "Software\\Corvatek\\Setup", "Software\\Corvatek"})
    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, key), ERROR_SUCCESS) << key;
  EXPECT_EQ(Child({"reg-subkeys", "Software"}), "");
  EXPECT_EQ(HostFile("HKLM.volatile.reg").find("Corvatek"), std::string::npos);
}

// The disk syncs a writer asks for, counted by strace.
int SyncsOfAWrite(const std::string& trace, const std::vector<std::string>& write) {
  std::vector<std::string> args = {"-f", "-qq", "-e", "trace=fsync,fdatasync,syncfs,sync,sync_file_range",
                                   "-e", "signal=none", "-o", trace, KernelChild()};
  args.insert(args.end(), write.begin(), write.end());
  // LeakSanitizer's own tracer cannot attach to a traced process.
  const char* old = std::getenv("ASAN_OPTIONS");
  std::string saved = old ? old : "";
  std::string options = saved.empty() ? "detect_leaks=0" : saved + ":detect_leaks=0";
  setenv("ASAN_OPTIONS", options.c_str(), 1);
  ChildProcess child("/usr/bin/strace", args);
  auto r = child.Wait(30000);
  if (old) setenv("ASAN_OPTIONS", saved.c_str(), 1);
  else unsetenv("ASAN_OPTIONS");
  if (!r || !r->exited || r->exit_code != 0) return -1;
  std::ifstream in(trace);
  int syncs = 0;
  for (std::string line; std::getline(in, line);)
    if (line.find("sync") != std::string::npos && line.find("= 0") != std::string::npos) ++syncs;
  return syncs;
}

TEST_F(VolatileKeysTest, APersistentWriteSyncsTheDiskAndAVolatileOneDoesNot) {
  if (access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  const std::string trace = root_.path() + "/syncs.txt";
  // The first write of each store makes its folder and files; count the next.
  ASSERT_EQ(Child({"reg-write", "Software\\Corvatek", "v", "1"}), "");
  ASSERT_EQ(Child({"reg-write-volatile", "Software\\Corvatek\\RunTimeData", "v", "1"}), "");
  EXPECT_EQ(SyncsOfAWrite(trace, {"reg-write-volatile", "Software\\Corvatek\\RunTimeData", "v", "2"}), 0);
  EXPECT_EQ(SyncsOfAWrite(trace, {"reg-write", "Software\\Corvatek\\RunTimeData", "w", "2"}), 0)
      << "a key below a volatile one";
  EXPECT_GE(SyncsOfAWrite(trace, {"reg-write", "Software\\Corvatek", "v", "2"}), 1);
  EXPECT_EQ(Child({"reg-read", "Software\\Corvatek\\RunTimeData", "v"}), "2\n");
  EXPECT_EQ(Child({"reg-read", "Software\\Corvatek", "v"}), "2\n");
}

}  // namespace
