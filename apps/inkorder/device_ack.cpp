/*
 * Wraps a single write to the device in two registrations, the client and its management access,
 * and undoes them in reverse order whether or not the write succeeded.
 */
#include "apps/inkorder/device_ack.h"

#include "devgate/devgate.h"

namespace inkorder {
namespace {

constexpr DWORD kObjLowInkNotification = 126;

}  // namespace

bool AcknowledgeLowInk() {
  VdiClient client = vdiRegisterClient("lpcstrLowOnInk", 0);
  if (!client) return false;
  bool done = false;
  if (vdiPMLRegister(client, nullptr, 0)) {
    const DWORD cleared = 0;
    // A negative answer is a failure.
    done = vdiPMLSetObjectValue(client, kObjLowInkNotification, &cleared, kPmlValueCollection, 4, nullptr, 0,
                                nullptr) >= 0;
    vdiPMLUnRegister(client);
  }
  vdiUnregisterClient(client);
  return done;
}

}  // namespace inkorder
