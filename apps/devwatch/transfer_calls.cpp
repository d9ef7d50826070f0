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

// The device's copy settings in the library's order: copies, content (the
// copy kind), contrast (its value), scale (the zoom), collate, quality and
// media (the two option indexes); the scan half asks for no page limit.
VdiError LibraryUploadCopy(VdiClient client, HWND window, UINT message, WORD events, const DeviceCopyRequest& c,
                           HWND* session) {
  return vdiUpDnUploadCopy(client, window, message, events, c.copies, c.content, c.contrast, c.scale,
                           static_cast<BOOL>(c.collate), c.quality, c.media, 0, session);
}

VdiError LibraryDownloadCopy(VdiClient client, HWND window, UINT message, WORD events, const DeviceCopyRequest& c,
                             HWND* session) {
  return vdiUpDnDownloadCopy(client, window, message, events, c.copies, c.content, c.contrast, c.scale,
                             static_cast<BOOL>(c.collate), c.quality, c.media, session);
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
                       LibraryUploadCopy, LibraryDownloadCopy, vdiUpDnCfgDownload};
}

}  // namespace devwatch
