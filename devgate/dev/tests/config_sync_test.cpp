// The configuration reset through the synchronization, the periodic
// download of the cache sections that changed, and the speed-dial sync that
// brings the device's list into the cache, against the simulated device.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "devgate/tests/box_answers.h"
#include "devgate/tests/device_client_fixture.h"
#include "devgate/tests/list_records.h"
#include "platform/base/byte_order.h"
#include "platform/kernel/clock.h"
#include "platform/device/mgmtio.h"

namespace devgate::test {
namespace {

using lumaro::device::SimTranscriptLines;

constexpr const char* kCacheFile = "C:\\Lumaro\\Data\\DEV_1.INI";
constexpr const char* kDefinitions = "C:\\Lumaro\\Data\\PIDS_5300.INI";
constexpr const char* kCountryDefaults = "C:\\Lumaro\\Data\\LU15_5300.INI";
constexpr std::size_t kCounters = 940;
constexpr std::size_t kMaxCfgParms = 430;
constexpr std::size_t kFunctions = 72;

std::vector<std::uint8_t> Parms(const std::vector<std::pair<WORD, WORD>>& parms) {
  std::vector<std::uint8_t> entries;
  for (auto [n, v] : parms)
    entries.insert(entries.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                                   static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)});
  return List(static_cast<std::int16_t>(parms.size()), 4, entries);
}

class ConfigSyncTest : public DeviceClientTest {
 protected:
  void SetUp() override {
    DeviceClientTest::SetUp();
    Script("status");
    PutDeviceOnLineForTest();
    view_ = DeviceTableView();
    ASSERT_TRUE(lumaro::SetRootClockScale(200));
    ASSERT_EQ(PMLRegister(0, nullptr, 0, 0, &registration_), 0);
    lumaro::StoreLE32(Record() + 450, registration_);
    Script("put " + Oid(40) + " 15");  // the country of the line interface
    WriteRootFile(kDefinitions, "[Cfg Parms]\n0=0,255\n1=0,255\n2=0,255,C\n");
    WriteRootFile(kCountryDefaults, "[Cfg Parms]\n0=11\n1=12\n2=13\n");
    WritePrivateProfileString("Cfg Parms", "0", "1", kCacheFile);
    WritePrivateProfileString("Cfg Parms", "1", "2", kCacheFile);
    WritePrivateProfileString("Cfg Parms", "2", "70", kCacheFile);
    WritePrivateProfileString("Cfg Parms", "LastUpdate", "1000", kCacheFile);
  }
  void TearDown() override {
    PMLUnRegister(registration_);
    view_.reset();
    DeviceClientTest::TearDown();
  }
  std::uint8_t* Record() { return view_->bytes(); }
  static std::string CacheValue(const char* section, const char* key) {
    char value[256] = "";
    GetPrivateProfileString(section, key, "", value, sizeof value, kCacheFile);
    return value;
  }
  std::unique_ptr<SectionView> view_;
  DWORD registration_ = 0;
};

TEST_F(ConfigSyncTest, AResetSendsTheCountrysDefaultsWithTheCalibrationAndThenTheCache) {
  EXPECT_EQ(vdiParmReset(client_, 0x01), 0);
  // The defaults of the country, with the cached calibration parameter 2 and
  // the speed dial count 179 the library adds, as one "Default Cfg Set".
  WORD dials = static_cast<WORD>((lumaro::LoadLE32(Record() + 618) >> 16) + 1);
  ASSERT_EQ(lumaro::LoadLE16(Record() + 628), 0) << "no fax memory to send";
  ASSERT_EQ(lumaro::LoadLE16(Record() + 690), 0) << "no copy count to send";
  EXPECT_EQ(Script("list 14"), Hex(Parms({{0, 11}, {1, 12}, {2, 70}, {179, dials}})));
  // Then the cache itself, as "Cfg Set".
  EXPECT_EQ(Script("list 7"), Hex(Parms({{0, 1}, {1, 2}, {2, 70}})));
  EXPECT_EQ(SimTranscriptLines("job packet ").size(), 2u);
  // The stamp went into the counters block and the file alike.
  DWORD stamp = lumaro::LoadLE32(Record() + kCounters + 380);
  EXPECT_GT(stamp, 1000u);
  EXPECT_EQ(CacheValue("Cfg Parms", "LastUpdate"), std::to_string(stamp));
  // The service identity is the device number read as a local time.
  std::time_t when = 12345;
  std::tm local{};
  localtime_r(&when, &local);
  char id[32];
  std::snprintf(id, sizeof id, "%04d%02d%02d%02d%02d0", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min);
  EXPECT_EQ(CacheValue("Service Parms", "SrvID"), id);
  EXPECT_NE(Script("get " + Oid(154)).find(id), std::string::npos);
}

TEST_F(ConfigSyncTest, AFullResetWritesTheDefaultsOneByOneAndFetchesTheDevicesParameters) {
  lumaro::StoreLE16(Record() + kMaxCfgParms, 320);  // the cache's three are too few: fetched anew
  Script("list 7 " + Hex(Parms({{0, 21}, {1, 22}, {2, 23}})));
  EXPECT_EQ(vdiParmReset(client_, 0x02), 0);
  EXPECT_FALSE(SimTranscriptLines("cfg.set_dflt 0 11;cfg.set 0 11;").empty());
  EXPECT_FALSE(SimTranscriptLines("cfg.set_dflt 2 13;cfg.set 2 13;").empty()) << "no calibration carried over";
  EXPECT_TRUE(SimTranscriptLines("job packet ").empty()) << "nothing downloaded";
  EXPECT_EQ(Script("param 1"), "12");
  EXPECT_EQ(CacheValue("Cfg Parms", "0"), "21");
  EXPECT_EQ(CacheValue("Cfg Parms", "2"), "23");
}

TEST_F(ConfigSyncTest, AResetWithoutTheDefinitionsFileChangesNothing) {
  std::filesystem::remove(root_.HostPath(kDefinitions));
  BoxAnswers boxes;
  EXPECT_EQ(vdiParmReset(client_, 0x01), -1289);
  ASSERT_EQ(boxes.Headlines(), std::vector<std::string>{"Missing System File"});
  EXPECT_NE(boxes.shown()[0].text.find("PIDS_5300.INI"), std::string::npos) << boxes.shown()[0].text;
  EXPECT_TRUE(SimTranscriptLines("job packet ").empty());
  EXPECT_EQ(CacheValue("Cfg Parms", "LastUpdate"), "1000");
}

TEST_F(ConfigSyncTest, ThePeriodicDownloadSendsTheChangedSections) {
  lumaro::StoreLE16(Record() + kFunctions, 0x02);  // a fax device: speed dials and blocked numbers too
  WritePrivateProfileString("Speed Dials", "4", "1,0,\"Ann\",\"5551234\"", kCacheFile);
  WritePrivateProfileString("Speed Dials", "LastUpdate", "2000", kCacheFile);
  JunkFaxList blocked_numbers{};
  blocked_numbers.header.count = 1;
  std::snprintf(blocked_numbers.number[0], sizeof blocked_numbers.number[0], "666");
  ASSERT_EQ(vdiParmSetJunkFax(client_, &blocked_numbers), 0);  // asks for the periodic download
  EXPECT_EQ(vdiSchdPollForTasks(), 0);
  EXPECT_EQ(Script("list 7"), Hex(Parms({{0, 1}, {1, 2}, {2, 70}})));
  std::string dials = Script("list 5");
  EXPECT_EQ(dials.substr(0, 16), "hex:020064004900") << "all 100 entries";
  EXPECT_NE(dials.find(Hex({'A', 'n', 'n'}).substr(4)), std::string::npos);
  std::string blocked = Script("list 9");
  EXPECT_EQ(blocked.substr(0, 16), "hex:02000A003300") << "ten entries of 51";
  EXPECT_EQ(blocked.substr(16, 6), Hex({'6', '6', '6'}).substr(4));
  EXPECT_EQ(lumaro::LoadLE32(Record() + kCounters + 380), 1000u);
  EXPECT_EQ(lumaro::LoadLE32(Record() + kCounters + 388), 2000u);

  // Only the blocked numbers changed since: only they are sent again.
  std::size_t sent = SimTranscriptLines("job packet ").size();
  EXPECT_EQ(sent, 3u);
  ASSERT_EQ(vdiParmSetJunkFax(client_, &blocked_numbers), 0);
  WritePrivateProfileString("Fax Blocking", "LastUpdate", "1", kCacheFile);  // stamps count in seconds
  EXPECT_EQ(vdiSchdPollForTasks(), 0);
  EXPECT_EQ(SimTranscriptLines("job packet ").size(), sent + 1);
}

// A speed-dial list entry of the device: 73 bytes, the number as text or
// as digit codes.
std::vector<std::uint8_t> DialEntry(WORD entry, const std::string& name, const std::string& text,
                                    const std::vector<std::uint8_t>& digits = {}) {
  std::vector<std::uint8_t> e(73, 0);
  lumaro::StoreLE16(e.data(), entry);
  e[2] = static_cast<std::uint8_t>(digits.size());
  e[3] = 17;
  std::copy(name.begin(), name.end(), e.begin() + 4);
  e[21] = 51;
  if (digits.empty()) std::copy(text.begin(), text.end(), e.begin() + 22);
  else std::copy(digits.begin(), digits.end(), e.begin() + 22);
  return e;
}

TEST_F(ConfigSyncTest, TheSpeedDialSyncBringsTheDevicesListIntoTheCache) {
  std::vector<std::uint8_t> entries;
  for (const auto& e : {DialEntry(0, "Ann", "5551234"), DialEntry(1, "", "", {5, 5, 1}), DialEntry(2, "", "")})
    entries.insert(entries.end(), e.begin(), e.end());
  Script("list 5 " + Hex(List(3, 73, entries)));
  WritePrivateProfileString("Speed Dials", "2", "1,7,\"Bob\",\"5550000\"", kCacheFile);
  WritePrivateProfileString("Speed Dials", "4", "1,8,\"Eve\",\"5559999\"", kCacheFile);

  // A device that keeps no list of its own: nothing is fetched.
  lumaro::StoreLE32(Record() + 614, 0);
  EXPECT_EQ(vdiParmSyncSpeedDials(client_), 0);
  EXPECT_EQ(CacheValue("Speed Dials", "0"), "");

  lumaro::StoreLE32(Record() + 614, 1);  // "FaxOutOfBox"
  Script("job close");  // the device closes the channel halfway
  EXPECT_LT(vdiParmSyncSpeedDials(client_), 0);
  EXPECT_EQ(CacheValue("Speed Dials", "0"), "") << "a failed upload changes nothing";

  Script("job normal");
  EXPECT_EQ(vdiParmSyncSpeedDials(client_), 0);
  EXPECT_EQ(CacheValue("Speed Dials", "0"), "1,0,\"Ann\",\"5551234\"");
  EXPECT_EQ(CacheValue("Speed Dials", "1"), "2,0,,5,5,1");
  EXPECT_EQ(CacheValue("Speed Dials", "2"), "1,-1,\"Bob\",\"(deleted)\"") << "emptied on the device";
  EXPECT_EQ(CacheValue("Speed Dials", "4"), "1,8,\"Eve\",\"5559999\"") << "beyond the device's count";
}

}  // namespace
}  // namespace devgate::test
