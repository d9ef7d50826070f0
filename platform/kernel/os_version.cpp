#include "platform/kernel/os_version.h"

DWORD GetVersion() {
  constexpr DWORD kMajor = 4, kMinor = 0, kBuild = 1381;
  return kMajor | (kMinor << 8) | (kBuild << 16);
}
