#include "platform/base/system_root.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/testing/test_root.h"

namespace lumaro {
namespace {

TEST(SystemRoot, FollowsTheEnvironment) {
  test::TestRoot root;
  EXPECT_EQ(SystemRootDirectory(), root.path());
  EXPECT_TRUE(std::filesystem::is_directory(RootHostPath(root.path(), kSystemDirectory)));
  EXPECT_EQ(RootHostPath("/r", "C:\\Program Files\\Lumaro\\devgate.dll"), "/r/c/Program Files/Lumaro/devgate.dll");
}

TEST(SystemRoot, DefaultsBelowTheUsersDataDirectory) {
  unsetenv(kRootVariable);
  setenv("XDG_DATA_HOME", "/data", 1);
  EXPECT_EQ(SystemRootDirectory(), "/data/lumaro");
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/u", 1);
  EXPECT_EQ(SystemRootDirectory(), "/home/u/.local/share/lumaro");
}

}  // namespace
}  // namespace lumaro
