#include "devgate/parm/parm_transfers.h"

#include <cstring>

#include "devgate/com/com_client_record.h"
#include "devgate/devgate_utils.h"
#include "devgate/frame/frame_global_block.h"
#include "platform/base/byte_order.h"
#include "platform/device/chanio.h"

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

constexpr DWORD kUploadWaitMs = 60000;
constexpr DWORD kAbortWaitMs = 6000;
constexpr DWORD kPollPumpMs = 125;

// A transfer session needs a client of the device: the caller's, or one
// of the library's own for the time of the transfer.
class TransferClient {
 public:
  TransferClient(LONG device, VdiClient client) : client_(client) {
    if (client_) return;
    own_ = vdiRegisterClient("Parm transfer", 0);
    client_ = own_;
    ClientRecord record(client_);
    if (record) lumaro::StoreLE32(record.data() + kClientDevice, static_cast<DWORD>(device));
  }
  ~TransferClient() {
    if (own_) vdiUnregisterClient(own_);
  }
  TransferClient(const TransferClient&) = delete;
  TransferClient& operator=(const TransferClient&) = delete;
  VdiClient handle() const { return client_; }

 private:
  VdiClient client_;
  VdiClient own_ = 0;
};

// Waits until the transfer is done or a step fails.
VdiError WaitForTransfer(HWND transfer, VdiClient client, DWORD deadline) {
  WORD state = 1, done = 0;
  VdiError r = 0;
  while (!done) {
    r = ParmPollTransfer(transfer, client, deadline, &state, &done);
    if (r < 0) break;
  }
  return r;
}

}  // namespace

VdiError ParmPollTransfer(HWND transfer, VdiClient client, DWORD deadline, WORD* state, WORD* done) {
  if (client) {
    CallClientYield(GlobalBlock().ClientList(), client);
  } else {
    MLCPollChannels(0);
    PumpMessagesFor(kPollPumpMs);
  }
  VdiError r = vdiUpDnGetState(transfer, state, done);
  // By the signed difference, so that the tick count's wrap changes nothing.
  if (static_cast<LONG>(GetTickCount() - deadline) > 0) return kVdiParmTimeout;
  return static_cast<SHORT>(r);
}

VdiError ParmUploadSync(LONG device, int type, VdiClient client, HGLOBAL* block) {
  if (!UploadType(type)) return kVdiParmBadTransferType;
  if (!block) return kVdiBadParameter;
  *block = nullptr;
  TransferClient owner(device, client);
  HWND transfer{};
  VdiError r = vdiUpDnCreate(owner.handle(), static_cast<WORD>(type), HWND{}, 0, 0, &transfer);
  if (r >= 0) {
    UpDnUploadParms parms{};
    parms.resultSlot = block;
    r = vdiUpDnCfgUpload(transfer, &parms);
    if (r >= 0) r = vdiUpDnTrigger(transfer);
    if (r >= 0) {
      r = WaitForTransfer(transfer, client, GetTickCount() + kUploadWaitMs);
      if (r == kVdiParmTimeout) {
        vdiUpDnAbort(transfer);
        WaitForTransfer(transfer, client, GetTickCount() + kAbortWaitMs);
      }
    }
    vdiUpDnDestroy(transfer);
  }
  if (r < 0 && *block) {
    GlobalFree(*block);
    *block = nullptr;
  }
  return r;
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

VdiError ParmDownloadSync(LONG device, int type, VdiClient client, const void* list) {
  if (!DownloadType(type)) return kVdiParmBadTransferType;
  if (!list) return kVdiBadParameter;
  const auto* header = static_cast<const std::uint8_t*>(list);
  DWORD count = static_cast<WORD>(lumaro::LoadLE16(header + 2));
  DWORD size = static_cast<WORD>(lumaro::LoadLE16(header + 4));
  TransferClient owner(device, client);
  HWND transfer{};
  VdiError r = vdiUpDnCreate(owner.handle(), static_cast<WORD>(type), HWND{}, 0, 0, &transfer);
  if (r < 0) return r;
  UpDnDownloadParms parms{};
  parms.data = list;
  parms.dataSize = size * count + 6;
  r = vdiUpDnCfgDownload(transfer, &parms);
  if (r >= 0) r = vdiUpDnTrigger(transfer);
  if (r >= 0) r = WaitForTransfer(transfer, client, GetTickCount() + kUploadWaitMs);
  vdiUpDnDestroy(transfer);
  return r;
}

}  // namespace devgate
