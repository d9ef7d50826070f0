// The list readers and writers of the cache file's numbered sections, and
// the speed-dial synchronisation rule, on INI fixtures.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "devgate/parm/parm_cache.h"
#include "devgate/parm/parm_lists.h"
#include "devgate/parm/parm_speed_dials.h"
#include "platform/base/byte_order.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace devgate::test {
namespace {

constexpr const char* kFile = "C:\\Lumaro\\DEV_1.INI";

class ParmListsTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override { std::filesystem::create_directories(root_.HostPath("C:\\Lumaro")); }
  void TearDown() override {
    if (holder_.block) GlobalFree(holder_.block);
  }
  static void Put(const char* section, const char* key, const char* value) {
    WritePrivateProfileString(section, key, value, kFile);
  }
  static std::string Get(const char* section, const char* key) {
    char text[256] = "";
    GetPrivateProfileString(section, key, "", text, sizeof text, kFile);
    return text;
  }
  // The holder's list as bytes.
  std::vector<std::uint8_t> Bytes() const {
    auto* p = static_cast<const std::uint8_t*>(GlobalLock(holder_.block));
    std::vector<std::uint8_t> out(p, p + GlobalSize(holder_.block));
    GlobalUnlock(holder_.block);
    return out;
  }
  // The {number, value} pairs of the holder's parameter list.
  std::vector<std::pair<int, int>> Pairs() const {
    std::vector<std::uint8_t> b = Bytes();
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < static_cast<SHORT>(lumaro::LoadLE16(&b[2])); ++i)
      out.emplace_back(lumaro::LoadLE16(&b[6 + 4 * i]), lumaro::LoadLE16(&b[8 + 4 * i]));
    return out;
  }
  ParmListHolder holder_{};
};

using PairList = std::vector<std::pair<int, int>>;

TEST_F(ParmListsTest, AParameterSectionReadsSortedByNumberWithinItsRoom) {
  Put("Cfg Parms", "LastUpdate", "1234");
  Put("Cfg Parms", "2", "30");
  Put("Cfg Parms", "0", "10");
  Put("Cfg Parms", "1", "20,21");
  Put("Cfg Parms", "9", "90");  // five keys: 9 lies beyond the room
  EXPECT_EQ(ParmReadList(&holder_, "", 0, "Cfg Parms", kFile), 3);
  EXPECT_EQ(holder_.last_update, 1234u);
  EXPECT_EQ(Pairs(), (PairList{{0, 10}, {1, 21}, {2, 30}})) << "no limits: the last number of a value";
  std::vector<std::uint8_t> b = Bytes();
  EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.begin() + 6), (std::vector<std::uint8_t>{2, 0, 3, 0, 4, 0}));
  GlobalFree(holder_.block);
  holder_ = {};

  Put("Other", "1", "5");
  Put("Other", "2", "6");
  Put("Other", "3", "7");
  EXPECT_EQ(ParmReadList(&holder_, "", 0, "Other", kFile), 0) << "a section without parameter 0";
  EXPECT_EQ(Pairs(), (PairList{{1, 5}, {2, 6}}));
  GlobalFree(holder_.block);
  holder_ = {};
  EXPECT_EQ(ParmReadList(&holder_, "", 0, "Missing", kFile), kVdiNoSection);
  EXPECT_EQ(holder_.block, nullptr);
}

TEST_F(ParmListsTest, TheDependenciesRowLimitsColumnAndCount) {
  for (int i = 0; i < 60; ++i) Put("Cfg Parms", std::to_string(i).c_str(), (std::to_string(i) + " " + std::to_string(100 + i) + " 7").c_str());
  Put("Dependencies", "1", "A.01.00, 0, 5, 3, 4");
  Put("Dependencies", "2", " * , 0, 999, 2, 50");
  struct Case {
    const char* what;
    const char* firmware;
    WORD board;
    DWORD limits;
    int count;
    int value_of_1;
  } cases[] = {
      {"the any-firmware row", "B.02.00", 999, (50u << 16) | 2, 50, 101},
      {"the firmware's own row first", "a.01.00", 5, (4u << 16) | 3, 4, 7},
      {"the board above the own row's range", "A.01.00", 6, (50u << 16) | 2, 50, 101},
      {"past every row's range", "B.02.00", 1000, 0xFFFFFFFFu, 60, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParmReadDependencies(c.firmware, c.board, kFile), c.limits) << c.what;
    ASSERT_EQ(ParmReadList(&holder_, c.firmware, c.board, "Cfg Parms", kFile), c.count) << c.what;
    EXPECT_EQ(Pairs()[1], std::make_pair(1, c.value_of_1)) << c.what;
    GlobalFree(holder_.block);
    holder_ = {};
  }
  EXPECT_EQ(ParmReadList(&holder_, "", 999, "Cfg Parms", kFile), 60) << "no firmware text: no row consulted";
  // A row with zeros sets no limits; the search ends at the first missing key.
  Put("Dependencies", "1", "*, 0, 999, 0, 0");
  EXPECT_EQ(ParmReadDependencies("X", 1, kFile), 0xFFFFFFFFu);
  Put("Dependencies", "1", nullptr);
  EXPECT_EQ(ParmReadDependencies("X", 1, kFile), 0xFFFFFFFFu) << "row 2 is not reached past a missing row 1";
}

TEST_F(ParmListsTest, WritingPutsEntriesUnderTheirPositions) {
  std::uint8_t record[6 + 8] = {2, 0, 2, 0, 4, 0};
  lumaro::StoreLE16(record + 6, 5);
  lumaro::StoreLE16(record + 8, 55);
  lumaro::StoreLE16(record + 10, 3);
  lumaro::StoreLE16(record + 12, 33);
  auto* list = reinterpret_cast<ParmListHeader*>(record);
  EXPECT_EQ(ParmSortList(list), 2);
  EXPECT_EQ(lumaro::LoadLE16(record + 6), 3);
  EXPECT_EQ(lumaro::LoadLE16(record + 8), 33);
  ASSERT_EQ(ParmWriteList(list, "Cfg Parms", kFile), 0);
  EXPECT_EQ(Get("Cfg Parms", "LastUpdate"), "0");
  EXPECT_EQ(Get("Cfg Parms", "0"), "33") << "parameter 3 goes under its position";
  EXPECT_EQ(Get("Cfg Parms", "1"), "55");
  Put("Cfg Parms", "LastUpdate", "99");
  ASSERT_EQ(ParmWriteList(list, "Cfg Parms", kFile), 0);
  EXPECT_EQ(Get("Cfg Parms", "LastUpdate"), "99") << "a present stamp stays";
  EXPECT_EQ(ParmWriteList(nullptr, "Cfg Parms", kFile), kVdiBadParameter);
  EXPECT_EQ(ParmWriteList(list, nullptr, kFile), kVdiBadParameter);
  EXPECT_EQ(ParmSortList(nullptr), 0);
}

TEST_F(ParmListsTest, TheUpdateNumberMaySwitchToTheFirmwaresSection) {
  Put("Cfg Parms", "RevUpdateNum", "3");
  Put("Cfg Parms, FW Rev: A.02", "RevUpdateNum", "261");
  char section[64] = "Cfg Parms";
  EXPECT_EQ(ParmRevUpdateNum(kFile, "A.01", section, sizeof section), 3);
  EXPECT_STREQ(section, "Cfg Parms");
  EXPECT_EQ(ParmRevUpdateNum(kFile, "A.02", section, sizeof section), 5) << "cut to a byte";
  EXPECT_STREQ(section, "Cfg Parms, FW Rev: A.02");
  char none[16] = "Nothing";
  EXPECT_EQ(ParmRevUpdateNum(kFile, "A.01", none, sizeof none), 0);
}

TEST_F(ParmListsTest, StringSectionsTurnTheirEscapes) {
  Put("LCD Strings", "LastUpdate", "7");
  Put("LCD Strings", "0", "\"Line\\none\\tTab\\e\\\\ \\q\"");
  Put("LCD Strings", "2", std::string(60, 'x').c_str());
  Put("LCD Strings", "9", "beyond");
  ASSERT_EQ(ParmReadStringList(&holder_, "LCD Strings", kFile), 0);
  EXPECT_EQ(holder_.last_update, 7u);
  std::vector<std::uint8_t> b = Bytes();
  ASSERT_EQ(b.size(), 6u + 4 * 53);
  EXPECT_EQ(lumaro::LoadLE16(&b[2]), 2) << "the keys read";
  EXPECT_EQ(lumaro::LoadLE16(&b[4]), 53);
  auto text = [&](int k) { return std::string(reinterpret_cast<const char*>(&b[6 + 53 * k + 2])); };
  EXPECT_EQ(lumaro::LoadLE16(&b[6 + 53 * 3]), 3);
  EXPECT_EQ(text(0), "Line\none\tTab\x1B\\ \\q");
  EXPECT_EQ(text(1), "");
  EXPECT_EQ(text(2), std::string(50, 'x'));
  EXPECT_EQ(text(3), "");
  GlobalFree(holder_.block);
  holder_ = {};
  EXPECT_EQ(ParmReadStringList(&holder_, "Missing", kFile), kVdiNoSection);
}

TEST_F(ParmListsTest, AScanMapTableNeedsAll729Values) {
  for (int i = 0; i < 729; ++i) Put("ScanMapTable2", std::to_string(i).c_str(), i == 1 ? "0xDEADBEEF" : "1F");
  ASSERT_EQ(ParmReadScanMapTable(&holder_, kFile, 2), 729);
  std::vector<std::uint8_t> b = Bytes();
  ASSERT_EQ(b.size(), 6u + 2918);
  EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.begin() + 8), (std::vector<std::uint8_t>{2, 0, 1, 0, 0x66, 0x0B, 1, 0}));
  EXPECT_EQ(lumaro::LoadLE32(&b[8]), 0x1Fu);
  EXPECT_EQ(lumaro::LoadLE32(&b[12]), 0xDEADBEEFu);
  GlobalFree(holder_.block);
  holder_ = {};
  Put("ScanMapTable2", "728", nullptr);
  EXPECT_EQ(ParmReadScanMapTable(&holder_, kFile, 2), kVdiIncomplete);
  EXPECT_EQ(holder_.block, nullptr);
  EXPECT_EQ(ParmReadScanMapTable(&holder_, kFile, 3), kVdiIncomplete);
}

// A device list of `count` empty speed-dial entries.
std::vector<std::uint8_t> DeviceSpeedDials(int count) {
  std::vector<std::uint8_t> list(6 + 73 * static_cast<std::size_t>(count), 0);
  list[0] = 2;
  lumaro::StoreLE16(&list[2], static_cast<WORD>(count));
  lumaro::StoreLE16(&list[4], 73);
  for (int i = 0; i < count; ++i) {
    lumaro::StoreLE16(&list[6 + 73 * i], static_cast<WORD>(i));
    list[6 + 73 * i + 3] = 17;
    list[6 + 73 * i + 21] = 51;
  }
  return list;
}

TEST_F(ParmListsTest, AnEntryTheDeviceDroppedRoundTripsAsDeleted) {
  Put("Speed Dials", "3", "1,0,\"Bob\",\"555-0199\"");
  Put("Speed Dials", "5", "1,4,\"Kept\",\"1\"");  // beyond the device's count
  std::vector<std::uint8_t> device = DeviceSpeedDials(5);
  // Device entry 1 has a number the cache lacks.
  std::memcpy(&device[6 + 73 + 4], "Al", 2);
  std::memcpy(&device[6 + 73 + 22], "42", 2);
  ASSERT_EQ(ParmMergeSpeedDials(kFile, device.data(), device.size()), 0);
  EXPECT_EQ(Get("Speed Dials", "3"), "1,-1,\"Bob\",\"(deleted)\"");
  EXPECT_EQ(Get("Speed Dials", "1"), "1,0,\"Al\",\"42\"");
  EXPECT_EQ(Get("Speed Dials", "5"), "1,4,\"Kept\",\"1\"");
  // The single entry keeps what the line says; the whole list shows it empty.
  VdiDialCode code{};
  ASSERT_EQ(ParmGetDialCode(3, kFile, &code), 0);
  LONG tag = code.tag;
  EXPECT_EQ(tag, -1);
  EXPECT_STREQ(reinterpret_cast<char*>(code.number), "(deleted)");
  ASSERT_GE(ParmReadSpeedDials(&holder_, kFile), 3);
  std::vector<std::uint8_t> b = Bytes();
  ASSERT_EQ(b.size(), 7306u);
  const std::uint8_t* three = &b[6 + 73 * 3];
  EXPECT_EQ(lumaro::LoadLE16(three), 3);
  EXPECT_EQ(three[4], 0) << "no name";
  EXPECT_EQ(three[22], 0) << "no number";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[6 + 73 + 22])), "42");
  // A second merge finds nothing to change: the deleted entry stays.
  ASSERT_EQ(ParmMergeSpeedDials(kFile, device.data(), device.size()), 0);
  EXPECT_EQ(Get("Speed Dials", "3"), "1,-1,\"Bob\",\"(deleted)\"");
}

}  // namespace
}  // namespace devgate::test
