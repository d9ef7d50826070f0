// The library's transfer calls, and the scan job's parameter field read
// into the library's record.
#include "apps/devwatch/transfer_calls.h"

#include "platform/base/byte_order.h"

namespace devwatch {
namespace {

VdiError LibrarySetScanParms(HWND session, std::span<const std::uint8_t> parms) {
  UpDnScanParms record{};
  if (!ReadScanParms(parms, &record)) return kVdiBadParameter;
  return vdiUpDnSetScanParms(session, &record);
}

VdiError NoCopy(VdiClient, HWND, UINT, WORD, const DeviceCopyRequest&, HWND* session) {
  if (session) *session = nullptr;
  return kTransferNotAvailable;
}

}  // namespace

bool ReadScanParms(std::span<const std::uint8_t> bytes, UpDnScanParms* parms) {
  if (bytes.size() < kScanParmsSize || !parms) return false;
  const std::uint8_t* p = bytes.data();
  parms->size = lumaro::LoadLE16(p + 0);
  parms->bits = lumaro::LoadLE16(p + 2);
  parms->hres = lumaro::LoadLE16(p + 4);
  parms->vres = lumaro::LoadLE16(p + 6);
  parms->resolution = lumaro::LoadLE16(p + 8);
  parms->level = lumaro::LoadLE16(p + 10);
  parms->quality = lumaro::LoadLE16(p + 12);
  parms->crop = lumaro::LoadLE32(p + 14);
  parms->scanFlag = lumaro::LoadLE32(p + 18);
  parms->docType = lumaro::LoadLE32(p + 22);
  return true;
}

TransferCalls LibraryTransferCalls() {
  return TransferCalls{vdiUpDnCreate, LibrarySetScanParms, vdiUpDnCfgUpload, vdiUpDnTrigger, vdiUpDnDestroy,
                       NoCopy, NoCopy};
}

}  // namespace devwatch
