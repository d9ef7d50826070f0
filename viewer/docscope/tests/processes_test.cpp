// docscope.exe in processes of its own under the test's root: -z with no
// viewer, with two, and with one that will not close; the suite's shutdown
// request set by another process while a viewer runs, and before it starts.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/modelbase/modelbase.h"
#include "foundation/objbus/objbus.h"
#include "platform/windows.h"
#include "viewer/docscope/tests/viewer_fixture.h"

namespace docscope_test {
namespace {

// Generous: eight builds may share the machine.
constexpr DWORD kExitWaitMs = 90000;
constexpr int kPolls = 1200;

BOOL CALLBACK CollectViewer(HWND hwnd, LPARAM found) {
  char name[64] = {};
  GetClassName(hwnd, name, sizeof name);
  if (std::string(name) == "MyQXViewerClass") reinterpret_cast<std::vector<HWND>*>(found)->push_back(hwnd);
  return TRUE;
}

std::vector<HWND> Viewers() {
  std::vector<HWND> found;
  EnumWindows(CollectViewer, reinterpret_cast<LPARAM>(&found));
  return found;
}

class ProcessesTest : public ViewerTest {
 protected:
  HANDLE Run(const std::string& arguments) {
    std::string line = "docscope.exe " + arguments;
    STARTUPINFO si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    EXPECT_TRUE(CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        << GetLastError();
    return pi.hProcess;
  }
  // Waits until `count` viewer windows are up.
  bool WaitForViewers(std::size_t count) {
    for (int i = 0; i < kPolls; ++i) {
      if (Viewers().size() == count) return true;
      Sleep(100);
    }
    return false;
  }
  static bool Ends(HANDLE process) { return WaitForSingleObject(process, kExitWaitMs) == WAIT_OBJECT_0; }
};

TEST_F(ProcessesTest, CloseViewersWithNoneRunningEndsAtOnce) {
  HANDLE z = Run("-z");
  EXPECT_TRUE(Ends(z));
  CloseHandle(z);
}

TEST_F(ProcessesTest, CloseViewersClosesEveryRunningViewer) {
  HANDLE first = Run("");
  HANDLE second = Run("");
  ASSERT_TRUE(WaitForViewers(2));
  HANDLE z = Run("-z");
  EXPECT_TRUE(Ends(z));
  EXPECT_TRUE(Ends(first));
  EXPECT_TRUE(Ends(second));
  EXPECT_TRUE(Viewers().empty());
  for (HANDLE h : {first, second, z}) CloseHandle(h);
}

TEST_F(ProcessesTest, CloseViewersEndsWhenAViewerWillNotClose) {
  // A new blank page is modified: its viewer asks whether to save, in a box
  // nobody answers, and does not close.
  HANDLE viewer = Run("");
  ASSERT_TRUE(WaitForViewers(1));
  HWND main = Viewers().front();
  PostMessage(main, WM_COMMAND, ID_FILE_NEW, 0);
  Sleep(500);
  HANDLE z = Run("-z");
  EXPECT_TRUE(Ends(z)) << "-z stops at the viewer that refused";
  root_.KillProcesses();
  CloseHandle(z);
  CloseHandle(viewer);
}

TEST_F(ProcessesTest, ShutdownRequestFromAnotherProgramClosesTheViewer) {
  HANDLE viewer = Run("");
  ASSERT_TRUE(WaitForViewers(1));
  ObjRegistration shutdown = ObjRegisterObject("ShutdownRequest", static_cast<DWORD>(GetRegDefaultDevID()));
  ASSERT_NE(shutdown, 0u);
  ObjSetValueInt(shutdown, 2, HWND());
  EXPECT_EQ(WaitForSingleObject(viewer, 1000), static_cast<DWORD>(WAIT_TIMEOUT)) << "2 asks nothing";
  ObjSetValueInt(shutdown, 1, HWND());
  EXPECT_TRUE(Ends(viewer));
  ObjUnregisterObject(shutdown);
  CloseHandle(viewer);
}

TEST_F(ProcessesTest, AViewerDoesNotStartWhileTheSuiteShutsDown) {
  // A suite program that ran before has made the simulated device the default.
  HANDLE earlier = Run("-z");
  ASSERT_TRUE(Ends(earlier));
  CloseHandle(earlier);
  ObjRegistration shutdown = ObjRegisterObject("ShutdownRequest", static_cast<DWORD>(GetRegDefaultDevID()));
  ASSERT_NE(shutdown, 0u);
  ObjSetValueInt(shutdown, 1, HWND());
  HANDLE viewer = Run("");
  EXPECT_TRUE(Ends(viewer));
  EXPECT_TRUE(Viewers().empty());
  ObjUnregisterObject(shutdown);
  CloseHandle(viewer);
}

}  // namespace
}  // namespace docscope_test
