// The Dev module's handler: the device table is filled as the library
// attaches to a process (and to each root it follows) and forgotten as it
// leaves; the manager program's start and end make and remove the device
// window; connection and disconnection drive the window's reconnect timer;
// the periodic work refreshes the device from the cache; a watched value
// that changed may be a request of the device.
#include "devgate/dev/dev_cmd.h"
#include "devgate/dev/dev_config_sync.h"
#include "devgate/dev/dev_poll.h"
#include "devgate/dev/dev_table.h"
#include "devgate/dev/dev_window.h"
#include "devgate/frame/frame_func_tables.h"
#include "devgate/dev/dev_watch_objects.h"
#include "devgate/frame/frame_modules.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

std::uint8_t* RecordArgument(ULONG_PTR argument) { return reinterpret_cast<std::uint8_t*>(argument); }

// In a value change's entry: the object's id and its number.
constexpr std::size_t kChangedIdAt = 0;
constexpr std::size_t kChangedValueAt = 36;

LONG OnValueChanged(ULONG_PTR argument) {
  const auto* change = reinterpret_cast<const VdiValueChange*>(argument);
  if (!change) return 0;
  return CmdDeviceValueChanged(change->record, lumaro::LoadLE16(change->entry + kChangedIdAt),
                               static_cast<LONG>(lumaro::LoadLE32(change->entry + kChangedValueAt)));
}

}  // namespace

LONG DevModuleHandler(WORD message, ULONG_PTR argument) {
  switch (message) {
    case kMsgLoaded:
      VdiRegisterDeviceWindowClass();
      VdiInstallInitSteps();
      VdiLoadDeviceTable();
      return 0;
    case kMsgLeaving:
      VdiStopPollThread();
      VdiDropDeviceWindow();
      VdiForgetDeviceTable();
      return 0;
    case kMsgStart: return VdiStartDeviceWindow();
    case kMsgStop: VdiStopDeviceWindow(); return 0;
    case kMsgConnected:
      if (argument) VdiOnConnected(RecordArgument(argument));
      return 0;
    case kMsgDisconnected:
      if (argument) VdiOnDisconnected(RecordArgument(argument));
      return 0;
    case kMsgFuncTable: return AnswerFuncTable(kVdiModuleDev, argument);
    case kMsgPeriodicWork: return VdiRefreshCaches();
    case kMsgValueChanged: return OnValueChanged(argument);
    default: return 0;
  }
}

}  // namespace devgate
