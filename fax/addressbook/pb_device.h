// The device calls of the phone book dialogs, through one table so that a
// test can record what a dialog asks of the device; devgate's by default.
#pragma once

#include "devgate/devgate.h"

namespace dialcard {

struct PbDeviceCalls {
  DWORD (*get_info)(VdiClient client, WORD item);
  VdiError (*connect)(VdiClient client, LONG device);
  VdiError (*set_dial_code)(VdiClient client, int slot, VdiDialCode* code);
  // The speed-dial list and its change reports (the phone book dialog's
  // synchronisation with the keypad's entries).
  VdiError (*get_dial_code)(VdiClient client, int slot, VdiDialCode* code);
  VdiError (*sync_speed_dials)(VdiClient client);
  DWORD (*pml_register)(VdiClient client, HWND window, UINT message);
  void (*pml_unregister)(VdiClient client);
  VdiError (*pml_enable)(VdiClient client, DWORD index, WORD tag);
  VdiError (*pml_disable)(VdiClient client, DWORD index);
  VdiError (*pml_get)(VdiClient client, DWORD index, LPVOID buffer, DWORD capacity, BYTE* type, DWORD* length);
  VdiError (*pml_read_trap)(VdiClient client, WORD* tag, LPVOID buffer, DWORD capacity, DWORD* length, BYTE* type);
  LPSTR (*firmware_revision)(VdiClient client, LPSTR buffer);
  // The send-fax dialogs' document tray check and the status window.
  int (*ok_to_fax_adf)(VdiClient client, int* feeder_state, int* disconnected, int* feeder_blocked);
  void (*stat_display)(VdiClient client);
};

PbDeviceCalls& DeviceCalls();

}  // namespace dialcard
