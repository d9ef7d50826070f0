// Device information, command strings, parameters, the port test, the
// counters and the Parm module's cache sections, against the simulated
// device.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "devgate/tests/device_client_fixture.h"
#include "platform/device/mgmtio.h"
#include "platform/kernel/clock.h"

namespace devgate::test {
namespace {

using lumaro::device::SimTranscriptLines;

class DeviceCommandsTest : public DeviceClientTest {
 protected:
  std::string CacheFile() {
    char path[MAX_PATH] = "";
    vdiGetDevIniFileName(client_, path, sizeof path);
    return path;
  }
  std::string CacheValue(const char* section, const char* key) {
    char value[256] = "";
    GetPrivateProfileString(section, key, "", value, sizeof value, CacheFile().c_str());
    return value;
  }
};

TEST_F(DeviceCommandsTest, EveryInformationItemAnswersItsRecordField) {
  auto view = DeviceTableView();
  std::uint8_t* r = view->bytes();
  ASSERT_NE(r, nullptr);
  // Each field gets a value of its own, so that an item reading the wrong
  // field shows.
  auto put32 = [&](std::size_t at, DWORD v) { lumaro::StoreLE32(r + at, v); };
  auto put16 = [&](std::size_t at, WORD v) { lumaro::StoreLE16(r + at, v); };
  put16(78, 0x8003); put32(618, 0x110000); put32(622, 0x120000); put16(626, 65); put32(630, 7);
  put16(940 + 6, 47); put16(74, 1); put16(76, 0); put16(662, 600); put16(664, 300); put32(634, 9);
  put16(690, 99); put32(692, 3); put16(666, 2592); put16(668, 7200); put32(610, 1); put32(682, 2);
  put32(686, 0x00C80032); put32(670, 0x800081); put32(614, 5); put16(696, 74); put16(698, 89); put16(700, 93);
  put16(702, 95); put32(704, 0x0A000A); put32(638, 0x320032); put32(650, 0x140014); put32(654, 0x1E001E);
  put32(24, 1); put16(72, 0x0F); put16(658, 50); put16(660, 20); put32(642, 0x10001); put32(646, 0x20002);
  const DWORD expected[43] = {0,        0,        0x8003,  0x110000, 0x120000, 65,   7,    47,   1,    0,
                              12345,    600,      300,     9,        0,        1,    20,   0,    99,   3,
                              0x1C200A20, 1,      2,       47,       0x00C80032, 0x800081, 5, 74, 89, 93,
                              95,       0x0A000A, 0x320032, 0,       0x140014, 0x1E001E, 1,  0x0F, 0, 50,
                              20,       0x10001,  0x20002};
  for (WORD item = 1; item <= 42; ++item) EXPECT_EQ(vdiDevGetInfo(client_, item), expected[item]) << "item " << item;
  EXPECT_EQ(vdiDevGetInfo(client_, 43), 0u);
  EXPECT_EQ(vdiDevGetInfo(client_, 0), 0u);
  EXPECT_EQ(static_cast<LONG>(vdiDevGetInfo(0, 16)), kVdiBadClient);
}

TEST_F(DeviceCommandsTest, ACommandGetsItsReplyAndASilentDeviceTimesOut) {
  Script("panel 7");
  char reply[40] = "junk";
  EXPECT_GT(vdiDevSendUnderwareCmd(0, "fp.getfpid;", reply, sizeof reply), 0);
  EXPECT_STREQ(reply, "7");
  // The reply is cut to the caller's buffer.
  Script("assertion ABCDEFGHIJ");
  char small[5];
  EXPECT_GT(vdiDevSendUnderwareCmd(0, "assert.read;", small, sizeof small), 0);
  EXPECT_STREQ(small, "ABCD");

  ASSERT_TRUE(lumaro::SetRootClockScale(50));
  Script("fault silent 9 1");
  std::strcpy(reply, "junk");
  EXPECT_EQ(vdiDevSendUnderwareCmd(0, "fp.getfpid;", reply, sizeof reply), -528);
  EXPECT_STREQ(reply, "");
}

TEST_F(DeviceCommandsTest, ParametersGoToTheDeviceAndTheCache) {
  WORD value = 1;
  EXPECT_EQ(vdiParmGetInt(client_, 320, &value), -1541);
  EXPECT_EQ(vdiParmSetInt(client_, 320, 1), -1541);
  // Off line: the cached value with -1281; a changed value stamps the
  // section but is not cached.
  EXPECT_EQ(vdiParmGetInt(client_, 5, &value), kVdiOffline);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(vdiParmSetInt(client_, 5, 0), kVdiOffline);
  EXPECT_EQ(CacheValue("Cfg Parms", "LastUpdate"), "");
  EXPECT_EQ(vdiParmSetInt(client_, 5, 9), kVdiOffline);
  EXPECT_NE(CacheValue("Cfg Parms", "LastUpdate"), "");
  EXPECT_EQ(CacheValue("Cfg Parms", "5"), "");

  PutDeviceOnLineForTest();
  EXPECT_GE(vdiParmSetInt(client_, 5, 9), 0);
  EXPECT_EQ(Script("param 5"), "9");
  EXPECT_EQ(CacheValue("Cfg Parms", "5"), "9");
  Script("param 6 1234");
  EXPECT_GE(vdiParmGetInt(client_, 6, &value), 0);
  EXPECT_EQ(value, 1234);
  EXPECT_FALSE(SimTranscriptLines("cfg.get 6;").empty());
}

TEST_F(DeviceCommandsTest, ParametersGoThroughObject161WhenTheProductSaysSo) {
  // The record's customization "PMLCfg" (offset 40), as the product INI sets it.
  lumaro::StoreLE32(DeviceTableView()->bytes() + 40, 1);
  PutDeviceOnLineForTest();
  ASSERT_NE(vdiPMLRegister(client_, manager_->hwnd(), 1135), 0u);
  EXPECT_GE(vdiParmSetInt(client_, 12, 0x1234), 0);
  EXPECT_EQ(Script("param 12"), "4660");
  Script("param 13 77");
  WORD value = 0;
  EXPECT_GE(vdiParmGetInt(client_, 13, &value), 0);
  EXPECT_EQ(value, 77);
  EXPECT_TRUE(SimTranscriptLines("cfg.").empty()) << "no command strings";
  EXPECT_FALSE(SimTranscriptLines("oid=1.1.1.23 type=5 value=000000000000000D0000").empty());
}

struct PassLog {
  std::vector<WORD> kinds;
  int ends = 0;
};

PassLog pass_log;
constexpr DWORD kPassLogUser = 0x5A5A;

BOOL RecordPass(VdiPortTest* test) {
  PassLog* log = test->user == kPassLogUser ? &pass_log : nullptr;
  if (!log) return FALSE;
  if (test->phase == 1) log->kinds.push_back(test->kind);
  if (test->phase == 3) ++log->ends;
  return TRUE;
}

TEST_F(DeviceCommandsTest, ThePortTestRunsEightPassesOfTheFourPatterns) {
  PutDeviceOnLineForTest();
  pass_log = {};
  PassLog& log = pass_log;
  EXPECT_EQ(vdiDevTestPort(client_, 3, 0, RecordPass, kPassLogUser), 0);
  EXPECT_EQ(log.kinds, (std::vector<WORD>{0, 1, 2, 3, 0, 1, 2, 3}));
  EXPECT_EQ(log.ends, 0) << "phase 3 only when the callback supplied the buffers";
  // Without a callback the test compares: a differing byte fails it.
  Script("fault corrupt 6 1 255");  // the last byte of the second pass
  EXPECT_EQ(vdiDevTestPort(client_, 0, 2, nullptr, 0), -265);
}

TEST_F(DeviceCommandsTest, SpeedDialLinesRoundTripThroughTheCacheFile) {
  std::string file = CacheFile();
  WritePrivateProfileString("Speed Dials", "1", "2,0,\"Ann\",5,5,1,2", file.c_str());
  std::string many = "2,3,\"Bob\"";
  for (int i = 0; i < 25; ++i) many += "," + std::to_string(i);
  WritePrivateProfileString("Speed Dials", "2", many.c_str(), file.c_str());
  WritePrivateProfileString("Speed Dials", "3", "7,0,\"X\"", file.c_str());
  VdiDialCode code{};
  ASSERT_EQ(vdiParmGetDialCode(client_, 1, &code), 0);
  EXPECT_STREQ(code.name, "Ann");
  ASSERT_EQ(code.digits, 4);
  EXPECT_EQ(std::vector<BYTE>(code.number, code.number + 5), (std::vector<BYTE>{5, 5, 1, 2, 0}));
  ASSERT_EQ(vdiParmGetDialCode(client_, 2, &code), 0);
  EXPECT_EQ(code.digits, 20);
  LONG tag = code.tag;
  EXPECT_EQ(tag, 3);
  EXPECT_EQ(vdiParmGetDialCode(client_, 3, &code), -1543);
  EXPECT_EQ(vdiParmGetDialCode(client_, 4, &code), -1543);

  VdiDialCode text{};
  text.tag = 5;
  std::strcpy(text.name, "Cy");
  std::strcpy(reinterpret_cast<char*>(text.number), "555-0100");
  ASSERT_EQ(vdiParmSetDialCode(client_, 9, &text), 0);
  EXPECT_EQ(CacheValue("Speed Dials", "9"), "1,5,\"Cy\",\"555-0100\"");
  VdiDialCode back{};
  ASSERT_EQ(vdiParmGetDialCode(client_, 9, &back), 0);
  tag = back.tag;
  EXPECT_EQ(tag, 5);
  EXPECT_STREQ(reinterpret_cast<char*>(back.number), "555-0100");
  // An empty number deletes the key and still stamps the section.
  WritePrivateProfileString("Speed Dials", "LastUpdate", "1", file.c_str());
  VdiDialCode empty{};
  ASSERT_EQ(ParmSetDialCode(file.c_str(), 9, &empty, FALSE), 0);
  EXPECT_EQ(CacheValue("Speed Dials", "9"), "");
  EXPECT_NE(CacheValue("Speed Dials", "LastUpdate"), "1");
}

TEST_F(DeviceCommandsTest, BlockedNumbersAndForwardingKeepTheirKeys) {
  JunkFaxList list{};
  list.header = {2, 0, 3, 51};
  std::strcpy(list.number[0], "111");
  std::strcpy(list.number[1], "222");
  std::strcpy(list.number[2], "333");
  WritePrivateProfileString("Fax Blocking", "7", "\"old\"", CacheFile().c_str());
  ASSERT_EQ(vdiParmSetJunkFax(client_, &list), 0);
  EXPECT_EQ(CacheValue("Fax Blocking", "2"), "\"333\"");
  EXPECT_EQ(CacheValue("Fax Blocking", "7"), "");
  JunkFaxList read{};
  ASSERT_EQ(vdiParmGetJunkFax(client_, &read), 0);
  EXPECT_EQ(read.header.count, 3);
  EXPECT_STREQ(read.number[1], "222");

  FaxForwardTime start{{1, 2, 3, 4, 5, 6}}, stop{{7, 8, 9, 10, 11, 12}}, a{}, b{};
  char number[51];
  EXPECT_EQ(vdiParmGetFaxForward(client_, number, &a, &b), -1548);
  ASSERT_EQ(vdiParmSetFaxForward(client_, "5551234", &start, &stop), 0);
  EXPECT_EQ(CacheValue("Fax Forwarding", "StartTime"), "1, 2, 3, 4, 5, 6");
  ASSERT_EQ(vdiParmGetFaxForward(client_, number, &a, &b), 0);
  EXPECT_STREQ(number, "5551234");
  EXPECT_EQ(b.value[5], 12);
}

TEST_F(DeviceCommandsTest, AResetSendsItsCommandsAndClearsTheCounters) {
  PutDeviceOnLineForTest();
  DWORD registration = 0;
  ASSERT_EQ(PMLRegister(0, nullptr, 0, 0, &registration), 0);
  lumaro::StoreLE32(DeviceTableView()->bytes() + 450, registration);
  Script("param 251 33");  // out of factory mode: configuration status without 0x10
  WritePrivateProfileString("Fax Blocking", "0", "\"1\"", CacheFile().c_str());
  EXPECT_EQ(vdiParmReset(client_, 0x20 | 0x40 | 0x80 | 0x08), 0);
  EXPECT_FALSE(SimTranscriptLines("cfg.clr_bloc 6;").empty());
  EXPECT_FALSE(SimTranscriptLines("faxlog.reset;").empty());
  EXPECT_FALSE(SimTranscriptLines("faxlog.resettr;").empty());
  EXPECT_EQ(CacheValue("Fax Blocking", "0"), "");

  // A usage count reaches the device's block while it is on line.
  EXPECT_EQ(vdiDevUpdatePCCounter(12345, 60, 1), kVdiBadParameter);
  EXPECT_EQ(vdiDevUpdatePCCounter(999, 0, 1), -1284);
  EXPECT_EQ(vdiDevUpdatePCCounter(12345, 2, 5), 0);
  std::string block = Script("get 1.1.1.15");
  // Word 36 (counter 2), little-endian, at hex offset 4 + 2 x 144.
  EXPECT_EQ(block.substr(4 + 2 * 144, 8), "05000000");
  PMLUnRegister(registration);
}

}  // namespace
}  // namespace devgate::test
