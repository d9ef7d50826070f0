// One device value a page shows: a native record, never stored or sent.
#pragma once

#include "platform/windows.h"

namespace propdeck {

struct SettingDescriptor {
  WORD object;   // management object index
  int setter;    // which of the page's SetSetting0 ... SetSetting7 takes the value
  BOOL notify;   // ask the device for change reports of the object
  UINT name;     // string resource: the setting's name in error boxes
  BOOL force;    // write on OK even unchanged; after a read, whether it failed
};

// A setter's value: the number read (low 32 bits), or for text and byte
// strings the address of the read buffer.
using SettingValue = ULONG_PTR;

}  // namespace propdeck
