// The PML module: the object table, reads and sets by index against the
// simulated device, the value cache off line, change reports into the
// client's trap buffer, resolutions and pen identifiers.
#include <cstring>
#include <string>
#include <vector>

#include "devgate/tests/device_client_fixture.h"
#include "platform/user/modal_loop.h"

namespace devgate::test {
namespace {

constexpr UINT kObjectMessage = 1135;
constexpr const char* kCacheFile = "C:\\Lumaro\\Data\\DEV_1.INI";

std::vector<BYTE> EntryBytes(DWORD index) {
  PmlObjectEntry entry{};
  EXPECT_EQ(vdiPMLGetOIInfo(index, &entry), 0) << index;
  const auto* bytes = reinterpret_cast<const BYTE*>(&entry);
  return std::vector<BYTE>(bytes, bytes + sizeof entry);
}

TEST(ObjectTableTest, EntriesAsTheTableLaysThemOut) {
  struct Case {
    DWORD index;
    std::vector<BYTE> bytes;
  } cases[] = {
      {1, {0x01, 0x00, 0x00, 0x00, 0x50, 0x00, 0x04, 1, 1, 3, 2, 0, 0, 0, 0, 0, 0}},
      {4, {0x04, 0x00, 0x00, 0x00, 0x90, 0x01, 0x05, 1, 1, 1, 15, 0, 0, 0, 0, 0, 0}},
      {17, {0x11, 0x00, 0x00, 0x00, 0x82, 0x00, 0x04, 1, 1, 2, 20, 2, 1, 1, 0, 0, 0}},
      {65, {0x41, 0x00, 0x03, 0x00, 0x08, 0x00, 0x05, 1, 4, 2, 1, 1, 0, 0, 0, 0, 0}},
      {87, {0x57, 0x00, 0x40, 0x00, 0x02, 0x00, 0x01, 1, 2, 2, 1, 12, 0, 0, 0, 0, 0}},
      {161, {0xA1, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x05, 1, 1, 1, 23, 0, 0, 0, 0, 0, 0}},
      {174, {0xAE, 0x00, 0x00, 0x00, 0x04, 0x00, 0x02, 1, 4, 2, 1, 14, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(EntryBytes(c.index), c.bytes) << "index " << c.index;
  PmlObjectEntry entry{};
  EXPECT_EQ(vdiPMLGetOIInfo(0, &entry), -788);
  EXPECT_EQ(vdiPMLGetOIInfo(175, &entry), -788);
  EXPECT_EQ(vdiPMLGetOIInfo(1, nullptr), -266);

  char oid[16];
  EXPECT_EQ(vdiPMLGetOIStr(170, oid, 9), -266);
  std::memset(oid, 0x55, sizeof oid);
  EXPECT_EQ(vdiPMLGetOIStr(170, oid, 10), 0);
  EXPECT_EQ(std::vector<BYTE>(oid, oid + 6), (std::vector<BYTE>{1, 1, 3, 1, 0, 0x55}));
  EXPECT_EQ(vdiPMLGetOIStr(175, oid, 10), -788);
  EXPECT_EQ(oid[0], 0) << "an empty text";
}

TEST(PenIdentifierTest, PenTypesByTheirIdentifier) {
  lumaro::test::TestRoot root;
  EXPECT_EQ(vdiPMLDecodePenIDStr("bellwether_pen_id"), 0x00030067u);
  EXPECT_EQ(vdiPMLDecodePenIDStr("CANDOR_PEN_ID"), 0x00010065u);
  EXPECT_EQ(vdiPMLDecodePenIDStr("INKWELL_PEN_ID"), 0xFFFFFFFFu);
  EXPECT_EQ(vdiPMLDecodePenIDStr(""), 0u);
  EXPECT_EQ(vdiPMLDecodePenIDStr(nullptr), 0u);
}

class ObjectsTest : public DeviceClientTest {
 protected:
  void SetUp() override {
    DeviceClientTest::SetUp();
    PutDeviceOnLineForTest();
    registration_ = vdiPMLRegister(client_, manager_->hwnd(), kObjectMessage);
    ASSERT_NE(registration_, 0u);
  }
  std::string GetText(DWORD index, DWORD capacity, VdiError& result, DWORD& length) {
    std::vector<char> buffer(capacity + 8, 'x');
    BYTE type = 0;
    result = vdiPMLGetObjectValue(client_, index, buffer.data(), capacity, &type, &length);
    return result >= 0 ? std::string(buffer.data()) : "";
  }
  int Reports() {
    int n = 0;
    for (const Posted& p : manager_->Received())
      if (p.msg == kObjectMessage && LOWORD(static_cast<DWORD>(p.lparam)) == 0) ++n;
    return n;
  }
  DWORD registration_ = 0;
};

TEST_F(ObjectsTest, ValuesByIndexInTheCallersForm) {
  VdiError r;
  DWORD length = 0;
  EXPECT_EQ(GetText(2, 80, r, length), "A.01.00") << "firmware revision";
  EXPECT_EQ(r, 7);
  EXPECT_EQ(length, 7u);

  DWORD country = 0;
  BYTE type = 0;
  EXPECT_GE(vdiPMLGetObjectValue(client_, 40, &country, sizeof country, &type, &length), 0);
  EXPECT_EQ(country, 15u);
  EXPECT_EQ(type, kPmlValueInteger);

  char reply[32] = "";
  DWORD reply_length = 0;
  const char service[] = "200001021530000";
  ASSERT_GE(vdiPMLSetObjectValue(client_, 154, service, kPmlValueString, 15, reply, sizeof reply, &reply_length), 0);
  EXPECT_STREQ(reply, service);
  EXPECT_EQ(reply_length, 15u);
  EXPECT_EQ(Script("get 1.1.2.8"), service) << "the device holds the text without its prefix";

  EXPECT_EQ(vdiPMLGetObjectValue(client_, 176, &country, 4, nullptr, nullptr), -788) << "past the table";
  EXPECT_EQ(vdiPMLGetObjectValue(0, 40, &country, 4, nullptr, nullptr), kVdiBadClient);
}

TEST_F(ObjectsTest, OffLineReadsComeFromTheValueCache) {
  const char service[] = "200001021530000";
  ASSERT_GE(vdiPMLSetObjectValue(client_, 154, service, kPmlValueString, 15, nullptr, 0, nullptr), 0);
  std::string cache = ReadRootFile(kCacheFile);
  EXPECT_NE(cache.find("[PML Parms]"), std::string::npos);
  EXPECT_NE(cache.find("154=323030303031303231353330303030"), std::string::npos) << cache;
  EXPECT_NE(cache.find("LastUpdate="), std::string::npos);

  TakeDeviceOffLineForTest();
  VdiError r;
  DWORD length = 0;
  EXPECT_EQ(GetText(154, 32, r, length), service);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(length, 15u);
  GetText(40, 4, r, length);
  EXPECT_EQ(r, -1295) << "country code: not cached";
  GetText(0, 4, r, length);
  EXPECT_EQ(r, -1295);
  // A set while off line is cached and counts as done.
  DWORD value = 9;
  EXPECT_EQ(vdiPMLSetObjectValue(client_, 34, &value, kPmlValueInteger, 4, nullptr, 0, nullptr), 0);
  DWORD cached = 0;
  EXPECT_EQ(vdiPMLGetObjectValue(client_, 34, &cached, 4, nullptr, &length), 0);
  EXPECT_EQ(cached, 9u);
  EXPECT_EQ(Script("get 1.3.7.1.1"), "0") << "nothing reached the device";
}

TEST_F(ObjectsTest, AReportNeverWritesPastTheTrapBuffer) {
  ASSERT_EQ(vdiPMLEnableNotification(client_, 166, 166), 0);
  VdiClientInfo before{};
  before.size = kVdiClientInfoSize;
  ASSERT_EQ(vdiGetClientInfo(client_, &before), 0);
  Script("set 1.2.2.1.32 hex:" + std::string(768 * 2, 'A'));
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return Reports() > 0; }, 20000));

  std::vector<BYTE> value(1024, 0);
  WORD tag = 0;
  DWORD length = 0;
  BYTE type = 0;
  EXPECT_GT(vdiPMLReadTrap(client_, &tag, value.data(), 1000, &length, &type), 0);
  EXPECT_EQ(tag, 166);
  EXPECT_EQ(type, kPmlValueBinary);
  EXPECT_EQ(length, 264u) << "cut to the trap buffer";
  EXPECT_EQ(value[263], 0xAA);
  EXPECT_EQ(value[264], 0) << "nothing copied past the report";
  // The status record follows the trap buffer in the shared client record.
  VdiClientInfo after{};
  after.size = kVdiClientInfoSize;
  ASSERT_EQ(vdiGetClientInfo(client_, &after), 0);
  EXPECT_EQ(std::memcmp(&before.status, &after.status, sizeof before.status), 0);
  EXPECT_EQ(vdiPMLReadTrap(client_, &tag, value.data(), 4, &length, &type), 0) << "none left";
}

TEST_F(ObjectsTest, AStringReportLosesItsPrefix) {
  ASSERT_EQ(vdiPMLEnableNotification(client_, 1, 1), 0);
  Script("set 1.1.3.2 ABCD");
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return Reports() > 0; }, 20000));
  char text[16];
  std::memset(text, 'x', sizeof text);
  WORD tag = 0;
  DWORD length = 0;
  BYTE type = 0;
  EXPECT_GT(vdiPMLReadTrap(client_, &tag, text, 256, &length, &type), 0);
  EXPECT_STREQ(text, "ABCD");
  EXPECT_EQ(length, 4u);
  EXPECT_EQ(vdiPMLDisableNotification(client_, 1), 0);
  EXPECT_EQ(vdiPMLEnableNotification(client_, 177, 1), -788);
}

TEST_F(ObjectsTest, ResolutionsInHostOrderAndTheResolutionRule) {
  PmlResolution r{};
  EXPECT_EQ(vdiPMLGetResolution(client_, 66, &r), -266);
  Script("put 1.4.2.1.1 hex:00C8000000C80000");
  ASSERT_GE(vdiPMLGetResolution(client_, 65, &r), 0);
  EXPECT_EQ(r.horizontal, 200);
  EXPECT_EQ(r.reserved1, 0);
  EXPECT_EQ(r.vertical, 200);
  EXPECT_EQ(r.reserved2, 0);
  PmlResolution wide{600, 0, 300, 0};
  ASSERT_GE(vdiPMLSetResolution(client_, 129, &wide), 0);
  EXPECT_EQ(Script("get 1.5.1.1"), "hex:02580000012C0000");
  EXPECT_EQ(wide.horizontal, 600) << "the caller's record is not changed";

  // Object 130 is set with object 65 at the fixed resolution, which is put back after.
  DWORD unit = 2;
  ASSERT_GE(vdiPMLSetObjectValue(client_, 130, &unit, kPmlValueEnumeration, 2, nullptr, 0, nullptr), 0);
  std::vector<std::string> sets = lumaro::device::SimTranscriptLines("set ");
  ASSERT_GE(sets.size(), 3u);
  auto n = sets.size();
  EXPECT_NE(sets[n - 3].find("oid=1.4.2.1.1"), std::string::npos) << sets[n - 3];
  EXPECT_NE(sets[n - 3].find("00C4000000620000"), std::string::npos) << sets[n - 3];
  EXPECT_NE(sets[n - 2].find("oid=1.5.1.3"), std::string::npos) << sets[n - 2];
  EXPECT_NE(sets[n - 1].find("oid=1.4.2.1.1"), std::string::npos) << sets[n - 1];
  EXPECT_NE(sets[n - 1].find("00C8000000C80000"), std::string::npos) << sets[n - 1];
}

TEST_F(ObjectsTest, ASecondRegistrationClosesTheFirst) {
  DWORD second = vdiPMLRegister(client_, manager_->hwnd(), kObjectMessage);
  ASSERT_NE(second, 0u);
  EXPECT_NE(second, registration_);
  EXPECT_FALSE(lumaro::device::SimTranscriptLines("unregister").empty());
  VdiClientInfo info{};
  info.size = kVdiClientInfoSize;
  ASSERT_EQ(vdiGetClientInfo(client_, &info), 0);
  EXPECT_EQ(lumaro::LoadLE32(reinterpret_cast<const BYTE*>(&info) + kVdiClientInfoRegistration), second);
  vdiPMLUnRegister(client_);
  ASSERT_EQ(vdiGetClientInfo(client_, &info), 0);
  EXPECT_EQ(lumaro::LoadLE32(reinterpret_cast<const BYTE*>(&info) + kVdiClientInfoRegistration), 0u);
}

}  // namespace
}  // namespace devgate::test
