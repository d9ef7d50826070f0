// mgmtio against the simulated device: reading and setting objects of each
// type, change reports, the parameter record, and scripted faults.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/device/tests/device_fixture.h"
#include "platform/kernel/clock.h"

namespace lumaro::device::test {
namespace {

using ObjectsTest = DeviceTest;

const BYTE kCountry[] = {1, 3, 7, 1, 9};          // integer, 15 from the factory
const BYTE kServiceId[] = {1, 1, 2, 8};           // string of 15
const BYTE kCounters[] = {1, 1, 1, 15};           // binary of 400
const BYTE kFaxState[] = {1, 3, 7, 2, 1};         // enumeration
const BYTE kParameterAccess[] = {1, 1, 1, 23};    // binary of 10
const BYTE kConfigStatus[] = {1, 1, 2, 44};       // collection

// N is deduced from the array, so the identifier's length cannot disagree with its bytes. The
// result is the number of bytes read, or one of the kPml error codes.
template <std::size_t N>
LONG Get(DWORD reg, const BYTE (&oid)[N], BYTE* value, DWORD capacity, BYTE* type = nullptr, DWORD* length = nullptr) {
  return PMLGetObjectValue(reg, oid, N, value, capacity, type, length);
}
// The length of the reply is dropped here; tests judge by the returned count and by the reply
// bytes. Without a reply buffer the capacity stays 0.
template <std::size_t N>
LONG Set(DWORD reg, const BYTE (&oid)[N], const void* value, BYTE type, DWORD length, BYTE* reply = nullptr,
         DWORD reply_capacity = 0) {
  DWORD reply_length = 0;
  return PMLSetObjectValue(reg, oid, N, static_cast<const BYTE*>(value), type, length, reply, reply_capacity,
                           &reply_length);
}
// Uses EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
// returns a value. After a failed read it goes on with the zeroed buffer.
template <std::size_t N>
DWORD GetNumber(DWORD reg, const BYTE (&oid)[N]) {
  BYTE value[4] = {};
  EXPECT_EQ(Get(reg, oid, value, 4), 4);
  return LoadLE32(value);
}

TEST_F(ObjectsTest, RegistrationNeedsTheDeviceOnItsPort) {
  // Starts at a value that is not 0, so the check below proves that a refused registration clears
  // the caller's variable.
  DWORD reg = 9;
  EXPECT_EQ(PMLRegister(1, nullptr, 0, 0, &reg), kPmlBadPort);
  EXPECT_EQ(reg, 0u);
  Script("unplug");
  // The port is right this time but nothing is attached, which gives a different code from the
  // wrong port above.
  EXPECT_EQ(PMLRegister(0, nullptr, 0, 0, &reg), kPmlLinkDisconnect);
  Script("plug");
  reg = Register();
  ASSERT_NE(reg, 0u);
  EXPECT_NE(Register(), reg) << "each registration is a number of its own";
  EXPECT_EQ(PMLUnRegister(reg), 0);
  BYTE value[4];
  EXPECT_EQ(Get(reg, kCountry, value, 4), kPmlBadArguments) << "an ended registration";
}

TEST_F(ObjectsTest, ValuesOfEachTypeTravelInTheCallersForm) {
  DWORD reg = Register();
  BYTE type = 0;
  DWORD length = 0;
  BYTE value[64] = {};
  // Numbers: host order, 4 bytes read; 1, 2 or 4 bytes set.
  EXPECT_EQ(Get(reg, kCountry, value, 4, &type, &length), 4);
  EXPECT_EQ(type, kPmlInteger);
  EXPECT_EQ(LoadLE32(value), 15u);
  // Two different bytes, so a swapped order would show. The set passes 2 bytes, yet the reply and
  // later reads are 4 bytes wide: 0x0102 comes back as 0x00000102.
  WORD two = 0x0102;
  BYTE reply[8] = {};
  EXPECT_EQ(Set(reg, kFaxState, &two, kPmlEnumeration, 2, reply, sizeof reply), 4);
  EXPECT_EQ(LoadLE32(reply), 0x0102u) << "the reply is the value as set";
  EXPECT_EQ(GetNumber(reg, kFaxState), 0x0102u);
  // A capacity of 2 gets the low half.
  EXPECT_EQ(Get(reg, kFaxState, value, 2, nullptr, &length), 2);
  EXPECT_EQ(LoadLE16(value), 0x0102u);
  // Strings: with their prefix, both ways; the device keeps the text.
  const BYTE text[] = {0x00, 0x0E, 'S', 'R', 'V', '1'};
  // The count includes the prefix: 2 bytes of it and 4 of text make 6. The script command further
  // down shows the bare text, without the prefix.
  EXPECT_EQ(Set(reg, kServiceId, text, kPmlString, sizeof text), 6);
  EXPECT_EQ(Get(reg, kServiceId, value, sizeof value, &type, &length), 6);
  EXPECT_EQ(type, kPmlString);
  EXPECT_EQ(std::memcmp(value, text, sizeof text), 0);
  EXPECT_EQ(Script("get 1.1.2.8"), "SRV1");
  // Binary: as it is; a capacity below the value cuts it.
  std::vector<BYTE> block(400);
  // The index wraps at 256, so byte 256 holds 0 again and byte 399 holds 143.
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<BYTE>(i);
  EXPECT_EQ(Set(reg, kCounters, block.data(), kPmlBinary, 400), 400);
  std::vector<BYTE> back(400);
  EXPECT_EQ(Get(reg, kCounters, back.data(), 400), 400);
  EXPECT_EQ(back, block);
  EXPECT_EQ(Get(reg, kCounters, value, 10, nullptr, &length), 10);
  // The length reports what was copied, 10, and not the 400 bytes the object holds.
  EXPECT_EQ(length, 10u);
}

TEST_F(ObjectsTest, RequestsTheDeviceRefuses) {
  DWORD reg = Register();
  // Large enough for the longest set below, which passes 401 bytes from it.
  BYTE value[512] = {};
  const BYTE unknown[] = {9, 9, 9};
  // 2 prefix bytes and 16 characters, one more than the 15 the object can hold.
  const BYTE long_text[] = {0x00, 0x0E, '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  struct Case {
    const char* what;
    // The calls run while the array is being initialised, in the order of the list; the loop below
    // only compares the stored results.
    LONG result;
    LONG expected;
  } cases[] = {
      {"an object the device does not know", Get(reg, unknown, value, 4), kPmlNotFound},
      {"an empty identifier", PMLGetObjectValue(reg, nullptr, 0, value, 4, nullptr, nullptr), kPmlBadIdentifier},
      {"a string set as a number", Set(reg, kServiceId, value, kPmlInteger, 4), kPmlBadType},
      {"a number set as a string", Set(reg, kCountry, long_text, kPmlString, 4), kPmlBadType},
      {"a number of 3 bytes", Set(reg, kCountry, value, kPmlInteger, 3), kPmlBadSize},
      {"a string longer than the object", Set(reg, kServiceId, long_text, kPmlString, sizeof long_text), kPmlBadSize},
      {"a binary value longer than the object", Set(reg, kCounters, value, kPmlBinary, 401), kPmlBadSize},
      {"a parameter record of 9 bytes", Set(reg, kParameterAccess, value, kPmlBinary, 9), kPmlBadSize},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
  EXPECT_EQ(GetNumber(reg, kCountry), 15u) << "nothing refused changed the device";
}

TEST_F(ObjectsTest, ChangeReportsReachTheOtherRegistrationsOneAtATime) {
  Recorder watcher;
  DWORD mine = Register(watcher.hwnd());
  DWORD other = Register();
  // The last argument is the tag that PMLReadTrap hands back with each report, which is how a
  // reader with several watched objects tells them apart: 29 here, 40 for the next one.
  ASSERT_EQ(PMLEnableNotification(mine, kFaxState, sizeof kFaxState, 29), 0);
  ASSERT_EQ(PMLEnableNotification(mine, kCountry, sizeof kCountry, 40), 0);
  // The device changes two objects: one notification, two reports in order.
  Script("set 1.3.7.2.1 4");
  Script("set 1.3.7.1.9 100");
  ASSERT_TRUE(watcher.WaitFor(kObjectMessage, kPmlReportsPending));
  // Counted before anything is read: the second change joins the waiting reports without posting a
  // message of its own. A reader must therefore go on until PMLReadTrap returns 0.
  EXPECT_EQ(watcher.Count(kObjectMessage, kPmlReportsPending), 1);
  WORD tag = 0;
  BYTE value[264] = {}, type = 0;
  DWORD length = 0;
  EXPECT_EQ(PMLReadTrap(mine, &tag, value, sizeof value, &length, &type), 1);
  EXPECT_EQ(tag, 29);
  EXPECT_EQ(type, kPmlEnumeration);
  EXPECT_EQ(length, 4u);
  EXPECT_EQ(LoadLE32(value), 4u);
  EXPECT_EQ(PMLReadTrap(mine, &tag, value, sizeof value, &length, &type), 1);
  EXPECT_EQ(tag, 40);
  EXPECT_EQ(LoadLE32(value), 100u);
  EXPECT_EQ(PMLReadTrap(mine, &tag, value, sizeof value, &length, &type), 0);
  // Another registration's set is reported; the registration's own is not.
  DWORD five = 5;
  EXPECT_EQ(Set(other, kCountry, &five, kPmlInteger, 4), 4);
  EXPECT_EQ(PMLReadTrap(mine, &tag, value, sizeof value, &length, &type), 1);
  EXPECT_EQ(LoadLE32(value), 5u);
  DWORD six = 6;
  EXPECT_EQ(Set(mine, kCountry, &six, kPmlInteger, 4), 4);
  EXPECT_EQ(PMLReadTrap(mine, &tag, value, sizeof value, &length, &type), 0);
  // A report copies at most the capacity, and says so.
  Script("put 1.1.2.8 ABCDEFGHIJ");
  // Enabled after the "put", so the report read below comes from the "trap" command, which reports
  // the value as it stands.
  ASSERT_EQ(PMLEnableNotification(mine, kServiceId, sizeof kServiceId, 154), 0);
  Script("trap 1.1.2.8");
  // The fill makes a write past the capacity visible: with a capacity of 6, byte 6 must still be
  // 0x55.
  std::memset(value, 0x55, sizeof value);
  EXPECT_EQ(PMLReadTrap(mine, &tag, value, 6, &length, &type), 1);
  EXPECT_EQ(length, 6u);
  // The literal is split because a hex escape takes in every hex digit that follows, and A to D
  // are hex digits. The 6 bytes are the 2 of the prefix and the first 4 of the 10 letters.
  EXPECT_EQ(std::memcmp(value, "\x00\x0E" "ABCD", 6), 0);
  EXPECT_EQ(value[6], 0x55);
  // Disabled: no more reports.
  ASSERT_EQ(PMLDisableNotification(mine, kCountry, sizeof kCountry), 0);
  Script("set 1.3.7.1.9 7");
  EXPECT_EQ(PMLReadTrap(mine, &tag, value, sizeof value, &length, &type), 0);
}

TEST_F(ObjectsTest, TheParameterRecordWritesAndSelects) {
  DWORD reg = Register();
  // Byte 5 is 2 for a write; bytes 6 and 7 carry the parameter number and bytes 8 and 9 its value,
  // both high byte first.
  BYTE write[10] = {0, 0, 0, 0, 0, 2, 0, 90, 0, 1};  // parameter 90 = 1
  EXPECT_EQ(Set(reg, kParameterAccess, write, kPmlBinary, 10), 10);
  EXPECT_EQ(Script("param 90"), "1");
  Script("param 179 100");
  // With byte 5 at 0 the record only selects: the following read returns parameter 179 with its
  // stored 100, and the 0 in the value field is not written.
  BYTE select[10] = {0, 0, 0, 0, 0, 0, 0, 179, 0, 0};
  EXPECT_EQ(Set(reg, kParameterAccess, select, kPmlBinary, 10), 10);
  BYTE record[10] = {};
  EXPECT_EQ(Get(reg, kParameterAccess, record, 10), 10);
  EXPECT_EQ(LoadBE16(record + 6), 179u);
  EXPECT_EQ(LoadBE16(record + 8), 100u);
  // 0x0140 is 320. The record has the right size, so the refusal is about its content:
  // kPmlBadValue, not kPmlBadSize.
  BYTE past[10] = {0, 0, 0, 0, 0, 2, 0x01, 0x40, 0, 1};  // parameter 320
  EXPECT_EQ(Set(reg, kParameterAccess, past, kPmlBinary, 10), kPmlBadValue);
}

TEST_F(ObjectsTest, LeavingFactoryModeUnlessStuck) {
  DWORD reg = Register();
  Script("put 1.1.2.44 0x7E");
  // Writes 33 to parameter 251. The set returns 10 whether or not the mode is left, so only bit
  // 0x10 of the status object tells the two cases apart.
  BYTE leave[10] = {0, 0, 0, 0, 0, 2, 0, 251, 0, 33};
  Script("factory stuck");
  EXPECT_EQ(Set(reg, kParameterAccess, leave, kPmlBinary, 10), 10);
  EXPECT_EQ(GetNumber(reg, kConfigStatus) & 0x10, 0x10u);
  Script("factory free");
  EXPECT_EQ(Set(reg, kParameterAccess, leave, kPmlBinary, 10), 10);
  // 0x7E without bit 0x10 is 0x6E; the other bits keep what the script put there.
  EXPECT_EQ(GetNumber(reg, kConfigStatus), 0x6Eu);
}

TEST_F(ObjectsTest, ScriptedBusyAndSlowObjects) {
  // The elapsed time below is taken from the same root clock, so its 3000 ms are scaled time and
  // not wall time.
  ASSERT_TRUE(SetRootClockScale(100.0));
  DWORD reg = Register();
  // The trailing 2 is how often the fault strikes: two sets get kPmlNotNow, and the third goes
  // through.
  Script("fault pml set 1.3.7.1.9 -12 2");
  DWORD value = 1;
  EXPECT_EQ(Set(reg, kCountry, &value, kPmlInteger, 4), kPmlNotNow);
  EXPECT_EQ(Set(reg, kCountry, &value, kPmlInteger, 4), kPmlNotNow);
  EXPECT_EQ(Set(reg, kCountry, &value, kPmlInteger, 4), 4);
  Script("delay pml 1.3.7.1.9 10000");
  BYTE out[4];
  std::uint64_t start = RootClockMilliseconds();
  EXPECT_EQ(Get(reg, kCountry, out, 4), kPmlTimeout);
  // Only a lower bound is checked. The read must wait at least 3000 ms before giving up, although
  // the object would take 10000 to answer.
  EXPECT_GE(RootClockMilliseconds() - start, 3000u);
}

}  // namespace
}  // namespace lumaro::device::test
