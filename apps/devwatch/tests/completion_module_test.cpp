// Which completion module names the manager program loads: only those that
// resolve inside the program directory.
#include <gtest/gtest.h>

#include "apps/devwatch/completion_module.h"
#include "platform/testing/test_root.h"

namespace {

class CompletionModuleTest : public lumaro::test::RootedTest {};

TEST_F(CompletionModuleTest, OnlyNamesInsideTheProgramDirectoryResolve) {
  const std::string dir = "C:\\Program Files\\Lumaro";
  struct Case {
    const char* name;
    const char* want;  // empty: refused
  } cases[] = {
      {"scandone.dll", "C:\\Program Files\\Lumaro\\scandone.dll"},
      {"C:\\Program Files\\Lumaro\\scandone.dll", "C:\\Program Files\\Lumaro\\scandone.dll"},
      {"c:\\program files\\lumaro\\plug\\scan.dll", "C:\\program files\\lumaro\\plug\\scan.dll"},
      {"sub\\..\\scandone.dll", "C:\\Program Files\\Lumaro\\scandone.dll"},
      {"..\\scandone.dll", ""},
      {"..\\Lumaro2\\scandone.dll", ""},
      {"C:\\Program Files\\Lumaro2\\scandone.dll", ""},
      {"C:\\WINDOWS\\scandone.dll", ""},
      {"\\Temp\\scandone.dll", ""},
      {"C:\\Program Files\\Lumaro\\..\\Other\\scandone.dll", ""},
      {"C:\\Program Files\\Lumaro", ""},
      {"\\\\server\\share\\scandone.dll", ""},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(devwatch::ResolveCompletionModule(c.name, dir), c.want) << "\"" << c.name << "\"";
}

}  // namespace
