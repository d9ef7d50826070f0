// The fixture of the initialization tests: the installed device of the
// device modules' tests, with the data files an initialization reads (see
// README.md, "Initialization fixtures"), the library's debug settings of
// the product INI, and the record read in this process.
#pragma once

#include <string>

#include "devgate/dev_capabilities.h"
#include "devgate/dev_init.h"
#include "devgate/dev_record.h"
#include "devgate/dev_table.h"
#include "devgate/frame_debug_settings.h"
#include "devgate/tests/box_answers.h"
#include "devgate/tests/device_client_fixture.h"
#include "platform/kernel/clock.h"

namespace devgate::test {

inline constexpr const char* kCacheFile = "C:\\Lumaro\\Data\\DEV_1.INI";
inline constexpr const char* kDefinitions = "C:\\Lumaro\\Data\\PIDS_5300.INI";
inline constexpr const char* kCountryDefaults = "C:\\Lumaro\\Data\\LU15_5300.INI";
inline constexpr const char* kLanguageFile = "C:\\Lumaro\\Data\\ENU_5300.INI";
// The simulated device's revision and its configuration status object.
inline constexpr const char* kDeviceRevision = "A.01.00";
inline constexpr const char* kConfigStatusOid = "1.1.2.44";

// The transcript lines from line `from` on that contain `part`.
inline std::vector<std::string> LinesSince(std::size_t from, const std::string& part) {
  std::vector<std::string> all = lumaro::device::SimTranscript(), out;
  for (std::size_t i = from; i < all.size(); ++i)
    if (all[i].find(part) != std::string::npos) out.push_back(all[i]);
  return out;
}

class InitTest : public DeviceClientTest {
 protected:
  void SetUp() override {
    DeviceClientTest::SetUp();
    Script("status");
    // Fast enough for the initialization's one-second waits, slow enough that
    // a loaded machine's transfers stay inside their minute.
    ASSERT_TRUE(lumaro::SetRootClockScale(50));
    SetRegString(kRegModelEnv, 1, "ProdIniFile", kProdInfo);
    Settings("");
    WriteRootFile(kDefinitions,
                  "[Cfg Parms]\n0=0,255\n1=0,255\n2=0,255,C\n"
                  "[PML Object Names]\n8=Busy\n[ELL Object Names]\n1000=ActiveUI\n");
    WriteRootFile(kCountryDefaults, "[Cfg Parms]\n0=11\n1=12\n2=13\n");
    WritePrivateProfileString("Cfg Parms", "0", "1", kCacheFile);
    WritePrivateProfileString("Cfg Parms", "LastUpdate", "1000", kCacheFile);
    window_ = manager_->hwnd();
  }
  // The product INI with the device's expected revision, the product
  // identity of the simulated device, the capabilities of its derivative
  // (with `model` keys), and `more` sections.
  void Settings(const std::string& more, const char* revision = kDeviceRevision, const std::string& model = "") {
    WriteProductIni(std::string("[Product Identity]\nIEEE1284MfgID=Corvatek\nIEEE1284ProdID=Lumaro 5300\nModelID=1\n") +
                    "[VDI Settings]\nFWRevision=" + revision + "\n[Model 3]\nMaxCfgParms=320\n" + model + more);
    LoadDebugSettingsForModel(1);
    std::uint8_t* record = Record();
    ASSERT_NE(record, nullptr);
    VdiReadCustomizations(record);
  }
  static std::uint8_t* Record() { return VdiFindDevice(12345); }
  static LONG Long(std::size_t offset) { return static_cast<LONG>(lumaro::LoadLE32(Record() + offset)); }
  VdiError Init() { return VdiInitDevice(12345, 0, 1, window_); }
  static std::string RegText(const char* name) {
    char text[300] = "";
    GetRegString(kRegDevice, 12345, name, text, sizeof text);
    return text;
  }
  HWND window_;
};

}  // namespace devgate::test
