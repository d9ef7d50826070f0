// Clients in one process, with a window of this process standing for the
// device manager program.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "devgate/tests/devgate_fixture.h"

namespace devgate::test {
namespace {

constexpr DWORD kCallerId = 0x4321;

class ClientsTest : public DevgateTest {
 protected:
  void SetUp() override {
    DevgateTest::SetUp();
    manager_ = std::make_unique<FakeManager>();
    ASSERT_EQ(vdiInitialize(kCallerId, manager_->hwnd(), 0), 0);
  }
  void TearDown() override {
    vdiTerminate(kCallerId);
    manager_.reset();
  }
  std::vector<Posted> CountMessages() {
    std::vector<Posted> out;
    for (const Posted& p : manager_->Received())
      if (p.msg == WM_VDI_USEAGECOUNT) out.push_back(p);
    return out;
  }
  std::unique_ptr<FakeManager> manager_;
};

TEST_F(ClientsTest, RegistrationAndUnregistrationTellTheManagerTheCount) {
  auto block = GlobalBlockView();
  DWORD old = block->Word(kClientCountAt);
  VdiClient client = vdiRegisterClient("Clients test", 0);
  ASSERT_NE(client, 0u);
  EXPECT_EQ(block->Word(kClientCountAt), old + 1);
  EXPECT_EQ(vdiUnregisterClient(client), 0);
  EXPECT_EQ(block->Word(kClientCountAt), old);
  auto posted = CountMessages();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].lparam, static_cast<LPARAM>(MAKELONG(old, old + 1)));
  EXPECT_EQ(posted[1].lparam, static_cast<LPARAM>(MAKELONG(old + 1, old)));
  EXPECT_EQ(posted[0].wparam, 1u) << "the default shutdown delay";

  // A handle that is no longer a client changes nothing.
  EXPECT_EQ(vdiUnregisterClient(client), 0);
  EXPECT_EQ(vdiUnregisterClient(0), 0);
  EXPECT_EQ(block->Word(kClientCountAt), old);
  EXPECT_EQ(CountMessages().size(), 2u);
}

TEST_F(ClientsTest, TheManagerGetsTheShutdownDelayOfTheDebugSettings) {
  WriteProductIni("[Debug]\nwShutdownDelay=7\n");
  // The settings are read at the process start, which this process ran in SetUp.
  vdiTerminate(kCallerId);
  ASSERT_EQ(vdiInitialize(kCallerId, manager_->hwnd(), 0), 0);
  VdiClient client = vdiRegisterClient("delay", 0);
  vdiUnregisterClient(client);
  auto posted = CountMessages();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[1].wparam, 7u);
}

TEST_F(ClientsTest, ClientInformationAndItsRecordSize) {
  SetRegDefaultDevID(17);
  VdiClient client = vdiRegisterClient("info", 0);
  ASSERT_NE(client, 0u);
  VdiClientInfo info;
  std::memset(&info, 0xAB, sizeof info);
  info.size = 899;
  EXPECT_EQ(vdiGetClientInfo(client, &info), kVdiBadParameter);
  DWORD device = info.device;  // a field of a record without gaps, read into place first
  EXPECT_EQ(device, 0xABABABABu) << "a wrong size changes nothing";
  EXPECT_EQ(vdiGetClientInfo(client, nullptr), kVdiBadParameter);
  EXPECT_EQ(vdiGetClientInfo(0, &info), kVdiBadClient);
  info.size = kVdiClientInfoSize;
  ASSERT_EQ(vdiGetClientInfo(client, &info), 0);
  device = info.device;
  EXPECT_EQ(device, 17u) << "bound to the default device";
  VdiStatusRecord status;
  std::memcpy(&status, &info.status, sizeof status);
  EXPECT_EQ(status.code, 0);
  EXPECT_STREQ(status.text, "(0) Unassigned error string");
  EXPECT_GT(status.time, 0);
  EXPECT_EQ(info.device_record[0], 0xAB) << "no device record: the device data is left alone";
  vdiUnregisterClient(client);
  EXPECT_EQ(vdiGetClientInfo(client, &info), kVdiBadClient);
}

TEST_F(ClientsTest, LocksCheckTheHandleAndLockNothing) {
  VdiClient client = vdiRegisterClient("locks", 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(vdiLockDevice(client, 0), 0);
  EXPECT_EQ(vdiIsDeviceLocked(client, 0), 0);
  EXPECT_EQ(vdiDevIsLocked(client, 0), 0);
  EXPECT_EQ(vdiUnlockDevice(client), 0);
  EXPECT_EQ(vdiGetLockInfo(client, 0), 0);
  EXPECT_EQ(vdiDevGetLockInfo(client, 0), 0);
  EXPECT_EQ(vdiGetLockClient(client, 1, 2, 3), client);
  EXPECT_EQ(vdiLockDevice(0, 0), kVdiBadClient);
  EXPECT_EQ(vdiUnlockDevice(0x12345678), kVdiBadClient);
  EXPECT_EQ(vdiIsDeviceLocked(0, 0), 0);
  EXPECT_EQ(vdiGetLockClient(0, 0, 0, 0), 0u);
  EXPECT_EQ(vdiSetTrapEventMsg(1, 2, 3, 4, 5), 0);
  EXPECT_EQ(vdiMLCCompareDevID(1, 2, 3, 4), 0);
  EXPECT_EQ(vdiPMLMakeSetXferSyntax(1, 2, 3, 4, 5, 6, 7), 0);
  vdiUnregisterClient(client);
  EXPECT_EQ(vdiLockDevice(client, 0), kVdiBadClient) << "an unregistered handle";
}

TEST_F(ClientsTest, InitializeOnceAndTerminateOnlyForItsCaller) {
  auto block = GlobalBlockView();
  FakeManager other;
  EXPECT_EQ(vdiInitialize(99, other.hwnd(), 0), 1);
  EXPECT_EQ(HWND::FromValue(block->Word(kManagerWindowAt)), manager_->hwnd()) << "the window stays";
  EXPECT_EQ(vdiGetDebugWnd(), manager_->hwnd());
  EXPECT_EQ(vdiTerminate(99), 1);
  EXPECT_EQ(block->Word(kCallerIdAt), kCallerId);
  EXPECT_EQ(vdiTerminate(kCallerId), 0);
  EXPECT_EQ(block->Word(kCallerIdAt), 0u);
  EXPECT_EQ(block->Word(kManagerWindowAt), 0u);
  EXPECT_EQ(block->Word(kStartFlagAt), 0u);
  EXPECT_EQ(vdiTerminate(kCallerId), 1) << "terminated already";
}

TEST_F(ClientsTest, ClientsFindTheirIniFiles) {
  SetRegDefaultDevID(3);
  HKEY devices = OpenRegistryPath(kRegDevices, 0), key;
  RegCreateKeyEx(devices, "3", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  SetSimpleRegString(key, "DevIniFile", "C:\\Data\\DEV_1.INI");
  RegCloseKey(key);
  RegCloseKey(devices);
  VdiClient client = vdiRegisterClient("ini", 0);
  char path[MAX_PATH] = "unchanged";
  EXPECT_EQ(vdiGetProdIniFileName(client, path, sizeof path), static_cast<int>(std::strlen(kProdInfo)));
  EXPECT_STREQ(path, kProdInfo);
  EXPECT_EQ(vdiGetProdIniFileName(client, path, 8), 7);
  EXPECT_STREQ(path, "C:\\Prog");
  EXPECT_EQ(vdiGetDevIniFileName(client, path, sizeof path), 17);
  EXPECT_STREQ(path, "C:\\Data\\DEV_1.INI");
  std::strcpy(path, "unchanged");
  EXPECT_EQ(vdiGetDevIniFileName(0, path, sizeof path), 0);
  EXPECT_STREQ(path, "unchanged") << "a bad handle leaves the buffer";
  vdiUnregisterClient(client);
}

}  // namespace
}  // namespace devgate::test
