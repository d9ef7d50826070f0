// Toolhelp over the root's processes: offered by the kernel module from NT 5.0
// on, a child listed with its parent and program, its threads those that own
// its windows, an ended process gone.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/kernel/process_records.h"
#include "platform/kernel/tests/test_child.h"
#include "platform/kernel/toolhelp.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

using lumaro::test::ChildProcess;
using lumaro::test::KernelChild;
using lumaro::test::WaitForMarker;

// The path a listing gives for the child: the name of the link SetUp makes, not that of the test
// binary behind it.
constexpr const char* kChildProgram = "C:\\Program Files\\Lumaro\\kchild.exe";

struct Listed {
  DWORD id, parent;
  std::string program;
};

// Walks a process snapshot to its end and copies each entry out, since every step of the walk
// overwrites `pe`.
std::vector<Listed> ToolhelpProcesses() {
  std::vector<Listed> out;
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  EXPECT_NE(snap, INVALID_HANDLE_VALUE);
  PROCESSENTRY32 pe{};
  pe.dwSize = sizeof pe;
  for (BOOL more = Process32First(snap, &pe); more; more = Process32Next(snap, &pe))
    out.push_back({pe.th32ProcessID, pe.th32ParentProcessID, pe.szExeFile});
  // Tells a walk that reached its end from one that broke off. It is read before CloseHandle,
  // which may set an error of its own.
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  CloseHandle(snap);
  return out;
}

// The pointer leads into `list`, so the list must outlive it. A temporary list will do only where
// the result is merely tested for null.
const Listed* Find(const std::vector<Listed>& list, DWORD id) {
  for (const Listed& l : list)
    if (l.id == id) return &l;
  return nullptr;
}

// (thread, owner) pairs, in the snapshot's order.
std::vector<std::pair<DWORD, DWORD>> ToolhelpThreads() {
  std::vector<std::pair<DWORD, DWORD>> out;
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 te{};
  te.dwSize = sizeof te;
  for (BOOL more = Thread32First(snap, &te); more; more = Thread32Next(snap, &te))
    out.emplace_back(te.th32ThreadID, te.th32OwnerProcessID);
  CloseHandle(snap);
  return out;
}

class ToolhelpTest : public lumaro::test::RootedTest {
 protected:
  // The link gives the test child a place in the root's program directory, so that command lines
  // can start it as plain "kchild".
  void SetUp() override {
    std::filesystem::create_symlink(KernelChild(), root_.ProgramDirectory() + "/kchild.exe");
  }
  std::string Marker(const char* name) { return root_.path() + "/" + name; }

  // `line` is taken by value because CreateProcess wants a buffer it may write to. The caller
  // closes the process handle it gets back.
  PROCESS_INFORMATION Start(std::string line) {
    STARTUPINFO si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    EXPECT_TRUE(CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        << line;
    return pi;
  }
};

TEST_F(ToolhelpTest, TheKernelModuleOffersToolhelpFromNt5AndOnWindows9x) {
  struct Case {
    const char* what;
    int major, minor, build;
    DWORD platform;
    bool offered;
  } cases[] = {
      {"NT 4.0, as without a setting", 0, 0, 0, VER_PLATFORM_WIN32_NT, false},
      {"2000", 5, 0, 2195, VER_PLATFORM_WIN32_NT, true},
      {"XP", 5, 1, 2600, VER_PLATFORM_WIN32_NT, true},
      {"98", 4, 10, 1998, VER_PLATFORM_WIN32_WINDOWS, true},
  };
  const char* names[] = {"CreateToolhelp32Snapshot", "Process32First", "Process32Next", "Thread32First",
                         "Thread32Next", "Module32First", "Module32Next"};
  // The module is found without regard to case and with or without ".dll", and both spellings give
  // the same handle.
  HMODULE kernel = GetModuleHandle("KERNEL32");
  ASSERT_TRUE(kernel);
  EXPECT_EQ(GetModuleHandle("kernel32.dll"), kernel);
  for (const Case& c : cases) {
    ASSERT_TRUE(lumaro::SetReportedVersion(c.major, c.minor, c.build, c.platform)) << c.what;
    for (const char* name : names) EXPECT_EQ(GetProcAddress(kernel, name) != nullptr, c.offered) << c.what << name;
    if (!c.offered) {
      EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND) << c.what;
    }
    // The setting is the root's: another process of it sees the same.
    auto other = ChildProcess(KernelChild(), {"toolhelp-offered"}).Wait(20000);
    ASSERT_TRUE(other && other->exited) << c.what;
    EXPECT_EQ(other->out, c.offered ? "1\n" : "0\n") << c.what;
  }
  // The last case, 98, is still set here and offers Toolhelp, so this null comes from the unknown
  // name and not from the version.
  EXPECT_FALSE(GetProcAddress(kernel, "NoSuchFunction"));
}

TEST_F(ToolhelpTest, AChildIsListedWithItsParentProgramThreadsAndModules) {
  ASSERT_TRUE(lumaro::SetReportedVersion(5, 0, 2195));
  PROCESS_INFORMATION pi = Start("kchild windows " + Marker("shown"));
  // The snapshot and the FindWindow calls below need the child's windows, so nothing is looked up
  // before the child has given its sign.
  ASSERT_TRUE(WaitForMarker(Marker("shown")));

  const Listed* child = nullptr;
  // Kept in a variable because `child` points into it.
  auto processes = ToolhelpProcesses();
  child = Find(processes, pi.dwProcessId);
  ASSERT_TRUE(child);
  EXPECT_EQ(child->parent, GetCurrentProcessId());
  EXPECT_EQ(child->program, kChildProgram);
  EXPECT_TRUE(Find(processes, GetCurrentProcessId())) << "the caller is a process of the root";

  // Its threads are those GetWindowThreadProcessId names, the first one first.
  std::vector<DWORD> window_threads;
  for (const char* title : {"kchild first", "kchild second"}) {
    HWND hwnd = FindWindow("KChildWindow", title);
    ASSERT_TRUE(hwnd) << title;
    DWORD owner = 0;
    window_threads.push_back(GetWindowThreadProcessId(hwnd, &owner));
    EXPECT_EQ(owner, pi.dwProcessId) << title;
  }
  EXPECT_EQ(window_threads[0], pi.dwThreadId) << "the first thread";
  std::vector<DWORD> listed;
  for (auto [thread, owner] : ToolhelpThreads())
    if (owner == pi.dwProcessId) listed.push_back(thread);
  ASSERT_GE(listed.size(), 2u);
  EXPECT_EQ(listed[0], window_threads[0]);
  // Only the first thread has a fixed place in the list; the second may stand anywhere after it.
  EXPECT_NE(std::find(listed.begin(), listed.end(), window_threads[1]), listed.end());

  HANDLE modules = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pi.dwProcessId);
  ASSERT_NE(modules, INVALID_HANDLE_VALUE);
  MODULEENTRY32 me{};
  me.dwSize = sizeof me;
  ASSERT_TRUE(Module32First(modules, &me));
  EXPECT_STREQ(me.szExePath, kChildProgram) << "the program first";
  EXPECT_STREQ(me.szModule, "kchild.exe");
  EXPECT_EQ(me.th32ProcessID, pi.dwProcessId);
  CloseHandle(modules);

  // Ended, even killed, it is gone.
  kill(static_cast<pid_t>(pi.dwProcessId), SIGKILL);
  // kill only sends the signal. Waiting on the handle makes sure the process has ended before the
  // next snapshots are taken.
  ASSERT_EQ(WaitForSingleObject(pi.hProcess, 20000), WAIT_OBJECT_0);
  CloseHandle(pi.hProcess);
  EXPECT_FALSE(Find(ToolhelpProcesses(), pi.dwProcessId));
  for (auto [thread, owner] : ToolhelpThreads()) EXPECT_NE(owner, pi.dwProcessId);
  // A module snapshot names one process, so an ended one makes the call itself fail, with
  // INVALID_HANDLE_VALUE and not null. The process and thread snapshots above still succeed and
  // just leave it out.
  EXPECT_EQ(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pi.dwProcessId), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(ToolhelpTest, ALaunchedProgramKeepsItsParentAfterTheLauncherEnds) {
  // The inner quotes keep "kchild windows" and its marker path together as one argument, the
  // command line the launcher starts before it exits.
  PROCESS_INFORMATION launcher = Start("kchild start-and-exit \"kchild windows " + Marker("shown") + "\"");
  ASSERT_EQ(WaitForSingleObject(launcher.hProcess, 20000), WAIT_OBJECT_0);
  CloseHandle(launcher.hProcess);
  ASSERT_TRUE(WaitForMarker(Marker("shown")));
  const auto processes = ToolhelpProcesses();
  EXPECT_FALSE(Find(processes, launcher.dwProcessId)) << "the launcher has ended";
  const Listed* launched = nullptr;
  // The test never learns the launched program's id, so it looks for the entry whose parent is the
  // ended launcher. The owner of the window then confirms that this is the right process.
  for (const Listed& l : processes)
    if (l.parent == launcher.dwProcessId) launched = &l;
  ASSERT_TRUE(launched);
  EXPECT_EQ(launched->program, kChildProgram);
  DWORD owner = 0;
  GetWindowThreadProcessId(FindWindow("KChildWindow", "kchild first"), &owner);
  EXPECT_EQ(owner, launched->id);
}

TEST_F(ToolhelpTest, AProgramTheRootsTestStartedIsListedWithoutAParent) {
  // Started from the binary's own path and not through CreateProcess, so there is no parent to
  // list, and the program's name must be found from the link to the same file.
  ChildProcess child(KernelChild(), {"windows", Marker("shown")});
  ASSERT_TRUE(WaitForMarker(Marker("shown")));
  const auto processes = ToolhelpProcesses();
  const Listed* listed = Find(processes, static_cast<DWORD>(child.pid()));
  ASSERT_TRUE(listed);
  EXPECT_EQ(listed->parent, 0u);
  EXPECT_EQ(listed->program, kChildProgram) << "the program directory's name of its file";
}

TEST_F(ToolhelpTest, WalksCheckTheRecordSizeAndTheSnapshot) {
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32 pe{};
  // One byte short of the full record is enough to be refused.
  pe.dwSize = sizeof pe - 1;
  EXPECT_FALSE(Process32First(snap, &pe));
  EXPECT_EQ(GetLastError(), ERROR_BAD_LENGTH);
  THREADENTRY32 te{};
  te.dwSize = sizeof te;
  // The wrong kind of snapshot acts like an empty one: the walk ends at once with
  // ERROR_NO_MORE_FILES, not with a handle error.
  EXPECT_FALSE(Thread32First(snap, &te)) << "a process snapshot holds no threads";
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  CloseHandle(snap);
  // The size is put right first, so that only the closed handle can make the next call fail.
  pe.dwSize = sizeof pe;
  EXPECT_FALSE(Process32First(snap, &pe)) << "closed";
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

// The 36 bytes are four letters, a four-byte 1, the process id (0x1234 as 34 12 00 00), the parent
// id, eight bytes of start time, a four-byte length and the program's 8 characters without a
// terminator. A change of field order or width breaks this test, and with it the reading of
// records already written.
TEST(ProcessRecordTest, RecordBytesAreLittleEndianFieldByField) {
  lumaro::ProcessRecord record;
  record.process_id = 0x1234;
  record.parent_id = 0x10;
  record.start_time = 0x0102030405060708ull;
  record.program = "C:\\A.EXE";
  const std::vector<std::uint8_t> golden = {
      'L', 'P', 'R', 'C', 1, 0, 0, 0, 0x34, 0x12, 0, 0, 0x10, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1,
      8,   0,   0,   0,   'C', ':', '\\', 'A', '.', 'E', 'X', 'E'};
  EXPECT_EQ(lumaro::ProcessRecordBytes(record), golden);
  auto parsed = lumaro::ParseProcessRecord(golden);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->program, record.program);
  EXPECT_EQ(parsed->start_time, record.start_time);

  // The header takes 28 bytes, so a cut at 20 falls inside the start time. Byte 27 is the top byte
  // of the length, and 0x7F there turns 8 into 0x7F000008, far more than the bytes that follow.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } bad[] = {
      {"cut in the header", std::vector<std::uint8_t>(golden.begin(), golden.begin() + 20)},
      {"program shorter than its length", std::vector<std::uint8_t>(golden.begin(), golden.end() - 1)},
      {"another magic", [&] { auto b = golden; b[0] = 'X'; return b; }()},
      {"a length past any program", [&] { auto b = golden; b[27] = 0x7F; return b; }()},
  };
  for (const Case& c : bad) EXPECT_FALSE(lumaro::ParseProcessRecord(c.bytes)) << c.what;
}

}  // namespace
