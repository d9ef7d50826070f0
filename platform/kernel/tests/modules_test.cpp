#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

using ModulesTest = lumaro::test::RootedTest;

TEST_F(ModulesTest, LoadsByWindowsNameAndResolvesNamesDecoratedNamesAndOrdinals) {
  EXPECT_FALSE(LoadLibrary("nosuch.dll"));
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  HMODULE m = LoadLibrary("KTESTMOD");
  ASSERT_TRUE(m) << GetLastError();
  using Binary = int (*)(int, int);
  auto add = reinterpret_cast<Binary>(GetProcAddress(m, "Add"));
  auto decorated = reinterpret_cast<Binary>(GetProcAddress(m, "_Add@8"));
  auto by_ordinal = reinterpret_cast<Binary>(GetProcAddress(m, MAKEINTRESOURCE(1)));
  auto multiply = reinterpret_cast<Binary>(GetProcAddress(m, MAKEINTRESOURCE(7)));
  ASSERT_TRUE(add && decorated && by_ordinal && multiply);
  EXPECT_EQ(add(2, 3), 5);
  EXPECT_EQ(decorated, add);
  EXPECT_EQ(by_ordinal, add);
  EXPECT_EQ(multiply(4, 5), 20);
  EXPECT_FALSE(GetProcAddress(m, "add"));  // export names keep their case
  EXPECT_FALSE(GetProcAddress(m, MAKEINTRESOURCE(3)));

  char path[MAX_PATH];
  EXPECT_EQ(GetModuleFileName(m, path, sizeof path), strlen("C:\\Program Files\\Lumaro\\ktestmod.dll"));
  EXPECT_STREQ(path, "C:\\Program Files\\Lumaro\\ktestmod.dll");
  EXPECT_EQ(GetModuleHandle("ktestmod.DLL"), m);
  EXPECT_EQ(LoadLibrary("C:\\Program Files\\Lumaro\\ktestmod.dll"), m);  // counted twice now

  char text[MAX_PATH];
  GetPrivateProfileString("log", "attached", "", text, sizeof text, "ktestmod.ini");
  EXPECT_STREQ(text, "C:\\Program Files\\Lumaro\\ktestmod.dll");  // the entry point saw its own name
  auto count = reinterpret_cast<int (*)()>(GetProcAddress(m, "AttachCount"));
  EXPECT_EQ(count(), 1);

  EXPECT_TRUE(FreeLibrary(m));
  GetPrivateProfileString("log", "detached", "", text, sizeof text, "ktestmod.ini");
  EXPECT_STREQ(text, "");
  EXPECT_TRUE(FreeLibrary(m));
  GetPrivateProfileString("log", "detached", "", text, sizeof text, "ktestmod.ini");
  EXPECT_STREQ(text, "1");
  EXPECT_FALSE(GetProcAddress(m, "Add"));
  EXPECT_FALSE(FreeLibrary(m));
}

// A module loaded by name brings the modules it needs; each is attached with
// its own instance before the module that needs it, once a load.
TEST_F(ModulesTest, TheModulesAModuleNeedsAreAttachedBeforeIt) {
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE(load);
    HMODULE m = LoadLibrary("ktestuse.dll");
    ASSERT_TRUE(m);
    auto needed_first = reinterpret_cast<int (*)()>(GetProcAddress(m, "NeededAttachedFirst"));
    ASSERT_TRUE(needed_first);
    EXPECT_EQ(needed_first(), 1);
    char text[MAX_PATH] = "";
    GetPrivateProfileString("log", "attached", "", text, sizeof text, "ktestdep.ini");
    std::string attached = text;
    EXPECT_NE(attached.find("ktestdep.dll"), std::string::npos) << attached << ": the needed module's own instance";
    EXPECT_TRUE(FreeLibrary(m));
  }
}

TEST_F(ModulesTest, TheProgramIsAModuleToo) {
  HMODULE program = GetModuleHandle(nullptr);
  ASSERT_TRUE(program);
  EXPECT_EQ(lumaro::ModuleOfAddress(reinterpret_cast<const void*>(&GetModuleHandle)),
            lumaro::ModuleOfAddress(reinterpret_cast<const void*>(&lumaro::ModuleOfAddress)));
  static int here;
  EXPECT_EQ(lumaro::ModuleOfAddress(&here), program);
  char path[8];
  EXPECT_EQ(GetModuleFileName(program, path, sizeof path), 8u);  // cut: the size, terminated
  EXPECT_EQ(path[7], '\0');
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

// A program outside the program directory is named in it by its file's
// name; once it is put there under a name of its own, that name is found
// (the directories are searched again when what they hold changes).
TEST_F(ModulesTest, AProgramPutInTheProgramDirectoryLaterIsFoundThere) {
  HMODULE program = GetModuleHandle(nullptr);
  char path[MAX_PATH];
  ASSERT_GT(GetModuleFileName(program, path, sizeof path), 0u);
  const std::string before = path;
  EXPECT_EQ(before.rfind("C:\\Program Files\\Lumaro\\", 0), 0u) << before;
  EXPECT_EQ(before.find("kself.exe"), std::string::npos);
  ASSERT_GT(GetModuleFileName(program, path, sizeof path), 0u);
  EXPECT_EQ(std::string(path), before) << "asked again, nothing changed";
  char self[PATH_MAX];
  ASSERT_TRUE(realpath("/proc/self/exe", self));
  std::filesystem::create_symlink(self, lumaro::HostPathOf("C:\\Program Files\\Lumaro") + "/kself.exe");
  ASSERT_GT(GetModuleFileName(program, path, sizeof path), 0u);
  EXPECT_STREQ(path, "C:\\Program Files\\Lumaro\\kself.exe");
}

}  // namespace
