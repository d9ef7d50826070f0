// The Stat module's messages: connected and disconnected (5, 6), the device
// window created and closing (7, 8), a watched value changed (11); and its
// two exports.
#include <string>

#include "devgate/dev/dev_watched.h"
#include "devgate/frame/frame_modules.h"
#include "devgate/frame/frame_state.h"
#include "devgate/stat/stat_host.h"
#include "devgate/stat/stat_window.h"
#include "devgate/stat/stat_window_parts.h"
#include "devgate/uim/uim_device.h"
#include "devgate/uim/uim_value_change.h"

namespace devgate {
namespace {

constexpr DWORD kPanelLine1 = 17, kPanelLine2 = 19;

// A front-panel line's text from the record's watched entry of its object.
std::string PanelText(const std::uint8_t* record, DWORD index) {
  for (int position = 0; position < kWatchedObjectCount; ++position) {
    WatchedObject o;
    if (ReadWatchedObject(SharedArea(), record, position, o) && o.index == index)
      return std::string(o.data.begin(), o.data.end()).c_str();
  }
  return "";
}

}  // namespace

LONG StatModuleHandler(WORD message, ULONG_PTR argument) {
  auto* record = reinterpret_cast<std::uint8_t*>(argument);
  switch (message) {
    case kMsgConnected:
    case kMsgDisconnected:
      if (record) StatConnection(record, message == kMsgConnected);
      return 0;
    case kMsgWindowCreated: return record ? StatCreateWindow(record) : 0;
    case kMsgWindowClosing:
      if (record) StatDestroyWindow(record);
      return 0;
    case kMsgStop:
    case kMsgLeaving:
      // The manager stops or the library leaves the process: its status
      // window and tray icon go with it even when its device window
      // outlives the stop.
      if (std::uint8_t* own = StatDeviceRecord(); own && Local().window) StatDestroyWindow(own);
      return 0;
    case kMsgValueChanged: {
      ValueChange change = ReadValueChange(argument);
      if (!change.record) return 0;
      std::string text;
      if (change.id == kPanelLine1 || change.id == kPanelLine2) text = PanelText(change.record, change.id);
      StatValueChanged(change.record, change.id, change.value, text);
      return 0;
    }
    default: return 0;
  }
}

}  // namespace devgate

using namespace devgate;

extern "C" {

// Any process may ask: the window's id is read from the shared state block.
void vdiStatDisplayStatus(VdiClient client) {
  std::uint8_t* record = UimDeviceRecord(client);
  StatState* state = record ? StatLockBlock(record) : nullptr;
  if (!state) return;
  HWND window = HWND::FromValue(state->window);
  StatUnlockBlock(record);
  if (window) PostMessage(window, kStatShowRequest, 0, 0);
}

int vdiStatUpdateStatus(DWORD, DWORD, DWORD) { return 0; }

}  // extern "C"
