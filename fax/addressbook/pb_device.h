// The device calls of the phone book dialogs, through one table so that a
// test can record what a dialog asks of the device; devgate's by default.
#pragma once

#include "devgate/devgate.h"

namespace dialcard {

struct PbDeviceCalls {
  DWORD (*get_info)(VdiClient client, WORD item);
  VdiError (*connect)(VdiClient client, LONG device);
  VdiError (*set_dial_code)(VdiClient client, int slot, VdiDialCode* code);
};

PbDeviceCalls& DeviceCalls();

}  // namespace dialcard
