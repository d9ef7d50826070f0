// The device table: new devices from the models' install values, their
// cache files, and the record filled from the registry and the product INI.
#include <string>

#include "devgate/tests/devgate_fixture.h"

namespace devgate::test {
namespace {

class DeviceTableTest : public DevgateTest {
 protected:
  std::string Reg(SHORT section, LONG id, const char* name) {
    char value[MAX_PATH] = "";
    GetRegString(section, id, name, value, sizeof value);
    return value;
  }
  // Attaches the library to the test's root, which fills the table.
  static void Attach() { vdiIsDeviceInitialized(0); }
};

TEST_F(DeviceTableTest, ANewDeviceIsRegisteredOnceWithItsCacheFile) {
  InstallModel("3,LPT1,12345");
  Attach();
  EXPECT_EQ(GetRegDefaultDevID(), 12345);
  EXPECT_EQ(Reg(kRegPorts, 0, "DefPortID"), "0");
  EXPECT_EQ(Reg(kRegPorts, 0, "0"), "12345");
  EXPECT_EQ(Reg(kRegDevice, 12345, "PortID"), "0");
  EXPECT_EQ(Reg(kRegDevice, 12345, "Model"), kModel);
  char derivative[20];
  EncodeDerivativeStr(3, 12345, derivative, sizeof derivative);
  EXPECT_EQ(Reg(kRegDevice, 12345, "Derivative"), derivative);
  EXPECT_EQ(Reg(kRegDevice, 12345, "DevIniFile"), "C:\\Lumaro\\Data\\DEV_1.INI");
  EXPECT_EQ(ReadRootFile("C:\\Lumaro\\Data\\DEV_1.INI"),
            "[Globals]\r\nProduct=Lumaro 5300\r\nDevID=12345\r\nDerivative=3\r\n");
  EXPECT_EQ(Reg(kRegInstall, 1, "NextNewDevice"), "3,LPT1,12345") << "the value stays";

  auto table = DeviceTableView();
  EXPECT_EQ(table->Word(8), 12345u);
  EXPECT_EQ(table->Half(76), 0u) << "port";
  EXPECT_EQ(table->Half(78), 3u) << "derivative";
  EXPECT_EQ(table->Word(80), 0u) << "off line";
  EXPECT_EQ(table->Word(870), 0x23333u);
  EXPECT_EQ(vdiIsDeviceInitialized(0), 0);
  EXPECT_EQ(vdiIsDeviceInitialized(1), -1283);
}

TEST_F(DeviceTableTest, AnotherDevicesCacheFileIsSkipped) {
  InstallModel();
  WriteRootFile("C:\\Lumaro\\Data\\DEV_1.INI", "[Globals]\r\nDevID=777\r\n");
  Attach();
  EXPECT_EQ(Reg(kRegDevice, 12345, "DevIniFile"), "C:\\Lumaro\\Data\\DEV_2.INI");
  EXPECT_EQ(ReadRootFile("C:\\Lumaro\\Data\\DEV_1.INI"), "[Globals]\r\nDevID=777\r\n");
}

// A device whose registration of its file was lost finds the file again,
// instead of being left without one (a missing system file).
TEST_F(DeviceTableTest, TheDevicesOwnCacheFileIsRegisteredAgain) {
  InstallModel();
  WriteRootFile("C:\\Lumaro\\Data\\DEV_1.INI", "[Globals]\r\nDevID=12345\r\n");
  Attach();
  EXPECT_EQ(Reg(kRegDevice, 12345, "DevIniFile"), "C:\\Lumaro\\Data\\DEV_1.INI");
  EXPECT_FALSE(RootFileExists("C:\\Lumaro\\Data\\DEV_2.INI"));
}

TEST_F(DeviceTableTest, TheRecordTakesCapabilitiesAndCustomizationsFromTheProductIni) {
  WriteProductIni(
      "[Product Customizations]\r\nCfgInit=250, 4, 251, 5\r\nPMLRes=0\r\n"
      "[Model 3]\r\nFunctions=print fax scan\r\nFaxPages=100\r\nFaxMemory=880,65,100\r\nScanBitDepth=1,8,24\r\n"
      "CopyQFactor=300,7\r\nFaxSpeedDials=100\r\n");
  InstallModel("3,LPT1,12345");
  Attach();
  auto t = DeviceTableView();
  EXPECT_EQ(t->Half(16), 250u) << "CfgInit keeps its first pair";
  EXPECT_EQ(t->Half(18), 4u);
  EXPECT_EQ(t->Word(20), 1u) << "BusyRedial by default";
  EXPECT_EQ(t->Word(36), 0u) << "PMLRes";
  EXPECT_EQ(t->Half(72), 0x7u) << "functions";
  EXPECT_EQ(t->Half(428), 3000u) << "TimeQuantum by default";
  EXPECT_EQ(t->Half(628), 880u) << "FaxMemory";
  EXPECT_EQ(t->Word(670), 0x800081u) << "ScanBitDepth";
  EXPECT_EQ(t->Word(704), 255u * 65536 + 7) << "CopyQFactor";
  EXPECT_EQ(t->Word(618), 99u << 16) << "FaxSpeedDials";
  EXPECT_EQ(t->Word(622), 99u << 16);
  EXPECT_EQ(t->Word(686), 0x00640064u) << "CopyScaleRange by default";
  EXPECT_EQ(t->Half(664), 300u);
  EXPECT_EQ(t->Half(662), 300u) << "ScanSWRes follows ScanHWRes";
}

}  // namespace
}  // namespace devgate::test
