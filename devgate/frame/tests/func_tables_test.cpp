// The modules' function tables through vdiGetFuncPtrs and each module's own
// table function.
#include <gtest/gtest.h>

#include "devgate/devgate.h"

namespace {

TEST(FuncTablesTest, EveryModuleAnswersItsSizeAndRefusesAnotherSize) {
  struct Case {
    WORD module;
    SHORT size;
    int (*own)(VdiFuncTable*);
  } cases[] = {
      {kVdiModuleCom, 42, vdiComGetFuncPtrs},   {kVdiModuleMLC, 34, vdiMLCGetFuncPtrs},
      {kVdiModulePML, 46, vdiPMLGetFuncPtrs},   {kVdiModuleDev, 6, vdiDevGetFuncPtrs},
      {kVdiModuleParm, 6, vdiParmGetFuncPtrs},  {kVdiModuleFLog, 6, vdiFLogGetFuncPtrs},
      {kVdiModuleSchd, 10, vdiSchdGetFuncPtrs}, {kVdiModulePrt, 26, vdiPrtGetFuncPtrs},
      {kVdiModuleUpDn, 34, vdiUpDnGetFuncPtrs}, {kVdiModuleUIM, 6, vdiUIMGetFuncPtrs},
      {kVdiModuleStat, 6, vdiStatGetFuncPtrs},  {kVdiModuleCmd, 6, vdiCmdGetFuncPtrs},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vdiGetFuncPtrs(c.module, nullptr), c.size) << "module " << c.module;
    EXPECT_EQ(c.own(nullptr), c.size) << "module " << c.module << " by its own function";
    VdiFuncTableOf<12> wrong{};
    wrong.size = static_cast<SHORT>(c.size + 4);
    wrong.slot[0] = reinterpret_cast<FARPROC>(&vdiTerminate);
    EXPECT_EQ(vdiGetFuncPtrs(c.module, &wrong), kVdiBadTableSize) << "module " << c.module;
    EXPECT_EQ(wrong.slot[0], reinterpret_cast<FARPROC>(&vdiTerminate)) << "a refused table is left as it was";
  }
}

TEST(FuncTablesTest, IndexesOutsideTheTable) {
  VdiFuncTableOf<10> table{};
  EXPECT_EQ(vdiGetFuncPtrs(0, nullptr), 12) << "index 0: the number of modules";
  EXPECT_EQ(vdiGetFuncPtrs(0, &table), 12);
  EXPECT_EQ(vdiGetFuncPtrs(13, nullptr), kVdiBadParameter);
  EXPECT_EQ(vdiGetFuncPtrs(0xFFFF, &table), kVdiBadParameter);
  table.size = 40;
  EXPECT_EQ(vdiGetFuncPtrs(kVdiModuleCom, &table), kVdiBadTableSize);
  EXPECT_EQ(table.slot[0], nullptr) << "-287 writes nothing";
}

TEST(FuncTablesTest, TablesHoldTheModulesEntries) {
  VdiFuncTableOf<10> com{};
  com.size = VdiFuncTableSize(10);
  ASSERT_EQ(vdiGetFuncPtrs(kVdiModuleCom, &com), 0);
  FARPROC expected[] = {
      reinterpret_cast<FARPROC>(&vdiGetProdIniFileName), reinterpret_cast<FARPROC>(&vdiGetDevIniFileName),
      reinterpret_cast<FARPROC>(&vdiRegisterClient),     reinterpret_cast<FARPROC>(&vdiUnregisterClient),
      reinterpret_cast<FARPROC>(&vdiGetClientInfo),      reinterpret_cast<FARPROC>(&vdiGetErrorString),
      reinterpret_cast<FARPROC>(&vdiSetTrapEventMsg),    reinterpret_cast<FARPROC>(&vdiClearTrapEvent),
      reinterpret_cast<FARPROC>(&vdiClearAllEvents),     reinterpret_cast<FARPROC>(&vdiPrintDebugStr)};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(com.slot[i], expected[i]) << "Com slot " << i;

  VdiFuncTableOf<2> schd{};
  schd.size = VdiFuncTableSize(2);
  ASSERT_EQ(vdiSchdGetFuncPtrs(&schd), 0);
  EXPECT_EQ(schd.slot[0], reinterpret_cast<FARPROC>(&vdiSchdGetTimeQuantum));
  EXPECT_EQ(schd.slot[1], reinterpret_cast<FARPROC>(&vdiSchdPollForTasks));
  auto quantum = reinterpret_cast<VdiError (*)(LONG*)>(schd.slot[0]);
  LONG seconds = 0;
  quantum(&seconds);
  EXPECT_GT(seconds, 0) << "a slot is callable";

  VdiFuncTableOf<1> dev{};
  dev.size = 6;
  dev.slot[0] = reinterpret_cast<FARPROC>(&vdiTerminate);
  ASSERT_EQ(vdiUIMGetFuncPtrs(&dev), 0);
  EXPECT_EQ(dev.slot[0], nullptr) << "Dev, Parm, UIM and Stat hand out one empty slot";

  VdiFuncTableOf<11> pml{};
  pml.size = VdiFuncTableSize(11);
  ASSERT_EQ(vdiPMLGetFuncPtrs(&pml), 0);
  EXPECT_EQ(pml.slot[9], reinterpret_cast<FARPROC>(&vdiDevLock)) << "vdiPMLGetErrorDetails is vdiDevLock";
  EXPECT_EQ(pml.slot[10], reinterpret_cast<FARPROC>(&vdiPMLMakeSetXferSyntax));
}

TEST(FuncTablesTest, FunctionsOfManyNamesAreOneFunction) {
  EXPECT_EQ(&vdiDevGetFuncPtrs, &vdiParmGetFuncPtrs);
  EXPECT_EQ(&vdiDevGetFuncPtrs, &vdiStatGetFuncPtrs);
  EXPECT_EQ(&vdiDebugPrint, &vdiDebugDisplay);
  EXPECT_EQ(&vdiClearTrapEvent, &vdiInitNewDevice);
  EXPECT_EQ(&vdiClearAllEvents, &vdiDevGetStatusWnd);
  HMODULE library = GetModuleHandle("devgate.dll");
  ASSERT_TRUE(library);
  EXPECT_EQ(GetProcAddress(library, "vdiUIMGetFuncPtrs"), GetProcAddress(library, "vdiDevGetFuncPtrs"));
  EXPECT_EQ(GetProcAddress(library, "vdiPMLGetErrorDetails"), reinterpret_cast<FARPROC>(&vdiDevLock));
  EXPECT_EQ(vdiDebugPrint(1, "text"), 0);
}

}  // namespace
