// Device locks and event registrations by name: locking lives in the shared
// objects and events in their trap messages, so these only check the client
// handle or do nothing at all.
#include "devgate/com/com_client_record.h"
#include "devgate/frame/frame_state.h"

namespace {

VdiError CheckClient(VdiClient client) {
  devgate::FollowRoot();
  return devgate::ClientRecord(client) ? 0 : kVdiBadClient;
}

}  // namespace

extern "C" {

VdiError vdiLockDevice(VdiClient client, DWORD) { return CheckClient(client); }
VdiError vdiUnlockDevice(VdiClient client) { return CheckClient(client); }
VdiError vdiGetLockInfo(VdiClient client, DWORD) { return CheckClient(client); }
VdiError vdiDevGetLockInfo(VdiClient client, DWORD) { return CheckClient(client); }
VdiError vdiIsDeviceLocked(VdiClient, DWORD) { return 0; }
VdiError vdiDevIsLocked(VdiClient, DWORD) { return 0; }
VdiClient vdiGetLockClient(VdiClient client, DWORD, DWORD, DWORD) { return client; }

VdiError vdiSetTrapEventMsg(DWORD, DWORD, DWORD, DWORD, DWORD) { return 0; }
VdiError vdiClearTrapEvent(DWORD, DWORD) { return 0; }
VdiError vdiDevUnlock(DWORD a, DWORD b) __attribute__((alias("vdiClearTrapEvent")));
VdiError vdiDevSetStatusWnd(DWORD a, DWORD b) __attribute__((alias("vdiClearTrapEvent")));
VdiError vdiInitNewDevice(DWORD a, DWORD b) __attribute__((alias("vdiClearTrapEvent")));
VdiError vdiClearAllEvents(DWORD) { return 0; }
VdiError vdiDevGetStatusWnd(DWORD a) __attribute__((alias("vdiClearAllEvents")));
VdiError vdiDevLock(DWORD, DWORD, DWORD) { return 0; }
VdiError vdiPMLGetErrorDetails(DWORD a, DWORD b, DWORD c) __attribute__((alias("vdiDevLock")));
VdiError vdiMLCCompareDevID(DWORD, DWORD, DWORD, DWORD) { return 0; }
VdiError vdiPMLMakeSetXferSyntax(DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD) { return 0; }

}  // extern "C"
