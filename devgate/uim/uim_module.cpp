// The UIM module's messages: connected (5), disconnected (6) and a watched
// value changed (11).
#include "devgate/dev/dev_capabilities.h"
#include "devgate/dev/dev_record.h"
#include "devgate/frame/frame_modules.h"
#include "devgate/uim/uim_rules.h"
#include "devgate/uim/uim_value_change.h"

namespace devgate {
namespace {

DWORD DeviceNumberOf(const std::uint8_t* record) { return lumaro::LoadLE32(record + kDeviceNumber); }

UimDevice DeviceFacts(const std::uint8_t* record) {
  UimDevice d;
  d.dual_path = lumaro::LoadLE32(record + kCustomDualPathDevice) != 0;
  d.device_window = HWND::FromValue(lumaro::LoadLE32(record + kDeviceWindow));
  return d;
}

}  // namespace

LONG UimModuleHandler(WORD message, ULONG_PTR argument) {
  switch (message) {
    case kMsgConnected:
    case kMsgDisconnected: {
      auto* record = reinterpret_cast<std::uint8_t*>(argument);
      if (!record) return 0;
      SharedDeviceObjects objects(DeviceNumberOf(record));
      if (message == kMsgConnected)
        UimDeviceConnected(objects);
      else
        UimDeviceDisconnected(objects);
      return 0;
    }
    case kMsgValueChanged: {
      ValueChange change = ReadValueChange(argument);
      if (!change.record) return 0;
      SharedDeviceObjects objects(DeviceNumberOf(change.record));
      UimValueChanged(objects, DeviceFacts(change.record), change.id, change.value);
      return 0;
    }
    default: return 0;
  }
}

}  // namespace devgate
