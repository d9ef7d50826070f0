// The library answers for its calls under the decorated names of the 32-bit
// interface, four bytes an argument whatever this build's pointer size.
#include "fax/control/pcfaxcore/tests/queue_fixture.h"

namespace pcfaxcore::test {
namespace {

// The number after @ is four times the argument count: ten arguments give @40 for
// _QXCASSubmitATaskEx, twelve give @48 for _Receive_Done. Pointers count as four too, so
// _Receive_FileName is @4 even in a 64-bit build. A call that gains or loses an argument needs a
// new name here.
TEST(ExportsTest, EveryCallIsFoundUnderItsDecoratedName) {
  HMODULE library = GetModuleHandle("pcfaxcore.dll");
  ASSERT_TRUE(library);
  const char* names[] = {
      "_QXCASLoad@4", "_QXCASUnLoad@4", "_QXCASSubmitATaskEx@40", "_QXCASAbortCurrentEvent@0",
      "_QXCASFindFirstEntryInQueue@16", "_QXCASFindNextEntryInQueue@8", "_QXCASOpenAFile@16",
      "_QXCASDeleteAFile@12", "_QXCASDeleteAllFiles@4", "_QXCASGetEventDate@20", "_QXCASSetTaskDate@16",
      "_QXCASGetEventTime@20", "_QXCASSetTaskTime@16", "_QXCASGetCurrentEventSendStatus@8",
      "_QXCASGetQueueStatus@16", "_QXCASSubmitATask@4", "_QXCASGetExternalDataBlock@4",
      "_QXCASGetOrSetAutoreceiveState@8", "_QXCASGetCurrentEventStatus@8", "_QXCASGetHardwareStatus@4",
      "_QXCASRunDiagnostics@4", "_QXCASMoveReceivedFile@12", "_QXCASSubmitSingleFileToSend@4",
      "_QXCASSubmitADFFaxToSend@4", "_QXCASReadReceiveControlFile@12", "_Send_Anything@40", "_Send_Start@0",
      "_Send_GetFileName@16", "_Send_Dialed@4", "_Send_Active@16", "_Send_ToBeAborted@4", "_Send_Finished@16",
      "_Send_Undo@4", "_Send_When@16", "_Send_SetNumDials@8", "_Send_GetNumDials@8",
      "_Send_MakeCoverPageText@16", "_Receive_Start@0", "_Receive_FileName@4", "_Receive_Done@48",
      "_Receive_Stale@4",
  };
  // EXPECT lets the loop go on, so one run reports every name that is absent.
  for (const char* name : names) EXPECT_TRUE(GetProcAddress(library, name)) << name;
  // The decorated name must lead to the very function that C++ callers link to, and the plain name
  // must not be found at all.
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(library, "_QXCASLoad@4")), reinterpret_cast<void*>(&QXCASLoad));
  EXPECT_FALSE(GetProcAddress(library, "QXCASLoad"));
}

}  // namespace
}  // namespace pcfaxcore::test
