// What set-up and removal programs ask of the kernel: the system's version,
// file attributes, privileges and deletion at the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/kernel/error.h"
#include "platform/kernel/file_copy.h"
#include "platform/kernel/os_version.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/privileges.h"
#include "platform/kernel/registry.h"
#include "platform/testing/test_root.h"

namespace {

class SetupCalls : public lumaro::test::RootedTest {
 protected:
  void Write(const std::string& windows_path) {
    // Makes the folders first, since a stream does not create them and its failed open would go
    // unnoticed here.
    std::filesystem::create_directories(std::filesystem::path(root_.HostPath(windows_path)).parent_path());
    std::ofstream(root_.HostPath(windows_path)) << "x";
  }
  bool Exists(const std::string& windows_path) { return std::filesystem::exists(root_.HostPath(windows_path)); }
};

TEST_F(SetupCalls, TheVersionFollowsTheRootsSetting) {
  struct Case {
    const char* what;
    int major, minor, build;
    DWORD platform;
    DWORD get_version;
  };
  // GetVersion packs the major number into the low byte, the minor into the next and the build
  // into the high word, with the top bit set for Windows 98: 10 is 0x0A, and 1998 is 0x07CE, which
  // becomes 0x87CE. The zeros in the first row ask for the default, whose build 0x0565 is 1381.
  const Case cases[] = {
      {"NT 4.0 by default", 0, 0, 0, VER_PLATFORM_WIN32_NT, 0x05650004},
      {"Windows 98", 4, 10, 1998, VER_PLATFORM_WIN32_WINDOWS, 0x87CE0A04},
      {"Windows 2000", 5, 0, 2195, VER_PLATFORM_WIN32_NT, 0x08930005},
      {"Windows XP", 5, 1, 2600, VER_PLATFORM_WIN32_NT, 0x0A280105},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(lumaro::SetReportedVersion(c.major, c.minor, c.build, c.platform));
    OSVERSIONINFO info{};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionEx(&info)) << c.what;
    EXPECT_EQ(info.dwPlatformId, c.platform) << c.what;
    EXPECT_EQ(GetVersion(), c.get_version) << c.what;
  }
  OSVERSIONINFO wrong{};
  // The size field is still 0 here, and the call must refuse a structure whose size was not filled
  // in.
  EXPECT_FALSE(GetVersionEx(&wrong));
}

TEST_F(SetupCalls, ReadOnlyIsTheOwnersWriteBit) {
  Write("C:\\ro.txt");
  ASSERT_TRUE(SetFileAttributes("C:\\ro.txt", FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(GetFileAttributes("C:\\ro.txt") & FILE_ATTRIBUTE_READONLY);
  // Setting NORMAL replaces the attributes, which clears the read-only one.
  ASSERT_TRUE(SetFileAttributes("C:\\ro.txt", FILE_ATTRIBUTE_NORMAL));
  EXPECT_FALSE(GetFileAttributes("C:\\ro.txt") & FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(SetFileAttributes("C:\\missing.txt", FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(SetupCalls, TheLoadDriverPrivilegeIsEnabled) {
  HANDLE token;
  ASSERT_TRUE(OpenProcessToken(HANDLE(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token));
  TOKEN_PRIVILEGES privileges{1, {{{0, 0}, SE_PRIVILEGE_ENABLED}}};
  // A privilege is identified by its LUID, so the 0, 0 put in above must be replaced by the
  // looked-up one before the adjustment.
  ASSERT_TRUE(LookupPrivilegeValue(nullptr, SE_LOAD_DRIVER_NAME, &privileges.Privileges[0].Luid));
  EXPECT_TRUE(AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr));
  EXPECT_FALSE(LookupPrivilegeValue(nullptr, "SeNoSuchPrivilege", &privileges.Privileges[0].Luid));
  EXPECT_TRUE(CloseHandle(token));
}

TEST_F(SetupCalls, DelayedMovesWaitForTheNextStart) {
  Write("C:\\WINDOWS\\SYSTEM\\probe.xyz");
  Write("C:\\old.txt");
  ASSERT_TRUE(MoveFileEx("C:\\WINDOWS\\SYSTEM\\probe.xyz", nullptr, MOVEFILE_DELAY_UNTIL_REBOOT));
  ASSERT_TRUE(MoveFileEx("C:\\old.txt", "C:\\new.txt", MOVEFILE_DELAY_UNTIL_REBOOT));
  // Nothing moves yet: until the restart the file stays, and the request waits in the registry
  // value read below.
  EXPECT_TRUE(Exists("C:\\WINDOWS\\SYSTEM\\probe.xyz"));
  HKEY key;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager", 0, KEY_READ,
                         &key),
            ERROR_SUCCESS);
  char data[256] = {};
  DWORD type = 0, size = sizeof data;
  ASSERT_EQ(RegQueryValueEx(key, "PendingFileRenameOperations", nullptr, &type, reinterpret_cast<BYTE*>(data), &size),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(type, REG_MULTI_SZ);
  // Names go in pairs, source then target, with a prefix before the drive; the empty second name
  // stands for deletion. In bytes: 32 + 1 for the first pair, 15 + 15 for the second and one zero
  // to end the list, 64.
  EXPECT_EQ(std::string(data, size),
            std::string("\\??\\C:\\WINDOWS\\SYSTEM\\probe.xyz\0\0\\??\\C:\\old.txt\0\\??\\C:\\new.txt\0\0", 64));
  lumaro::RestartForTest();
  EXPECT_FALSE(Exists("C:\\WINDOWS\\SYSTEM\\probe.xyz"));
  EXPECT_FALSE(Exists("C:\\old.txt"));
  EXPECT_TRUE(Exists("C:\\new.txt"));
}

}  // namespace
