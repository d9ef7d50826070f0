// Another program asks for a scan at once: a peer process sets the device's
// "CreateSession" to 1, and the next enable scans with the fixed settings
// and uses the request up.
#include "devgate/tests/client_peer.h"
#include "scan/scanport/tests/twain_fixture.h"

namespace scanport::test {
namespace {

class TwainTwoProcessTest : public TwainTest {};

TEST_F(TwainTwoProcessTest, CreateSessionSetByAnotherProgram) {
  OpenSource();
  HWND scan_window = FindWindow("ScanAPIWnd", nullptr);
  ASSERT_TRUE(scan_window);
  auto client = static_cast<ScanClientHandle>(GetWindowLong(scan_window, 0));
  LONG device = ScnGetDeviceID(client);
  ObjRegistration create = ObjRegisterObject("CreateSession", static_cast<DWORD>(device));
  ASSERT_NE(create, 0u);
  devgate::test::ClientPeer peer("twain peer");
  ASSERT_TRUE(peer.window());
  EXPECT_EQ(peer.Run("lockset CreateSession " + std::to_string(device) + " 1 0"), 0);
  // Set and let go: the peer holds the object's lock while it sets it.
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil(
      [&] {
        WORD type = 0;
        LONG v = 0;
        return ObjGetValue(create, &type, &v, sizeof v) >= 0 && v == 1 && !ObjIsLocked(create);
      },
      kPumpMs));
  ASSERT_EQ(app_->Enable(true, false), TWRC_SUCCESS);
  EXPECT_FALSE(app_->ShownDialog()) << "no dialog for a scan asked for at once";
  ScanParameters p{};
  ASSERT_EQ(ScnGetParameter(client, &p), kScnOk);
  ScanParameters expected{150, 150, 24, 6, 1, 50, 100, 0, 0, 2};
  EXPECT_EQ(std::memcmp(&p, &expected, sizeof p), 0);
  WORD type = 0;
  LONG value = -1;
  ASSERT_GE(ObjGetValue(create, &type, &value, sizeof value), 0);
  EXPECT_EQ(value, 0);
  ObjUnregisterObject(create);
  peer.Run("quit");
}

}  // namespace
}  // namespace scanport::test
