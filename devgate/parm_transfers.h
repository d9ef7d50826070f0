// The synchronous configuration transfers of the Parm module: an upload or
// download run to its end while the caller waits. The transfer engine is
// not part of the library yet: every allowed type answers -1540 (no such
// transfer), as a type not allowed does.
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

}  // namespace devgate
