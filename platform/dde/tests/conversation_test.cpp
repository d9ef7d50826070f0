// Conversations with a server instance of the test's own process: what its
// callback sees, and what the client hears back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dde/ddeml.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

struct Seen {
  UINT type;
  std::string text;  // the topic of a connect, the bytes of an execute
};
std::vector<Seen> seen;
DWORD server_instance = 0;
bool refuse = false;
UINT execute_answer = DDE_FACK;

HDDEDATA CALLBACK ServerCallback(UINT type, UINT, HCONV, HSZ hsz1, HSZ, HDDEDATA data, ULONG_PTR, ULONG_PTR) {
  std::string text;
  if (type == XTYP_CONNECT || type == XTYP_CONNECT_CONFIRM) {
    char topic[32] = "";
    DdeQueryString(server_instance, hsz1, topic, sizeof topic, CP_WINANSI);
    text = topic;
  }
  if (type == XTYP_EXECUTE) {
    DWORD size = DdeGetData(data, nullptr, 0, 0);
    text.resize(size);
    DdeGetData(data, reinterpret_cast<LPBYTE>(text.data()), size, 0);
  }
  seen.push_back({type, text});
  if (type == XTYP_CONNECT) return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(refuse ? 0 : 1));
  if (type == XTYP_EXECUTE) return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(execute_answer));
  return nullptr;
}

HDDEDATA CALLBACK ClientCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

class DdeTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    seen.clear();
    refuse = false;
    execute_answer = DDE_FACK;
    ASSERT_EQ(DdeInitialize(&server_instance, ServerCallback, APPCLASS_STANDARD, 0), DMLERR_NO_ERROR);
    HSZ name = DdeCreateStringHandle(server_instance, "Tester", CP_WINANSI);
    ASSERT_NE(DdeNameService(server_instance, name, nullptr, DNS_REGISTER), nullptr);
    ASSERT_EQ(DdeInitialize(&client_, ClientCallback, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR);
    service_ = DdeCreateStringHandle(client_, "TESTER", CP_WINANSI);
    topic_ = DdeCreateStringHandle(client_, "Topic", CP_WINANSI);
  }
  void TearDown() override {
    DdeUninitialize(client_);
    DdeUninitialize(server_instance);
  }
  DWORD client_ = 0;
  HSZ service_ = nullptr, topic_ = nullptr;
};

TEST_F(DdeTest, ServerSeesConnectExecuteAndDisconnect) {
  HCONV conversation = DdeConnect(client_, service_, topic_, nullptr);
  ASSERT_NE(conversation, nullptr) << "service names are matched without regard to case";
  char command[] = "[SCAN]";
  EXPECT_NE(DdeClientTransaction(reinterpret_cast<LPBYTE>(command), sizeof command, conversation, nullptr, 0,
                                 XTYP_EXECUTE, 1000, nullptr),
            nullptr);
  const BYTE text[] = "[MINIMIZE]";
  HDDEDATA data = DdeCreateDataHandle(client_, text, sizeof text, 0, nullptr, CF_TEXT, 0);
  DWORD status = 0;
  EXPECT_NE(DdeClientTransaction(reinterpret_cast<LPBYTE>(data), 0xFFFFFFFFu, conversation, nullptr, 0, XTYP_EXECUTE,
                                 1000, &status),
            nullptr);
  EXPECT_EQ(status, DDE_FACK);
  EXPECT_FALSE(DdeFreeDataHandle(data)) << "the transaction freed it";
  EXPECT_TRUE(DdeDisconnect(conversation));
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].type, XTYP_CONNECT);
  EXPECT_EQ(seen[0].text, "Topic");
  EXPECT_EQ(seen[1].type, XTYP_CONNECT_CONFIRM);
  EXPECT_EQ(seen[2].type, XTYP_EXECUTE);
  EXPECT_EQ(seen[2].text, std::string("[SCAN]\0", 7));
  EXPECT_EQ(seen[3].text, std::string("[MINIMIZE]\0", 11));
  EXPECT_EQ(seen[4].type, XTYP_DISCONNECT);
}

TEST_F(DdeTest, RefusalsAndUnprocessedCommandsAreErrors) {
  struct Case {
    const char* what;
    bool refuse;
    UINT answer;
    UINT error;
  };
  const Case cases[] = {
      {"a refused connection", true, DDE_FACK, DMLERR_NO_CONV_ESTABLISHED},
      {"not processed", false, DDE_FNOTPROCESSED, DMLERR_NOTPROCESSED},
      {"busy", false, DDE_FBUSY, DMLERR_BUSY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    refuse = c.refuse;
    execute_answer = c.answer;
    HCONV conversation = DdeConnect(client_, service_, topic_, nullptr);
    if (c.refuse) {
      EXPECT_EQ(conversation, nullptr);
      EXPECT_EQ(DdeGetLastError(client_), c.error);
      continue;
    }
    ASSERT_NE(conversation, nullptr);
    char command[] = "[INPUT](x)";
    EXPECT_EQ(DdeClientTransaction(reinterpret_cast<LPBYTE>(command), sizeof command, conversation, nullptr, 0,
                                   XTYP_EXECUTE, 1000, nullptr),
              nullptr);
    EXPECT_EQ(DdeGetLastError(client_), c.error);
    DdeDisconnect(conversation);
  }
  HSZ unknown = DdeCreateStringHandle(client_, "Nobody", CP_WINANSI);
  EXPECT_EQ(DdeConnect(client_, unknown, topic_, nullptr), nullptr) << "no such service";
  EXPECT_EQ(DdeGetLastError(client_), DMLERR_NO_CONV_ESTABLISHED);
}

TEST_F(DdeTest, AWithdrawnServiceIsNotFound) {
  DdeUninitialize(server_instance);
  EXPECT_EQ(DdeConnect(client_, service_, topic_, nullptr), nullptr);
  ASSERT_EQ(DdeInitialize(&server_instance, ServerCallback, APPCLASS_STANDARD, 0), DMLERR_NO_ERROR);
}

}  // namespace
