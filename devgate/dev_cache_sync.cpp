// The refresh of the device from the cache file: each section whose stamp
// differs from the one kept in the device's counters block goes to the
// device, and the counters block takes the new stamps.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "devgate/dev_capabilities.h"
#include "devgate/dev_config_sync.h"
#include "devgate/dev_counters.h"
#include "devgate/dev_init_boxes.h"
#include "devgate/dev_parameters.h"
#include "devgate/dev_progress.h"
#include "devgate/dev_record.h"
#include "devgate/dev_table.h"
#include "devgate/frame_state.h"
#include "devgate/parm_cache.h"
#include "devgate/parm_lists.h"
#include "devgate/parm_speed_dials.h"
#include "devgate/parm_transfers.h"
#include "devgate/pml_access.h"
#include "devgate/pml_cache.h"
#include "devgate/pml_table.h"
#include "devgate/schd_scheduler.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

constexpr WORD kFaxFunction = 0x02;
constexpr DWORD kConsolidateObject = 21;
constexpr DWORD kConsolidateBit = 0x10;
constexpr DWORD kRefreshShowDelay = 12000;
constexpr UINT kRefreshCaption = 9787;
constexpr WORD kRefreshStyle = 9952;
constexpr DWORD kParmModuleMask = 0x10;
constexpr VdiError kDeviceBusy = -1865;
constexpr VdiError kChannelBusy = -780;
// The channel, or the device's one job, held by another transfer.
constexpr VdiError kChannelInUse = -1549;

// A missing section or entry gives 0, the same as a stamp of 0.
DWORD SectionStamp(const char* section, const char* file) {
  return static_cast<DWORD>(GetPrivateProfileInt(section, "LastUpdate", 0, file));
}

// A download whose failure, when the device was busy, asks for the
// periodic work again.
VdiError Download(LONG device, int type, const void* list) {
  VdiError r = ParmDownloadSync(device, type, 0, list);
  // The error still goes back to the caller, which leaves its stamp unchanged. The request only
  // brings the work round again; other failures do not ask for it.
  if (r == kDeviceBusy || r == kChannelBusy || r == kChannelInUse) VdiRequestWork(kParmModuleMask);
  return r;
}

VdiError SendParameters(std::uint8_t* record, LONG device, const char* file) {
  DWORD stamp = SectionStamp("Cfg Parms", file);
  DWORD kept = lumaro::LoadLE32(record + kDeviceCounters + kCountersCfgStamp);
  // Only a newer stamp is sent here, where the other sections go by any difference. With 100 kept,
  // 90 and 100 are skipped and 101 is sent; 0 passes the test too, so a file without a stamp is
  // read each time.
  if (stamp != 0 && stamp <= kept) return 0;
  char firmware[kDeviceFirmwareRevisionSize + 1] = "";
  // The record's field has a fixed size and may lack a terminator; the extra zeroed byte supplies
  // it.
  std::memcpy(firmware, record + kDeviceFirmwareRevision, kDeviceFirmwareRevisionSize);
  ParmListHolder holder{};
  VdiError r = ParmReadList(&holder, firmware, lumaro::LoadLE16(record + kDeviceBoardRevision), "Cfg Parms", file);
  // Without a list there is nothing to send. The stamp is not taken over, so the next run reads
  // the section again.
  if (!holder.block) return r < 0 ? r : 0;
  VdiProgressLine(record, 0, "Sending current configuration parameters ... ", FALSE);
  r = VdiProgressDone(record, Download(device, kXferCfgSet, GlobalLock(holder.block)));
  GlobalUnlock(holder.block);
  GlobalFree(holder.block);
  // The stamp is kept only after a successful download, so a failed one is tried again.
  if (r >= 0) lumaro::StoreLE32(record + kDeviceCounters + kCountersCfgStamp, stamp);
  return r;
}

VdiError SendObjects(std::uint8_t* record, const char* file) {
  DWORD stamp = SectionStamp("PML Parms", file);
  if (stamp == lumaro::LoadLE32(record + kDeviceCounters + kCountersObjectsStamp)) return 0;
  DWORD registration = DeviceRegistration(record);
  VdiProgressLine(record, 0, "Sending $ProdFullName$ settings ... ", FALSE);
  std::vector<std::uint8_t> value;
  for (DWORD index = 1; index <= kPmlLastIndex; ++index) {
    const PmlObjectEntry* e = PmlEntry(index);
    if (!e || !(e->flags & kPmlCacheOnSet)) continue;
    // Two bytes are enough to learn whether the file has a value: one character and the
    // terminator. The value itself comes from PmlCacheRead, and an empty entry counts as absent.
    char key[8], probe[2] = "";
    std::snprintf(key, sizeof key, "%lu", static_cast<unsigned long>(index));
    if (GetPrivateProfileString("PML Parms", key, "", probe, sizeof probe, file) == 0) continue;
    value.assign(e->size > 0 ? e->size : 1, 0);
    DWORD copied = 0;
    if (PmlCacheRead(record, index, value.data(), static_cast<DWORD>(value.size()), &copied) < 0) continue;
    // The length sent is what the cache delivered, not the size of the buffer.
    VdiError r = PmlSetRaw(registration, e->identifier, PmlIdentifierLength(*e), value.data(), e->type, copied,
                           nullptr, 0, nullptr);
    // The first refusal ends the loop with the old stamp in place, so the next run sends all the
    // objects again, including those already accepted.
    if (r < 0) return VdiProgressDone(record, r);
  }
  lumaro::StoreLE32(record + kDeviceCounters + kCountersObjectsStamp, stamp);
  return VdiProgressDone(record, 0);
}

VdiError SendSpeedDialSteps(std::uint8_t* record, LONG device, const char* file, BOOL consolidate) {
  DWORD consolidation = 0;
  // The device is asked for its consolidation bit only if the caller did not demand the step. A
  // failed read counts as no request, while a failed consolidation ends the work before the stamp
  // is looked at.
  if (lumaro::LoadLE32(record + kCapFaxOutOfBox) &&
      (consolidate || (PmlGetInt(DeviceRegistration(record), kConsolidateObject, &consolidation) >= 0 &&
                       (consolidation & kConsolidateBit)))) {
    if (VdiError r = ParmSyncSpeedDials(device); r < 0) return r;
  }
  DWORD stamp = SectionStamp("Speed Dials", file);
  if (stamp == lumaro::LoadLE32(record + kDeviceCounters + kCountersSpeedDialStamp)) return 0;
  ParmListHolder holder{};
  ParmReadSpeedDials(&holder, file);
  if (!holder.block) return 0;
  VdiError r = Download(device, kXferSpeedDialSet, GlobalLock(holder.block));
  GlobalUnlock(holder.block);
  GlobalFree(holder.block);
  if (r >= 0) lumaro::StoreLE32(record + kDeviceCounters + kCountersSpeedDialStamp, stamp);
  return r;
}

VdiError SendSpeedDials(std::uint8_t* record, LONG device, const char* file, BOOL consolidate) {
  VdiProgressLine(record, 0, "Consolidating speed dial information ... ", FALSE);
  // The steps have several early returns. Running them in their own function lets each outcome
  // pass through VdiProgressDone, so the line in the dialog gets its ending.
  VdiError r = SendSpeedDialSteps(record, device, file, consolidate);
  return VdiProgressDone(record, r);
}

VdiError SendBlockedNumbers(std::uint8_t* record, LONG device, const char* file) {
  DWORD stamp = SectionStamp("Fax Blocking", file);
  if (stamp == lumaro::LoadLE32(record + kDeviceCounters + kCountersBlockingStamp)) return 0;
  VdiProgressLine(record, 0, "Sending fax blocking information ... ", FALSE);
  JunkFaxList list{};
  ParmReadJunkFax(&list, file);
  // The device receives ten entries whatever the file holds. With three numbers read, entries 3 to
  // 9 are zeroed and the count becomes 10, so old numbers there are overwritten.
  for (int k = list.header.count; k < 10; ++k) std::memset(list.number[k], 0, sizeof list.number[k]);
  list.header.count = 10;
  VdiError r = VdiProgressDone(record, Download(device, kXferJunkFaxSet, &list));
  if (r < 0) return r;
  // This section gets a new stamp instead of the file's. The same value goes to the file and to
  // the counters block, because a difference between them would send the list again next time.
  auto now = static_cast<DWORD>(std::time(nullptr));
  char text[16];
  std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(now));
  WritePrivateProfileString("Fax Blocking", "LastUpdate", text, file);
  lumaro::StoreLE32(record + kDeviceCounters + kCountersBlockingStamp, now);
  return 0;
}

}  // namespace

VdiError VdiSyncCaches(std::uint8_t* record, BOOL consolidate) {
  const char* file = DeviceCachePath(record);
  // A device without a cache path has nothing to send and succeeds; a path whose file is gone is
  // an error.
  if (!file || !file[0]) return 0;
  if (!CheckFileExists(file)) return kVdiNoSystemFile;
  const LONG device = static_cast<LONG>(lumaro::LoadLE32(record + kDeviceNumber));
  VdiError r = 0;
  if (!lumaro::LoadLE32(record + kCapFaxOutOfBox)) r = SendParameters(record, device, file);
  if (r >= 0) r = SendObjects(record, file);
  if (r >= 0 && (lumaro::LoadLE16(record + kDeviceFunctions) & kFaxFunction)) {
    r = SendSpeedDials(record, device, file, consolidate);
    if (r >= 0) r = SendBlockedNumbers(record, device, file);
  }
  // The counters block is written even after a failure, so the stamps of the sections that did go
  // are not lost. The earlier error takes precedence over the result of this write.
  VdiError written = VdiCountersBlock(DeviceRegistration(record), record + kDeviceCounters, TRUE);
  return r < 0 ? r : written;
}

VdiError VdiRefreshCaches() {
  FollowRoot();
  std::uint8_t* record = VdiFindDevice(0);
  if (!record || !VdiIsOnline(0)) return 0;
  // The long delay keeps a short refresh from showing a dialog at all, and the zero close delay
  // removes it as soon as the work ends. Both must be set before VdiShowProgress.
  lumaro::StoreLE32(record + kDeviceProgressDelay, kRefreshShowDelay);
  lumaro::StoreLE32(record + kDeviceProgressCloseDelay, 0);
  VdiShowProgress(record, kRefreshCaption, 0, kRefreshStyle);
  VdiError result = VdiSyncCaches(record, FALSE);
  if (result == kVdiNoSystemFile) MissingSystemFileBox(record);
  VdiCloseProgress(record);
  return result;
}

}  // namespace devgate
