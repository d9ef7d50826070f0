// The shared-object bits changed from two processes at once: a peer holds
// "ActiveTask" locked while it sets its bit 0x04; this client's acquisition
// sets 0x02 meanwhile, and neither bit is lost.
#include "devgate/tests/client_peer.h"
#include "platform/kernel/clock.h"
#include "scan/scanport/tests/scanport_fixture.h"

namespace scanport::test {
namespace {

class TwoProcessTest : public ScanPortTest {};

TEST_F(TwoProcessTest, ABitSetByAPeerUnderTheLockIsKept) {
  // Real time here: the peer's hold must outlast the start and stay within
  // the 5-second wait for the lock.
  ASSERT_TRUE(lumaro::SetRootClockScale(1));
  devgate::test::ClientPeer peer("scanport peer");
  ASSERT_TRUE(peer.window());
  Script("scan page " + MakePhotoPage("photo"));
  ScanClientHandle client = Register();
  ASSERT_NE(client, 0u);
  Parameters(client, {150, 150, 24, 6, 80, 50, 100, 0, 2, 2});
  SetObject("ActiveTask", 0);
  EXPECT_EQ(peer.Run("lockset ActiveTask 12345 4 1500"), 0);
  Pump(100);  // the peer takes the lock
  ASSERT_EQ(ScnStartImageAcquire(client, sink_.hwnd(), kAllNotices, kClientMessage, 0, nullptr, 0), kScnOk);
  EXPECT_EQ(GetObject("ActiveTask"), 0x06) << "the peer's bit and the scan's";
  ASSERT_TRUE(RunUntilEnd());
  EXPECT_EQ(GetObject("ActiveTask"), 0x04) << "the scan's bit cleared, the peer's kept";
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
  peer.Run("quit");
}

}  // namespace
}  // namespace scanport::test
