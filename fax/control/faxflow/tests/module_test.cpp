// The library loaded by name, as the main program and the fax log program
// load it: its attach and detach run, and its exports are found under the
// names callers bind, the decorated ones included.
#include <gtest/gtest.h>

#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace faxflow::test {
namespace {

using ModuleTest = lumaro::test::RootedTest;

TEST_F(ModuleTest, EveryExportIsFoundUnderItsName) {
  const char* names[] = {
      "QXFCInit", "QXFCTerm", "QXFaxCtlWndProc", "IsFaxJobInProgress", "IsFaxDialogMessage", "GetFaxSendInfo",
      "GetFaxReceiveInfo", "DlgProcAskRemoveBlacklist", "DlgProcReceive", "LogTimerTick",
      "FCLogRegister", "FCLogUnregister", "FCLogReset", "FCLogGetEntries", "FCLogGetSpecificEntry",
      "FCLogDeleteEntry", "FCLogCancelPendingFax", "FCLogGetPendingFaxTime", "FCLogReschedulePendingFax",
      "FCLogDisplayRescheduleDialog", "_FCLogGetJunkFaxList@4", "_FCLogSetJunkFaxList@4",
      "_FCLogAddToJunkFaxList@4", "_FCLogDevFaxStartUpload@20", "_FCLogDevFaxVDIMsg@12",
      "_FCLogDevFaxCancelUpload@4"};
  // Twice: the detach leaves nothing that the next attach trips over.
  for (int round = 0; round < 2; ++round) {
    HMODULE library = LoadLibrary("faxflow.dll");
    ASSERT_TRUE(library) << round;
    for (const char* name : names) EXPECT_TRUE(GetProcAddress(library, name)) << name;
    EXPECT_FALSE(GetProcAddress(library, "FCLogDevFaxVDIMsg")) << "decorated only";
    EXPECT_TRUE(FreeLibrary(library)) << round;
  }
}

}  // namespace
}  // namespace faxflow::test
