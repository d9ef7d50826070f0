// devgate behind the phone book dialogs' device calls.
#include "fax/addressbook/pb_device.h"

namespace dialcard {

// Hands out one shared table by reference, built on the first call, so an entry that a test
// replaces takes effect for later device calls through it.
PbDeviceCalls& DeviceCalls() {
  // The initialisers go by position and must keep the member order of PbDeviceCalls.
  static PbDeviceCalls calls{vdiDevGetInfo,
                             vdiDevConnectDevID,
                             vdiParmSetDialCode,
                             vdiParmGetDialCode,
                             vdiParmSyncSpeedDials,
                             vdiPMLRegister,
                             vdiPMLUnRegister,
                             vdiPMLEnableNotification,
                             vdiPMLDisableNotification,
                             vdiPMLGetObjectValue,
                             vdiPMLReadTrap,
                             vdiUIMGetFirmwareRevision,
                             vdiUIMOkayToFaxADF,
                             vdiStatDisplayStatus};
  return calls;
}

}  // namespace dialcard
