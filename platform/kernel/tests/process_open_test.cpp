// A process opened by its identifier is signalled when it ends, whoever
// started it; an identifier no process has opens nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/kernel/tests/test_child.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

class ProcessOpenTest : public lumaro::test::RootedTest {};

TEST_F(ProcessOpenTest, OpenedProcessIsSignalledWhenItEnds) {
  // The link gives the child program a Windows name in the program directory, where the bare word
  // kchild is then found.
  std::filesystem::create_symlink(lumaro::test::KernelChild(), root_.ProgramDirectory() + "/kchild.exe");
  char line[] = "kchild sleep-ticks 300";
  STARTUPINFO si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcess(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  // A second handle, independent of the one CreateProcess returned; both must be signalled by the
  // same end.
  HANDLE opened = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pi.dwProcessId);
  ASSERT_NE(opened, nullptr);
  // The child has to be still asleep here, so this check comes right after the start.
  EXPECT_EQ(WaitForSingleObject(opened, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(opened, 20000), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 20000), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(opened, 0), WAIT_OBJECT_0);  // stays signalled
  CloseHandle(opened);
  CloseHandle(pi.hProcess);
}

TEST_F(ProcessOpenTest, TheCallerRunsAndANumberNoProcessHasOpensNothing) {
  HANDLE self = OpenProcess(SYNCHRONIZE, FALSE, GetCurrentProcessId());
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(WaitForSingleObject(self, 0), WAIT_TIMEOUT);
  CloseHandle(self);
  // Zero, and a number far above the process ids Linux hands out. The last error is cleared each
  // round, so the one read belongs to that call.
  for (DWORD none : {0u, 0x7FFFFFF0u}) {
    SetLastError(0);
    EXPECT_EQ(OpenProcess(SYNCHRONIZE, FALSE, none), nullptr) << none;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
}

}  // namespace
