// The "Fax History Log" client of history_client.h.
#include "fax/control/faxflow/control/history_client.h"

#include <cstring>

#include "devgate/devgate.h"
#include "fax/control/faxflow/control/fax_control.h"
#include "fax/control/faxflow/logs/device_merge.h"
#include "fax/control/faxflow/logs/log_client.h"

namespace faxflow {
namespace {

constexpr DWORD kObjChangeFlags = 21;
constexpr DWORD kFaxLogChangedBit = 2;
constexpr WORD kLinkLost = 1;

// Per process, with the window.
VdiClient client = 0;

}  // namespace

void StartHistoryClient(HWND window) {
  client = vdiRegisterClient(kFaxLogClientName, kFaxLogClientMode);
  if (!client) return;
  // If this fails, client stays set although no traps will come, so StopHistoryClient still gives
  // the registration back.
  if (!vdiPMLRegister(client, window, kMsgHistoryTraps)) return;
  vdiPMLEnableNotification(client, kObjChangeFlags, static_cast<WORD>(kObjChangeFlags));
}

void StopHistoryClient() {
  if (client) {
    vdiPMLUnRegister(client);
    vdiUnregisterClient(client);
  }
  client = 0;
}

void HistoryTraps(LPARAM lparam) {
  if (!client || LOWORD(lparam) == kLinkLost) return;
  for (;;) {
    WORD tag = 0;
    BYTE value[64] = {}, type = 0;
    DWORD length = 0;
    // Reads until a call returns 0 or less, so traps that have piled up are all taken on one
    // message.
    if (vdiPMLReadTrap(client, &tag, value, sizeof value, &length, &type) <= 0) break;
    DWORD v = 0;
    // The buffer is cleared for each trap, so a value shorter than four bytes leaves no bytes of
    // the trap before it in v.
    std::memcpy(&v, value, sizeof v);
    // The value is tested as bits: 3 asks for the merge, 4 does not.
    if (tag == kObjChangeFlags && (v & kFaxLogChangedBit)) AskDeviceMerge();
  }
}

bool DeviceFree() { return IsFaxJobInProgress(nullptr) == 0; }

}  // namespace faxflow
