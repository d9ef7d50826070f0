// The checks of the device initialization: the communication test, the
// firmware revision, and the waits for an idle device and for an answered
// front panel.
#include <cstdio>
#include <cstring>
#include <string>

#include "devgate/com/com_services.h"
#include "devgate/dev/dev_init.h"
#include "devgate/dev/dev_init_boxes.h"
#include "devgate/dev/dev_port_test.h"
#include "devgate/dev/dev_progress.h"
#include "devgate/dev/dev_record.h"
#include "devgate/dev/dev_table.h"
#include "devgate/frame/frame_debug_settings.h"
#include "devgate/frame/frame_global_block.h"
#include "devgate/frame/frame_product_ini.h"
#include "devgate/mlc/mlc_device_id.h"
#include "devgate/pml/pml_access.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"
#include "platform/device/chanio.h"

namespace devgate {
namespace {

constexpr int kCommTestPasses = 8;
constexpr UINT kCommTestCaption = 9771, kCommTestText = 9772;
constexpr WORD kCommTestHelp = 10012;
constexpr UINT kFirmwareCaption = 9773, kFirmwareText = 9774;
constexpr WORD kFirmwareHelp = 10060;
constexpr UINT kCheckDeviceCaption = 9792;
constexpr UINT kCheckDisplayCaption = 9797, kCheckDisplayText = 9798;
constexpr DWORD kBusyObject = 8;
constexpr DWORD kConfigStatusObject = 135;
constexpr DWORD kFrontPanelAnswered = 0x40;
constexpr DWORD kWaitStepMs = 1000;
constexpr int kRevisionSize = 20;

void CopyCut(LPSTR out, int size, const char* text) {
  if (!out || size <= 0) return;
  std::snprintf(out, static_cast<std::size_t>(size), "%s", text);
}

bool Busy(DWORD registration) {
  DWORD value = 0;
  return PmlGetInt(registration, kBusyObject, &value) >= 0 && value != 0;
}

}  // namespace

VdiError VdiCommTest(int device, int port, int, HWND) {
  std::uint8_t* record = VdiFindDevice(device);
  if (!record) return kVdiNoPortRecord;
  VdiProgressLine(record, 0, "Testing communications interface ... ", FALSE);
  bool fail_once = CurrentDebugSettings().bFailCommTest != 0;
  VdiError result = 0;
  for (;;) {
    result = VdiOpenTestChannel(record, static_cast<WORD>(port), kLoopbackChannel);
    if (result >= 0 && lumaro::LoadLE32(record + kDeviceTestChannel)) {
      result = VdiTestPort(lumaro::LoadLE32(record + kDeviceTestChannel), static_cast<WORD>(port), kCommTestPasses,
                           nullptr, 0);
    }
    if (fail_once) {
      result = kVdiCommTestFailed;
      fail_once = false;
    }
    if (result >= 0) break;
    VdiCloseTestChannel(record);
    char text[512];
    std::snprintf(text, sizeof text, InitString(kCommTestText).c_str(), port + 1);
    // OK tests again; Cancel, or the box already shown for the device, ends it.
    if (InitBoxOnce(record, kShownCommTest, kCommTestCaption, text, kCommTestHelp, kVdiBoxOkCancel, kVdiBoxError) !=
        IDOK)
      break;
  }
  if (result >= 0) DeleteRegEntry(kRegInstall, lumaro::LoadLE16(record + kDeviceModel), "CableTestState");
  VdiProgressDone(record, result);
  return result;
}

VdiError VdiCheckFirmware(LONG device, BOOL show, LPSTR device_revision, LPSTR expected_revision, int size) {
  WORD port = RegDeviceIDToPortID(device);
  if (port > 3) port = 0;
  char id[257] = "";
  LONG read = MlcResult(MLCGetDeviceId(port, id, sizeof id - 1));
  if (read < 0 || !id[0]) return read;
  char parsed[257];
  std::memcpy(parsed, id, sizeof parsed);
  SHORT fields[kDeviceIdKeyCount + 1] = {};
  VdiParseDeviceId(parsed, fields);
  if (fields[kKeyRev + 1] < 0) return read;
  std::uint8_t* record = VdiFindDevice(device);
  WORD model = record ? lumaro::LoadLE16(record + kDeviceModel) : 0;
  std::string ini = ProductIniOfModel(model);
  if (ini.empty() || !CheckFileExists(ini.c_str())) return read;
  char expected[kRevisionSize] = "";
  if (GetPrivateProfileString("VDI Settings", "FWRevision", "", expected, sizeof expected, ini.c_str()) == 0)
    return read;
  const char* revision = parsed + fields[kKeyRev + 1];
  CopyCut(device_revision, size, revision);
  CopyCut(expected_revision, size, expected);
  if (lstrcmpi(revision, expected) == 0) return read;
  if (show && record) {
    const char* mdl = fields[kKeyMdl + 1] >= 0 ? parsed + fields[kKeyMdl + 1] : "";
    char text[768];
    std::snprintf(text, sizeof text, InitString(kFirmwareText).c_str(), mdl, port + 1, revision, expected);
    InitBoxOnce(record, kShownFirmware, kFirmwareCaption, text, kFirmwareHelp, kVdiBoxOk, kVdiBoxError);
  }
  return kVdiFirmwareMismatch;
}

VdiError VdiWaitIdle(std::uint8_t* record, DWORD registration, DWORD limit_ms, BOOL progress) {
  const bool report_busy = CurrentDebugSettings().bDspBusyTimeout != 0;
  bool busy = Busy(registration);
  if (!busy && !report_busy) return 0;
  VdiResetObjectsAtConnection(registration);
  if (progress) VdiProgressLine(record, 0, "Waiting for $ProdFullName$ to become idle ... ", FALSE);
  const DWORD start = GetTickCount();
  bool timed_out = false;
  while (busy) {
    if (GetTickCount() - start >= limit_ms) {
      timed_out = true;
      break;
    }
    VdiYield(GlobalBlock().ManagerWindow(), TRUE);
    MLCPollChannels(0);
    busy = Busy(registration);
    if (busy) Sleep(kWaitStepMs);
  }
  if (report_busy || timed_out) {
    std::string text = InitString(9793) + InitString(9794) + InitString(9795) + InitString(9796);
    InitBoxOnce(record, kShownCheckDevice, kCheckDeviceCaption, text, 0, kVdiBoxOk, kVdiBoxWarning);
  }
  VdiError result = busy ? kVdiDeviceBusy : 0;
  if (progress) VdiProgressDone(record, result);
  return result;
}

VdiError VdiWaitFrontPanel(LONG device, DWORD registration) {
  // A device that never reports an answered panel, or whose reads keep
  // failing, ends the wait after the time of the idle wait.
  const DWORD start = GetTickCount();
  std::string text = InitString(kCheckDisplayText);
  std::string caption = InitString(kCheckDisplayCaption);
  while (GetTickCount() - start < kVdiDeviceWaitMs) {
    DWORD status = 0;
    if (PmlGetInt(registration, kConfigStatusObject, &status) < 0) {
      VdiYield(GlobalBlock().ManagerWindow(), TRUE);
      Sleep(kWaitStepMs);
      continue;
    }
    if (status & kFrontPanelAnswered) return 0;
    if (VdiMessageBox(static_cast<VdiClient>(device), kVdiBoxWarning, text.c_str(), caption.c_str(), 0,
                      kVdiBoxOkCancel) != IDOK)
      return kVdiFrontPanelCancelled;
  }
  return kVdiFrontPanelCancelled;
}

}  // namespace devgate
