// A server in another process (the stand-in OCR program): a command it never
// answers times out on the root clock, and a server whose process ends in
// the middle fails the transaction at once.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/dde/ddeml.h"
#include "platform/kernel/clock.h"
#include "platform/ocr/ocr_files.h"
#include "platform/testing/test_root.h"
#include "platform/user/modal_loop.h"
#include "platform/windows.h"

namespace {

HDDEDATA CALLBACK ClientCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

class DdeServerProcessTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(DdeInitialize(&client_, ClientCallback, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR);
    service_ = DdeCreateStringHandle(client_, "IRIS", CP_WINANSI);
    topic_ = DdeCreateStringHandle(client_, "IOCR", CP_WINANSI);
  }
  void TearDown() override { DdeUninitialize(client_); }
  // Starts the program with its script and connects once it serves.
  HCONV StartServer(const std::string& script) {
    std::ofstream(lumaro::ocr::OcrFilePath("ocrdde.ini")) << script;
    EXPECT_GT(WinExec("ocrdde.exe", SW_SHOWNORMAL), 31u);
    HCONV conversation = nullptr;
    lumaro::user::PumpMessagesUntil([&] { return (conversation = DdeConnect(client_, service_, topic_, nullptr)); },
                                    60000);
    return conversation;
  }
  bool Execute(HCONV conversation, const char* text, DWORD timeout_ms) {
    std::string command = text;
    return DdeClientTransaction(reinterpret_cast<LPBYTE>(command.data()), command.size() + 1, conversation, nullptr, 0,
                                XTYP_EXECUTE, timeout_ms, nullptr) != nullptr;
  }
  DWORD client_ = 0;
  HSZ service_ = nullptr, topic_ = nullptr;
};

TEST_F(DdeServerProcessTest, ACommandNeverAnsweredTimesOut) {
  HCONV conversation = StartServer("hang=[SCAN]\n");
  ASSERT_NE(conversation, nullptr);
  EXPECT_TRUE(Execute(conversation, "[MINIMIZE]", 300000));
  ASSERT_TRUE(lumaro::SetRootClockScale(1000));  // 300 s of root clock pass in a fraction of one
  EXPECT_FALSE(Execute(conversation, "[SCAN]", 300000));
  EXPECT_EQ(DdeGetLastError(client_), DMLERR_EXECACKTIMEOUT);
}

TEST_F(DdeServerProcessTest, AServerThatEndsFailsTheTransaction) {
  HCONV conversation = StartServer("exit=[SCAN]\n");
  ASSERT_NE(conversation, nullptr);
  EXPECT_FALSE(Execute(conversation, "[SCAN]", 300000)) << "the process ended in the middle";
  EXPECT_EQ(DdeGetLastError(client_), DMLERR_EXECACKTIMEOUT);
  EXPECT_FALSE(Execute(conversation, "[ENDAPPLICATION]", 300000)) << "and is gone";
  EXPECT_EQ(DdeGetLastError(client_), DMLERR_EXECACKTIMEOUT);
  EXPECT_TRUE(DdeDisconnect(conversation));
}

}  // namespace
