// The fax log module: the device's fax log, fetched by a synchronous upload.
#include "devgate/frame_state.h"
#include "devgate/parm_transfers.h"

extern "C" VdiError vdiFLogGetLast(VdiClient client, HGLOBAL* block) {
  devgate::FollowRoot();
  return devgate::ParmClientUploadSync(client, devgate::kXferFaxLog, block);
}
