// "psapi.dll" loaded by file name from the program directory, as programs
// use it on NT 4.0: a started child is listed with its program first among
// its modules, and is gone once it has ended.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/psapi/psapi.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

constexpr const char* kChildProgram = "C:\\Program Files\\Lumaro\\kchild.exe";

class PsapiTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    std::filesystem::create_symlink(KERNEL_TEST_CHILD, root_.ProgramDirectory() + "/kchild.exe");
    module_ = LoadLibrary("C:\\Program Files\\Lumaro\\psapi.dll");
    ASSERT_TRUE(module_) << GetLastError();
    enum_processes_ = reinterpret_cast<LPENUMPROCESSES>(GetProcAddress(module_, "EnumProcesses"));
    enum_modules_ = reinterpret_cast<LPENUMPROCESSMODULES>(GetProcAddress(module_, "EnumProcessModules"));
    file_name_ = reinterpret_cast<LPGETMODULEFILENAMEEXA>(GetProcAddress(module_, "GetModuleFileNameExA"));
    ASSERT_TRUE(enum_processes_ && enum_modules_ && file_name_);
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }

  std::vector<DWORD> Processes() {
    std::vector<DWORD> ids(1000);
    DWORD needed = 0;
    EXPECT_TRUE(enum_processes_(ids.data(), static_cast<DWORD>(ids.size() * sizeof(DWORD)), &needed));
    ids.resize(needed / sizeof(DWORD));
    return ids;
  }

  HMODULE module_;
  LPENUMPROCESSES enum_processes_ = nullptr;
  LPENUMPROCESSMODULES enum_modules_ = nullptr;
  LPGETMODULEFILENAMEEXA file_name_ = nullptr;
};

bool Holds(const std::vector<DWORD>& ids, DWORD id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

TEST_F(PsapiTest, AChildIsListedWithItsProgramFirstUntilItEnds) {
  const std::string marker = root_.path() + "/shown";
  std::string line = "kchild windows " + marker;
  STARTUPINFO si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  for (int i = 0; i < 2000 && !std::filesystem::exists(marker); ++i) Sleep(10);
  ASSERT_TRUE(std::filesystem::exists(marker));

  const std::vector<DWORD> ids = Processes();
  EXPECT_TRUE(Holds(ids, pi.dwProcessId));
  EXPECT_TRUE(Holds(ids, GetCurrentProcessId()));

  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pi.dwProcessId);
  ASSERT_TRUE(process);
  HMODULE modules[100];
  DWORD needed = 0;
  ASSERT_TRUE(enum_modules_(process, modules, sizeof modules, &needed));
  ASSERT_GE(needed, sizeof(HMODULE));
  char name[MAX_PATH] = "";
  EXPECT_EQ(file_name_(process, modules[0], name, sizeof name), std::strlen(kChildProgram));
  EXPECT_STREQ(name, kChildProgram) << "the program first";
  EXPECT_GT(file_name_(process, nullptr, name, sizeof name), 0u);
  EXPECT_STREQ(name, kChildProgram) << "a null module is the program";
  EXPECT_EQ(file_name_(process, nullptr, name, 8), 7u);
  EXPECT_STREQ(name, "C:\\Prog") << "cut to fit, terminated";
  DWORD all = 0;
  EXPECT_TRUE(enum_modules_(process, modules, 0, &all)) << "an empty buffer still learns the size";
  EXPECT_EQ(all, needed);

  kill(static_cast<pid_t>(pi.dwProcessId), SIGKILL);
  ASSERT_EQ(WaitForSingleObject(pi.hProcess, 20000), WAIT_OBJECT_0);
  CloseHandle(pi.hProcess);
  EXPECT_FALSE(Holds(Processes(), pi.dwProcessId));
  EXPECT_FALSE(enum_modules_(process, modules, sizeof modules, &needed));
  EXPECT_EQ(file_name_(process, nullptr, name, sizeof name), 0u);
  CloseHandle(process);
}

TEST_F(PsapiTest, MissingBuffersAndHandlesOfNoProcessAreRefused) {
  DWORD needed = 0;
  EXPECT_FALSE(enum_processes_(nullptr, 16, &needed));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  DWORD ids[4];
  EXPECT_FALSE(enum_processes_(ids, sizeof ids, nullptr));
  HMODULE modules[4];
  EXPECT_FALSE(enum_modules_(nullptr, modules, sizeof modules, &needed));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_TRUE(enum_modules_(GetCurrentProcess(), modules, sizeof modules, &needed)) << "the caller's own";
  char name[MAX_PATH];
  GetModuleFileName(nullptr, name, sizeof name);
  char listed[MAX_PATH] = "";
  EXPECT_GT(file_name_(GetCurrentProcess(), modules[0], listed, sizeof listed), 0u);
  EXPECT_STREQ(listed, name) << "what GetModuleFileName(NULL) answers";
  EXPECT_EQ(file_name_(GetCurrentProcess(), HMODULE::FromValue(5000), listed, sizeof listed), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace
