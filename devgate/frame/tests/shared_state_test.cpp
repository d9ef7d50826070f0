// The global block as every process sees it, the debug settings read into
// it, and the scheduler's period and pending work.
#include <gtest/gtest.h>

#include <string>

#include "devgate/tests/devgate_fixture.h"

namespace devgate::test {
namespace {

using SharedStateTest = DevgateTest;

TEST_F(SharedStateTest, TheGlobalBlockStartsWithItsImage) {
  vdiGetDebugWnd();  // the library attaches to this test's root
  auto block = GlobalBlockView();
  ASSERT_TRUE(block->bytes());
  struct Field {
    std::size_t offset;
    int width;
    DWORD value;
    const char* what;
  } fields[] = {
      {kManagerWindowAt, 4, 0, "manager window"}, {kCallerIdAt, 4, 0, "caller id"},
      {kStartFlagAt, 4, 0, "manager-start flag"}, {kDebugAt + 4, 4, 60, "SpawnTimeOut"},
      {kDebugAt + 8, 4, 0x8000, "dwDebugPrintMask"}, {kDebugAt + 18, 2, 546, "wCfgStatusLoc"},
      {kDebugAt + 44, 4, 43200, "dwCounterInterval"}, {kDebugAt + 48, 2, 0xFFFF, "wUploadTimeOut"},
      {kDebugAt + 50, 2, 0xFFFF, "wDownloadTimeOut"}, {kDebugAt + 60, 2, 1, "wShutdownDelay"},
      {kDebugAt + 68, 4, 1, "bWaitForDevIdle"},      {kClientCountAt, 4, 0, "client count"},
  };
  for (const auto& f : fields) {
    DWORD value = f.width == 2 ? block->Half(f.offset) : block->Word(f.offset);
    EXPECT_EQ(value, f.value) << f.what;
  }
  EXPECT_NE(block->Word(kClientListAt), 0u) << "the client list \"devgate\" is made at attach";
  EXPECT_STREQ(reinterpret_cast<const char*>(block->bytes() + kVersionAt), "5.00.001");
}

TEST_F(SharedStateTest, DebugSettingsAreReadWithTheirLimits) {
  WriteProductIni(
      "[Debug]\nSpawnTimeOut=10\ndwDebugPrintMask=1\nwShutdownDelay=3\nbRetainCopyFile=74565\n"
      "wCfgStatusLoc=70000\ndwCounterInterval=5\n");
  // The process start of a registration reads them again.
  VdiClient client = vdiRegisterClient("settings", 0);
  auto block = GlobalBlockView();
  EXPECT_EQ(block->Word(kDebugAt + 4), 60u) << "SpawnTimeOut below 60 becomes 60";
  EXPECT_EQ(block->Word(kDebugAt + 8), 0x8001u) << "bit 15 of dwDebugPrintMask is always set";
  EXPECT_EQ(block->Half(kDebugAt + 60), 3u);
  EXPECT_EQ(block->Word(kDebugAt + 56), 0x2345u) << "bRetainCopyFile is cut to 16 bits";
  EXPECT_EQ(block->Half(kDebugAt + 18), static_cast<WORD>(70000)) << "a 16-bit field";
  EXPECT_EQ(block->Word(kDebugAt + 44), 5u);
  EXPECT_EQ(block->Half(kDebugAt + 48), 0xFFFFu) << "a key that is not there keeps its value";
  vdiUnregisterClient(client);
}

TEST_F(SharedStateTest, TheSchedulersPeriodComesFromTheProductIni) {
  struct Case {
    const char* section;
    LONG seconds;
  } cases[] = {{"", 5}, {"[VDI Settings]\nTimeQuantum=0\n", 1}, {"[VDI Settings]\nTimeQuantum=-4\n", 1},
               {"[VDI Settings]\nTimeQuantum=30\n", 30}};
  for (const auto& c : cases) {
    WriteProductIni(c.section);
    LONG seconds = 0;
    EXPECT_EQ(vdiSchdGetTimeQuantum(&seconds), 0) << c.section;
    EXPECT_EQ(seconds, c.seconds) << c.section;
  }
  EXPECT_EQ(vdiSchdGetTimeQuantum(nullptr), 0);
  DeleteRegEntry(kRegModelEnv, 0, "ProdIniFile");
  LONG seconds = 0;
  EXPECT_EQ(vdiSchdGetTimeQuantum(&seconds), kVdiNoSystemFile);
  EXPECT_EQ(seconds, 5);
}

TEST_F(SharedStateTest, APollTakesThePendingWorkOfEveryProcess) {
  vdiGetDebugWnd();
  auto table = DeviceTableView();
  ASSERT_TRUE(table->bytes());
  EXPECT_EQ(vdiSchdPollForTasks(), 0) << "an empty mask";
  // Work another process asked for: its bit in the shared mask.
  lumaro::StoreLE32(table->bytes() + kPendingWorkAt, 0x10);
  EXPECT_EQ(vdiSchdPollForTasks(), 0);
  EXPECT_EQ(table->Word(kPendingWorkAt), 0u) << "the poll took the mask";
}

}  // namespace
}  // namespace devgate::test
