// The connection: the device found at the start by its identity, the window
// that watches it, and the client entries that bind a client to a device.
#include <cstring>

#include "devgate/tests/connection_fixture.h"
#include "foundation/objbus/objbus.h"

namespace devgate::test {
namespace {

struct IdentityCase {
  const char* name;
  const char* what;
  const char* sections;
  bool found;
};

class IdentityTest : public ConnectionTest, public ::testing::WithParamInterface<IdentityCase> {
 protected:
  std::string ProductSections() override {
    return std::string("[Product Identity]\nModelID=1\n") + GetParam().sections + "[VDI Settings]\nFWRevision=A.01.00\n";
  }
};

TEST_P(IdentityTest, TheStartInitializesTheDeviceItsIdentityNames) {
  const IdentityCase& c = GetParam();
  HWND window = FindWindow("vdiDevWnd05", nullptr);
  ASSERT_TRUE(window) << "the start makes the device window";
  EXPECT_FALSE(IsWindowVisible(window));
  auto init_result = static_cast<LONG>(DeviceTableView()->Word(4));
  if (c.found) {
    EXPECT_EQ(init_result, 1) << c.what << ": the initialization ran and succeeded";
    EXPECT_EQ(vdiDevOnline(client_), 1) << c.what;
  } else {
    EXPECT_EQ(init_result, 0) << c.what << ": a device not identified is left alone";
  }
}

const IdentityCase kIdentityCases[] = {
    {"Pair", "the IEEE 1284 pair", "IEEE1284MfgID=Corvatek\nIEEE1284ProdID=Lumaro 5300\n", true},
    {"AnyCase", "compared without case", "IEEE1284MfgID=CORVATEK\nIEEE1284ProdID=lumaro 5300\n", true},
    {"Aliases", "the aliases", "IEEE1284MfgID=Other\nIEEE1284ProdID=Lumaro 5300\nIEEE1284MfgAlias=Corvatek\n"
                    "IEEE1284ProdAlias=Lumaro 5300\n", true},
    {"OtherModel", "another model", "IEEE1284MfgID=Corvatek\nIEEE1284ProdID=Lumaro 5310\n", false},
    {"Mixed", "one of each pair", "IEEE1284MfgID=Corvatek\nIEEE1284ProdAlias=Lumaro 5300\n", false},
    {"None", "no identity", "", false},
};
INSTANTIATE_TEST_SUITE_P(Identities, IdentityTest, ::testing::ValuesIn(kIdentityCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectionTest, TheTitleNamesTheModelThePortAndTheConnection) {
  HWND window = DeviceWindow();
  ASSERT_TRUE(window);
  SendMessage(window, 1225, 0, 0);  // a disconnection renews the title
  char title[128] = "";
  GetWindowText(window, title, sizeof title);
  EXPECT_STREQ(title, "Lumaro 5300 model 3 on LPT1 (offline)");
  EXPECT_EQ(vdiDevOnline(client_), 0);
}

TEST_F(ConnectionTest, BindingAClientChecksTheClientTheDeviceAndThePort) {
  EXPECT_EQ(vdiDevConnectDevID(0, 12345), kVdiBadClient);
  EXPECT_EQ(vdiDevReconnect(0), kVdiBadClient);
  EXPECT_EQ(vdiDevOnline(0), 0);
  EXPECT_EQ(vdiDevConnectDevID(client_, 12345), 0) << "already bound";
  EXPECT_EQ(vdiDevConnectDefault(client_), 0) << "0 is the default device, the same";
  EXPECT_EQ(vdiDevConnectDevID(client_, 777), -1284) << "no record";
  EXPECT_EQ(vdiDevConnectPortID(client_, 2), -1290) << "nothing registered on LPT3";
  SetRecordWord(kWindowStateAt, kRetrying);
  SetRecordWord(kConnectionStateAt, 0);
  EXPECT_EQ(vdiDevReconnect(client_), kVdiOffline) << "the window waits for the device's return";
}

TEST_F(ConnectionTest, AModelIdNeedsOneDeviceOrTheFlag) {
  SetRegString(kRegDevice, 23456, "Model", kModel);
  SetRegString(kRegDevice, 23456, "PortID", "1");
  EXPECT_EQ(vdiDevConnectModelID(client_, 1, FALSE), -1291) << "two devices and flag 0";
  EXPECT_EQ(vdiDevConnectModelID(client_, 9, TRUE), 0) << "flag 1 and no device of the model";
}

TEST_F(ConnectionTest, CancellingTasksPulsesTheDevicesSharedObject) {
  ObjRegistration watcher = ObjRegisterObject("CancelActiveTasks", 12345);
  ASSERT_NE(watcher, 0u);
  ASSERT_EQ(ObjSetTrapEventMsg(watcher, OBJ_EVENT_SET, manager_->hwnd(), WM_USER + 7, 0), 0);
  auto sets = [&] {
    std::vector<LPARAM> values;
    for (const Posted& p : manager_->Received())
      if (p.msg == WM_USER + 7) values.push_back(p.lparam);
    return values;
  };
  EXPECT_EQ(vdiDevCancelTasks(12345, 0), -1284) << "bits 0";
  EXPECT_EQ(vdiDevCancelTasks(777, 2), -1284) << "no record";
  EXPECT_TRUE(sets().empty()) << "nothing was set";
  EXPECT_EQ(vdiDevCancelTasks(12345, 2), 0);
  PumpUntil([&] { return sets().size() >= 2; }, 5000);
  EXPECT_EQ(sets(), (std::vector<LPARAM>{2, 0}));
  ObjUnregisterObject(watcher);
}

TEST_F(ConnectionTest, ASharedObjectsChangeIsKeptInItsEntry) {
  const std::size_t active_task = kSharedEntriesAt + kEntrySize * 1;
  EXPECT_EQ(DeviceTableView()->Half(active_task), 1001);
  EXPECT_STREQ(reinterpret_cast<const char*>(DeviceTableView()->bytes() + active_task + 4), "Task")
      << "the name of [ELL Object Names]";
  const std::size_t shutdown = kSharedEntriesAt + kEntrySize * 13;
  EXPECT_EQ(DeviceTableView()->Half(shutdown), 1008) << "ShutdownRequest comes last";
  EXPECT_STREQ(reinterpret_cast<const char*>(DeviceTableView()->bytes() + shutdown + 4), "ShutdownRequest");
  ObjRegistration setter = ObjRegisterObject("ActiveTask", 12345);
  ASSERT_EQ(ObjSetValueInt(setter, 7, nullptr), 0);
  EXPECT_TRUE(PumpUntil([&] { return RecordWord(active_task + 36) == 7; }, 5000));
  ObjUnregisterObject(setter);
}

}  // namespace
}  // namespace devgate::test

namespace devgate::test {
namespace {

// The sets of management object 3, the device's date and time.
std::size_t ClockWrites() {
  PmlObjectEntry entry{};
  vdiPMLGetOIInfo(3, &entry);
  std::string oid;
  for (BYTE b : entry.identifier) {
    if (!b) break;
    oid += (oid.empty() ? "" : ".") + std::to_string(b);
  }
  std::size_t n = 0;
  for (const std::string& line : lumaro::device::SimTranscriptLines(" oid=" + oid + " "))
    if (line.find(" set ") != std::string::npos) ++n;
  return n;
}

TEST_F(ConnectionTest, ATimeChangeSetsTheConnectedDevicesClock) {
  ASSERT_NE(RecordWord(kRegistrationAt), 0u) << "the start connected the device";
  const std::size_t before = ClockWrites();
  EXPECT_EQ(vdiDevDateTimeChange(0), 0);
  EXPECT_EQ(ClockWrites(), before + 1);
}

}  // namespace
}  // namespace devgate::test
