// The capabilities exchanged with the device at initialization, and the
// "CfgInit" defaults sent to it.
#include <cstdio>
#include <string>
#include <vector>

#include "devgate/dev/dev_capabilities.h"
#include "devgate/dev/dev_capability_text.h"
#include "devgate/dev/dev_commands.h"
#include "devgate/dev/dev_counters.h"
#include "devgate/dev/dev_parameters.h"
#include "devgate/dev/dev_record.h"
#include "devgate/frame/frame_state.h"
#include "devgate/pml/pml_access.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

constexpr int kSpeedDialCountParameter = 179;
constexpr int kFaxMemoryParameter = 249;
constexpr int kCopyCopiesParameter = 301;
constexpr DWORD kCollationSectionObject = 170;
constexpr DWORD kScaleLowObject = 169;
constexpr DWORD kScaleHighObject = 168;

bool ReadByObject(std::uint8_t* record, int number, WORD& value) {
  return VdiParameterByObject(record, number, &value, FALSE, DeviceRegistration(record)) >= 0;
}

}  // namespace

void VdiReadDeviceCapabilities(std::uint8_t* record) {
  DWORD registration = DeviceRegistration(record);
  WORD value = 0;
  if (ReadByObject(record, kSpeedDialCountParameter, value)) {
    DWORD dials = SpeedDialField(value);
    lumaro::StoreLE32(record + kCapFaxSpeedDials, dials);
    lumaro::StoreLE32(record + kCapFaxSpeedDials + 4, dials);
  }
  if (ReadByObject(record, kFaxMemoryParameter, value)) lumaro::StoreLE16(record + kCapFaxMemory, value);
  char section[10] = "";
  if (PmlGetString(registration, kCollationSectionObject, section, sizeof section) >= 0 && section[0]) {
    char ini[MAX_PATH] = "";
    if (ProductInfoFile(ini, sizeof ini))
      lumaro::StoreLE32(record + 692, static_cast<DWORD>(GetPrivateProfileInt(section, "CopyCollation",
                                                                              static_cast<int>(lumaro::LoadLE32(record + 692)), ini)));
  }
  if (ReadByObject(record, kCopyCopiesParameter, value)) lumaro::StoreLE16(record + kCapCopyCopies, value);
  DWORD low = 0, high = 0;
  if (PmlGetInt(registration, kScaleLowObject, &low) >= 0 && PmlGetInt(registration, kScaleHighObject, &high) >= 0)
    lumaro::StoreLE32(record + kCapCopyScaleRange, (low & 0xFFFF) | (high << 16));
}

VdiError VdiSendCapabilities(const std::uint8_t* record) {
  const WORD values[3][2] = {
      {kSpeedDialCountParameter, static_cast<WORD>((lumaro::LoadLE32(record + kCapFaxSpeedDials) >> 16) + 1)},
      {kFaxMemoryParameter, lumaro::LoadLE16(record + kCapFaxMemory)},
      {kCopyCopiesParameter, lumaro::LoadLE16(record + kCapCopyCopies)},
  };
  for (const auto& v : values) {
    VdiError result = VdiSetParameter(record, v[0], v[1]);
    if (result < 0) return result;
  }
  return 0;
}

void VdiSendCfgInit(const std::uint8_t* record) {
  if (Customization(record, kCustomPMLCfg)) return;
  char ini[MAX_PATH] = "", pairs[256] = "";
  ProductInfoFile(ini, sizeof ini);
  GetPrivateProfileString("Product Customizations", "CfgInit", "253, 3", pairs, sizeof pairs, ini);
  std::vector<long> numbers = NumberList(pairs);
  WORD port = lumaro::LoadLE16(record + kDevicePort);
  for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
    if (numbers[i] <= 0) continue;
    char command[80], reply[41];
    std::snprintf(command, sizeof command, "cfg.set_dflt %ld %ld;cfg.set %ld %ld;", numbers[i], numbers[i + 1],
                  numbers[i], numbers[i + 1]);
    VdiSendDeviceCommand(port, command, reply, 40);
  }
}

}  // namespace devgate
