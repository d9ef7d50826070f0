// Devices of a class, their driver keys and their removal.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/kernel/error.h"
#include "platform/setupapi/setupapi.h"
#include "platform/testing/test_root.h"

namespace {

class DeviceInstall : public lumaro::test::RootedTest {};

std::vector<std::string> Descriptions(const char* cls) {
  GUID guid;
  DWORD count = 0;
  EXPECT_TRUE(SetupDiClassGuidsFromName(cls, &guid, 1, &count));
  HDEVINFO set = SetupDiGetClassDevs(&guid, nullptr, HWND(), DIGCF_PRESENT);
  EXPECT_NE(set, INVALID_HANDLE_VALUE);
  std::vector<std::string> out;
  SP_DEVINFO_DATA device{sizeof(SP_DEVINFO_DATA), {}, 0, 0};
  for (DWORD i = 0; SetupDiEnumDeviceInfo(set, i, &device); ++i) {
    HKEY key = SetupDiOpenDevRegKey(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DRV, KEY_READ);
    char text[129] = {};
    DWORD type = 0, size = 128;
    RegQueryValueEx(key, "DriverDesc", nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    out.push_back(text);
  }
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_ITEMS);
  SetupDiDestroyDeviceInfoList(set);
  return out;
}

TEST_F(DeviceInstall, AClassListsItsDevicesAndRemovalTakesBothKeys) {
  const std::string dot4 = lumaro::AddDeviceForTest("Dot4", "QX Lumaro Series A");
  lumaro::AddDeviceForTest("Dot4", "Other");
  lumaro::AddDeviceForTest("Image", "Lumaro Series A");
  EXPECT_EQ(Descriptions("Dot4"), (std::vector<std::string>{"QX Lumaro Series A", "Other"}));
  EXPECT_EQ(Descriptions("dot4"), Descriptions("Dot4"));  // class names regardless of case
  EXPECT_EQ(Descriptions("Image"), (std::vector<std::string>{"Lumaro Series A"}));

  GUID guid;
  DWORD count = 0;
  ASSERT_TRUE(SetupDiClassGuidsFromName("Dot4", &guid, 1, &count));
  HDEVINFO set = SetupDiGetClassDevs(&guid, nullptr, HWND(), DIGCF_PRESENT);
  SP_DEVINFO_DATA device{sizeof(SP_DEVINFO_DATA), {}, 0, 0};
  ASSERT_TRUE(SetupDiEnumDeviceInfo(set, 0, &device));
  ASSERT_TRUE(SetupDiCallClassInstaller(DIF_REMOVE, set, &device));
  SetupDiDestroyDeviceInfoList(set);
  EXPECT_EQ(Descriptions("Dot4"), (std::vector<std::string>{"Other"}));
  HKEY key;
  EXPECT_NE(RegOpenKeyEx(HKEY_LOCAL_MACHINE, dot4.c_str(), 0, KEY_READ, &key), 0);
  // A new device does not take the removed one's driver key.
  lumaro::AddDeviceForTest("Dot4", "Third");
  EXPECT_EQ(Descriptions("Dot4"), (std::vector<std::string>{"Third", "Other"}));
}

}  // namespace
