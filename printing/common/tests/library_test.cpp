/*
 * Loads a small test module through the library wrappers, binds and calls a function in it, reads
 * one of its resources, and checks the code returned for each failure. The module tests run on a
 * fixture root, which also supplies the driver directory for the retry case. The system queries
 * need no root and expect fixed answers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/testing/test_root.h"
#include "platform/windows.h"
#include "printing/common/cs_library.h"
#include "printing/common/cs_strings.h"

namespace {

class CSLibraryTest : public lumaro::test::RootedTest {};

TEST_F(CSLibraryTest, LoadBindFreeAndTheirErrors) {
  HMODULE module = nullptr;
  ASSERT_EQ(CSLoadLibrary(u"ktestmod.dll", &module), 0);
  ASSERT_NE(module, nullptr);
  CSProc proc = nullptr;
  ASSERT_EQ(CSGetProcAddress(module, "Add", &proc), 0);
  EXPECT_EQ(reinterpret_cast<int (*)(int, int)>(proc)(2, 3), 5);
  // A non-null start value makes the null check below prove that the failed lookup cleared the
  // place.
  proc = reinterpret_cast<CSProc>(&CSGetOSVersion);
  EXPECT_EQ(CSGetProcAddress(module, "Missing", &proc), -2802);
  EXPECT_EQ(proc, nullptr);
  EXPECT_EQ(CSFreeLibrary(module), 0);
  EXPECT_EQ(CSFreeLibrary(nullptr), -2801);
  // Only the old handle's value is reused here, to show that a failed load overwrites it with
  // null.
  HMODULE none = module;
  EXPECT_EQ(CSLoadLibrary(u"nothere.dll", &none), -2800);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(CSLoadLibrary(nullptr, &none), -2800);
}

TEST_F(CSLibraryTest, RetriesFromThePrinterDriverDirectory) {
  char16_t directory[260];
  CSGetPrinterDriverDirectory(directory);
  char narrow[260];
  CSiChar2Char(narrow, directory);
  // The driver directory is a Windows path; the file calls below need its host form.
  std::string dir = lumaro::HostPathOf(narrow);
  std::filesystem::create_directories(dir);
  std::string program = root_.ProgramDirectory();
  // The copy gets a name of its own, so the load is answered from the driver directory and not by
  // the module beside the program.
  std::filesystem::copy_file(program + "/ktestmod.dll", dir + "/drvonly.dll");
  HMODULE module = nullptr;
  ASSERT_EQ(CSDrvLoadLibrary(u"drvonly.dll", &module), 0);
  EXPECT_EQ(CSFreeLibrary(module), 0);
}

TEST_F(CSLibraryTest, ResourcesOfAModule) {
  HMODULE module = nullptr;
  ASSERT_EQ(CSLoadLibrary(u"ktestmod.dll", &module), 0);
  HRSRC resource = CSFindResource(module, "TABLE", RT_RCDATA);
  ASSERT_NE(resource, nullptr);
  EXPECT_GT(CSSizeofResource(module, resource), 0u);
  HGLOBAL loaded = CSLoadResource(module, resource);
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(CSLockResource(loaded), nullptr);
  EXPECT_EQ(CSUnlockResource(loaded), 0);
  EXPECT_EQ(CSFreeResource(loaded), 0);
  EXPECT_EQ(CSFindResource(module, "NOTHING", RT_RCDATA), nullptr);
  EXPECT_EQ(CSLoadResource(module, nullptr), nullptr);
  EXPECT_EQ(CSLockResource(nullptr), nullptr);
  CSFreeLibrary(module);
}

TEST(CSSystem, Queries) {
  EXPECT_EQ(CSGetOSVersion(), 3);
  EXPECT_EQ(CSHaveFloatingPoint(), 1);
  EXPECT_EQ(CSSystemArchitecture(), 5);
}

}  // namespace
