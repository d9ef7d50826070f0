// What vdiDevGetInfo answers of the client's device record, and two small
// services of the record for the other modules: its customizations and the
// window of its running fax upload.
#include <cstring>

#include "devgate/com/com_client_record.h"
#include "devgate/dev/dev_capabilities.h"
#include "devgate/dev/dev_info.h"
#include "devgate/dev/dev_parameters.h"
#include "devgate/dev/dev_record.h"
#include "devgate/dev/dev_table.h"
#include "devgate/frame/frame_state.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

// Where an item's answer lies in the record: a field of 2 or 4 bytes.
struct Field {
  std::size_t offset;
  int width;
};

// Items answered straight from one field (0: computed or constant).
constexpr Field kItemFields[43] = {
    {},        {kDeviceConnectionState, 4}, {kDeviceDerivative, 2}, {kCapFaxSpeedDials, 4},
    {kCapFaxSpeedDials + 4, 4}, {626, 2}, {630, 4}, {},  // 7: the counters block's country
    {kDeviceModel, 2}, {kDevicePort, 2}, {kDeviceNumber, 4}, {662, 2}, {664, 2}, {634, 4},
    {}, {}, {}, {},                         // 14 to 17 computed
    {kCapCopyCopies, 2}, {692, 4}, {},      // 20: width and length
    {610, 4}, {682, 4}, {},                 // 23: as 7
    {kCapCopyScaleRange, 4}, {kCapScanBitDepth, 4}, {kCapFaxOutOfBox, 4}, {696, 2}, {698, 2}, {700, 2},
    {702, 2}, {kCapCopyQFactor, 4}, {638, 4}, {}, {650, 4}, {654, 4}, {kCustomReadAssert, 4},
    {kDeviceFunctions, 2}, {}, {658, 2}, {660, 2}, {642, 4}, {646, 4},
};

constexpr std::size_t kCountersCountry = kDeviceCounters + 6;
constexpr WORD kSwissCountry = 47;  // the country code item 15 tells apart
constexpr int kCountryParameter = 47;

DWORD Read(const std::uint8_t* record, Field f) {
  return f.width == 2 ? lumaro::LoadLE16(record + f.offset) : lumaro::LoadLE32(record + f.offset);
}

}  // namespace

DWORD VdiDevInfoItem(LONG device, WORD item) {
  const std::uint8_t* record = VdiFindDevice(device);
  if (!record || item < 1 || item > kDevInfoItems) return 0;
  WORD country = lumaro::LoadLE16(record + kCountersCountry);
  switch (item) {
    case 7:
    case 23: return country;
    case 14: return 0;
    case 15: return country == kSwissCountry ? 1 : 0;
    case 16: return 20;
    case 17: {
      WORD value = 0;
      VdiReadParameter(device, kCountryParameter, &value, 0);  // off line or failing: the cached value
      return value;
    }
    case 20: return lumaro::LoadLE16(record + 666) | (static_cast<DWORD>(lumaro::LoadLE16(record + 668)) << 16);
    case 33:
    case 38: return 0;
    default: return Read(record, kItemFields[item]);
  }
}

VdiError VdiCopyCustomizations(LONG device, void* buffer) {
  const std::uint8_t* record = VdiFindDevice(device);
  if (!record || !buffer) return kVdiBadParameter;
  std::memcpy(buffer, record + kDeviceCustomizations, kDeviceCustomizationsSize);
  return 0;
}

VdiError VdiFaxUploadSession(LONG device, int operation, HWND window) {
  std::uint8_t* record = VdiFindDevice(device);
  if (!record) return 0;
  HWND running = HWND::FromValue(lumaro::LoadLE32(record + kDeviceFaxUploadWindow));
  switch (operation) {
    case 1: lumaro::StoreLE32(record + kDeviceFaxUploadWindow, window.Value()); break;
    case 2: lumaro::StoreLE32(record + kDeviceFaxUploadWindow, 0); break;
    case 3:
    case 4:
      if (running) SendMessage(running, kVdiManagerDialog, operation == 4 ? 1 : 0, 0);
      break;
    default: break;
  }
  return 0;
}

}  // namespace devgate

extern "C" DWORD vdiDevGetInfo(VdiClient client, WORD item) {
  using namespace devgate;
  FollowRoot();
  LONG device = 0;
  {
    ClientRecord record(client);
    if (!record) return static_cast<DWORD>(kVdiBadClient);
    device = static_cast<LONG>(lumaro::LoadLE32(record.data() + kClientDevice));
  }
  return VdiDevInfoItem(device, item);
}
