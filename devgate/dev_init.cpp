#include "devgate/dev_init.h"

#include "devgate/dev_record.h"
#include "devgate/dev_table.h"
#include "platform/base/byte_order.h"

namespace devgate {

VdiError VdiInitDevice(int device, int, int, HWND) {
  std::uint8_t* record = VdiFindDevice(device);
  if (!record) return kVdiBadDevice;
  lumaro::StoreLE32(record + kDeviceInitResult, 1);
  return 0;
}

}  // namespace devgate
