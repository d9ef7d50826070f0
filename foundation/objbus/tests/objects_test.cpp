// The shared objects in one process: values, the registry copy, the records'
// bytes, traps and their filters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/objbus/objbus.h"
#include "foundation/objbus/tests/trap_recorder.h"
#include "platform/base/byte_order.h"
#include "platform/blockmem/blockmem.h"
#include "platform/testing/test_root.h"
#include "platform/user/modal_loop.h"

namespace {

using objbus_test::Traps;

std::string RegistryCopy(DWORD device, const char* name) {
  HKEY key;
  std::string path = "Software\\Corvatek\\Lumaro Series B\\RunTimeData\\" + std::to_string(device);
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return "<no key>";
  char buf[256] = "";
  DWORD size = sizeof buf;
  DWORD type = 0;
  LONG rc = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS ? std::string(buf) : "<none>";
}

// Copies the first `n` bytes of a block from the shared area. `n` must not exceed the block's
// size. A block that can't be locked gives an empty vector, so callers assert the size before they
// load fields from it.
std::vector<std::uint8_t> BlockBytes(DWORD block, std::size_t n) {
  DWORD area = memCreateSharedArea(0x10000, "QXLMVATRA", 0xC10002, nullptr);
  auto* p = static_cast<std::uint8_t*>(memLockBlock(area, block));
  std::vector<std::uint8_t> out;
  if (p) out.assign(p, p + n);
  memUnlockBlock(area, block);
  memReleaseSharedArea(area);
  return out;
}

class Objects : public lumaro::test::RootedTest {
 protected:
  // The recorded traps live in one static vector for the whole process, so those of an earlier
  // test would otherwise be counted here.
  void SetUp() override { Traps().clear(); }
  // The condition is never true, so the pump runs for its full limit. Surplus messages are
  // recorded too, which gives the exact counts and the empty check below their meaning.
  static void Pump() { lumaro::user::PumpMessagesUntil([] { return false; }, 20); }
};

// An object is identified by its device ID and its name without regard to case: `a` and `a2` share
// one object with 2 references, while `b` on device 3 has its own.
TEST_F(Objects, TwoDeviceIdsGiveTwoObjectsEachWithItsRegistryCopy) {
  ObjRegistration a = ObjRegisterObject("ActiveUI", 0);
  ObjRegistration b = ObjRegisterObject("activeui", 3);
  ObjRegistration a2 = ObjRegisterObject("ACTIVEUI", 0);
  ASSERT_TRUE(a && b && a2);
  EXPECT_EQ(ObjGetRefs(a), 2);
  EXPECT_EQ(ObjGetRefs(b), 1);
  // Registering alone already writes the copy, with the value 0, before anything is set.
  EXPECT_EQ(RegistryCopy(3, "activeui"), "0");
  EXPECT_EQ(ObjSetValueInt(a, -7, nullptr), 0);
  EXPECT_EQ(ObjSetValueInt(b, 12, nullptr), 0);
  LONG v = 0;
  WORD type = 0;
  // The value set through `a` is read through `a2`; the answer 4 is the number of bytes copied.
  EXPECT_EQ(ObjGetValue(a2, &type, &v, sizeof v), 4);
  EXPECT_EQ(type, OBJ_TYPE_INT);
  EXPECT_EQ(v, -7);
  EXPECT_EQ(RegistryCopy(0, "ActiveUI"), "-7");
  EXPECT_EQ(RegistryCopy(3, "activeui"), "12");

  EXPECT_EQ(ObjUnregisterObject(a), 0);
  EXPECT_EQ(RegistryCopy(0, "ActiveUI"), "-7");  // a2 still holds it
  EXPECT_EQ(ObjUnregisterObject(a2), 0);
  EXPECT_EQ(RegistryCopy(0, "ActiveUI"), "<none>");
  // The last unregistration ended the object, so its old handle is refused: -6 from the reference
  // count, -1 from a set.
  EXPECT_EQ(ObjGetRefs(a2), -6);
  EXPECT_EQ(ObjSetValueInt(a2, 1, nullptr), -1);
}

TEST_F(Objects, ValuesOfEachTypeRoundTripAndShortBuffersAreRefused) {
  ObjRegistration r = ObjRegisterObject("SendFaxState", 0);
  char small[3];
  WORD type = 0;
  EXPECT_EQ(ObjGetValue(r, &type, small, sizeof small), -6);  // an integer needs 4

  ASSERT_EQ(ObjSetValueStr(r, "dialing", nullptr), 0);
  EXPECT_EQ(RegistryCopy(0, "SendFaxState"), "dialing");
  char exact[7];
  // "dialing" has 7 characters and needs 8 bytes with its zero. The refused call still reports the
  // type, and the successful one below returns 7, the length without the zero.
  EXPECT_EQ(ObjGetValue(r, &type, exact, sizeof exact), -6);  // no room for the zero
  EXPECT_EQ(type, OBJ_TYPE_STR);
  char room[8];
  EXPECT_EQ(ObjGetValue(r, &type, room, sizeof room), 7);
  EXPECT_STREQ(room, "dialing");

  const unsigned char data[] = {0x0A, 0xFF, 0x00, 0x42};
  ASSERT_EQ(ObjSetValueBin(r, data, sizeof data, nullptr), 0);
  // The registry holds binary data as two uppercase hex digits a byte, so the zero byte in the
  // middle doesn't end the text early.
  EXPECT_EQ(RegistryCopy(0, "SendFaxState"), "0AFF0042");
  unsigned char back[4] = {};
  EXPECT_EQ(ObjGetValue(r, &type, back, sizeof back), 4);
  EXPECT_EQ(type, OBJ_TYPE_BIN);
  EXPECT_EQ(std::memcmp(back, data, 4), 0);

  // A long name is cut once: the record and the registry agree.
  ObjRegistration l = ObjRegisterObject("AnObjectNameOfMoreThanTwentyNineChars", 0);
  ObjSetValueInt(l, 5, nullptr);
  EXPECT_EQ(RegistryCopy(0, "AnObjectNameOfMoreThanTwentyN"), "5");
  // This 32-character name is cut to the same 29 characters as the one above, so it finds that
  // object and makes the count 2.
  EXPECT_EQ(ObjGetRefs(ObjRegisterObject("AnObjectNameOfMoreThanTwentyNine", 0)), 2);
}

TEST_F(Objects, RecordsLayTheirFieldsOutInOrder) {
  ObjRegistration r = ObjRegisterObject("DeviceConnect", 9);
  ObjSetValueInt(r, 0x01020304, nullptr);
  ObjLockObject(r, "owner", nullptr);
  // A registration's handle is itself a block handle, and its record starts with the handle of the
  // object's block.
  auto reg = BlockBytes(r, 8);
  ASSERT_EQ(reg.size(), 8u);
  DWORD object = lumaro::LoadLE32(reg.data());
  EXPECT_EQ(lumaro::LoadLE32(reg.data() + 4), 0u);  // no window until a trap
  auto o = BlockBytes(object, 134);
  ASSERT_EQ(o.size(), 134u);
  // Starting from zeros makes the comparison cover the unused bytes as well. The name has 30 bytes
  // from 12 to 41 and the owner text 80 bytes from 54 to 133, each counting its closing zero.
  std::vector<std::uint8_t> want(134, 0);
  lumaro::StoreLE32(want.data(), object);
  lumaro::StoreLE32(want.data() + 4, 1);
  lumaro::StoreLE32(want.data() + 8, 9);
  std::memcpy(want.data() + 12, "DeviceConnect", 13);
  lumaro::StoreLE16(want.data() + 42, 1);
  lumaro::StoreLE32(want.data() + 44, 0x01020304);
  lumaro::StoreLE32(want.data() + 48, GetCurrentProcessId());
  lumaro::StoreLE16(want.data() + 52, 1);
  std::memcpy(want.data() + 54, "owner", 5);
  EXPECT_EQ(o, want);

  DWORD table = NewEventTable(5);
  // The handle stands for no real window; only its stored bytes are compared, and nothing is
  // posted through this table.
  HWND w = HWND::FromValue(0x00030007);
  ASSERT_EQ(SetTrapEventMsg(table, 9, object, r, 0xFFFF, w, 1227, 13), 0);
  auto t = BlockBytes(table, 60 + 30);
  // One entry of 30 bytes follows a 60-byte header. Single-byte writes are enough in the header
  // because its values are below 256 and little-endian.
  std::vector<std::uint8_t> head(90, 0);
  head[0] = 1;
  head[2] = 5;
  head[4] = 30;
  head[6] = 60;
  head[58] = 1;
  std::uint8_t* e = head.data() + 60;
  lumaro::StoreLE32(e, object);
  lumaro::StoreLE32(e + 4, r);
  lumaro::StoreLE32(e + 8, 9);
  lumaro::StoreLE16(e + 12, 0xFFFF);
  // The entry is packed: the 16-bit event mask at 12 puts the next 32-bit field at 14, off a
  // 4-byte boundary.
  lumaro::StoreLE32(e + 14, GetCurrentProcessId());
  lumaro::StoreLE32(e + 18, 13);
  lumaro::StoreLE32(e + 22, 0x00030007);
  lumaro::StoreLE32(e + 26, 1227);
  EXPECT_EQ(t, head);
  DestroyEventTable(table);
}

TEST_F(Objects, TrapsFollowTheirFilterTheExcludedWindowAndTheLatestWindow) {
  HWND first = objbus_test::MakeRecorder("first");
  HWND second = objbus_test::MakeRecorder("second");
  ObjRegistration all = ObjRegisterObject("ActiveTask", 0);
  ObjRegistration sets = ObjRegisterObject("ActiveTask", 0);
  ASSERT_EQ(ObjSetTrapEventMsg(all, OBJ_EVENT_ALL, first, 2026, 0), 0);
  ASSERT_EQ(ObjSetTrapEventMsg(sets, OBJ_EVENT_SET, second, 2027, 0), 0);
  ObjLockObject(all, "me", nullptr);
  ObjSetValueInt(all, 33, nullptr);
  ObjUnlockObject(all, nullptr);
  Pump();
  // Lock and unlock reach only the registration that trapped all events, and the set reaches both:
  // 1 + 2 + 1 = 4. The lparam is the object's value at that moment, 0 at the lock and 33 from the
  // set on.
  ASSERT_EQ(Traps().size(), 4u);
  EXPECT_EQ(Traps()[0].msg, 2026u);  // lock
  EXPECT_EQ(Traps()[0].lparam, 0);
  EXPECT_EQ(Traps()[0].wparam, static_cast<WPARAM>(all));
  EXPECT_EQ(Traps()[1].lparam, 33);  // the set, to both
  EXPECT_EQ(Traps()[2].msg, 2027u);
  EXPECT_EQ(Traps()[2].wparam, static_cast<WPARAM>(sets));
  EXPECT_EQ(Traps()[3].msg, 2026u);  // unlock
  EXPECT_EQ(Traps()[3].lparam, 33);

  Traps().clear();
  ObjSetValueInt(sets, 1, second);  // the excluded window hears nothing
  Pump();
  ASSERT_EQ(Traps().size(), 1u);
  EXPECT_EQ(Traps()[0].msg, 2026u);

  // A trap for a new window drops the old window's traps.
  ASSERT_EQ(ObjSetTrapEventMsg(all, OBJ_EVENT_SET, second, 2028, 0), 0);
  Traps().clear();
  ObjSetValueInt(sets, 2, nullptr);
  Pump();
  ASSERT_EQ(Traps().size(), 2u);
  // The trap of `sets` is older than the one just added for `all`, so 2027 comes first. No 2026
  // arrives, although that trap asked for all events.
  EXPECT_EQ(Traps()[0].msg, 2027u);
  EXPECT_EQ(Traps()[1].msg, 2028u);

  // One call drops all traps of a registration, the other those for the given event; after both, a
  // set posts nothing.
  EXPECT_EQ(ObjClearAllEvents(all), 0);
  EXPECT_EQ(ObjClearTrapEvent(sets, OBJ_EVENT_SET), 0);
  Traps().clear();
  ObjSetValueInt(sets, 3, nullptr);
  Pump();
  EXPECT_TRUE(Traps().empty());
}

TEST_F(Objects, LocksBelongToOneProcessAndReportTheirOwner) {
  ObjRegistration r = ObjRegisterObject("ShutdownRequest", 0);
  // The outputs start with values that must vanish: asking about an unlocked object answers -3 but
  // still clears the process ID and the text.
  DWORD pid = 5;
  char owner[16] = "x";
  EXPECT_EQ(ObjGetLockInfo(r, &pid, owner, sizeof owner), -3);
  EXPECT_EQ(pid, 0u);
  EXPECT_STREQ(owner, "");
  EXPECT_EQ(ObjUnlockObject(r, nullptr), -3);
  std::string long_owner(100, 'o');
  EXPECT_EQ(ObjLockObject(r, long_owner.c_str(), nullptr), 0);
  EXPECT_EQ(ObjLockObject(r, "again", nullptr), -2);  // even for its owner
  EXPECT_EQ(ObjIsLocked(r), 1);
  // The buffer has room for all 100 characters, so the cut to 79 comes from the 80-byte field in
  // the record.
  char text[128];
  EXPECT_EQ(ObjGetLockInfo(r, &pid, text, sizeof text), 0);
  EXPECT_EQ(pid, GetCurrentProcessId());
  EXPECT_EQ(std::string(text), std::string(79, 'o'));
  EXPECT_EQ(ObjSetValueInt(r, 1, nullptr), 0);  // the owner may set it
  EXPECT_EQ(ObjUnlockObject(r, nullptr), 0);
  EXPECT_EQ(ObjIsLocked(r), 0);
  // A zero registration reads as not locked rather than as an error, so an answer of 0 doesn't
  // prove that the registration is valid; locking it does fail, with -1.
  EXPECT_EQ(ObjIsLocked(0), 0);
  EXPECT_EQ(ObjLockObject(0, "x", nullptr), -1);
}

}  // namespace
