/*
 * Looks up module keys in a product INI written for the test and checks which module comes back:
 * the companion if one is named and loads, otherwise the module passed in. The last test ties this
 * to client lists, where AddClient stores the companion's handle in the entry.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "foundation/suitecommon/suitecommon.h"
#include "platform/base/byte_order.h"
#include "platform/blockmem/blockmem.h"
#include "platform/testing/test_root.h"

namespace {

class Companions : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    // The fourth field of a line names the key of its companion: Scanner leads to Strings, whose
    // own line gives ktestmod. Lonely has no such field, and Broken leads to a library that does
    // not load.
    std::ofstream(root_.HostPath("C:\\Program Files\\Lumaro\\prodinfo.ini"))
        << "[Module File Names]\r\n"
           "Scanner=scanner, dll, C:\\Program Files\\Lumaro, Strings:1\r\n"
           "Strings=ktestmod, dll, C:\\Program Files\\Lumaro\r\n"
           "Lonely=lonely, dll, C:\\Program Files\\Lumaro\r\n"
           "Broken=broken, dll, C:\\Program Files\\Lumaro, Missing:1\r\n"
           "Missing=missing, dll, C:\\Program Files\\Lumaro\r\n";
    area_ = memCreateSharedArea(0x10000, "COMPANIONTEST", 0xC10002, nullptr);
    SetCommonCarrier(carrier_, area_);
  }
  void TearDown() override { memReleaseSharedArea(area_); }
  HMODULE carrier_ = GetModuleHandle(nullptr);
  DWORD area_ = 0;
};

TEST_F(Companions, AKeyWithACompanionNamesAndLoadsIt) {
  char path[MAX_PATH];
  EXPECT_TRUE(GetProdCompanionFileName(carrier_, "Scanner", path, sizeof path));
  // rfind from position 0 can match only at the start, so this tests a prefix and leaves the
  // extension open.
  EXPECT_EQ(std::string(path).rfind("C:\\Program Files\\Lumaro\\ktestmod", 0), 0u) << path;
  HMODULE companion = LoadProdModule(carrier_, "Scanner", 0);
  ASSERT_TRUE(companion);
  EXPECT_NE(companion, carrier_);
  EXPECT_TRUE(GetProcAddress(companion, "AttachCount"));

  // No companion, or one that does not load: the carrier's own module.
  EXPECT_FALSE(GetProdCompanionFileName(carrier_, "Lonely", path, sizeof path));
  char own[MAX_PATH];
  GetModuleFileName(carrier_, own, sizeof own);
  EXPECT_STREQ(path, own);
  EXPECT_EQ(LoadProdModule(carrier_, "Lonely", 0), carrier_);
  EXPECT_EQ(LoadProdModule(carrier_, "Broken", 0), carrier_);
  EXPECT_EQ(LoadProdModule(carrier_, "NoSuchKey", 0), carrier_);
}

TEST_F(Companions, AClientAddedWithFlagOneKeepsTheCompanionOfTheListsName) {
  ClientList list = NewClientList("Scanner");
  // The key looked up is the list's name, "Scanner", not the client's name "with".
  ASSERT_EQ(AddClient(list, 7, "with", kLoadCompanionModule), 0);
  ASSERT_EQ(AddClient(list, 8, "without", 0), 1);
  auto* p = static_cast<const BYTE*>(memLockBlock(area_, list));
  HMODULE companion = LoadProdModule(carrier_, "Scanner", 0);
  // The handle is at offset 44 of an entry, after the 4-byte id and the 40-byte name. The second
  // entry starts 56 bytes later and holds 0, as it was added without the flag.
  EXPECT_EQ(lumaro::LoadLE32(p + 26 + 44), companion.Value());
  EXPECT_EQ(lumaro::LoadLE32(p + 26 + 56 + 44), 0u);
  memUnlockBlock(area_, list);
}

}  // namespace
