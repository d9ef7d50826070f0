// The personalization of a connected device: out of factory mode, its
// counters block named for it, its configuration synchronized, the display
// and report strings of its language sent, its demo pages deleted.
#include <cstdio>
#include <cstring>
#include <string>

#include "devgate/dev/dev_capabilities.h"
#include "devgate/dev/dev_capability_text.h"
#include "devgate/dev/dev_commands.h"
#include "devgate/dev/dev_config_sync.h"
#include "devgate/dev/dev_counters.h"
#include "devgate/dev/dev_init.h"
#include "devgate/dev/dev_init_boxes.h"
#include "devgate/dev/dev_parameters.h"
#include "devgate/dev/dev_progress.h"
#include "devgate/dev/dev_record.h"
#include "devgate/dev/dev_table.h"
#include "devgate/devgate_utils.h"
#include "devgate/frame/frame_debug_settings.h"
#include "devgate/parm/parm_lists.h"
#include "devgate/parm/parm_transfers.h"
#include "devgate/pml/pml_access.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

constexpr DWORD kConfigStatusObject = 135;
constexpr DWORD kFactoryModeBit = 0x10;
constexpr DWORD kDisplayStringsKept = 0x04;
constexpr DWORD kReportStringsKept = 0x08;
constexpr int kLeaveFactoryParameter = 251;
constexpr WORD kLeaveFactoryValue = 33;
constexpr DWORD kDemoPagesObject = 142;
constexpr std::size_t kMaxDisplayStrs = 436;
constexpr std::size_t kMaxReportStrs = 438;
// Counters block bytes.
constexpr std::size_t kBlockCountry = 6;
constexpr std::size_t kBlockLanguage = 8;
constexpr std::size_t kLanguageSize = 4;
constexpr std::size_t kBlockDisplayVersion = 13;
constexpr std::size_t kBlockReportVersion = 14;
constexpr DWORD kWaitStepMs = 1000;

// The configuration status; a status that cannot be read counts as factory mode.
DWORD ConfigStatus(DWORD registration) {
  DWORD status = CurrentDebugSettings().dwCfgStatus;
  if (status == 0 && PmlGetInt(registration, kConfigStatusObject, &status) < 0) return kFactoryModeBit;
  return status;
}

// Asks the device to leave factory mode until it does. The device gets the
// time of the idle wait; one that stays ends the step with -1297.
VdiError LeaveFactoryMode(std::uint8_t* record, DWORD registration, DWORD& status) {
  const DWORD start = GetTickCount();
  while (status & kFactoryModeBit) {
    if (GetTickCount() - start >= kVdiDeviceWaitMs) return kVdiDeviceBusy;
    VdiSetParameter(record, kLeaveFactoryParameter, kLeaveFactoryValue);
    status = ConfigStatus(registration);
    if (status & kFactoryModeBit) Sleep(kWaitStepMs);
  }
  return 0;
}

struct StringSet {
  const char* key;        // of the front panel's section: names the strings' section
  DWORD kept_bit;         // the configuration status bit: the device holds strings
  std::size_t version_at; // the counters block byte with the version sent
  int transfer;
  const char* progress;
};

constexpr StringSet kDisplayStrings = {"LCDStrs", kDisplayStringsKept, kBlockDisplayVersion, kXferLcdStrings,
                                       "Sending language display strings ... "};
constexpr StringSet kReportStrings = {"RptStrs", kReportStringsKept, kBlockReportVersion, kXferReportStrings,
                                      "Sending language report strings ... "};

VdiError SendStrings(std::uint8_t* record, LONG device, const StringSet& set, const std::string& file,
                     const char* panel, DWORD status, const char* language) {
  std::uint8_t* block = record + kDeviceCounters;
  char section[96] = "";
  if (GetPrivateProfileString(panel, set.key, "", section, sizeof section, file.c_str()) == 0) return 0;
  char firmware[kDeviceFirmwareRevisionSize + 1] = "";
  std::memcpy(firmware, record + kDeviceFirmwareRevision, kDeviceFirmwareRevisionSize);
  BYTE version = ParmRevUpdateNum(file.c_str(), firmware, section, sizeof section);
  bool same_language = std::memcmp(block + kBlockLanguage, language, kLanguageSize) == 0;
  if ((status & set.kept_bit) && same_language && block[set.version_at] >= version) return 0;
  VdiProgressLine(record, 0, set.progress, FALSE);
  ParmListHolder holder{};
  VdiError result = ParmReadStringList(&holder, section, file.c_str());
  if (result >= 0 && holder.block) {
    result = ParmDownloadSync(device, set.transfer, 0, GlobalLock(holder.block));
    GlobalUnlock(holder.block);
  }
  if (holder.block) GlobalFree(holder.block);
  if (result >= 0) block[set.version_at] = version;
  VdiProgressDone(record, result);
  return result;
}

// The display and report strings of the language file "%s_%d.INI".
VdiError SendLanguageStrings(std::uint8_t* record, LONG device, WORD port, WORD model, DWORD status,
                             const char* language) {
  char dir[MAX_PATH] = "", name[64], path[MAX_PATH] = "";
  char model_string[kDeviceModelStringSize + 1] = "";
  std::memcpy(model_string, record + kDeviceModelString, kDeviceModelStringSize);
  std::snprintf(name, sizeof name, "%s_%d.INI", language,
                ParamSetNumberOf(model_string, Customization(record, kCustomDSeries) != 0));
  GetRegStringEx(kRegModelEnv, model, "DataDir", dir, sizeof dir, kNamePathFlags);
  BuildPathName(path, sizeof path, dir, name);
  if (!dir[0] || !CheckFileExists(path)) {
    MissingSystemFileBox(record, path);
    return kVdiNoSystemFile;
  }
  char reply[2] = "";
  if (VdiSendDeviceCommand(port, "fp.getfpid;", reply, sizeof reply) < 0 || !reply[0]) reply[0] = '0';
  char panel[32];
  std::snprintf(panel, sizeof panel, "Front Panel ID:%d", static_cast<unsigned char>(reply[0]));
  VdiError result = SendStrings(record, device, kDisplayStrings, path, panel, status, language);
  if (result >= 0) result = SendStrings(record, device, kReportStrings, path, panel, status, language);
  std::memcpy(record + kDeviceCounters + kBlockLanguage, language, kLanguageSize);
  return result;
}

VdiError DeleteDemoPages(std::uint8_t* record, DWORD registration, const char* language, LONG country) {
  VdiProgressLine(record, 0, "Deleting demo pages ... ", FALSE);
  VdiError result = PmlSetInt(registration, kDemoPagesObject, 1);
  if (result >= 0) {
    std::uint8_t* block = record + kDeviceCounters;
    std::memcpy(block + kBlockLanguage, language, kLanguageSize);
    lumaro::StoreLE16(block + kBlockCountry, static_cast<WORD>(country));
    result = VdiCountersBlock(registration, block, TRUE);
  }
  VdiProgressDone(record, result);
  return result;
}

}  // namespace

VdiError VdiPersonalizeDevice(DWORD registration, LONG device, WORD port, WORD model, LONG country) {
  if (!registration) return kVdiNoPortRecord;
  std::uint8_t* record = VdiFindDevice(device);
  if (!record) return kVdiNoPortRecord;
  DWORD status = ConfigStatus(registration);
  // The record's counters block is the work copy: the synchronization keeps
  // its stamps there, and the demo-page step writes it back.
  std::uint8_t* block = record + kDeviceCounters;
  VdiCountersBlock(registration, block, FALSE);
  VdiError result = VdiInitCountersBlock(port, registration, block);

  char language[kLanguageSize] = {};
  char found[20] = "";
  if (GetRegString(kRegModelEnv, model, "Language", found, sizeof found) <= 0 || !found[0])
    std::snprintf(found, sizeof found, "ENU");
  char cleaned[20] = "";
  ReplaceDbcsChars(found, cleaned, sizeof cleaned - 1);
  std::strncpy(language, cleaned, kLanguageSize);

  const DWORD kept_state = lumaro::LoadLE32(record + kDeviceConnectionState);
  lumaro::StoreLE32(record + kDeviceConnectionState, kDeviceOnLine);
  WORD shown = lumaro::LoadLE16(record + kDeviceShownMessages);
  if ((status & kFactoryModeBit) && !(shown & kShownFactoryMode)) {
    lumaro::StoreLE16(record + kDeviceShownMessages, static_cast<WORD>(shown | kShownFactoryMode));
    if (!CurrentDebugSettings().bRetainFactoryMode) {
      VdiError left = LeaveFactoryMode(record, registration, status);
      if (left < 0) result = left;
    }
  }
  const bool factory = (status & kFactoryModeBit) != 0;
  if (!factory && result >= 0) {
    result = VdiSyncConfig(record, registration, status, FALSE);
    if (result == kVdiNoSystemFile) MissingSystemFileBox(record);
  }
  if (result >= 0 && !factory && Customization(record, kCustomStrDownLoad) &&
      (lumaro::LoadLE16(record + kMaxDisplayStrs) || lumaro::LoadLE16(record + kMaxReportStrs)))
    result = SendLanguageStrings(record, device, port, model, status, language);
  if (result >= 0) result = DeleteDemoPages(record, registration, language, country);
  lumaro::StoreLE32(record + kDeviceConnectionState, kept_state);
  return result;
}

}  // namespace devgate
