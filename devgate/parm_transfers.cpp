#include "devgate/parm_transfers.h"

#include "devgate/com_client_record.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

bool UploadType(int type) {
  return type == kXferCfgGet || type == kXferSpeedDialGet || type == kXferJunkFaxGet || type == kXferFaxLog ||
         type == kXferCounters;
}

bool DownloadType(int type) {
  switch (type) {
    case kXferCfgSet: case kXferDefaultCfgSet: case kXferSpeedDialSet: case kXferJunkFaxSet:
    case kXferLcdStrings: case kXferReportStrings: case kXferTtiBitmap: case kXferScanMapTable: return true;
    default: return false;
  }
}

}  // namespace

VdiError ParmUploadSync(LONG, int type, VdiClient, HGLOBAL* block) {
  if (!UploadType(type)) return kVdiParmBadTransferType;
  if (!block) return kVdiBadParameter;
  *block = nullptr;
  // Until the transfer engine runs uploads, none of the types can be had.
  return kVdiParmBadTransferType;
}

VdiError ParmClientUploadSync(VdiClient client, int type, HGLOBAL* block) {
  LONG device = 0;
  {
    ClientRecord held(client);
    if (!held) return kVdiBadClient;
    device = static_cast<LONG>(lumaro::LoadLE32(held.data() + kClientDevice));
  }
  return ParmUploadSync(device, type, client, block);
}

VdiError ParmDownloadSync(LONG, int type, VdiClient, const void* list) {
  if (!DownloadType(type)) return kVdiParmBadTransferType;
  if (!list) return kVdiBadParameter;
  return kVdiParmBadTransferType;
}

}  // namespace devgate
