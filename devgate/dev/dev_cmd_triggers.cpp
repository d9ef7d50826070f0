// The requests the device makes by setting a watched management object to 2:
// a PC-assisted copy (object 157), handed to the manager program as command
// 3, and a scan to the viewer (object 167), handed to the main program.
#include "devgate/dev/dev_cmd.h"
#include "devgate/dev/dev_parameters.h"
#include "devgate/devgate_utils.h"
#include "devgate/pml/pml_access.h"

namespace devgate {
namespace {

constexpr char kStartWindowClass[] = "QXLStartClass05";
constexpr char kStartWindowTitle[] = "QXLStartWindow";

VdiError StartDeviceCopy(const std::uint8_t* record) {
  std::uint8_t settings[kVdiCopySettingsSize];
  EncodeCopySettings(ReadCopySettings(DeviceCachePath(record)), settings);
  return vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdDeviceCopy), settings, sizeof settings);
}

VdiError StartViewerScan(const std::uint8_t* record) {
  // The post waits a bounded time for room: a main program that stopped
  // taking messages must not hold the device window for ever.
  if (HWND main_program = FindWindow(kStartWindowClass, kStartWindowTitle))
    PostMessageWait(main_program, kMsgStartViewerScan, 0, 0, kStartWindowPostBound, 0);
  return PmlSetInt(DeviceRegistration(record), kObjectViewerScanRequest, kViewerScanTaken);
}

}  // namespace

VdiError CmdDeviceValueChanged(std::uint8_t* record, WORD object, LONG value) {
  if (!record || value != kDeviceRequestRaised) return 0;
  if (object == kObjectDeviceCopyRequest) return StartDeviceCopy(record);
  if (object == kObjectViewerScanRequest) return StartViewerScan(record);
  return 0;
}

}  // namespace devgate
