// The device record of a client, and the library's macro-expanded strings.
#include "devgate/uim/uim_device.h"

#include <cstdio>

#include "devgate/com/com_client_record.h"
#include "devgate/com/com_error_ids.h"
#include "devgate/dev/dev_record.h"
#include "devgate/dev/dev_table.h"
#include "devgate/frame/frame_state.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"

namespace devgate {

std::uint8_t* UimDeviceRecord(VdiClient client) {
  FollowRoot();
  if (client == 0) return VdiFindDevice(0);
  ClientRecord c(client);
  return c ? VdiFindDevice(static_cast<LONG>(lumaro::LoadLE32(c.data() + kClientDevice))) : nullptr;
}

DWORD UimDeviceNumber(const std::uint8_t* record) { return lumaro::LoadLE32(record + kDeviceNumber); }

std::string UimString(UINT id, std::size_t limit) {
  LPCSTR text = GetResStringEx(ResourceModule(), id, kErrorMacroTable, kProductMacroTable, kExpandMacros);
  std::string s = text ? text : "";
  if (s.size() > limit) s.resize(limit);
  return s;
}

}  // namespace devgate

namespace devgate {

std::string UimExpand(const std::string& text) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
  ExpandStringFromRes(buffer, sizeof buffer, 0, kErrorMacroTable, kProductMacroTable, kExpandMacros);
  return buffer;
}

}  // namespace devgate
