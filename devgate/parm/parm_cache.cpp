#include "devgate/parm/parm_cache.h"

#include "devgate/com/com_client_record.h"
#include "devgate/dev/dev_table.h"
#include "devgate/frame/frame_modules.h"
#include "devgate/schd/schd_scheduler.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"

namespace devgate {

VdiError ParmClientTarget(VdiClient client, ParmTarget& out) {
  {
    ClientRecord held(client);
    if (!held) return kVdiBadClient;
    out.device = static_cast<LONG>(lumaro::LoadLE32(held.data() + kClientDevice));
  }
  out.record = VdiFindDevice(out.device);
  char path[MAX_PATH] = "";
  GetRegString(kRegDevice, out.device, "DevIniFile", path, sizeof path);
  out.file = path;
  if (out.file.empty() || GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) return kVdiNoCacheFile;
  return 0;
}

void RequestParmDownload() { VdiRequestWork(kMaskParm); }

}  // namespace devgate
