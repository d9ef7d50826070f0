// The fax log module: the device's fax log, fetched by a synchronous upload.
#include "devgate/frame/frame_state.h"
#include "devgate/parm/parm_transfers.h"

extern "C" VdiError vdiFLogGetLast(VdiClient client, HGLOBAL* block) {
  devgate::FollowRoot();
  return devgate::ParmClientUploadSync(client, devgate::kXferFaxLog, block);
}
