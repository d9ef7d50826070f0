#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/modelbase/tests/fixture.h"

namespace {

using modelbase::test::ProductTest;

void AddDevice(LONG id, const char* model, const char* port, const char* derivative) {
  char path[16];
  std::snprintf(path, sizeof path, "%ld", static_cast<long>(id));
  HKEY devices = OpenRegistryPath(kRegDevices, 0), key;
  RegCreateKeyEx(devices, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (model) SetSimpleRegString(key, "Model", model);
  if (port) SetSimpleRegString(key, "PortID", port);
  if (derivative) SetSimpleRegString(key, "Derivative", derivative);
  RegCloseKey(key);
  RegCloseKey(devices);
}

struct Seen {
  std::vector<std::string> devices;
};

BOOL Record(HKEY, LONG dev, WORD model_id, WORD port, LPCSTR model, WORD derivative, LONG country, LPCSTR fw,
            LPARAM user) {
  char line[128];
  std::snprintf(line, sizeof line, "%ld %04x %u %s %u %ld '%s'", static_cast<long>(dev), model_id, port, model,
                derivative, static_cast<long>(country), fw);
  reinterpret_cast<Seen*>(user)->devices.push_back(line);
  return TRUE;
}

TEST_F(ProductTest, ModelIdsAndDerivatives) {
  EXPECT_EQ(GetModelIDFromStr("AB"), 0x4241);
  EXPECT_EQ(GetModelIDFromStr("ABC"), static_cast<WORD>(0x4241 + 0x0043));
  EXPECT_EQ(GetModelIDFromStr(""), 0);
  EXPECT_EQ(GetModelIDFromStr(nullptr), 0);
  char text[16];
  EXPECT_EQ(EncodeDerivativeStr(5, 12345, text, sizeof text), 239);
  EXPECT_STREQ(text, "239");
  EXPECT_EQ(DecodeDerivativeStr("239", 12345), 5);
  EXPECT_EQ(EncodeDerivativeStr(5, 0, text, sizeof text), 0);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(EncodeDerivativeStr(65535, 100, text, sizeof text), 9);  // modulo 65536
}

TEST_F(ProductTest, DevicesPortsAndModels) {
  WriteFile(kProdInfo, "[Registry Paths]\nRegProdBase=Lumaro 500\n");
  SetRegString(kRegModels, 0, "0", "AB");
  SetRegString(kRegModels, 0, "16961", "AB");
  SetRegString(kRegModels, 0, "65536", "ignored: low 16 bits are 0");
  SetRegString(kRegModels, 0, "Name", "ignored: not a number");
  AddDevice(1, "AB", "0x10", "7");
  AddDevice(2, "CD", nullptr, nullptr);
  AddDevice(3, nullptr, "3", nullptr);  // no model: ends the enumeration
  AddDevice(4, "EF", "4", nullptr);
  SetRegString(kRegPorts, 0, "16", "1");

  char model[80];
  EXPECT_STREQ(GetModelStrFromID(16961, model, sizeof model), "AB");
  EXPECT_STREQ(GetModelStrFromID(0, nullptr, 0), "Lumaro 500");
  EXPECT_STREQ(GetModelStrFromID(777, model, sizeof model), "Lumaro 500");
  EXPECT_EQ(GetRegDefaultModelID(model, sizeof model), 0x4241);
  EXPECT_EQ(GetModelIDFromDevID(2), GetModelIDFromStr("CD"));
  EXPECT_EQ(GetModelIDFromDevID(3), 0x4241);  // no model: the default
  EXPECT_EQ(RegDeviceIDToPortID(1), 16);
  EXPECT_EQ(RegDeviceIDToPortID(2), 0xFFFF);
  EXPECT_EQ(RegPortIDToDeviceID(16), 1);
  EXPECT_EQ(RegPortIDToDeviceID(99), 0);

  Seen seen;
  EXPECT_EQ(EnumRegDevIDs(Record, reinterpret_cast<LPARAM>(&seen)), 2);
  ASSERT_EQ(seen.devices.size(), 2u);
  EXPECT_EQ(seen.devices[0], "1 4241 16 AB 7 0 ''");
  EXPECT_EQ(CallRegDevSetup(4, Record, reinterpret_cast<LPARAM>(&seen)), TRUE);
  EXPECT_EQ(CallRegDevSetup(9, Record, reinterpret_cast<LPARAM>(&seen)), 0);
  ASSERT_EQ(SetRegDefaultDevID(4), ERROR_SUCCESS);
  EXPECT_EQ(CallRegDevSetup(0, Record, reinterpret_cast<LPARAM>(&seen)), TRUE);  // the default device
  EXPECT_EQ(seen.devices.back().substr(0, 2), "4 ");

  std::vector<WORD> models;
  auto collect = [](HKEY, WORD id, LPCSTR, LPARAM user) -> BOOL {
    reinterpret_cast<std::vector<WORD>*>(user)->push_back(id);
    return TRUE;
  };
  EXPECT_EQ(EnumRegModelIDs(collect, reinterpret_cast<LPARAM>(&models)), 1);
  EXPECT_EQ(models, std::vector<WORD>{16961});

  char value[32];
  EXPECT_EQ(HandleDevRegString(4, "FWRev", const_cast<LPSTR>("1.2"), 0), ERROR_SUCCESS);
  EXPECT_EQ(HandleDevRegString(4, "FWRev", value, sizeof value), ERROR_SUCCESS);
  EXPECT_STREQ(value, "1.2");
  EXPECT_NE(HandleDevRegString(42, "FWRev", value, sizeof value), ERROR_SUCCESS);
}

TEST_F(ProductTest, PrinterFriendlyName) {
  HKEY printer;
  RegCreateKeyEx(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Print\\Printers\\Office Lumaro", 0, nullptr,
                 0, KEY_ALL_ACCESS, nullptr, &printer, nullptr);
  SetSimpleRegString(printer, "Printer Driver", "Lumaro Series B Driver");
  RegCloseKey(printer);
  char name[64];
  EXPECT_EQ(RegDriverNameToFriendlyName("lumaro series b driver", name, sizeof name), 13);
  EXPECT_STREQ(name, "Office Lumaro");
  EXPECT_EQ(RegDriverNameToFriendlyName("Other", name, sizeof name), 0);
  EXPECT_STREQ(name, "");
}

TEST_F(ProductTest, ResourceStringsAlternateAndExpandFromMacroTables) {
  WriteFile(kProdInfo, "[Global Strings]\nProdFullName=Lumaro B\n[Global Strings: ENU]\nx=1\n");
  LPSTR first = GetResString(nullptr, 200);
  LPSTR second = GetResString(nullptr, 201);
  EXPECT_NE(first, second);
  EXPECT_EQ(GetResString(nullptr, 202), first);
  LPSTR missing = GetResString(nullptr, 999);
  EXPECT_STREQ(missing, "");
  EXPECT_EQ(GetResString(nullptr, 200), second);  // the missing one did not take a turn

  EXPECT_STREQ(GetResStringEx(nullptr, 200, 12832, 0, kDialogTextFlags), "The Series B printer is ready");
  EXPECT_STREQ(GetResStringEx(nullptr, 201, 12832, 0, kDialogTextFlags), "$Loop$ and $Missing$");
  EXPECT_STREQ(GetResStringEx(nullptr, 200, 0, 0, kDialogTextFlags), "The $Model$ is ready");
  InitGlobalStrs(nullptr, nullptr, nullptr);
  EXPECT_STREQ(GetResStringEx(nullptr, 202, 12832, 0, kDialogTextFlags), "Name: Lumaro B");
  char buffer[32] = "$Hidden$ $KIND$";
  EXPECT_STREQ(ExpandStringFromRes(buffer, sizeof buffer, 0, 12832, 0, kDialogTextFlags), "$Hidden$ printer");
}

}  // namespace
