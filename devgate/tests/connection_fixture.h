// The fixture of the connection's tests: the product INI names the simulated
// device in [Product Identity], and the model's data files are there, so the
// library's start finds the device on LPT1 and the device window (made in
// this process, as in the manager program) initializes it; boxes are
// answered with OK. Helpers read the window's state from the device table.
#pragma once

#include <functional>
#include <string>

#include "devgate/tests/device_client_fixture.h"
#include "platform/device/mgmtio.h"
#include "platform/dialog/dialog.h"
#include "platform/user/modal_loop.h"

namespace devgate::test {

// The simulated device's MFG, MDL and REV fields.
inline constexpr const char* kProductIdentity =
    "[Product Identity]\nModelID=1\nIEEE1284MfgID=Corvatek\nIEEE1284ProdID=Lumaro 5300\n"
    "[VDI Settings]\nFWRevision=A.01.00\n[Model 3]\nMaxCfgParms=320\n";

// The data files an initialization reads: the parameter definitions with
// the watched objects' names, the country's defaults, the cache file.
inline void WriteConnectionDataFiles(const std::function<void(const std::string&, const std::string&)>& write) {
  write("C:\\Lumaro\\Data\\PIDS_5300.INI",
        "[Cfg Parms]\n0=0,255\n1=0,255\n2=0,255,C\n[PML Object Names]\n8=Busy\n[ELL Object Names]\n1001=Task\n");
  write("C:\\Lumaro\\Data\\LU15_5300.INI", "[Cfg Parms]\n0=11\n1=12\n2=13\n");
  write("C:\\Lumaro\\Data\\DEV_1.INI", "[Cfg Parms]\n0=1\nLastUpdate=1000\n");
}

// Answers every modal box with OK.
inline void AnswerBoxesWithOk() {
  lumaro::dialog::SetModalResponder([](HWND box) { PostMessage(box, WM_COMMAND, IDOK, 0); });
}

class ConnectionTest : public DeviceClientTest {
 protected:
  std::string ProductSections() override { return kProductIdentity; }
  void BeforeStart() override {
    SetRegString(kRegModelEnv, 1, "ProdIniFile", kProdInfo);
    WriteConnectionDataFiles([this](const std::string& path, const std::string& text) { WriteRootFile(path, text); });
    AnswerBoxesWithOk();
    ASSERT_TRUE(lumaro::SetRootClockScale(200));  // the initialization's waits
  }
  void TearDown() override {
    DeviceClientTest::TearDown();
    lumaro::dialog::ClearModalResponder();
  }

  static HWND DeviceWindow() { return FindWindow("vdiDevWnd05", nullptr); }
  static DWORD RecordWord(std::size_t offset) { return DeviceTableView()->Word(offset); }
  static void SetRecordWord(std::size_t offset, DWORD value) {
    lumaro::StoreLE32(DeviceTableView()->bytes() + offset, value);
  }
  static LONG WindowState() { return static_cast<LONG>(RecordWord(kWindowStateAt)); }
  static LONG InitResult() { return static_cast<LONG>(RecordWord(kInitResultAt)); }
  static bool PumpUntil(const std::function<bool()>& done, int limit_ms = 20000) {
    return lumaro::user::PumpMessagesUntil(done, limit_ms);
  }
  // The device on line with its registration for the device window, as the
  // initialization leaves it (made here when the initialization made none).
  DWORD ConnectWithRegistration() {
    DWORD registration = RecordWord(kRegistrationAt);
    if (!registration) {
      EXPECT_EQ(PMLRegister(0, DeviceWindow(), kObjectMessage, 0, &registration), 0);
      SetRecordWord(kRegistrationAt, registration);
    }
    SetRecordWord(kConnectionStateAt, kOnLine);
    SetRecordWord(kWindowStateAt, kConnected);
    return registration;
  }

  // Change reports of a management object for the registration (the
  // initialization may have asked for them already).
  static void Watch(DWORD registration, WORD index) {
    PmlObjectEntry entry{};
    ASSERT_EQ(vdiPMLGetOIInfo(index, &entry), 0);
    DWORD length = 0;
    while (length < sizeof entry.identifier && entry.identifier[length]) ++length;
    PMLEnableNotification(registration, entry.identifier, length, index);
  }

  static constexpr UINT kObjectMessage = 1135;
  static constexpr std::size_t kInitResultAt = 4;
  static constexpr std::size_t kWindowStateAt = 84;
  static constexpr std::size_t kConnectTypeAt = 88;
  static constexpr std::size_t kRegistrationAt = 450;
  static constexpr std::size_t kWatchedAt = 1344;
  static constexpr std::size_t kSharedEntriesAt = 2664;
  static constexpr std::size_t kEntrySize = 44;
  static constexpr LONG kConnected = 2;
  static constexpr LONG kOffline = 3;
  static constexpr LONG kRetrying = 5;
  static constexpr LONG kSuspended = 6;
};

}  // namespace devgate::test
