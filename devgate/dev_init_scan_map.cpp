// The scan map tables of the product INI ([Scan Map] "TableFile" and
// "NumTables"), each sent to the device as a transfer of type 21.
#include <string>

#include "devgate/dev_init.h"
#include "devgate/dev_progress.h"
#include "devgate/dev_record.h"
#include "devgate/frame_product_ini.h"
#include "devgate/parm_cache.h"
#include "devgate/parm_lists.h"
#include "devgate/parm_transfers.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

// A device or channel busy with other work: the periodic work sends the tables later.
constexpr VdiError kDeviceBusy = -1865;
constexpr VdiError kChannelBusy = -780;
// The channel, or the device's one job, held by another transfer.
constexpr VdiError kChannelInUse = -1549;

}  // namespace

VdiError VdiSendScanMap(std::uint8_t* record) {
  if (!record) return kVdiBadParameter;
  std::string ini = ProductIniOfModel(lumaro::LoadLE16(record + kDeviceModel));
  if (ini.empty() || !CheckFileExists(ini.c_str())) return 0;
  char table_file[MAX_PATH] = "";
  if (GetIniStringEx("Scan Map", "TableFile", table_file, sizeof table_file, ini.c_str(), kNamePathFlags) <= 0 ||
      !table_file[0])
    return 0;
  VdiProgressLine(record, 0, "Sending scan map table ...", FALSE);
  const LONG device = static_cast<LONG>(lumaro::LoadLE32(record + kDeviceNumber));
  const int tables = static_cast<int>(GetPrivateProfileInt("Scan Map", "NumTables", 0, ini.c_str()));
  VdiError result = 0;
  for (int table = 0; table < tables; ++table) {
    ParmListHolder holder{};
    result = ParmReadScanMapTable(&holder, table_file, table);
    if (result >= 0 && holder.block) {
      result = ParmDownloadSync(device, kXferScanMapTable, 0, GlobalLock(holder.block));
      GlobalUnlock(holder.block);
      if (result == kDeviceBusy || result == kChannelBusy || result == kChannelInUse) RequestParmDownload();
    }
    if (holder.block) GlobalFree(holder.block);
  }
  VdiProgressDone(record, result);
  return result;
}

}  // namespace devgate
