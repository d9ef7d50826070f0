// The library between real processes: clients of two processes share one
// count, and the main program's window (stood in for) is found and posted to.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devgate/devgate_utils.h"
#include "devgate/tests/client_peer.h"
#include "devgate/tests/devgate_fixture.h"
#include "devgate/tests/start_window_standin.h"
#include "platform/testing/child_process.h"
#include "platform/user/modal_loop.h"

namespace devgate::test {
namespace {

using CrossProcessTest = DevgateTest;

TEST_F(CrossProcessTest, ClientsOfTwoProcessesShareOneCount) {
  VdiClient mine = vdiRegisterClient("first process", 0);
  ASSERT_NE(mine, 0u);
  ClientPeer peer("second");
  ASSERT_TRUE(peer.window());
  auto theirs = static_cast<VdiClient>(peer.Run("reg second 0"));
  ASSERT_NE(theirs, 0u);
  EXPECT_NE(theirs, mine);
  auto block = GlobalBlockView();
  EXPECT_EQ(block->Word(kClientCountAt), 2u);
  // A handle is valid in every process: this one unregisters the other's client.
  VdiClientInfo info{};
  info.size = kVdiClientInfoSize;
  EXPECT_EQ(vdiGetClientInfo(theirs, &info), 0);
  EXPECT_EQ(peer.Run("unreg " + std::to_string(theirs)), 0);
  EXPECT_EQ(block->Word(kClientCountAt), 1u);
  EXPECT_EQ(vdiGetClientInfo(theirs, &info), kVdiBadClient);
  vdiUnregisterClient(mine);
  EXPECT_EQ(block->Word(kClientCountAt), 0u);
}

TEST_F(CrossProcessTest, TheMainProgramsWindowIsFoundAndPostedToWithoutDuplicates) {
  lumaro::test::ChildProcess standin(DEVGATE_START_WINDOW_STANDIN, {});
  HWND start = nullptr;
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return (start = FindWindowByClass(kStartWindowClass)) != nullptr; },
                                              20000));
  char title[32];
  GetWindowText(start, title, sizeof title);
  EXPECT_STREQ(title, kStartWindowTitle);
  FakeManager requester;  // any window of this process to take the reply
  EXPECT_EQ(PostMessageWait(start, 3028, requester.hwnd().Value(), 2031, 5000, 0), kPostDone);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil(
      [&] {
        for (const Posted& p : requester.Received())
          if (p.msg == 2031) return true;
        return false;
      },
      20000));
  auto seen = StartWindowMessages();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].msg, 3028u);
  EXPECT_EQ(seen[0].lparam, 2031);
  EXPECT_EQ(requester.Received().back().wparam, 1u) << "handled";
}

}  // namespace
}  // namespace devgate::test
