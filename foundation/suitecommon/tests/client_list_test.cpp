/*
 * Checks client lists by their raw bytes as well as through their calls: a list is a 26-byte
 * header followed by 56-byte entries in one block of a shared area. SetUp creates that area and
 * names it the carrier's before a test makes a list, since the list functions find their area
 * through the carrier. The tests then lock the same block through area_ to compare what the calls
 * wrote.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/suitecommon/suitecommon.h"
#include "platform/blockmem/blockmem.h"
#include "platform/testing/test_root.h"

namespace {

class ClientLists : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    area_ = memCreateSharedArea(0x10000, "SUITECOMMONTEST", 0xC10002, nullptr);
    ASSERT_NE(area_, 0u);
    SetCommonCarrier(nullptr, area_);
  }
  void TearDown() override { memReleaseSharedArea(area_); }

  // Copies the bytes out so that the lock is gone before the next list call. The handle must lock
  // and n must lie within the block.
  std::vector<std::uint8_t> Bytes(DWORD block, std::size_t n) {
    auto* p = static_cast<std::uint8_t*>(memLockBlock(area_, block));
    std::vector<std::uint8_t> out(p, p + n);
    memUnlockBlock(area_, block);
    return out;
  }

  DWORD area_ = 0;
};

TEST_F(ClientLists, LayOutTheirHeaderAndEntriesFieldByField) {
  ClientList list = NewClientList("devgate");
  ASSERT_NE(list, 0u);
  // 306 = 26 + 5 * 56: a new list already has room for five entries.
  EXPECT_EQ(lumaro::BlockSize(area_, list), 306u);
  ASSERT_EQ(AddClient(list, 0x11223344u, "homebase", 0), 0);
  auto b = Bytes(list, 26 + 56);
  // Three little-endian words come first: 1 entry, capacity 5, entry size 0x38 = 56. The name
  // starts at offset 6 and is zero-filled up to offset 26.
  std::vector<std::uint8_t> header = {0x01, 0x00, 0x05, 0x00, 0x38, 0x00, 'd', 'e', 'v', 'g', 'a', 't', 'e'};
  header.resize(26, 0);
  EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.begin() + 26), header);
  std::vector<std::uint8_t> entry = {0x44, 0x33, 0x22, 0x11, 'h', 'o', 'm', 'e', 'b', 'a', 's', 'e'};
  entry.resize(56, 0);
  EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 26, b.end()), entry);
}

TEST_F(ClientLists, AnEntrysOwningProcessIsItsFirstReservedWordAndOnlyWhenSet) {
  ClientList list = NewClientList("LockObjectClients");
  AddClient(list, 7, "ActiveUI", 0);
  AddClient(list, 8, "ActiveUI", 0);
  EXPECT_EQ(ClientProcess(list, 7), 0u) << "an entry nobody claimed";
  SetClientProcess(list, 8, 0x01020304);
  SetClientProcess(list, 99, 5);  // no such entry: nothing changes
  EXPECT_EQ(ClientProcess(list, 8), 0x01020304u);
  EXPECT_EQ(ClientProcess(list, 99), 0u);
  auto b = Bytes(list, 26 + 2 * 56);
  std::vector<std::uint8_t> entry = {0x08, 0x00, 0x00, 0x00, 'A', 'c', 't', 'i', 'v', 'e', 'U', 'I'};
  entry.resize(56, 0);
  // The process id sits at offset 48 of the entry, low byte first, so 0x01020304 is stored as 04
  // 03 02 01. Client 8 was added second, hence the start at 26 + 56.
  entry[48] = 0x04;
  entry[49] = 0x03;
  entry[50] = 0x02;
  entry[51] = 0x01;
  EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 26 + 56, b.end()), entry);
  RemoveClient(list, 7);
  EXPECT_EQ(ClientProcess(list, 8), 0x01020304u) << "the word moves with its entry";
}

TEST_F(ClientLists, TheSixthClientGrowsTheListAndKeepsItsHandle) {
  ClientList list = NewClientList("grow");
  // AddClient returns the new entry's index, so ids 1 to 5 give 0 to 4 and fill the first
  // capacity.
  for (DWORD id = 1; id <= 5; ++id) EXPECT_EQ(AddClient(list, id, "c", 0), static_cast<short>(id - 1));
  EXPECT_EQ(AddClient(list, 6, "sixth", 0), 5);
  EXPECT_EQ(lumaro::BlockSize(area_, list), 26u + 56u * 10u);
  auto b = Bytes(list, 6);
  EXPECT_EQ(b[0], 6);   // entries
  EXPECT_EQ(b[2], 10);  // capacity
  std::vector<DWORD> ids;
  // The lambda captures nothing, as it must convert to a plain ClientEnumProc; the vector travels
  // through the LPARAM instead.
  EnumClients(list, [](DWORD id, LPCSTR, LPARAM user) {
    reinterpret_cast<std::vector<DWORD>*>(user)->push_back(id);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&ids));
  EXPECT_EQ(ids, (std::vector<DWORD>{1, 2, 3, 4, 5, 6}));
}

TEST_F(ClientLists, RemovingKeepsOrderAndAnUnknownIdChangesNothing) {
  ClientList list = NewClientList("remove");
  AddClient(list, 10, "a", 0);
  AddClient(list, 20, "b", 0);
  AddClient(list, 30, "c", 0);
  auto before = Bytes(list, 306);
  EXPECT_EQ(RemoveClient(list, 99), 0);
  EXPECT_EQ(Bytes(list, 306), before);
  RemoveClient(list, 10);
  auto* p = static_cast<BYTE*>(memLockBlock(area_, list));
  // With id 10 gone from the front, 20 moves from index 1 to 0 and 30 from 2 to 1.
  EXPECT_EQ(FindClientIndex(p, 306, 20), 0);
  EXPECT_EQ(FindClientIndex(p, 306, 30), 1);
  EXPECT_EQ(FindClientIndex(p, 306, 10), -1);
  memUnlockBlock(area_, list);
}

TEST_F(ClientLists, NamesAreCutAndEnumerationStopsOnZero) {
  ClientList list = NewClientList("a list name longer than nineteen");
  std::string long_name(45, 'n');
  AddClient(list, 1, long_name.c_str(), 0);
  AddClient(list, 2, "two", 0);
  std::string seen;
  // The callback returns FALSE on the first entry, so "two" is never visited and the result is 1.
  EXPECT_EQ(EnumClients(list, [](DWORD, LPCSTR name, LPARAM user) {
    *reinterpret_cast<std::string*>(user) = name;
    return FALSE;
  }, reinterpret_cast<LPARAM>(&seen)), 1);
  // An entry's name takes the 40 bytes after its 4-byte id: 45 characters are cut to 39 and a
  // null.
  EXPECT_EQ(seen, std::string(39, 'n'));
  auto b = Bytes(list, 26);
  // The list name has 20 bytes, offsets 6 to 25, so 19 characters remain, the last one a space.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 6)), "a list name longer ");

  DestroyClientList(list);
  EXPECT_EQ(memLockBlock(area_, list), nullptr);
}

}  // namespace
