// The copy sheet's "ActiveUI" bit while another process changes the same
// object: a peer holds it locked while it adds its own bit; the sheet's bit
// 0x10, set meanwhile, is not lost, and Cancel clears only it.
#include "devgate/tests/client_peer.h"
#include "foundation/objbus/objbus.h"
#include "scan/scanface/tests/scanface_fixture.h"

namespace scanface::test {
namespace {

using CopyTwoProcessTest = ScanFaceTest;

TEST_F(CopyTwoProcessTest, TheCopyBitIsChangedUnderTheObjectsLock) {
  devgate::test::ClientPeer peer("scanface peer");
  ASSERT_TRUE(peer.window());
  ObjRegistration object = ObjRegisterObject("ActiveUI", kDevice);
  ASSERT_TRUE(object);
  ObjSetValueInt(object, 0, HWND());
  auto value = [&] {
    WORD type = 0;
    LONG v = -1;
    ObjGetValue(object, &type, &v, sizeof v);
    return v;
  };
  EXPECT_EQ(peer.Run("lockset ActiveUI 12345 4 1500"), 0);
  Pump(100);  // the peer takes the lock
  LONG during = 0;
  Answer([&](HWND sheet, const std::string&) {
    during = value();
    lumaro::dialog::ClickDlgItem(sheet, IDCANCEL);
  });
  CopySettings record{0, 0, 9, 0, 0, 0, 1};
  EXPECT_EQ(DisplayCopyUI(HWND(), &record, kDevice), 2);
  EXPECT_EQ(during, 0x14) << "the peer's bit and the sheet's";
  EXPECT_EQ(value(), 0x04) << "Cancel cleared the sheet's bit only";
  ObjUnregisterObject(object);
  peer.Run("quit");
}

}  // namespace
}  // namespace scanface::test
