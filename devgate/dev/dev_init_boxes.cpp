#include "devgate/dev/dev_init_boxes.h"

#include <cstdio>
#include <cstring>

#include "devgate/com/com_services.h"
#include "devgate/dev/dev_capabilities.h"
#include "devgate/dev/dev_capability_text.h"
#include "devgate/dev/dev_parameters.h"
#include "devgate/dev/dev_record.h"
#include "devgate/frame/frame_state.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

constexpr UINT kSystemFileCaption = 9775;
constexpr UINT kSystemFileText = 9776;
constexpr WORD kSystemFileHelp = 10064;
constexpr LONG kDefaultCountry = 15;

std::string DataFilePath(const std::uint8_t* record, const char* name) {
  char dir[MAX_PATH] = "", path[MAX_PATH] = "";
  if (GetRegStringEx(kRegModelEnv, lumaro::LoadLE16(record + kDeviceModel), "DataDir", dir, sizeof dir,
                     kNamePathFlags) <= 0)
    return {};
  if (!BuildPathName(path, sizeof path, dir, name)) return {};
  return path;
}

// The first system file of the device that is missing, empty when none is.
std::string FirstMissingFile(const std::uint8_t* record) {
  std::string cache = DeviceCachePath(record);
  if (!cache.empty() && !CheckFileExists(cache.c_str())) return cache;
  char model[kDeviceModelStringSize + 1] = "";
  std::memcpy(model, record + kDeviceModelString, kDeviceModelStringSize);
  const WORD set_number = ParamSetNumberOf(model, Customization(record, kCustomDSeries) != 0);
  char name[32];
  std::snprintf(name, sizeof name, "PIDS_%d.INI", set_number);
  std::string pids = DataFilePath(record, name);
  if (!pids.empty() && !CheckFileExists(pids.c_str())) return pids;
  LONG country = lumaro::LoadLE16(record + kDeviceCountryCode);
  if (country == 0) country = kDefaultCountry;
  std::snprintf(name, sizeof name, "LU%02d_%d.INI", static_cast<int>(country % 100), set_number);
  std::string line_interface = DataFilePath(record, name);
  if (!line_interface.empty() && !CheckFileExists(line_interface.c_str())) return line_interface;
  return {};
}

}  // namespace

std::string InitString(UINT id) {
  char text[512] = "";
  LoadString(ResourceModule(), id, text, sizeof text);
  return text;
}

int InitBoxOnce(std::uint8_t* record, WORD bit, UINT caption, const std::string& text, WORD help_link,
                UINT buttons, DWORD icon_kind) {
  WORD shown = lumaro::LoadLE16(record + kDeviceShownMessages);
  if (shown & bit) return 0;
  lumaro::StoreLE16(record + kDeviceShownMessages, static_cast<WORD>(shown | bit));
  std::string title = InitString(caption);
  return VdiMessageBox(lumaro::LoadLE32(record + kDeviceNumber), icon_kind, text.c_str(), title.c_str(), help_link,
                       buttons);
}

void MissingSystemFileBox(std::uint8_t* record, const std::string& path) {
  std::string missing = path.empty() ? FirstMissingFile(record) : path;
  char text[768];
  std::snprintf(text, sizeof text, InitString(kSystemFileText).c_str(), missing.c_str());
  InitBoxOnce(record, kShownSystemFile, kSystemFileCaption, text, kSystemFileHelp, kVdiBoxOk, kVdiBoxError);
}

}  // namespace devgate
