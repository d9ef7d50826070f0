// The synchronous configuration transfers of the Parm module: an upload or
// download run to its end while the caller waits. The waits pump the
// thread's messages, so a caller's window procedures may run (and re-enter
// the library) meanwhile. A type not allowed answers -1540.
#pragma once

#include "devgate/devgate.h"

namespace devgate {

inline constexpr VdiError kVdiParmTimeout = -1537;
inline constexpr VdiError kVdiParmBadTransferType = -1540;

enum ParmTransferType : int {
  kXferCfgGet = 4,
  kXferCfgSet = 5,
  kXferDefaultCfgSet = 6,
  kXferSpeedDialGet = 9,
  kXferSpeedDialSet = 10,
  kXferJunkFaxGet = 11,
  kXferJunkFaxSet = 12,
  kXferFaxLog = 15,
  kXferCounters = 16,
  kXferLcdStrings = 17,
  kXferReportStrings = 18,
  kXferTtiBitmap = 19,
  kXferScanMapTable = 21,
};

// Types 4, 9, 11, 15 and 16; *block receives a movable global block with
// the uploaded list record (the caller frees it), null on failure.
VdiError ParmUploadSync(LONG device, int type, VdiClient client, HGLOBAL* block);
VdiError ParmClientUploadSync(VdiClient client, int type, HGLOBAL* block);
// Types 5, 6, 10, 12, 17, 18, 19 and 21.
VdiError ParmDownloadSync(LONG device, int type, VdiClient client, const void* list);
// One wait step: the client's yield (or a 125 ms pump without a client),
// then the transfer's state; -1537 once the deadline (a tick count) has
// passed, else the state call's result.
VdiError ParmPollTransfer(HWND transfer, VdiClient client, DWORD deadline, WORD* state, WORD* done);

}  // namespace devgate
