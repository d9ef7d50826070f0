// The fixture of the connection's tests: the product INI names the simulated
// device in [Product Identity], so the library's start finds it on LPT1 and
// the device window (made in this process, as in the manager program)
// connects it; helpers read the window's state from the device table.
#pragma once

#include <functional>
#include <string>

#include "devgate/tests/device_client_fixture.h"
#include "platform/device/mgmtio.h"
#include "platform/user/modal_loop.h"

namespace devgate::test {

// The simulated device's MFG and MDL fields.
inline constexpr const char* kProductIdentity =
    "[Product Identity]\nModelID=1\nIEEE1284MfgID=Corvatek\nIEEE1284ProdID=Lumaro 5300\n";

class ConnectionTest : public DeviceClientTest {
 protected:
  std::string ProductSections() override { return kProductIdentity; }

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
  // The device on line with a registration of the device window's own, as
  // the initialization leaves it; the registration's number.
  DWORD ConnectWithRegistration() {
    DWORD registration = 0;
    EXPECT_EQ(PMLRegister(0, DeviceWindow(), kObjectMessage, 0, &registration), 0);
    SetRecordWord(kRegistrationAt, registration);
    SetRecordWord(kConnectionStateAt, kOnLine);
    SetRecordWord(kWindowStateAt, kConnected);
    return registration;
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
