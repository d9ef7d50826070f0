#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "foundation/modelbase/tests/fixture.h"
#include "platform/testing/child_process.h"

namespace {

using modelbase::test::ProductTest;

TEST_F(ProductTest, SectionPathsFollowTheBases) {
  WriteFile(kProdInfo, "[Registry Paths]\nRegMfgBase=Maker\nRegOrgBase=Org\nRegProdBase=Prod 1\n");
  HKEY dev0 = OpenRegistryPath(kRegDevices, 0);
  RegCloseKey(dev0);
  char path[128];
  struct Case {
    SHORT section;
    LONG id;
    const char* want;
  } cases[] = {
      {0, 0, "Software\\Maker"},
      {19, 0, "Software\\Maker"},
      {4, 0, "Software\\Maker\\Transport\\MLC"},
      {7, 0, "Software\\Maker\\Org\\Ports"},
      {9, 12, "Software\\Maker\\Org\\Devices\\12"},
      {14, 0, "Software\\Maker\\Org\\RunTimeData\\3"},  // the default device
      {17, 5, "Software\\Maker\\Org\\Env"},
      {18, 4, "Software\\Maker\\Org\\RunTimeData\\4\\FaxData"},
  };
  ASSERT_EQ(SetRegDefaultDevID(3), ERROR_SUCCESS);
  EXPECT_EQ(GetRegDefaultDevID(), 3);
  for (const auto& c : cases) {
    EXPECT_EQ(GetRegSectionStr(c.section, c.id, path, sizeof path), static_cast<SHORT>(std::strlen(c.want)));
    EXPECT_STREQ(path, c.want) << c.section;
  }
  EXPECT_EQ(GetRegSectionStr(7, 0, path, 10), 24);  // cut, but the full length
  EXPECT_STREQ(path, "Software\\");
  EXPECT_EQ(GetRegSectionStr(7, 0, nullptr, 10), 0);
}

TEST_F(ProductTest, StringIntegerAndBinaryValues) {
  char text[64];
  EXPECT_EQ(SetRegString(kRegEnv, 0, "Short", "abc"), 3);
  EXPECT_EQ(GetRegString(kRegEnv, 0, "Short", text, sizeof text), 4);  // the zero included
  EXPECT_STREQ(text, "abc");
  EXPECT_EQ(GetRegString(kRegEnv, 0, "Missing", text, sizeof text), 0);
  EXPECT_EQ(GetRegString(kRegEnv, 0, "Short", text, 3), 0);  // does not fit
  EXPECT_EQ(SetRegInteger(kRegRunTimeGeneral, 0, "Count", -42), 3);
  EXPECT_EQ(GetRegInteger(kRegRunTimeGeneral, 0, "Count"), -42);
  EXPECT_EQ(GetRegInteger(kRegRunTimeGeneral, 0, "Missing"), -1);
  const BYTE bytes[] = {0x0A, 0xFF};
  EXPECT_EQ(SetRegBinary(kRegInstall, 0, "Bin", bytes, 2), 4);
  BYTE back[4] = {};
  EXPECT_EQ(GetRegBinary(kRegInstall, 0, "Bin", back, 4), 2);
  EXPECT_EQ(back[0], 0x0A);
  EXPECT_EQ(back[1], 0xFF);
  EXPECT_EQ(GetRegBinary(kRegInstall, 0, "None", back, 4), -1);
  SetRegString(kRegInstall, 0, "One", "A");
  EXPECT_EQ(GetRegBinary(kRegInstall, 0, "One", back, 4), 0);
  EXPECT_EQ(DeleteRegEntry(kRegInstall, 0, "One"), 0);
  EXPECT_NE(DeleteRegEntry(kRegInstall, 0, "One"), 0);

  SetRegString(kRegModelEnv, 0, "HelpDir", "$ProgramDir$\\Help");
  SetRegString(kRegEnv, 0, "ProgramDir", "C:\\Lumaro");
  SetRegString(kRegEnv, 0, "Self", "$Self$");
  EXPECT_GT(GetRegStringEx(kRegModelEnv, 0, "HelpDir", text, sizeof text, 0x3C00), 0);
  EXPECT_STREQ(text, "C:\\Lumaro\\Help");
  EXPECT_GT(GetRegStringEx(kRegEnv, 0, "Self", text, sizeof text, 0x3C00), 0);
  EXPECT_STREQ(text, "$Self$");
}

TEST_F(ProductTest, ARefusedQueryIsRetriedThenEnumeratedAndReported) {
  WriteFile("C:\\WINDOWS\\QXLTEST.INI", "[Tester Info]\nGetRegString=1\n");
  SetRegString(kRegEnv, 0, "Value", "found");
  char text[64];
  lumaro::FailRegistryQueries(1);
  EXPECT_EQ(GetRegString(kRegEnv, 0, "Value", text, sizeof text), 6);
  lumaro::FailRegistryQueries(2);
  EXPECT_EQ(GetRegString(kRegEnv, 0, "VALUE", text, sizeof text), 6);
  EXPECT_STREQ(text, "found");
  lumaro::FailRegistryQueries(2);
  EXPECT_EQ(GetRegString(kRegEnv, 0, "Absent", text, sizeof text), 0);
  auto shown = lumaro::MessageBoxRecord();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].first, "GetSimpleRegString");
  EXPECT_NE(shown[0].second.find("Second get of \"Value\"\nreturned \"found\""), std::string::npos);
  EXPECT_NE(shown[1].second.find("Enum'ed get of \"VALUE\""), std::string::npos);
  EXPECT_NE(shown[2].second.find("Unable to get \"Absent\" (Len=0)"), std::string::npos);
  EXPECT_EQ(shown[0].second.rfind("String pointer was 0x", 0), 0u);
}

TEST_F(ProductTest, RecursiveDeleteStopsAtAChildItCannotDelete) {
  HKEY top = OpenRegistryPath(kRegRunTimeData, 0);
  HKEY leaf;
  RegCreateKeyEx(top, "A\\B\\C", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &leaf, nullptr);
  RegCloseKey(leaf);
  RegCreateKeyEx(top, "A\\D", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &leaf, nullptr);
  SetSimpleRegString(leaf, "v", "1");
  RegCloseKey(leaf);
  EXPECT_EQ(RegRecurseDeleteKey(top, "A"), ERROR_SUCCESS);
  EXPECT_EQ(RegOpenKeyEx(top, "A", 0, KEY_READ, &leaf), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegRecurseDeleteKey(top, "Missing"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(top);
}

TEST_F(ProductTest, RegistryWritesGoOnAfterTheMutexWaitAndReachOtherProcesses) {
  ASSERT_TRUE(lumaro::SetRootClockScale(200));
  std::string marker = root_.path() + "/held";
  lumaro::test::ChildProcess holder(KERNEL_TEST_CHILD, {"hold", "qxRegMutex", marker});
  for (int i = 0; i < 2000 && access(marker.c_str(), F_OK) != 0; ++i) usleep(5000);
  DWORD start = GetTickCount();
  EXPECT_EQ(SetRegString(kRegEnv, 0, "Written", "anyway"), 6);
  EXPECT_GE(GetTickCount() - start, 5000u);  // it waited the full 5000 ms first
  holder.Kill();

  lumaro::test::ChildProcess reader(KERNEL_TEST_CHILD,
                                    {"reg-read", "Software\\Corvatek\\Lumaro Series B\\Env", "Written"});
  auto r = reader.Wait(20000);
  ASSERT_TRUE(r && r->exited);
  EXPECT_EQ(r->out, "anyway\n");
  lumaro::test::ChildProcess writer(KERNEL_TEST_CHILD,
                                    {"reg-write", "Software\\Corvatek\\Lumaro Series B\\Env", "Back", "from child"});
  ASSERT_TRUE(writer.Wait(20000));
  char text[32];
  EXPECT_EQ(GetRegString(kRegEnv, 0, "Back", text, sizeof text), 11);
  EXPECT_STREQ(text, "from child");
}

}  // namespace

namespace {

using modelbase::test::ProductTest;

TEST_F(ProductTest, CheckFileExistsRetriesASharingViolationForTwoSeconds) {
  WriteFile("C:\\WINDOWS\\shared.dat", "x");
  EXPECT_TRUE(CheckFileExists("C:\\WINDOWS\\shared.dat"));
  EXPECT_FALSE(CheckFileExists("C:\\WINDOWS\\missing.dat"));
  ASSERT_TRUE(lumaro::SetRootClockScale(100));
  std::string marker = root_.path() + "/held";
  lumaro::test::ChildProcess holder(KERNEL_TEST_CHILD, {"file-hold", "C:\\WINDOWS\\shared.dat", marker});
  for (int i = 0; i < 2000 && access(marker.c_str(), F_OK) != 0; ++i) usleep(5000);
  DWORD start = GetTickCount();
  EXPECT_FALSE(CheckFileExists("C:\\WINDOWS\\shared.dat"));
  EXPECT_GE(GetTickCount() - start, 2000u);
  holder.Kill();
  EXPECT_TRUE(CheckFileExists("C:\\WINDOWS\\shared.dat"));
}

}  // namespace
