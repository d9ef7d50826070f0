// What the system says of its user and processor.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/windows.h"

namespace {

TEST(SystemInfoTest, UserAndProcessor) {
  // Two bytes hold one character and its terminator, too few for the name expected here, so the
  // first call fails and leaves the needed size in `size`.
  char name[2];
  DWORD size = sizeof name;
  EXPECT_FALSE(GetUserName(name, &size));
  ASSERT_GT(size, 1u);
  std::string full(size, '\0');
  EXPECT_TRUE(GetUserName(full.data(), &size));
  EXPECT_EQ(std::strlen(full.c_str()) + 1, size);

  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  EXPECT_EQ(info.dwProcessorType, PROCESSOR_INTEL_PENTIUM);
  EXPECT_GE(info.dwNumberOfProcessors, 1u);
}

}  // namespace
