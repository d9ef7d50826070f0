// The memory figures are the host's, and consistent with one another.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/windows.h"

namespace {

TEST(MemoryStatusTest, FiguresAreTheHostsAndHangTogether) {
  MEMORYSTATUS status;
  // Filled with a pattern so that fields left unwritten stand out: dwLength would read 0xABABABAB,
  // and the load would be far above 100.
  std::memset(&status, 0xAB, sizeof status);
  GlobalMemoryStatus(&status);
  EXPECT_EQ(status.dwLength, sizeof(MEMORYSTATUS));
  // 16 MiB, a floor that a host able to run the tests exceeds.
  EXPECT_GT(status.dwTotalPhys, SIZE_T{16} << 20);
  EXPECT_GT(status.dwAvailPhys, 0u);
  EXPECT_LE(status.dwAvailPhys, status.dwTotalPhys);
  EXPECT_LE(status.dwMemoryLoad, 100u);
  EXPECT_GE(status.dwTotalPageFile, status.dwTotalPhys);
  EXPECT_GE(status.dwAvailPageFile, status.dwAvailPhys);
  EXPECT_GT(status.dwTotalVirtual, 0u);
  GlobalMemoryStatus(nullptr);  // ignored
}

}  // namespace
